#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace dt {

std::string usage()
{
    return "Usage: downtown [options]\n"
           "  --headless           run without a window\n"
           "  --scenario FILE      run a scenario script headless; exit 0 only if every expectation held\n"
           "  --data-dir DIR       where saved progress, analytics and caches live\n"
           "                       (default: $XDG_DATA_HOME/downtown or ~/.local/share/downtown)\n"
           "  --seed N             fix the random numbers\n"
           "  --help               show this text\n";
}

std::filesystem::path defaultDataDirectory()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "downtown";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "downtown";
    return std::filesystem::current_path() / "downtown-data";
}

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size() || args[i + 1].empty())
            throw std::invalid_argument(args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--scenario") {
            options.scenario = value(i);
            options.headless = true;
        } else if (arg == "--data-dir") {
            options.dataDirectory = value(i);
        } else if (arg == "--seed") {
            const std::string& text = value(i);
            std::uint32_t seed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size())
                throw std::invalid_argument("--seed needs a whole number from 0 to 4294967295, got \"" + text + "\"");
            options.seed = seed;
        } else {
            throw std::invalid_argument("unknown argument \"" + arg + "\"");
        }
    }
    if (options.dataDirectory.empty())
        options.dataDirectory = defaultDataDirectory();
    return options;
}

} // namespace dt
