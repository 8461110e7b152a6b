/*
 * Keeps one process-wide table of layer names, built on first use. Layer 0 has a fixed name that
 * setName refuses to change, and fromName answers with the lowest matching index.
 */
#include "platform/layers.h"

namespace dt {

namespace {
std::array<std::string, Layers::count>& names()
{
    static std::array<std::string, Layers::count> all = [] {
        std::array<std::string, Layers::count> n;
        n[0] = "Default";
        return n;
    }();
    return all;
}
} // namespace

void Layers::setName(int layer, std::string name)
{
    if (layer > 0 && layer < count)
        names()[layer] = std::move(name);
}

const std::string& Layers::name(int layer)
{
    static const std::string none;
    return layer >= 0 && layer < count ? names()[layer] : none;
}

int Layers::fromName(std::string_view name)
{
    // Unnamed layers hold empty strings, so an empty query would match one.
    if (name.empty())
        return -1;
    for (int i = 0; i < count; ++i)
        if (names()[i] == name)
            return i;
    return -1;
}

} // namespace dt
