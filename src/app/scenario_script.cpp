/*
 * Turns scenario text into commands that already carry their form, so running them needs no
 * lookup. Each line goes through split() and then check(), and the first bad one throws
 * ScenarioSyntaxError, so a caller never gets half a script. Blank and comment lines give no
 * command but still count in the line numbers.
 */
#include "app/scenario_script.h"

#include "app/scenario_commands.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace dt {

namespace {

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
    ScenarioScript script{file, {}};
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        auto words = split(line, error);
        if (!error.empty())
            throw ScenarioSyntaxError{fmt::format("{}:{}: {}", file.string(), number, error)};
        if (words.empty())
            continue;
        ScenarioCommand command{number, words.front(), {words.begin() + 1, words.end()}};
        // check() also fills in command.form, so it has to run before the command is stored.
        if (auto problem = check(command); !problem.empty())
            throw ScenarioSyntaxError{fmt::format("{}:{}: {}", file.string(), number, problem)};
        script.commands.push_back(std::move(command));
    }
    return script;
}

ScenarioScript parseScenario(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ScenarioSyntaxError{fmt::format("{}: cannot read the scenario", file.string())};
    std::stringstream text;
    text << in.rdbuf();
    return parseScenarioText(text.str(), file);
}

} // namespace dt
