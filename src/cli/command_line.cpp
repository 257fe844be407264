#include "cli/command_line.h"

#include "ardix_version.h"
#include "cli/declared_commands.h"
#include "model/echo.h"

#include <iostream>
#include <string_view>

namespace ardix::cli {
namespace {

constexpr const char* kPurpose = "Ardix command line: build QOR taxonomy strings from description scripts, write their "
                                 "reports, and read strings back.";

constexpr const char* kExitStatusHelp =
    "Exit status, the highest when several things fail:\n"
    "  0  success\n"
    "  1  the input was read and found invalid (check, decode, batch), or a record too long (summary)\n"
    "  2  a usage error, or a script step refused as FILE:LINE: reason\n"
    "  3  a file could not be read or written: script, photo, report or standard output\n"
    "  130, 143  batch was stopped by SIGINT (Ctrl+C) or SIGTERM";

// The first name of each option every command takes: "-q, -v, --progress and --no-progress".
std::string programOptionNames(const DeclaredOptions& options)
{
    std::vector<std::string> names;
    for (const CLI::Option* option : options.declared())
        names.push_back(optionNames(*option).front());
    return joined(names, ", ", " and ");
}

// The option name an argument gives: "--jobs" of "--jobs=4", "-j" of "-j4".
std::string optionNameOf(const std::string& argument)
{
    if (argument.starts_with("--"))
        return argument.substr(0, argument.find('='));
    return argument.substr(0, 2);
}

bool isOptionWord(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

// The command of that name; none when the program has none.
const CLI::App* commandNamed(const CLI::App& program, const std::string& name)
{
    const std::vector<const CLI::App*> found =
        program.get_subcommands([&](const CLI::App* command) { return command->check_name(name); });
    return found.empty() ? nullptr : found.front();
}

// The command a usage error concerns, whose help to point to, and what was
// wrong when it is a command or an option that the program does not have, or
// no command at all: CLI11 names none of these as typed.
struct Usage {
    const CLI::App* command = nullptr;
    std::optional<std::string> problem;
};

Usage usageOf(const CLI::App& program, const std::vector<std::string>& arguments)
{
    Usage usage;
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (isOptionWord(argument)) {
            const std::string name = optionNameOf(argument);
            if (program.get_option_no_throw(name) == nullptr &&
                (usage.command == nullptr || usage.command->get_option_no_throw(name) == nullptr)) {
                usage.problem = "unknown option " + quotedEcho(name);
                return usage;
            }
        } else if (usage.command == nullptr) {
            usage.command = commandNamed(program, argument);
            if (usage.command == nullptr) {
                usage.problem = "unknown command " + quotedEcho(argument);
                return usage;
            }
        }
    }
    if (usage.command == nullptr)
        usage.problem = "a command is required";
    return usage;
}

std::string helpHint(const CLI::App* command)
{
    return command == nullptr ? "ardix-cli --help" : "ardix-cli " + command->get_name() + " --help";
}

} // namespace

CommandLine::CommandLine() : program_(kPurpose, "ardix-cli"), declared_(program_)
{
    program_.require_subcommand(1);
    program_.set_version_flag("--version", "ardix-cli " ARDIX_VERSION);
    options_.declare(declared_);
    program_.footer("Every command takes " + programOptionNames(declared_) + " before or after its name.\n" +
                    kExitStatusHelp);
    program_.fallthrough(); // the program's options also after the command's name
    for (std::unique_ptr<Command>& command : declaredCommands()) {
        CLI::App* app = program_.add_subcommand(command->name(), command->purpose());
        DeclaredOptions options(*app);
        command->declare(options);
        commands_.push_back({std::move(command), std::move(options)});
    }
}

int CommandLine::run(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    program_.failure_message([&](const CLI::App*, const CLI::Error& error) {
        const Usage usage = usageOf(program_, arguments);
        // CLI11's message may quote the arguments as given.
        return "ardix-cli: " + usage.problem.value_or(echo(error.what())) + " (" + helpHint(usage.command) +
            " shows the usage)\n";
    });
    try {
        program_.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return program_.exit(error) == 0 ? kExitSuccess : kExitRefused;
    }
    const Invocation invocation{options_, program_};
    for (const DeclaredCommand& declared : commands_)
        if (declared.options.app().parsed())
            return declared.command->run(invocation);
    return kExitRefused; // the parser requires a command
}

std::vector<std::string> CommandLine::commandNames() const
{
    std::vector<std::string> names;
    for (const DeclaredCommand& declared : commands_)
        names.push_back(declared.command->name());
    return names;
}

std::vector<std::string> CommandLine::wordsOf(const Completion& completion) const
{
    switch (completion.source) {
    case Completion::Source::Words: return completion.words;
    case Completion::Source::Commands: return commandNames();
    default: return {};
    }
}

int printHelp(const CLI::App& program, const std::optional<std::string>& name)
{
    if (!name) {
        // program.help() would be the help command's own, the one chosen.
        std::cout << program.get_formatter()->make_help(&program, program.get_name(), CLI::AppFormatMode::Normal);
        return kExitSuccess;
    }
    const CLI::App* command = commandNamed(program, *name);
    if (command == nullptr || command->get_name() == "help") {
        std::cerr << "ardix-cli: unknown command " << quotedEcho(*name) << " (ardix-cli --help shows the usage)\n";
        return kExitRefused;
    }
    std::cout << command->help("ardix-cli");
    return kExitSuccess;
}

} // namespace ardix::cli
