#include "ardix_version.h"
#include "cli/batch_command.h"
#include "cli/commands.h"
#include "cli/line_reader.h"
#include "cli/standard_output.h"
#include "cli/summary_command.h"
#include "model/echo.h"
#include "script/library_noise.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

#include <unistd.h>

namespace {

using namespace ardix::cli;
using ardix::Delimiter;
using ardix::Encoding;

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
    "Every command takes -q, -v, --progress and --no-progress before or after its name.\n"
    "Exit status, the highest when several things fail:\n"
    "  0  success\n"
    "  1  the input was read and found invalid (check, decode, batch), or a record too long (summary)\n"
    "  2  a usage error, or a script step refused as FILE:LINE: reason\n"
    "  3  a file could not be read or written: script, photo, report or standard output\n"
    "  130, 143  batch was stopped by SIGINT (Ctrl+C) or SIGTERM";

// The options every command takes, before or after the command's name.
struct GlobalOptions {
    bool quiet = false;
    bool verbose = false;
    std::optional<bool> progress; // forced on or off

    Verbosity verbosity() const
    {
        if (quiet)
            return Verbosity::Quiet;
        return verbose ? Verbosity::Verbose : Verbosity::Normal;
    }

    // Drawn on a terminal that can move back to the start of its line, unless forced either way.
    bool showProgress() const
    {
        if (progress)
            return *progress;
        const char* term = std::getenv("TERM");
        const bool dumb = term != nullptr && std::string_view(term) == "dumb";
        return !quiet && !dumb && ::isatty(STDERR_FILENO) == 1;
    }
};

void addGlobalOptions(CLI::App& app, GlobalOptions& global)
{
    CLI::Option* quiet = app.add_flag("-q,--quiet", global.quiet, "Say nothing on standard error but errors.");
    app.add_flag("-v,--verbose", global.verbose,
                 "Also say what was skipped or ignored, and what was chosen on your behalf.")
        ->excludes(quiet);
    CLI::Option* progress = app.add_flag_callback(
        "--progress", [&] { global.progress = true; }, "Draw the progress line of batch even where it would not.");
    app.add_flag_callback(
           "--no-progress", [&] { global.progress = false; },
           "Never draw it; by default it shows on a terminal unless TERM=dumb or -q.")
        ->excludes(progress);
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
const CLI::App* commandNamed(const CLI::App& app, const std::string& name)
{
    const std::vector<const CLI::App*> found =
        app.get_subcommands([&](const CLI::App* command) { return command->check_name(name); });
    return found.empty() ? nullptr : found.front();
}

// The command a usage error concerns, whose help to point to, and what was
// wrong when it is a command or an option that the program does not have, or
// no command at all: CLI11 names none of these as typed.
struct Usage {
    const CLI::App* command = nullptr;
    std::optional<std::string> problem;
};

Usage usageOf(const CLI::App& app, const std::vector<std::string>& arguments)
{
    Usage usage;
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (isOptionWord(argument)) {
            const std::string name = optionNameOf(argument);
            if (app.get_option_no_throw(name) == nullptr &&
                (usage.command == nullptr || usage.command->get_option_no_throw(name) == nullptr)) {
                usage.problem = "unknown option " + ardix::quotedEcho(name);
                return usage;
            }
        } else if (usage.command == nullptr) {
            usage.command = commandNamed(app, argument);
            if (usage.command == nullptr) {
                usage.problem = "unknown command " + ardix::quotedEcho(argument);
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

// `ardix-cli help [COMMAND]`: the same as --help, of the program or of one command.
int printHelp(const CLI::App& app, const std::optional<std::string>& name)
{
    if (!name) {
        // app.help() would be the help command's own, the one chosen.
        std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
        return kExitSuccess;
    }
    const CLI::App* command = commandNamed(app, *name);
    if (command == nullptr || command->get_name() == "help") {
        std::cerr << "ardix-cli: unknown command " << ardix::quotedEcho(*name)
                  << " (ardix-cli --help shows the usage)\n";
        return kExitRefused;
    }
    std::cout << command->help("ardix-cli");
    return kExitSuccess;
}

constexpr std::array kRenamableColumns{"title", "authors", "country", "region", "summary", "feedback", "photo"};

// Why a --column value is not KEY=NAME with a known KEY; empty text when it is.
std::string columnProblem(const std::string& value)
{
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos || equals + 1 == value.size())
        return "expected KEY=NAME, such as title=name, not " + ardix::quotedEcho(value);
    const std::string key = value.substr(0, equals);
    if (std::ranges::find(kRenamableColumns, key) == kRenamableColumns.end())
        return "unknown column key " + ardix::quotedEcho(key) +
            ", expected title, authors, country, region, summary, feedback or photo";
    return {};
}

template <typename Value>
struct Choice {
    std::string_view name;
    Value value;
};

constexpr std::array kDelimiters{Choice<Delimiter>{",", Delimiter::Comma}, Choice<Delimiter>{";", Delimiter::Semicolon},
                                 Choice<Delimiter>{"tab", Delimiter::Tab}, Choice<Delimiter>{"auto", Delimiter::Auto}};
constexpr std::array kEncodings{
    Choice<Encoding>{"utf-8", Encoding::Utf8}, Choice<Encoding>{"windows-1252", Encoding::Windows1252},
    Choice<Encoding>{"latin-1", Encoding::Latin1}, Choice<Encoding>{"auto", Encoding::Auto}};

// An option whose value is one of a few names, compared without case: OPTION a|b|c.
template <typename Value, std::size_t N>
void addChoiceOption(CLI::App& command, const std::string& option, const std::array<Choice<Value>, N>& choices,
                     Value& value, const std::string& help)
{
    const auto find = [&choices](std::string name) {
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        return std::ranges::find(choices, name, &Choice<Value>::name);
    };
    std::string names;
    for (const Choice<Value>& choice : choices)
        names += (names.empty() ? "" : "|") + std::string(choice.name);
    command
        .add_option_function<std::string>(
            option, [&value, find](const std::string& name) { value = find(name)->value; }, help)
        ->type_name(names)
        ->check(CLI::Validator(
            [find, &choices, names](const std::string& name) {
                return find(name) == choices.end() ? "expected " + names + ", not " + ardix::quotedEcho(name)
                                                   : std::string();
            },
            ""));
}

constexpr const char* kBatchFooter =
    "Columns are named in the header row, compared without case:\n"
    "  taxonomy  the taxonomy string (required); by default the first of taxonomy, taxonomy_string,\n"
    "            taxonomy_code, typology and building_type, or the one --taxonomy-column names\n"
    "  id        the base name of the row's files; by default file, then id, else row-N;\n"
    "            or the one --id-column names\n"
    "  title, authors, country, region, summary, feedback: the report's texts\n"
    "  photo     the building photo, relative to the inventory's folder\n"
    "--column KEY=NAME takes the column NAME for one of the report's texts or the photo.\n"
    "Other columns are ignored (named with -v). INVENTORY - reads standard input.";

constexpr const char* kSummaryFooter =
    "Invalid rows are counted and the first ones listed on standard error as INVENTORY:LINE: reason;\n"
    "with --weight, so is a row whose weight is not a number of zero or more. Shares go by the\n"
    "weights with --weight, else by the rows. The taxonomy and title columns are found as batch\n"
    "finds them; INVENTORY - reads standard input.";

// How an inventory is shaped: the columns, delimiter and encoding, as batch and summary read it.
void addInventoryShapeOptions(CLI::App& command, ardix::InventoryOptions& shape)
{
    std::vector<std::pair<std::string, std::string>>& names = shape.columnNames;
    command
        .add_option_function<std::string>(
            "--taxonomy-column", [&](const std::string& name) { names.emplace_back("taxonomy", name); },
            "The column of the taxonomy strings.")
        ->type_name("NAME");
    command
        .add_option_function<std::string>(
            "--column",
            [&](const std::string& value) {
                const std::size_t equals = value.find('=');
                names.emplace_back(value.substr(0, equals), value.substr(equals + 1));
            },
            "Take the column NAME for KEY: title, authors, country, region, summary, feedback or photo "
            "(repeatable).")
        ->type_name("KEY=NAME")
        ->check(CLI::Validator(columnProblem, ""))
        ->trigger_on_parse();
    addChoiceOption(command, "--delimiter", kDelimiters, shape.delimiter,
                    "The field separator: , or ; or tab, or auto (default): the one that splits the header into "
                    "the most fields.");
    addChoiceOption(command, "--encoding", kEncodings, shape.encoding,
                    "The inventory's encoding; auto (default): UTF-8 with or without a byte-order mark, else "
                    "Windows-1252, said once.");
}

} // namespace

int runCommandLine(int argc, char** argv)
{
    CLI::App app{"Ardix command line: build QOR taxonomy strings from description scripts, write their "
                 "reports, and read strings back.",
                 "ardix-cli"};
    app.require_subcommand(1);
    app.footer(kExitStatusHelp);
    app.set_version_flag("--version", "ardix-cli " ARDIX_VERSION);
    GlobalOptions global;
    addGlobalOptions(app, global);
    app.fallthrough(); // the global options also after the command's name

    CLI::App* run = app.add_subcommand(
        "run", "Run description scripts, each on a freshly started program, and print the taxonomy string.");
    bool json = false;
    std::vector<std::string> scripts;
    run->add_flag("--json", json, "Print the whole state as a one-line JSON object instead of the string.");
    std::optional<std::string> savePath;
    run->add_option("--save", savePath,
                    "Keep the state after SCRIPT as a description file (.ardix) at OUT; - writes it to standard "
                    "output, and the string or JSON then goes to standard error.")
        ->type_name("OUT");
    run->add_option("SCRIPT", scripts, "Script files, one step a line; - reads standard input.")->required();
    run->footer(stepHelp());

    CLI::App* list = app.add_subcommand("list", "List every control, or the items of one list at start.");
    std::optional<std::string> listName;
    bool listJson = false;
    list->add_flag("--json", listJson,
                   "One JSON object a line: name, kind, page and caption; or index, label and code.");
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
    report
        ->add_option("PATH", request.path,
                     "The path chosen in the save dialog, such as house.pdf; - writes the main report's PDF to "
                     "standard output, without the feedback page.")
        ->required();
    report->footer("The chooser ticks the boxes of the attributes the description states; --tick and --untick\n"
                   "change them in the order given. Without --full or --reduced the report is the reduced one\n"
                   "while at most " +
                   std::to_string(ardix::reports::kAttributeLimit) + " counted boxes are ticked, else the full one.\n" +
                   chooserBoxHelp());

    CLI::App* decode = app.add_subcommand("decode", "Print the description script that writes each taxonomy string.");
    DecodeOptions decodeOptions;
    std::vector<std::string> strings;
    decode->add_flag("--explain", decodeOptions.explain, "Print a table of what each segment states instead.");
    decode->add_flag("--json", decodeOptions.json,
                     "Print the explanation as one JSON object a line, with \"ok\": false and the reason for a "
                     "string that does not decode.");
    decode->add_option("STRING", strings, "Taxonomy strings; - or none reads them from standard input, one a line.");
    decode->footer("Lines longer than " + lineLimitText() + " end the reading of standard input (status 1).");

    CLI::App* check = app.add_subcommand(
        "check", "Check taxonomy strings, one a line, and print LINE: ok or LINE: the reason for each.");
    std::optional<std::string> checkFile;
    CheckOptions checkOptions;
    check->add_flag("--json", checkOptions.json,
                    "One JSON object a line: line, ok, reason and segment (null when none).");
    check->add_option("FILE", checkFile, "The file of strings; - or none reads standard input.");
    check->footer("With -q only the lines that fail are printed. A line longer than " + lineLimitText() +
                  " ends the check (status 1).");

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
    CLI::Option* force = batch->add_flag_callback(
        "--force", [&] { batchRequest.existing = ExistingReports::Replace; }, "Replace report files that exist.");
    batch
        ->add_flag_callback(
            "--skip-existing", [&] { batchRequest.existing = ExistingReports::Skip; },
            "Count rows whose files exist as skipped and leave their files, so that a stopped run resumes.")
        ->excludes(force);
    batch->add_flag("--unique", batchRequest.unique,
                    "One report per distinct taxonomy string, with its first row's texts.");
    batch
        ->add_option("--manifest", batchRequest.manifest,
                     "Write a line per row to FILE (CSV, or JSON when it ends in .json): line, id, status, files "
                     "and reason.")
        ->type_name("FILE");
    batch->add_flag("--json", batchRequest.json,
                    "Print the manifest as JSON lines on standard output instead of "
                    "the summary.");
    addInventoryShapeOptions(*batch, batchRequest.shape);
    batch
        ->add_option_function<std::string>(
            "--id-column", [&](const std::string& name) { batchRequest.shape.columnNames.emplace_back("id", name); },
            "The column whose cell names the row's files.")
        ->type_name("NAME");
    batch->add_option("INVENTORY", batchRequest.inventory, "The CSV inventory, one building class a row.")->required();
    batch->add_option("OUTDIR", batchRequest.outputFolder, "The folder for the reports; made when missing.")
        ->required();
    batch->footer(kBatchFooter);

    CLI::App* summary = app.add_subcommand(
        "summary",
        "Sum up what a CSV inventory holds, attribute by attribute: rows, weighted sums and shares, as "
        "tables, JSON or CSV, and as a PDF report or SVG charts.");
    SummaryRequest summaryRequest;
    summary
        ->add_option("--weight", summaryRequest.options.weightColumn,
                     "Sum the numbers of this column, such as number or occupants_day, and share by them.")
        ->type_name("COLUMN");
    summary
        ->add_option("--by", summaryRequest.attributes,
                     "Show only these attributes (repeatable, or comma-separated): " + attributeKeyList() + ".")
        ->type_name("ATTRIBUTE")
        ->delimiter(',')
        ->allow_extra_args(false);
    CLI::Option* summaryJson = summary->add_flag_callback(
        "--json", [&] { summaryRequest.format = SummaryFormat::Json; }, "Print the summary as one JSON object.");
    summary
        ->add_flag_callback(
            "--csv", [&] { summaryRequest.format = SummaryFormat::Csv; },
            "Print one CSV line per value: attribute,value,code,rows,weight,share.")
        ->excludes(summaryJson);
    summary->add_option("--pdf", summaryRequest.pdf, "Also write the inventory's PDF report to OUT.pdf.")
        ->type_name("OUT.pdf");
    summary
        ->add_option("--svg", summaryRequest.svgFolder,
                     "Also write one SVG bar chart per attribute into DIR; made when missing.")
        ->type_name("DIR");
    addInventoryShapeOptions(*summary, summaryRequest.options.shape);
    summary->add_option("INVENTORY", summaryRequest.inventory, "The CSV inventory, one building class a row.")
        ->required();
    summary->footer(kSummaryFooter);

    CLI::App* help = app.add_subcommand("help", "Print the help of ardix-cli, or of one command.");
    std::optional<std::string> helpTopic;
    help->add_option("COMMAND", helpTopic, "The command, such as run.");

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    app.failure_message([&](const CLI::App*, const CLI::Error& error) {
        const Usage usage = usageOf(app, arguments);
        // CLI11's message may quote the arguments as given.
        return "ardix-cli: " + usage.problem.value_or(ardix::echo(error.what())) + " (" + helpHint(usage.command) +
            " shows the usage)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? kExitSuccess : kExitRefused;
    }

    const Verbosity verbosity = global.verbosity();
    if (*help)
        return printHelp(app, helpTopic);
    if (*run)
        return runCommand(scripts, json, savePath, std::cin, std::cout, std::cerr, verbosity);
    if (*list)
        return listCommand(listName, listJson, std::cout, std::cerr);
    if (*report) {
        if (full || reduced)
            request.kind = full ? ardix::reports::ReportKind::Full : ardix::reports::ReportKind::Reduced;
        if (feedback || noFeedback)
            request.feedback = feedback;
        request.verbosity = verbosity;
        return reportCommand(request, std::cin, std::cout, std::cerr);
    }
    if (*decode)
        return decodeCommand(strings, decodeOptions, stdin, std::cout, std::cerr);
    if (*batch) {
        if (batchFull || batchReduced)
            batchRequest.kind = batchFull ? ardix::reports::ReportKind::Full : ardix::reports::ReportKind::Reduced;
        if (batchFeedback || batchNoFeedback)
            batchRequest.feedback = batchFeedback;
        batchRequest.verbosity = verbosity;
        batchRequest.showProgress = global.showProgress();
        return batchCommand(batchRequest, std::cout, std::cerr);
    }
    if (*summary) {
        summaryRequest.verbosity = verbosity;
        summaryRequest.width = terminalWidth();
        return summaryCommand(summaryRequest, std::cout, std::cerr);
    }
    checkOptions.verbosity = verbosity;
    return checkCommand(checkFile, checkOptions, stdin, std::cout, std::cerr);
}

int main(int argc, char** argv)
{
    ardix::quietenPhotoLibraries();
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
