// Stands in for ATL's IConnectionPointContainerImpl over the object's connection points.
#pragma once

#include "framework/ConnectionPoint.h"

#include <ocidl.h>

#include <vector>

namespace framework {

class ConnectionPointContainerImpl : public IConnectionPointContainer {
public:
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

protected:
    ConnectionPointContainerImpl() = default;
    ~ConnectionPointContainerImpl() = default;

    // The point belongs to the object, which keeps it as long as itself.
    void AddConnectionPoint(ConnectionPoint* point) { points_.push_back(point); }

private:
    std::vector<ConnectionPoint*> points_;
};

} // namespace framework
