/*
 * Declares the command lines of ardix-cli's commands and passes the parsed values on to the
 * functions that do the work. A command object is the target of the parse as well as its runner:
 * declare() binds options to the object's own members by reference, the parser writes into those
 * members, and run() reads them afterwards. So declare() has to come first, and the object has to
 * stay alive at the same address until run() is over. Verbosity and the like come with the
 * Invocation instead. The int that run() returns is the command's status, handed through from the
 * function it calls.
 */
#include "cli/declared_commands.h"

#include "cli/batch_command.h"
#include "cli/command_line.h"
#include "cli/inventory_options.h"
#include "cli/line_reader.h"
#include "cli/report_options.h"
#include "cli/summary_command.h"
#include "model/controls.h"
#include "model/inventory_summary.h"

#include <cstdio>
#include <iostream>
#include <limits>

namespace ardix::cli {
namespace {

// Becomes the footer of run's help. The reset control's name is asked of nameOf() rather than
// typed in, so the help keeps up when the control is renamed.
std::string stepHelp()
{
    // The compiler joins the adjacent literals first; the std::string in the middle is then what
    // makes the + signs legal, since two bare literals cannot be added.
    return "Steps, one a line (# starts a comment):\n"
           "  select LIST ITEM      choose an item by 0-based index or by its \"label\"\n"
           "  type FIELD \"TEXT\"     replace a field's text (escapes \\\" \\\\ \\n \\t)\n"
           "  click CONTROL         click an option, a direction button, " +
        std::string(nameOf(Control::Reset)) +
        " or a text field\n"
        "  photo \"PATH\"          upload the building photo (.jpg, .jpeg, .bmp, .gif, .png)\n"
        "  print                 print the taxonomy string\n"
        "ardix-cli list names every control; ardix-cli list LIST shows a list's items.";
}

// The lists' control names, which `list` takes.
std::vector<std::string> listNames()
{
    // Filters kAllControls by controls::isList(), so a new list control turns up in the completion
    // without a change here, in the order of that array.
    std::vector<std::string> names;
    for (Control control : kAllControls)
        if (controls::isList(control))
            names.emplace_back(nameOf(control));
    return names;
}

// Copies the keys into strings of their own, because a Completion owns its words as std::string
// while attributeKeys() yields views. Used for the words offered after summary's --by.
std::vector<std::string> summaryAttributeKeys()
{
    std::vector<std::string> keys;
    for (std::string_view key : attributeKeys())
        keys.emplace_back(key);
    return keys;
}

// Fills plain members rather than a request object; run() passes them one by one to runCommand(),
// so their order in that call matters.
class Run final : public Command {
public:
    Run() : Command("run", "Run description scripts, each on a freshly started program, and print the taxonomy string.")
    { }

    void declare(DeclaredOptions& options) override
    {
        options.flag("--json", json_, "Print the whole state as a one-line JSON object instead of the string.");
        // A callback rather than a bool, since the flag picks an enum value: printed_ starts as
        // Canonical and turns Compact only when the parser meets --compact. The lambda keeps
        // `this`, one more reason why the object must not move after declare().
        options.flag(
            "--compact", [this] { printed_ = StringOutput::Compact; },
            "Print the compact form of the string, also in print steps, with what holds nothing left out; with "
            "--json, as the member \"compact\".");
        // The optional stays empty without --save, which lets runCommand() tell "do not save" from
        // any path. The - for standard output is not treated here; it is passed on as an ordinary
        // value.
        options
            .option("--save", savePath_,
                    "Keep the state after SCRIPT as a description file (.ardix) at OUT; - writes it to standard "
                    "output, and the string or JSON then goes to standard error.",
                    Completion::files())
            ->type_name("OUT");
        // The vector lets SCRIPT take several files, and required() makes the parser refuse a
        // command line with none, so scripts_ holds at least one entry when run() is called.
        options
            .option("SCRIPT", scripts_, "Script files, one step a line; - reads standard input.", Completion::files())
            ->required();
        options.app().footer(stepHelp());
    }

