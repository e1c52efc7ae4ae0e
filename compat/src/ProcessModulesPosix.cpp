// The program and its loaded shared libraries as the process's modules. A module's handle is
// the address where its first loadable segment lies.
#include "compat/process_modules.h"

#include <link.h>
#include <unistd.h>
#include <utf8cpp/utf8.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The pseudo-handle -1 stands for this process; it is the only process the functions here accept.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

struct Module {
    HMODULE handle;
    std::string path;
};

std::string ProgramPath() {
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length; a
    // failure gives an empty path.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

HMODULE HandleOf(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            // The address of the first loadable segment: the object's load bias plus that
            // segment's virtual address. It is null for an object without such a segment.
            return reinterpret_cast<HMODULE>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        }
    }
    return nullptr;
}

// The program first (it has no name in the list), then every library with a file.
std::vector<Module> LoadedModules() {
    std::vector<Module> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& list = *static_cast<std::vector<Module>*>(data);
            const bool program = list.empty();
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (program || !name.empty()) {
                list.push_back({HandleOf(info), program ? ProgramPath() : name});
            }
            // Returning 0 continues the walk over every loaded object.
            return 0;
        },
        &modules);
    return modules;
}

DWORD CopyPath(const std::string& utf8, LPWSTR path, DWORD size) {
    if (path == nullptr || size == 0) {
        return 0;
    }
    std::u16string wide;
    try {
        utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(wide));
    } catch (const utf8::exception&) {
        return 0;
    }
    // Truncates to size - 1 units and terminates the result: size 5 and an 8-unit path copy 4
    // units and return 4. Invalid UTF-8 gives 0.
    const std::size_t count = std::min<std::size_t>(wide.size(), size - 1);
    wide.copy(path, count);
    path[count] = 0;
    return static_cast<DWORD>(count);
}

} // namespace

HANDLE GetCurrentProcess() {
    return kCurrentProcess;
}

BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* needed) {
    if (process != kCurrentProcess || needed == nullptr) {
        return FALSE;
    }
    const std::vector<Module> loaded = LoadedModules();
    *needed = static_cast<DWORD>(loaded.size() * sizeof(HMODULE));
    // needed holds the full size even when modules is null or too small; only as many handles as
    // fit whole in bytes are written.
    const std::size_t room = modules != nullptr ? bytes / sizeof(HMODULE) : 0;
    for (std::size_t i = 0; i < loaded.size() && i < room; ++i) {
        modules[i] = loaded[i].handle;
    }
    return TRUE;
}

DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR path, DWORD size) {
    if (process != kCurrentProcess) {
        return 0;
    }
    // The module list is built anew on each call and searched by handle; an unknown handle gives
    // 0.
    for (const Module& loaded : LoadedModules()) {
        if (loaded.handle == module) {
            return CopyPath(loaded.path, path, size);
        }
    }
    return 0;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) {
    // A null module names the program itself.
    if (module == nullptr) {
        return CopyPath(ProgramPath(), path, size);
    }
    return GetModuleFileNameExW(kCurrentProcess, module, path, size);
}
