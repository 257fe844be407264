#include "commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"Ardix command line: build QOR taxonomy strings from description scripts.", "ardix-cli"};
    app.require_subcommand(1);

    CLI::App* run = app.add_subcommand(
        "run", "Run description scripts, each on a freshly started program, and print the taxonomy string.");
    bool json = false;
    std::vector<std::string> scripts;
    run->add_flag("--json", json, "Print the whole state as a one-line JSON object instead of the string.");
    run->add_option("SCRIPT", scripts, "Script files, one step a line; - reads standard input.")->required();
    run->footer("Steps, one a line (# starts a comment):\n"
                "  select LIST ITEM      choose an item by 0-based index or by its \"label\"\n"
                "  type FIELD \"TEXT\"     replace a field's text (escapes \\\" \\\\ \\n \\t)\n"
                "  click CONTROL         click an option, a direction button, ResetB or a text field\n"
                "  print                 print the taxonomy string\n"
                "ardix-cli list names every control; ardix-cli list LIST shows a list's items.");

    CLI::App* list = app.add_subcommand("list", "List every control, or the items of one list at start.");
    std::optional<std::string> listName;
    list->add_option("LIST", listName, "A list's control name, such as MaterialCB11.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? ardix::cli::kExitSuccess : ardix::cli::kExitRefused;
    }

    if (*run)
        return ardix::cli::runCommand(scripts, json, std::cin, std::cout, std::cerr);
    return ardix::cli::listCommand(listName, std::cout, std::cerr);
}
