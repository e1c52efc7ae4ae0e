// Stands in for ATL's ISpecifyPropertyPagesImpl: the property pages that the property map
// names, each once.
#pragma once

#include "framework/PropertyMap.h"

#include <ocidl.h>

namespace framework {

class SpecifyPropertyPagesImpl : public ISpecifyPropertyPages {
public:
    STDMETHODIMP GetPages(CAUUID* pages) override;

protected:
    explicit SpecifyPropertyPagesImpl(const PropertyMap& map) : map_(map) {}
    ~SpecifyPropertyPagesImpl() = default;

private:
    const PropertyMap& map_;
};

} // namespace framework
