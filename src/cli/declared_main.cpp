// ardix-cli-declared: what ardix-cli's command line declares, for the build.
//   ardix-cli-declared bash OUTPUT     writes the bash completion
//   ardix-cli-declared options OUTPUT  lists every option and argument, one name a line, as
//                                      COMMAND|NAME|COMPLETION|WORDS (COMMAND empty for the program's)
#include "cli/bash_completion.h"
#include "cli/command_line.h"

#include <fstream>
#include <iostream>
#include <string_view>

namespace {

using namespace ardix::cli;

// How the shell completes an option's value or an argument, as the list names it.
std::string_view completionName(const CLI::Option& option, const DeclaredOptions& options)
{
    // Must come before the lookup: flags are remembered without a completion, and completionOf()
    // throws for them.
    if (!takesValue(option))
        return "flag";
    switch (options.completionOf(option).source) {
    case Completion::Source::Files: return "files";
    case Completion::Source::Folders: return "folders";
    case Completion::Source::Nothing: return "nothing";
    // Command names are reported as plain words because the list's last column spells them out
    // anyway.
    case Completion::Source::Words:
    case Completion::Source::Commands: return "words";
    case Completion::Source::JobCounts: return "job-counts";
    }
    // Reached by no enumerator above; it gives the function a return value on every path.
    return {};
}

void listOptions(const CommandLine& commandLine, const std::string& command, const DeclaredOptions& options,
                 std::ostream& out)
{
    // Asks the parser for its options, not declared(), so one added past DeclaredOptions is seen
    // too. If such an option takes a value, completionOf() throws and main() returns 1.
    for (const CLI::Option* option : options.app().get_options()) {
        const std::vector<std::string> words =
            takesValue(*option) ? commandLine.wordsOf(options.completionOf(*option)) : std::vector<std::string>();
        // An argument has no dashed names, so optionNames() would give an empty list and the
        // argument no line. A flag such as run's --compact yields "run|--compact|flag|", with
        // nothing after the last bar.
        const std::vector<std::string> names =
            option->get_positional() ? std::vector<std::string>{option->get_name()} : optionNames(*option);
        for (const std::string& name : names)
            out << command << '|' << name << '|' << completionName(*option, options) << '|' << joined(words, " ")
                << '\n';
    }
}

void listOptions(const CommandLine& commandLine, std::ostream& out)
{
    listOptions(commandLine, "", commandLine.programOptions(), out);
    for (const DeclaredCommand& declared : commandLine.commands())
        listOptions(commandLine, declared.command->name(), declared.options, out);
}

} // namespace

int main(int argc, char** argv)
{
    // argv[1] is read only when there are exactly two arguments; otherwise the empty word leads to
    // the usage text, and argv[2] below is sure to exist.
    const std::string_view what = argc == 3 ? argv[1] : "";
    if (what != "bash" && what != "options") {
        std::cerr << "Usage: ardix-cli-declared bash|options OUTPUT\n";
        return 2;
    }
    try {
        const CommandLine commandLine;
        std::ofstream out(argv[2]);
        if (what == "bash")
            writeBashCompletion(commandLine, out);
        else
            listOptions(commandLine, out);
        // Closed before the test, because a full disk may show only when the buffer is flushed.
        // The same test catches a file that could not be opened.
        out.close();
        if (!out) {
            std::cerr << "ardix-cli-declared: cannot write " << argv[2] << '\n';
            return 3;
        }
    } catch (const std::exception& error) {
        std::cerr << "ardix-cli-declared: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
