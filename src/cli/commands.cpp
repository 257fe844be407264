/*
 * Runs description scripts and lists controls, writing to the streams the caller passes in and
 * returning an exit status. Running gives each script its own state, prints one result line and
 * may save that state as a description file, while listing reads the control table and a default
 * description. The helpers above the two commands format a single line or document and leave
 * status and error handling to them.
 */
#include "cli/commands.h"

#include "cli/script_file.h"
#include "model/controls.h"
#include "model/echo.h"
#include "reports/files/report_error.h"
#include "script/description_file.h"
#include "script/state_json.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace ardix::cli {
namespace {

std::string_view kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::List: return "list";
    case ControlKind::ValueField: return "value field";
    case ControlKind::TextLine: return "text";
    case ControlKind::TextBox: return "text box";
    case ControlKind::Option: return "option";
    case ControlKind::DirectionButton: return "direction button";
    case ControlKind::Reset: return "reset";
    case ControlKind::ChooserBox: return "chooser box";
    }
    // Reached only by a value that matches no case; without a default label, compilers that check
    // enum switches can point out a kind missing above.
    return {};
}

// The text form has three tab-separated fields and leaves out the kind, which only the JSON form
// gives.
void printControl(std::ostream& out, Control control, bool json)
{
    const ControlRow& row = controls::row(control);
    if (json)
        out << toSpacedLine({{"name", nameOf(control)},
                             {"kind", kindName(row.kind)},
                             {"page", pageCaption(row.page)},
                             {"caption", row.caption}})
            << '\n';
    else
        out << nameOf(control) << '\t' << pageCaption(row.page) << '\t' << row.caption << '\n';
}

// An empty code still gets its tab, so each text line keeps three fields.
void printItem(std::ostream& out, std::size_t index, std::string_view label, std::string_view code, bool json)
{
    if (json)
        out << toSpacedLine({{"index", index}, {"label", label}, {"code", code}}) << '\n';
    else
        out << index << '\t' << label << '\t' << code << '\n';
}

// Writes the description file to standard output; photo paths are relative to
// the working folder, as those of a script read from standard input.
void writeDescription(const Typology& typology, const std::string& path, std::ostream& out)
{
    if (path == "-")
        out << describeTypology(typology, std::filesystem::current_path().string());
    else
        saveDescription(typology, path);
}

// The whole state, with the compact string beside it when asked for.
nlohmann::ordered_json resultJson(const Typology& typology, StringOutput printed)
{
    nlohmann::ordered_json state = stateJson(typology);
    // The ordered JSON type keeps insertion order, so a new member lands after those already in
    // the state.
    if (printed == StringOutput::Compact)
        state["compact"] = taxonomyIn(typology.description, printed);
    return state;
}

} // namespace

int runCommand(const std::vector<std::string>& scripts, bool json, const std::optional<std::string>& savePath,
               std::istream& in, std::ostream& out, std::ostream& err, Verbosity verbosity, StringOutput printed)
{
    // Tested before any script runs, so a refusal leaves no output or saved file behind. No
    // scripts at all are refused just like two or more.
    if (savePath && scripts.size() != 1) {
        err << "ardix-cli: --save keeps the state of one SCRIPT, not of " << scripts.size() << '\n';
        return kExitRefused;
    }
    // With the description file on standard output, nothing else may go there.
    std::ostringstream discarded;
    // An absent savePath compares unequal to "-", so results then go to out as usual.
    std::ostream& results =
        savePath != "-" ? out : (verbosity == Verbosity::Quiet ? static_cast<std::ostream&>(discarded) : err);
    int status = kExitSuccess;
    for (const std::string& path : scripts) {
        // Declared inside the loop so that nothing one script sets carries over to the next.
        Typology typology;
        if (const int scriptStatus = runScriptFile(path, typology, in, results, err, printed);
            scriptStatus != kExitSuccess) {
            // Keeps the highest status: a 2 followed by a 1 stays 2. The failed script gets no
            // result line and is not saved.
            status = std::max(status, scriptStatus);
            continue;
        }
        // Written before the save, so the result is still printed when saving fails.
        results << (json ? toSpacedLine(resultJson(typology, printed)) : taxonomyIn(typology.description, printed))
                << '\n';
        if (savePath) {
            try {
                writeDescription(typology, *savePath, out);
            } catch (const reports::ReportError& error) {
                // Pushes out buffered results first, so they come before the message when both
                // streams share a terminal.
                out.flush();
                err << "ardix-cli: " << error.what() << '\n';
                // Plain assignment cannot lower the status, since 3 is the highest of the exit
                // codes.
                status = kExitUnreadable;
            }
        }
    }
    out.flush();
    return status;
}

int listCommand(const std::optional<std::string>& list, bool json, std::ostream& out, std::ostream& err)
{
    if (!list) {
        for (Control control : kAllControls)
            if (controls::row(control).kind != ControlKind::ChooserBox) // the chooser's own boxes are the report's
                printControl(out, control, json);
        return kExitSuccess;
    }

    const std::optional<Control> control = controlNamed(*list);
    // The name of a control that exists but is not a list is refused with the same message as an
    // unknown name.
    if (!control || !controls::isList(*control)) {
        err << "ardix-cli: unknown list " << quotedEcho(*list) << " (ardix-cli list names every control)\n";
        return kExitRefused;
    }
    const Description description; // a freshly started program
    const Vocabulary codes = controls::itemsBehind(description, *control);
    const auto& labels = (description.*controls::row(*control).list).labels();
    // The labels set the number of items, and codes may be fewer: with five labels and three
    // codes, items 3 and 4 print an empty code.
    for (std::size_t i = 0; i < labels.size(); ++i)
        printItem(out, i, labels[i], i < codes.size() ? codes[i].code : std::string_view{}, json);
    return kExitSuccess;
}

} // namespace ardix::cli
