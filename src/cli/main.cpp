#include "ardix_version.h"
#include "cli/batch_command.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "model/echo.h"
#include "script/library_noise.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>

#include <unistd.h>

namespace {

using namespace ardix::cli;

std::string stepHelp()
{
    return "Steps, one a line (# starts a comment):\n"
           "  select LIST ITEM      choose an item by 0-based index or by its \"label\"\n"
           "  type FIELD \"TEXT\"     replace a field's text (escapes \\\" \\\\ \\n \\t)\n"
           "  click CONTROL         click an option, a direction button, " +
        std::string(ardix::nameOf(ardix::Control::Reset)) +
        " or a text field\n"
        "  photo \"PATH\"          upload the building photo (.jpg, .jpeg, .bmp, .gif, .png)\n"
        "  print                 print the taxonomy string\n"
        "ardix-cli list names every control; ardix-cli list LIST shows a list's items.";
}

std::string chooserBoxHelp()
{
    using ardix::Control;
    using ardix::nameOf;
    std::string help = "Chooser boxes (all but " + std::string(nameOf(Control::ObservationsBox)) + " and " +
        std::string(nameOf(Control::FeedbackBox)) + " count towards the limit of " +
        std::to_string(ardix::reports::kAttributeLimit) + "):\n ";
    std::size_t width = 1;
    for (Control box : ardix::reports::chooserBoxes()) {
        const std::string_view name = nameOf(box);
        if (width + name.size() + 1 > 78) {
            help += "\n ";
            width = 1;
        }
        help += ' ';
        help += name;
        width += name.size() + 1;
    }
    return help;
}

// The tick changes in the order given on the command line, --tick and --untick mixed.
void addTickOptions(CLI::App& command, std::vector<TickChange>& ticks)
{
    command
        .add_option_function<std::string>(
            "--tick",
            [&](const std::string& box) {
                ticks.push_back({box, true});
            },
            "Tick a chooser box.")
        ->trigger_on_parse()
        ->type_name("BOX");
    command
        .add_option_function<std::string>(
            "--untick",
            [&](const std::string& box) {
                ticks.push_back({box, false});
            },
            "Untick a chooser box.")
        ->trigger_on_parse()
        ->type_name("BOX");
}

constexpr const char* kExitStatusHelp =
    "Exit status, the highest when several things fail:\n"
    "  0  success\n"
    "  1  the input was read and found invalid (check, decode)\n"
    "  2  a usage error, or a script step refused as FILE:LINE: reason\n"
    "  3  a file could not be read or written: script, photo, report or standard output";

// CLI11's message may quote the arguments as given.
std::string oneLineFailure(const CLI::App*, const CLI::Error& error)
{
    return "ardix-cli: " + ardix::echo(error.what()) + " (ardix-cli --help shows the usage)\n";
}

} // namespace