    int run(const Invocation& invocation) override
    {
        // The streams are handed over as arguments, so runCommand() need not name the global ones.
        // Both output streams are passed because --save - moves the string or JSON to standard
        // error.
        return runCommand(scripts_, json_, savePath_, std::cin, std::cout, std::cerr, invocation.options.verbosity(),
                          printed_);
    }

private:
    bool json_ = false;
    StringOutput printed_ = StringOutput::Canonical;
    std::optional<std::string> savePath_;
    std::vector<std::string> scripts_;
};

// One command with two outputs: list_ left empty asks for the controls, a name in it asks for that
// list's items.
class List final : public Command {
public:
    List() : Command("list", "List every control, or the items of one list at start.") { }

    void declare(DeclaredOptions& options) override
    {
        options.flag("--json", json_,
                     "One JSON object a line: name, kind, page and caption; or index, label and code.");
        // The completion merely suggests words to the shell. No check is attached to the option,
        // so a name outside listNames() still reaches listCommand(), which gets the error stream
        // for it.
        options.option("LIST", list_, "A list's control name, such as " + std::string(nameOf(Control::MaterialX)) + ".",
                       Completion::wordsOf(listNames()));
    }

    // The Invocation has no name because nothing in it, not even the verbosity, affects this
    // command.
    int run(const Invocation&) override { return listCommand(list_, json_, std::cout, std::cerr); }

private:
    std::optional<std::string> list_;
    bool json_ = false;
};

// Gathers its request from two sides: the parser writes script, path and ticks straight into
// request_, while the kind and feedback pass through forced_ and are copied over in run().
class Report final : public Command {
public:
    Report()
        : Command("report",
                  "Run a description script and write its PDF report as \"Create PDF\" would, with the "
                  "attribute chooser's ticks; print each file written.")
    { }

    void declare(DeclaredOptions& options) override
    {
        // The limit in the help is built from reports::kAttributeLimit, as in the footer below, so
        // both texts follow the constant.
        forced_.declareKind(options, "Write the full report (include all attributes).",
                            "Write the reduced report (up to " + std::to_string(reports::kAttributeLimit) +
                                " attributes).");
        // Binds the ticks to request_ directly. Their order on the command line counts, as the
        // footer says: a later --untick can undo an earlier --tick of the same box.
        declareTickOptions(options, request_.ticks);
        forced_.declareFeedback(options, "Tick Feedback: write the feedback page as well.", "Untick Feedback.");
        // The parser fills arguments in the order they are declared, so SCRIPT has to stay ahead
        // of PATH; swapping the two statements would swap what the user's two words mean.
        options
            .option("SCRIPT", request_.script, "The description script; - reads standard input.", Completion::files())
            ->required();
        options
            .option("PATH", request_.path,
                    "The path chosen in the save dialog, such as house.pdf; - writes the main report's PDF to "
                    "standard output, without the feedback page.",
                    Completion::files())
            ->required();
        options.app().footer(
            "The chooser ticks the boxes of the attributes the description states; --tick and --untick\n"
            "change them in the order given. Without --full or --reduced the report is the reduced one\n"
            "while at most " +
            std::to_string(reports::kAttributeLimit) + " counted boxes are ticked, else the full one.\n" +
            chooserBoxHelp());
    }

    int run(const Invocation& invocation) override
    {
        // Copied here and not in declare(), because forced_ knows the flags only once the command
        // line has been parsed.
        request_.kind = forced_.kind();
        request_.feedback = forced_.feedback();
        request_.verbosity = invocation.options.verbosity();
        return reportCommand(request_, std::cin, std::cout, std::cerr);
    }

private:
    ReportRequest request_;
    ForcedReportOptions forced_;
};

// Binds its two flags to the fields of decodeOptions_, so run() has nothing left to copy and
// passes the members on as they are.
class Decode final : public Command {
public:
    Decode() : Command("decode", "Print the description script that writes each taxonomy string.") { }

