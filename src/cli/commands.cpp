#include "cli/commands.h"

#include "cli/script_file.h"
#include "cli/state_json.h"
#include "model/controls.h"
#include "model/echo.h"
#include "reports/report_error.h"
#include "script/description_file.h"

#include <algorithm>
#include <set>

namespace ardix::cli {
namespace {

void printControl(std::ostream& out, std::string_view name, Page page, std::string_view caption)
{
    out << name << '\t' << pageCaption(page) << '\t' << caption << '\n';
}

} // namespace

int runCommand(const std::vector<std::string>& scripts, bool json, const std::optional<std::string>& savePath,
               std::istream& in, std::ostream& out, std::ostream& err)
{
    if (savePath && scripts.size() != 1) {
        err << "ardix-cli: --save keeps the state of one SCRIPT, not of " << scripts.size() << '\n';
        return kExitRefused;
    }
    int status = kExitSuccess;
    for (const std::string& path : scripts) {
        Typology typology;
        if (const int scriptStatus = runScriptFile(path, typology, in, out, err); scriptStatus != kExitSuccess) {
            status = std::max(status, scriptStatus);
            continue;
        }
        out << (json ? toSpacedLine(stateJson(typology)) : typology.description.resultE) << '\n';
        if (savePath) {
            try {
                saveDescription(typology, *savePath);
            } catch (const reports::ReportError& error) {
                out.flush();
                err << "ardix-cli: " << error.what() << '\n';
                status = kExitUnreadable;
            }
        }
    }
    out.flush();
    return status;
}

int listCommand(const std::optional<std::string>& list, std::ostream& out, std::ostream& err)
{
    if (!list) {
        // The two multi-line fields are both texts and clickables; each control shows once.
        std::set<std::string_view> shown;
        const auto print = [&](const auto& control) {
            if (shown.insert(control.name).second)
                printControl(out, control.name, control.page, control.caption);
        };
        for (const ListControl& control : controls::lists())
            print(control);
        for (const FieldControl& control : controls::valueFields())
            print(control);
        for (const TextControl& control : controls::texts())
            print(control);
        for (const ClickControl& control : controls::clickables())
            print(control);
        return kExitSuccess;
    }

    const ListControl* control = controls::findList(*list);
    if (!control) {
        err << "ardix-cli: unknown list " << quotedEcho(*list) << " (ardix-cli list names every control)\n";
        return kExitRefused;
    }
    const Description description; // a freshly started program
    const Vocabulary codes = control->items(description);
    const auto& labels = (description.*control->list).labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string_view code = i < codes.size() ? codes[i].code : std::string_view{};
        out << i << '\t' << labels[i] << '\t' << code << '\n';
    }
    return kExitSuccess;
}

} // namespace ardix::cli
