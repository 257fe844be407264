/*
 * Turns the declared commands and options into a bash script that completes them. The script first
 * looks for a command among the words already typed, then enters that command's branch, which
 * looks at the previous word for an option awaiting a value and otherwise at whether the current
 * word starts with a dash. A branch either fills COMPREPLY and returns, or sets the shell variable
 * words, which the last lines of the script filter by the current word. The C++ pieces are written
 * in the order the script needs, since the header opens a loop and a case that later output
 * closes.
 */
#include "cli/bash_completion.h"

#include <algorithm>
#include <stdexcept>

namespace ardix::cli {
namespace {

// A word list for compgen -W, in double quotes; each word must stand in them as it is.
std::string quotedWords(const std::vector<std::string>& words)
{
    // Inside double quotes bash still expands dollar signs and backquotes, and compgen -W splits
    // its list at blanks. A word with any such character, or an empty one, therefore stops the
    // generation instead of being escaped.
    for (const std::string& word : words)
        if (word.empty() ||
            word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                   "_.,;:=+-") != std::string::npos)
            throw std::logic_error("the completion cannot offer the word \"" + word + "\"");
    return '"' + joined(words, " ") + '"';
}

// What completing the value after an option does, as shell commands.
std::string valueCompletion(const Completion& completion, const CommandLine& commandLine)
{
    switch (completion.source) {
    // The return leaves the shell function before its final compgen -W, which would overwrite
    // COMPREPLY. Reading by mapfile keeps a name with spaces as one entry.
    case Completion::Source::Files: return R"(mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return)";
    case Completion::Source::Folders: return R"(mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return)";
    case Completion::Source::Nothing: return "COMPREPLY=(); return";
    // Worked out in the user's shell at completion time: 4 processors offer 1 to 8, and where
    // nproc fails the echo gives 1, so 1 and 2 are offered.
    case Completion::Source::JobCounts: return "words=$(seq 1 $((2 * $(nproc 2>/dev/null || echo 1))))";
    case Completion::Source::Words:
    case Completion::Source::Commands: break;
    }
    const std::string words = "words=" + quotedWords(commandLine.wordsOf(completion));
    // With nospace bash adds no blank after the completed word, so the user can go on typing the
    // same value.
    return completion.wordsStartValue ? "compopt -o nospace 2>/dev/null; " + words : words;
}

// The names of `app`'s options, and those of the options every command takes.
std::vector<std::string> optionWords(const CLI::App& app, const DeclaredOptions& programOptions)
{
    std::vector<std::string> words;
    for (const CLI::Option* option : app.get_options())
        if (!option->get_positional())
            std::ranges::move(optionNames(*option), std::back_inserter(words));
    // For the program itself the loop above has already taken these options; adding them again
    // would offer them twice.
    if (&app != &programOptions.app())
        for (const CLI::Option* option : programOptions.declared())
            std::ranges::move(optionNames(*option), std::back_inserter(words));
    return words;
}

// What completing after each of a command's options that take a value does,
// in the order declared, and which options do it.
std::vector<std::pair<std::string, std::vector<std::string>>> valueActions(const DeclaredCommand& declared,
                                                                           const CommandLine& commandLine)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> actions;
    for (const CLI::Option* option : declared.options.app().get_options()) {
        if (option->get_positional() || !takesValue(*option))
            continue;
        const std::string action = valueCompletion(declared.options.completionOf(*option), commandLine);
        // Options with the same action share one case branch, so two options that take files
        // become one pattern. A linear search in a vector, unlike a map, keeps the order of
        // declaration.
        auto same = std::ranges::find(actions, action, &std::pair<std::string, std::vector<std::string>>::first);
        if (same == actions.end())
            same = actions.insert(actions.end(), {action, {}});
        std::ranges::move(optionNames(*option), std::back_inserter(same->second));
    }
    return actions;
}

// The words of a command's arguments. An argument without words of its own
// leaves the shell's default, its file names.
std::vector<std::string> argumentWords(const DeclaredCommand& declared, const CommandLine& commandLine)
{
    std::vector<std::string> words;
    for (const CLI::Option* option : declared.options.app().get_options())
        if (option->get_positional())
            std::ranges::move(commandLine.wordsOf(declared.options.completionOf(*option)), std::back_inserter(words));
    return words;
}

// The options after a "-", else the arguments' words, as lines at `indent`.
std::string optionsOrArguments(const std::string& options, const std::vector<std::string>& arguments,
                               const std::string& indent)
{
    // For a word without a dash, words stays empty, so the final compgen finds nothing and the
    // default of complete offers file names.
    if (arguments.empty())
        return indent + "[[ $cur != -* ]] || words=" + options + '\n';
    return indent + "if [[ $cur == -* ]]; then\n" + //
        indent + "    words=" + options + '\n' + //
        indent + "else # these words only, never file names\n" + //
        indent + "    compopt +o default 2>/dev/null\n" + //
        indent + "    words=" + quotedWords(arguments) + '\n' + //
        indent + "fi\n";
}

// One command's branch: the value after one of its options, else its options
// after a "-", else its arguments.
void writeCommand(const DeclaredCommand& declared, const CommandLine& commandLine, std::ostream& out)
{
    const CLI::App& app = declared.options.app();
    const std::string options = quotedWords(optionWords(app, commandLine.programOptions()));
    const std::vector<std::string> arguments = argumentWords(declared, commandLine);
    const std::string indent(12, ' ');
    out << "        " << app.get_name() << ")\n";
    // Without options that take a value there is nothing to ask of the previous word, so the inner
    // case is left out.
    if (const auto actions = valueActions(declared, commandLine); actions.empty()) {
        out << optionsOrArguments(options, arguments, indent);
    } else {
        out << indent << "case $prev in\n";
        for (const auto& [action, names] : actions)
            out << indent << "    " << joined(names, " | ") << ") " << action << " ;;\n";
        out << indent << "    *)\n"
            << optionsOrArguments(options, arguments, indent + "        ") << indent << "        ;;\n"
            << indent << "esac\n";
    }
    out << indent << ";;\n";
}

// The slice skips the program's name and the word being completed: with COMP_CWORD at 3 it looks
// at words 1 and 2. The text ends inside the inner case, whose only branch is written next.
constexpr const char* kHeader = R"(# bash completion for ardix-cli, written by ardix-cli-declared from the
# declarations of the commands and their options (src/cli): edit those, not this.

_ardix_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command="" word words=""
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
)";

constexpr const char* kFooter = R"(    esac
    # Without words, the script and file arguments fall back to file names.
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -o default -F _ardix_cli ardix-cli
)";

} // namespace

// Words are checked while the script is being written, so an exception can leave the beginning of
// it in the stream.
void writeBashCompletion(const CommandLine& commandLine, std::ostream& out)
{
    const std::vector<std::string> commands = commandLine.commandNames();
    // Copied, since the names alone are needed again as the pattern that recognises a command.
    std::vector<std::string> topWords = commands;
    std::ranges::move(optionWords(commandLine.program(), commandLine.programOptions()), std::back_inserter(topWords));
    out << kHeader << "            " << joined(commands, " | ") << ") command=$word; break ;;\n"
        << "        esac\n"
        << "    done\n"
        << "    case $command in\n"
        << "        \"\") words=" << quotedWords(topWords) << " ;;\n";
    for (const DeclaredCommand& declared : commandLine.commands())
        writeCommand(declared, commandLine, out);
    out << kFooter;
}

} // namespace ardix::cli
