/*
 * Adds one font for each baked size to ImGui's atlas and finds the size that suits a wanted
 * height. UiFonts has to be constructed before UiDrawData, which uploads the atlas.
 */
#include "app/ui_fonts.h"

#include <imgui.h>

#include <filesystem>

namespace dt {

namespace {
const char* const typefaceFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

const char* findTypeface()
{
    for (const char* file : typefaceFiles)
        if (std::error_code ec; std::filesystem::exists(file, ec))
            return file;
    return nullptr;
}
} // namespace

// Relies on the sizes being in ascending order: 15 picks 22, 22 picks itself and 100 falls back to
// 80.
std::size_t bakedSizeFor(float pixels)
{
    for (std::size_t i = 0; i < bakedFontSizes.size(); ++i)
        if (bakedFontSizes[i] >= pixels)
            return i;
    return bakedFontSizes.size() - 1;
}

UiFonts::UiFonts()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const char* typeface = findTypeface();
    for (std::size_t i = 0; i < bakedFontSizes.size(); ++i) {
        ImFontConfig config;
        config.SizePixels = bakedFontSizes[i];
        // Small sizes gain most from sub-pixel placement; large ones would only grow the atlas.
        config.OversampleH = bakedFontSizes[i] < 30.0f ? 2 : 1;
        config.OversampleV = 1;
        ImFont* font = typeface ? atlas.AddFontFromFileTTF(typeface, bakedFontSizes[i], &config) : nullptr;
        // Falls back for each size separately, keeping that size through the config.
        fonts_[i] = font ? font : atlas.AddFontDefault(&config);
    }
}

} // namespace dt
