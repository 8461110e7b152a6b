#include "app/scenario_script.h"

#include "app/scenario_commands.h"
#include "platform/input_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace dt {

namespace {

// Far beyond any script people write; a file past these is no script at all.
constexpr std::uintmax_t maxScriptBytes = 4 * 1024 * 1024;
constexpr std::size_t maxLineLength = 4096;

// Text has no control characters but tabs: anything else is binary data.
bool isText(const std::string& line)
{
    return std::ranges::none_of(line, [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) && c != '\t'; });
}

// Splits a line into words; "quoted text" is one word, with \" and \\ escapes.
std::vector<std::string> split(const std::string& line, std::string& error)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A comment starts only where a word could: a#b is one word, and a # inside quotes is
        // text.
        if (line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The character after a backslash is taken as it is, so \n gives the letter n.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        // Empty words are kept, so "" can be given as an argument.
        words.push_back(std::move(word));
    }
    return words;
}

bool isExpectation(const std::string& name) { return name == "expect"; }

// The form of the command, or what is wrong with the line.
std::string check(ScenarioCommand& c)
{
    if (isExpectation(c.name)) {
        if (c.args.empty())
            return "malformed line, expected: expect WHAT ...";
        // For "expect text A B" the form looked up is "expect text".
        c.form = findScenarioCommand("expect " + c.args[0]);
        if (!c.form)
            return fmt::format("unknown expectation \"{}\"", c.args[0]);
    } else {
        c.form = findScenarioCommand(c.name);
        // A quoted first word can contain a space. "expect text" in quotes would find the
        // expectation's form, though the name is not "expect" and operands() would drop nothing,
        // so it is refused.
        if (!c.form || c.form->name.find(' ') != std::string_view::npos)
            return fmt::format("unknown command \"{}\"", c.name);
    }
    const auto operands = c.operands();
    // The count is tested first, so the form's own check can rely on having at least minArgs
    // operands.
    if (operands.size() < c.form->minArgs || operands.size() > c.form->maxArgs)
        return fmt::format("malformed line, expected: {}", c.form->usage());
    if (auto problem = c.form->check(operands); !problem.empty())
        return fmt::format("{} (expected: {})", problem, c.form->usage());
    return {};
}

} // namespace

std::vector<std::string> ScenarioCommand::operands() const
{
    // The second word of an expectation belongs to the form's name: "expect text A B" has the
    // operands A and B.
    if (isExpectation(name) && !args.empty())
        return {args.begin() + 1, args.end()};
    return args;
}

ScenarioScript parseScenarioText(const std::string& text, const std::filesystem::path& file)
{
    std::istringstream in(text);
    return parseScenario(in, file);
}

ScenarioScript parseScenario(std::istream& in, const std::filesystem::path& file)
{
    ScenarioScript script{file, {}};
    std::string line;
    for (int number = 1;; ++number) {
        auto fault = [&](const std::string& problem) {
            return ScenarioSyntaxError{fmt::format("{}:{}: {}", file.string(), number, problem)};
        };
        const LineRead read = readLine(in, line, maxLineLength);
        if (read == LineRead::End)
            break;
        if (read == LineRead::TooLong)
            throw fault(fmt::format("not a scenario script: a line longer than {} characters", maxLineLength));
        if (!isText(line))
            throw fault("not a scenario script: the line holds binary data");
        std::string error;
        auto words = split(line, error);
        if (!error.empty())
            throw fault(error);
        if (words.empty())
            continue;
        ScenarioCommand command{number, words.front(), {words.begin() + 1, words.end()}};
        if (auto problem = check(command); !problem.empty())
            throw fault(problem);
        script.commands.push_back(std::move(command));
    }
    return script;
}

ScenarioScript parseScenario(const std::filesystem::path& file)
{
    std::string problem;
    auto in = InputFile::open(file, maxScriptBytes, problem);
    if (!in)
        throw ScenarioSyntaxError{fmt::format("{}: {}", file.string(), problem)};
    return parseScenario(in->stream(), file);
}

} // namespace dt