    void declare(DeclaredOptions& options) override
    {
        // Not declared as excluding --json: given both, the decoder tests json first and prints
        // the JSON object, and --explain has no further effect.
        options.flag("--explain", decodeOptions_.explain, "Print a table of what each segment states instead.");
        options.flag("--json", decodeOptions_.json,
                     "Print the explanation as one JSON object a line, with \"ok\": false and the reason for a "
                     "string that does not decode.");
        // Left without required() on purpose of the - or none rule: an empty strings_ is what
        // makes decodeCommand() read standard input.
        options.option("STRING", strings_, "Taxonomy strings; - or none reads them from standard input, one a line.",
                       Completion::nothing());
        options.app().footer("Lines longer than " + lineLimitText() + " end the reading of standard input (status 1).");
    }

    // Takes the C stream stdin, not std::cin as run and report do, because the line reader behind
    // decodeCommand() works on a FILE*.
    int run(const Invocation&) override { return decodeCommand(strings_, decodeOptions_, stdin, std::cout, std::cerr); }

private:
    DecodeOptions decodeOptions_;
    std::vector<std::string> strings_;
};

// Has to outlive the parse: DeclaredOptions::choice() keeps a reference to this array in the
// lambdas that check and convert the value, and these run after declare() has returned. A local
// array would leave them dangling. The names must be in lower case, since the user's word is
// lowered before it is compared: "Compact" becomes "compact" and matches, while a name spelled
// "Compact" here could not be found.
constexpr std::array kStringOutputs{Choice<StringOutput>{"canonical", StringOutput::Canonical},
                                    Choice<StringOutput>{"compact", StringOutput::Compact}};

// Works in two modes, a verdict for a line or, with --print, the string itself. Which one applies
// is settled in run(), from whether the option was given and not from its value.
class Check final : public Command {
public:
    Check() : Command("check", "Check taxonomy strings, one a line, and print LINE: ok or LINE: the reason for each.")
    { }

    void declare(DeclaredOptions& options) override
    {
        // The pointers of --json and --strict are kept just long enough to name both as excluded
        // by --print below.
        CLI::Option* json =
            options.flag("--json", checkOptions_.json,
                         "One JSON object a line: line, ok, reason, segment, form and canonical (null when none).");
        CLI::Option* strict = options.flag(
            "--strict", checkOptions_.strict,
            "Accept only the canonical string exactly as Ardix writes it; another form fails, and its reason "
            "ends with the string Ardix writes.");
        print_ =
            options.choice("--print", kStringOutputs, printed_,
                           "Print each string in this form instead of a verdict, one a line; a line that does not read "
                           "prints empty, with FILE:LINE: reason on standard error.");
        // Both options shape the verdict, which --print replaces, so the parser refuses the
        // combination. The exclusion works both ways, whichever option comes first on the command
        // line.
        print_->excludes(json)->excludes(strict);
        declareStringRepair(options, repair_);
        options.option("FILE", file_, "The file of strings; - or none reads standard input.", Completion::files());
        options.app().footer(
            "Strings are read in any form Ardix reads: canonical, report text, compact or reordered; -v names\n"
            "the form and the canonical string. With -q only the lines that fail are printed. A line longer\n"
            "than " +
            lineLimitText() + " ends the check (status 1).");
    }

    int run(const Invocation& invocation) override
    {
        // The repair settings are loaded before any string is read. When load() returns a status,
        // it has refused them, and that status ends the command; an empty optional means go on,
        // and repair() is asked for only after that.
        if (const std::optional<int> refused = repair_.load(std::cerr))
            return *refused;
        checkOptions_.repair = repair_.repair();
        // The count tells "--print canonical" from no --print at all, as printed_ is Canonical in
        // both cases. With "--print canonical" the count is 1 and the form is stored; for a plain
        // check it is 0 and checkOptions_.print keeps its initial value, so verdicts are printed.
        if (print_->count() > 0)
            checkOptions_.print = printed_;
        checkOptions_.verbosity = invocation.options.verbosity();
        return checkCommand(file_, checkOptions_, stdin, std::cout, std::cerr);
    }

private:
    std::optional<std::string> file_;
    CheckOptions checkOptions_;
    StringOutput printed_ = StringOutput::Canonical;
    // Points to an option that the CLI::App owns; do not delete it. Null until declare() has run,
    // and run() dereferences it without a test.
    CLI::Option* print_ = nullptr;
    StringRepairOptions repair_;
};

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

// Turns the command line into one BatchRequest. The parser fills most fields in place; kind,
// feedback and repair come from the helper members once they are complete, and verbosity and
// progress from the Invocation.
class Batch final : public Command {
public:
    Batch()
        : Command("batch",
                  "Write the reports of every row of a CSV inventory, in parallel; rows that cannot be done "
                  "are named with their line.")
    { }

