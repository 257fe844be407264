#include "script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace ardix::cli {
namespace {

struct ScriptFile {
    std::string name; // as messages show it
    std::string text;
    std::string error; // why it could not be read; empty when it was
};

ScriptFile readScriptFile(const std::string& path, std::istream& in)
{
    if (path == "-")
        return {"<stdin>", std::string(std::istreambuf_iterator<char>(in), {}), {}};

    ScriptFile script{path, {}, {}};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        script.error = std::strerror(errno);
        return script;
    }
    char buffer[8192];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get()))
        script.text.append(buffer, read);
    if (std::ferror(file.get()))
        script.error = std::strerror(errno); // a directory opens but does not read
    return script;
}

} // namespace

bool runScriptFile(const std::string& path, Session& session, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    const ScriptFile script = readScriptFile(path, in);
    if (!script.error.empty()) {
        out.flush();
        err << script.name << ": cannot read: " << script.error << '\n';
        return false;
    }
    if (const auto refusal = runScript(script.text, session, out)) {
        out.flush();
        err << script.name << ':' << refusal->line << ": " << refusal->reason << '\n';
        return false;
    }
    return true;
}

} // namespace ardix::cli
