// The interface map behind QueryInterface: the interfaces an object answers, in order.
#pragma once

#include <unknwn.h>

#include <cstddef>

namespace framework {

struct InterfaceEntry {
    const IID* iid;
    IUnknown* pointer;
};

// Answers IUnknown with the first entry and any other identifier with the first entry that
// names it; the interface handed out carries one more reference.
HRESULT QueryInterfaceTable(const InterfaceEntry* entries, std::size_t count, REFIID iid,
                            void** out);

template <std::size_t N>
HRESULT QueryInterfaceTable(const InterfaceEntry (&entries)[N], REFIID iid, void** out) {
    return QueryInterfaceTable(entries, N, iid, out);
}

} // namespace framework