    void declare(DeclaredOptions& options) override
    {
        forced_.declareKind(options, "Write the full report of every row.", "Write the reduced report of every row.");
        forced_.declareFeedback(options, "Tick Feedback for every row: write its feedback page too.",
                                "Untick Feedback for every row.");
        // The range check rejects 0 and negative numbers while parsing, so a number given by the
        // user is at least 1 when batchCommand() sees it. Without the option, request_.jobs keeps
        // its initial value.
        options
            .option("--jobs", request_.jobs, "Rows done at once (default: one for each core).", Completion::jobCounts())
            ->check(CLI::Range(1, std::numeric_limits<int>::max()));
        // Two flags writing one field. The parser refuses both together, and with neither
        // request_.existing keeps its initial value, a third case beside Replace and Skip.
        options.exclusiveFlags(
            request_.existing,
            {"--force", ExistingReports::Replace, "Replace report files and the manifest file that exist."},
            {"--skip-existing", ExistingReports::Skip,
             "Count rows whose files exist as skipped and leave their files, so that a stopped run resumes."});
        options.flag("--unique", request_.unique,
                     "One report per typology (distinct canonical string), with its first row's texts.");
        options
            .option("--manifest", request_.manifest,
                    "Write a line per row to FILE (CSV, or JSON when it ends in .json): line, id, status, files, "
                    "reason, then the taxonomy string as written, the canonical one, its form and the codes "
                    "left out. FILE is put in place when the run ends; it replaces a file only with --force, and "
                    "never the inventory.",
                    Completion::files())
            ->type_name("FILE");
        options.flag("--json", request_.json,
                     "Print the manifest as JSON lines on standard output instead of "
                     "the summary.");
        declareInventoryShape(options, request_.shape);
        declareStringRepair(options, repair_);
        // Adds to the same columnNames that belongs to the inventory's shape, under the fixed key
        // "id": "--id-column ref" appends the pair ("id", "ref"). A callback is needed because the
        // value alone does not carry its key.
        options
            .option(
                "--id-column", [this](const std::string& name) { request_.shape.columnNames.emplace_back("id", name); },
                "The column whose cell names the row's files.", Completion::nothing())
            ->type_name("NAME");
        // Comes before OUTDIR because the order of declaration is the order of the arguments:
        // first the inventory, then the folder.
        declareInventoryArgument(options, request_.inventory);
        options
            .option("OUTDIR", request_.outputFolder, "The folder for the reports; made when missing.",
                    Completion::folders())
            ->required();
        options.app().footer(kBatchFooter);
    }

    int run(const Invocation& invocation) override
    {
        // As in check, a refused repair ends the command here, before batchCommand() is called and
        // so before it can write a report.
        if (const std::optional<int> refused = repair_.load(std::cerr))
            return *refused;
        request_.repair = repair_.repair();
        request_.kind = forced_.kind();
        request_.feedback = forced_.feedback();
        request_.verbosity = invocation.options.verbosity();
        request_.showProgress = invocation.options.showProgress();
        return batchCommand(request_, std::cout, std::cerr);
    }

private:
    BatchRequest request_;
    ForcedReportOptions forced_;
    StringRepairOptions repair_;
};

constexpr const char* kSummaryFooter =
    "Strings are read in any form Ardix reads, and rows whose strings read as the same canonical string\n"
    "are one typology. Invalid rows are counted and the first ones listed on standard error as\n"
    "INVENTORY:LINE: reason; with --weight, so is a row whose weight is not a number of zero or more.\n"
    "Shares go by the weights with --weight, else by the rows. A mapping (--aliases with the header\n"
    "taxonomy,conversion,weight) splits each row's weight over its conversions; without --weight each\n"
    "row then weighs 1, and shares go by these fractional rows. The taxonomy and title columns are\n"
    "found as batch finds them; INVENTORY - reads standard input.";

// Prints one summary in the chosen format; --pdf and --svg add files beside that output and do not
// replace it, so they can be combined with --json or --csv.
class Summary final : public Command {
public:
    Summary()
        : Command("summary",
                  "Sum up what a CSV inventory holds, attribute by attribute: rows, weighted sums and "
                  "shares, as tables, JSON or CSV, and as a PDF report or SVG charts.")
    { }

