#include "commands.h"

#include "controls.h"
#include "item_codes.h"
#include "script.h"
#include "state_json.h"
#include "windows1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>

namespace ardix::cli {
namespace {

struct ScriptSource {
    std::string name; // as messages show it
    std::string text;
    std::string error; // why it could not be read; empty when it was
};

ScriptSource readScript(const std::string& path, std::istream& in)
{
    if (path == "-")
        return {"<stdin>", std::string(std::istreambuf_iterator<char>(in), {}), {}};

    ScriptSource source{path, {}, {}};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        source.error = std::strerror(errno);
        return source;
    }
    char buffer[8192];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get()))
        source.text.append(buffer, read);
    if (std::ferror(file.get()))
        source.error = std::strerror(errno); // a directory opens but does not read
    return source;
}

void printControl(std::ostream& out, std::string_view name, Page page, std::string_view caption)
{
    out << name << '\t' << pageCaption(page) << '\t' << toUtf8(caption) << '\n';
}

} // namespace

int runCommand(const std::vector<std::string>& scripts, bool json, std::istream& in, std::ostream& out,
               std::ostream& err)
{
    int status = kExitSuccess;
    for (const std::string& path : scripts) {
        const ScriptSource source = readScript(path, in);
        if (!source.error.empty()) {
            out.flush();
            err << source.name << ": cannot read: " << source.error << '\n';
            status = kExitRefused;
            continue;
        }
        Session session;
        if (const auto refusal = runScript(source.text, session, out)) {
            out.flush();
            err << source.name << ':' << refusal->line << ": " << refusal->reason << '\n';
            status = kExitRefused;
            continue;
        }
        out << (json ? toSpacedLine(stateJson(session)) : toUtf8(session.description.resultE)) << '\n';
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
        err << "unknown list \"" << *list << "\" (ardix-cli list names every control)\n";
        return kExitRefused;
    }
    const Description description; // a freshly started program
    const Vocabulary codes = itemVocabulary(description, *control);
    const auto& labels = (description.*control->list).labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string_view code = i < codes.size() ? codes[i].code : std::string_view{};
        out << i << '\t' << toUtf8(labels[i]) << '\t' << code << '\n';
    }
    return kExitSuccess;
}

} // namespace ardix::cli
