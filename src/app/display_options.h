#pragma once

#include "platform/screen.h"

#include <optional>
#include <string>
#include <vector>

namespace dt {

class Configuration;
class Log;

// How the window meets the device: the graphics API, the safe area a cutout
// and rounded corners leave, and the screen's density. Each comes from an
// option, else from the settings file ("display.openGlEs", "display.insets",
// "display.dpi"); a port fills the last two from the OS.
struct DisplayChoice {
    std::optional<bool> openGlEs;
    std::optional<SafeAreaInsets> insets;
    std::optional<float> dotsPerInch;
};

// Reads --gles, --insets L,T,R,B and --dpi N at args[i] (taking a value moves
// i on); false when args[i] is none of them. Throws std::invalid_argument
// with a one-line reason for a bad value.
bool parseDisplayOption(const std::vector<std::string>& args, std::size_t& i, DisplayChoice& choice);

// What the options leave open, from the settings file; a bad value there is
// logged and left at its default.
DisplayChoice withSettings(DisplayChoice choice, const Configuration& settings, Log& log);

// "L,T,R,B" in pixels, each 0 to 4096.
std::optional<SafeAreaInsets> parseInsets(const std::string& text);
// 50 to 2000.
std::optional<float> parseDotsPerInch(const std::string& text);

} // namespace dt
