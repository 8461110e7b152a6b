#include "app/display_options.h"

#include "platform/configuration.h"
#include "platform/log.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dt {

namespace {

std::optional<float> number(const std::string& text)
{
    float n = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(n))
        return std::nullopt;
    return n;
}

std::optional<bool> yesOrNo(const std::string& text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

} // namespace

std::optional<SafeAreaInsets> parseInsets(const std::string& text)
{
    float edges[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((i < 3) == (comma == std::string::npos))
            return std::nullopt;
        auto edge = number(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!edge || *edge < 0.0f || *edge > 4096.0f)
            return std::nullopt;
        edges[i] = *edge;
        start = comma + 1;
    }
    return SafeAreaInsets{edges[0], edges[1], edges[2], edges[3]};
}

std::optional<float> parseDotsPerInch(const std::string& text)
{
    auto dpi = number(text);
    if (!dpi || *dpi < 50.0f || *dpi > 2000.0f)
        return std::nullopt;
    return dpi;
}

bool parseDisplayOption(const std::vector<std::string>& args, std::size_t& i, DisplayChoice& choice)
{
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size() || args[i + 1].empty())
            throw std::invalid_argument(arg + " needs a value");
        return args[++i];
    };
    if (arg == "--gles") {
        choice.openGlEs = true;
    } else if (arg == "--insets") {
        const std::string& text = value();
        choice.insets = parseInsets(text);
        if (!choice.insets)
            throw std::invalid_argument("--insets needs L,T,R,B in pixels, 0 to 4096 each, got \"" + text + "\"");
    } else if (arg == "--dpi") {
        const std::string& text = value();
        choice.dotsPerInch = parseDotsPerInch(text);
        if (!choice.dotsPerInch)
            throw std::invalid_argument("--dpi needs dots per inch from 50 to 2000, got \"" + text + "\"");
    } else {
        return false;
    }
    return true;
}

DisplayChoice withSettings(DisplayChoice choice, const Configuration& settings, Log& log)
{
    auto setting = [&](const char* key, auto parse, auto& field) {
        if (field)
            return;
        const std::string text = settings.getString(key, "");
        if (text.empty())
            return;
        field = parse(text);
        if (!field)
            log.write("Configuration: \"" + text + "\" is no value for " + key + " in " + settings.file().string() +
                      "; using the default");
    };
    setting("display.openGlEs", yesOrNo, choice.openGlEs);
    setting("display.insets", parseInsets, choice.insets);
    setting("display.dpi", parseDotsPerInch, choice.dotsPerInch);
    return choice;
}

} // namespace dt
