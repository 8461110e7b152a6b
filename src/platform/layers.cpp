#include "platform/layers.h"

namespace dt {

LayerNames::LayerNames() { names_[0] = "Default"; }

void LayerNames::set(int layer, std::string name)
{
    if (layer > 0 && layer < Layers::count)
        names_[layer] = std::move(name);
}

const std::string& LayerNames::name(int layer) const
{
    static const std::string none;
    return layer >= 0 && layer < Layers::count ? names_[layer] : none;
}

int LayerNames::find(std::string_view name) const
{
    if (name.empty())
        return -1;
    for (int i = 0; i < Layers::count; ++i)
        if (names_[i] == name)
            return i;
    return -1;
}

} // namespace dt
