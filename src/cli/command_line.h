#pragma once

#include "cli/command.h"
#include "cli/declared_options.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ardix::cli {

// A command with the options it declared.
struct DeclaredCommand {
    std::unique_ptr<Command> command;
    DeclaredOptions options;
};

// The command line of ardix-cli: the program's options and every command, each
// declared once. CLI11 parses and writes the help from the declarations, the
// man page is made from that help, and the shell completion is written from
// the declarations too (bash_completion.h).
class CommandLine {
public:
    CommandLine();

    // Parses the arguments, runs the command they name and gives its exit
    // status; a usage error is said on standard error.
    int run(int argc, char** argv);

    const CLI::App& program() const { return program_; }
    const DeclaredOptions& programOptions() const { return declared_; } // those every command takes
    std::span<const DeclaredCommand> commands() const { return commands_; }
    std::vector<std::string> commandNames() const;
    // The words a completion offers; none for one the shell works out itself, such as file names.
    std::vector<std::string> wordsOf(const Completion& completion) const;

private:
    CLI::App program_;
    ProgramOptions options_;
    DeclaredOptions declared_;
    std::vector<DeclaredCommand> commands_;
};

// `ardix-cli help [COMMAND]`: the same as --help, of the program or of one command.
int printHelp(const CLI::App& program, const std::optional<std::string>& command);

} // namespace ardix::cli