int runCommandLine(int argc, char** argv)
{
    CLI::App app{"Ardix command line: build QOR taxonomy strings from description scripts, write their "
                 "reports, and read strings back.",
                 "ardix-cli"};
    app.require_subcommand(1);
    app.footer(kExitStatusHelp);
    app.failure_message(oneLineFailure);
    app.set_version_flag("--version", "ardix-cli " ARDIX_VERSION);

    CLI::App* run = app.add_subcommand(
        "run", "Run description scripts, each on a freshly started program, and print the taxonomy string.");
    bool json = false;
    std::vector<std::string> scripts;
    run->add_flag("--json", json, "Print the whole state as a one-line JSON object instead of the string.");
    std::optional<std::string> savePath;
    run->add_option("--save", savePath, "Keep the state after SCRIPT as a description file (.ardix) at OUT.")
        ->type_name("OUT");
    run->add_option("SCRIPT", scripts, "Script files, one step a line; - reads standard input.")->required();
    run->footer(stepHelp());

    CLI::App* list = app.add_subcommand("list", "List every control, or the items of one list at start.");
    std::optional<std::string> listName;
    list->add_option("LIST", listName,
                     "A list's control name, such as " + std::string(ardix::nameOf(ardix::Control::MaterialX)) + ".");

    CLI::App* report =
        app.add_subcommand("report",
                           "Run a description script and write its PDF report as \"Create PDF\" would, with the "
                           "attribute chooser's ticks; print each file written.");
    ReportRequest request;
    bool full = false, reduced = false, feedback = false, noFeedback = false;
    CLI::Option* fullOption = report->add_flag("--full", full, "Write the full report (include all attributes).");
    report
        ->add_flag("--reduced", reduced,
                   "Write the reduced report (up to " + std::to_string(ardix::reports::kAttributeLimit) +
                       " attributes).")
        ->excludes(fullOption);
    addTickOptions(*report, request.ticks);
    CLI::Option* feedbackOption =
        report->add_flag("--feedback", feedback, "Tick Feedback: write the feedback page as well.");
    report->add_flag("--no-feedback", noFeedback, "Untick Feedback.")->excludes(feedbackOption);
    report->add_option("SCRIPT", request.script, "The description script; - reads standard input.")->required();
    report->add_option("PATH", request.path, "The path chosen in the save dialog, such as house.pdf.")->required();
    report->footer("The chooser ticks the boxes of the attributes the description states; --tick and --untick\n"
                   "change them in the order given. Without --full or --reduced the report is the reduced one\n"
                   "while at most " +
                   std::to_string(ardix::reports::kAttributeLimit) + " counted boxes are ticked, else the full one.\n" +
                   chooserBoxHelp());

    CLI::App* decode = app.add_subcommand("decode", "Print the description script that writes each taxonomy string.");
    bool explain = false;
    std::vector<std::string> strings;
    decode->add_flag("--explain", explain, "Print a table of what each segment states instead.");
    decode->add_option("STRING", strings, "Taxonomy strings.")->required();

    CLI::App* check = app.add_subcommand(
        "check", "Check taxonomy strings, one a line, and print LINE: ok or LINE: the reason for each.");
    std::optional<std::string> checkFile;
    check->add_option("FILE", checkFile, "The file of strings; standard input without one.");

    CLI::App* batch = app.add_subcommand(
        "batch",
        "Write the reports of every row of a CSV inventory, in parallel; rows that cannot be done are "
        "named with their line.");
    BatchRequest batchRequest;
    bool batchFull = false, batchReduced = false, batchFeedback = false, batchNoFeedback = false;
    CLI::Option* batchFullOption = batch->add_flag("--full", batchFull, "Write the full report of every row.");
    batch->add_flag("--reduced", batchReduced, "Write the reduced report of every row.")->excludes(batchFullOption);
    CLI::Option* batchFeedbackOption =
        batch->add_flag("--feedback", batchFeedback, "Tick Feedback for every row: write its feedback page too.");
    batch->add_flag("--no-feedback", batchNoFeedback, "Untick Feedback for every row.")->excludes(batchFeedbackOption);
    batch->add_option("--jobs", batchRequest.jobs, "Rows done at once (default: one for each core).")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    batch->add_flag_callback(
        "--force", [&] { batchRequest.existing = ExistingReports::Replace; }, "Replace report files that exist.");
    batch->add_option("INVENTORY", batchRequest.inventory, "The CSV inventory, one building class a row.")->required();
    batch->add_option("OUTDIR", batchRequest.outputFolder, "The folder for the reports; made when missing.")
        ->required();
    batch->footer("Columns, named in the header row in any case: taxonomy (required), title, authors, country,\n"
                  "region, summary, feedback, photo (relative to the inventory's folder), file (the base name).");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? kExitSuccess : kExitRefused;
    }

    if (*run)
        return runCommand(scripts, json, savePath, std::cin, std::cout, std::cerr);
    if (*list)
        return listCommand(listName, std::cout, std::cerr);
    if (*report) {
        if (full || reduced)
            request.kind = full ? ardix::reports::ReportKind::Full : ardix::reports::ReportKind::Reduced;
        if (feedback || noFeedback)
            request.feedback = feedback;
        return reportCommand(request, std::cin, std::cout, std::cerr);
    }
    if (*decode)
        return decodeCommand(strings, explain, std::cout, std::cerr);
    if (*batch) {
        if (batchFull || batchReduced)
            batchRequest.kind = batchFull ? ardix::reports::ReportKind::Full : ardix::reports::ReportKind::Reduced;
        if (batchFeedback || batchNoFeedback)
            batchRequest.feedback = batchFeedback;
        batchRequest.showProgress = ::isatty(STDERR_FILENO) == 1;
        return batchCommand(batchRequest, std::cout, std::cerr);
    }
    return checkCommand(checkFile, stdin, std::cout, std::cerr);
}

int main(int argc, char** argv)
{
    ardix::quietenQtImageReaders();
    // Standard output is written through its own buffer; check prints a line for every string.
    std::ios::sync_with_stdio(false);
    StandardOutput output;
    std::streambuf* const terminal = std::cout.rdbuf(&output);
    int status = kExitSuccess;
    try {
        status = runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "ardix-cli: out of memory\n";
        status = kExitUnreadable;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "ardix-cli: " << error.what() << '\n';
        status = kExitUnreadable;
    }
    // Standard output is checked after the last write: a full device is no success.
    std::cout.flush();
    if (output.error() != 0) {
        std::cerr << "ardix-cli: cannot write standard output: " << std::strerror(output.error()) << '\n';
        status = kExitUnreadable;
    }
    std::cout.rdbuf(terminal);
    return status;
}
