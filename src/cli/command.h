#pragma once

#include "cli/commands.h"
#include "cli/declared_options.h"

#include <optional>
#include <string>

namespace ardix::cli {

// The options every command takes, before or after the command's name.
class ProgramOptions {
public:
    void declare(DeclaredOptions& options);

    Verbosity verbosity() const;
    // Drawn on a terminal that can move back to the start of its line, unless forced either way.
    bool showProgress() const;

private:
    bool quiet_ = false;
    bool verbose_ = false;
    std::optional<bool> progress_; // forced on or off
};

// What a command runs with besides its own options.
struct Invocation {
    const ProgramOptions& options;
    const CLI::App& program; // the help command prints its help
};

// One command of ardix-cli: its name and purpose, its options and arguments
// declared once, bound to its own members, and what it runs with them.
class Command {
public:
    Command(std::string name, std::string purpose) : name_(std::move(name)), purpose_(std::move(purpose)) { }
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const std::string& name() const { return name_; }
    const std::string& purpose() const { return purpose_; }

    // Declares the options, the arguments and the help's footer.
    virtual void declare(DeclaredOptions& options) = 0;
    // Runs the command with what the parser took; the exit status.
    virtual int run(const Invocation& invocation) = 0;

private:
    std::string name_;
    std::string purpose_;
};

} // namespace ardix::cli