    void declare(DeclaredOptions& options) override
    {
        options
            .option("--weight", request_.options.weightColumn,
                    "Sum the numbers of this column, such as number or occupants_day, and share by them.",
                    Completion::nothing())
            ->type_name("COLUMN");
        // An option bound to a list would otherwise go on taking the words that follow it. With
        // allow_extra_args(false) each --by takes one word and the comma splits it: in "--by A,B
        // stock.csv" the attributes are A and B, and stock.csv is left for INVENTORY. "--by A --by
        // B" gives the same two.
        options
            .option("--by", request_.attributes,
                    "Show only these attributes (repeatable, or comma-separated): " + attributeKeyList() + ".",
                    Completion::wordsOf(summaryAttributeKeys()))
            ->type_name("ATTRIBUTE")
            ->delimiter(',')
            ->allow_extra_args(false);
        // With neither flag request_.format keeps its initial value, which stands for the tables.
        options.exclusiveFlags(
            request_.format, {"--json", SummaryFormat::Json, "Print the summary as one JSON object."},
            {"--csv", SummaryFormat::Csv, "Print one CSV line per value: attribute,value,code,rows,weight,share."});
        options.flag("--compact", request_.compact,
                     "Show the typologies' compact strings in the tables; JSON gives them beside the canonical "
                     "ones.");
        options.option("--pdf", request_.pdf, "Also write the inventory's PDF report to OUT.pdf.", Completion::files())
            ->type_name("OUT.pdf");
        options
            .option("--svg", request_.svgFolder,
                    "Also write one SVG bar chart per attribute into DIR; made when missing.", Completion::folders())
            ->type_name("DIR");
        declareInventoryShape(options, request_.options.shape);
        declareStringRepair(options, repair_);
        declareInventoryArgument(options, request_.inventory);
        options.app().footer(kSummaryFooter);
    }

    int run(const Invocation& invocation) override
    {
        // Ends with the refusal's status before the inventory is summed up or any file written.
        if (const std::optional<int> refused = repair_.load(std::cerr))
            return *refused;
        request_.options.repair = repair_.repair();
        request_.verbosity = invocation.options.verbosity();
        // Measured at run time and put into the request, so summaryCommand() takes the width as
        // data and need not ask the terminal itself.
        request_.width = terminalWidth();
        return summaryCommand(request_, std::cout, std::cerr);
    }

private:
    SummaryRequest request_;
    StringRepairOptions repair_;
};

// Needs the program as a whole and not just its own options, which is why run() passes
// invocation.program along with the topic.
class Help final : public Command {
public:
    Help() : Command("help", "Print the help of ardix-cli, or of one command.") { }

    void declare(DeclaredOptions& options) override
    {
        // Completion::commands() carries no words, only the source: this command is declared
        // alongside the others and cannot list them itself. The argument is optional, and without
        // it topic_ stays empty, which asks for the program's own help.
        options.option("COMMAND", topic_, "The command, such as run.", Completion::commands());
    }

    int run(const Invocation& invocation) override { return printHelp(invocation.program, topic_); }

private:
    std::optional<std::string> topic_;
};

} // namespace

std::vector<std::unique_ptr<Command>> declaredCommands()
{
    // Held by pointer so that a command keeps its address while the vector grows or is moved;
    // options bound to its members by declare() would otherwise point to freed memory. To add a
    // command, push it at the place where the help should show it.
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<Run>());
    commands.push_back(std::make_unique<List>());
    commands.push_back(std::make_unique<Report>());
    commands.push_back(std::make_unique<Decode>());
    commands.push_back(std::make_unique<Check>());
    commands.push_back(std::make_unique<Batch>());
    commands.push_back(std::make_unique<Summary>());
    commands.push_back(std::make_unique<Help>());
    return commands;
}

} // namespace ardix::cli
