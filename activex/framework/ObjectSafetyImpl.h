// Stands in for ATL's IObjectSafetyImpl: the safety options the object supports and those the
// container has enabled, for any interface the object answers.
#pragma once

#include <objsafe.h>

namespace framework {

class ObjectSafetyImpl : public IObjectSafety {
public:
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;

    DWORD EnabledSafetyOptions() const { return enabled_; }

protected:
    explicit ObjectSafetyImpl(DWORD supported) : supported_(supported) {}
    ~ObjectSafetyImpl() = default;

private:
    bool Answers(REFIID iid);

    DWORD supported_;
    DWORD enabled_ = 0;
};

} // namespace framework
