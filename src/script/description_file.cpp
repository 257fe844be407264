#include "script/description_file.h"

#include "document/typology.h"
#include "model/description_steps.h"
#include "reports/files/report_files.h"
#include "script/script.h"
#include "script/script_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <filesystem>

namespace ardix {
namespace {

namespace fs = std::filesystem;

// The photo's path as the file names it: below the file's folder relative
// to it, so that the two can move together; elsewhere absolute.
std::string photoPathFrom(const fs::path& folder, const fs::path& photo)
{
    const fs::path relative = photo.lexically_relative(fs::absolute(folder).lexically_normal());
    const bool below = !relative.empty() && *relative.begin() != "..";
    return below ? relative.string() : photo.string();
}

// A description file begins with its header, a comment, or with a step: a
// file refused on its first line is some other file, which the user is told
// before the step's detail.
std::string notADescription(const std::string& path, std::uint64_t refusedLine)
{
    return refusedLine == 1 ? "\"" + path + "\" is not an Ardix description file. " : std::string();
}

} // namespace

std::string describeTypology(const Typology& typology, const std::string& folder)
{
    std::string file(kDescriptionFileHeader);
    file += '\n';
    file += renderScript(stepsToRebuild(typology.description));
    if (!typology.photoPath().empty()) {
        file += "photo " + scriptQuoted(photoPathFrom(folder, typology.photoPath())) + '\n';
    }
    return file;
}

std::string openDescription(const std::string& path, Typology& typology)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    if (!file)
        throw DescriptionFileError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    const NextLine nextLine = [&]() -> std::optional<std::string_view> {
        if (!std::getline(file, line))
            return std::nullopt;
        return line;
    };

    // The file runs on a fresh typology of its own first, so that a refused
    // step leaves the one in hand untouched.
    Typology opened;
    std::ostringstream printed;
    std::string photoError;
    for (std::uint64_t linesBefore = 0;;) {
        const std::optional<Refusal> refusal = runScript(nextLine, opened, printed, fs::path(path).parent_path());
        if (!refusal)
            break;
        const std::uint64_t lineNumber = linesBefore + refusal->line;
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        if (!refusal->unreadableFile)
            throw DescriptionFileError(notADescription(path, lineNumber) + where + refusal->reason);
        // Everything else of the typology is worth having without its photo.
        if (photoError.empty())
            photoError = where + refusal->reason;
        linesBefore += refusal->line;
    }
    if (file.bad())
        throw DescriptionFileError("Cannot read file \"" + path + "\". " + std::strerror(errno));

    typology.description = opened.description;
    if (opened.photoPath().empty())
        typology.removePhoto();
    else
        typology.uploadPhoto(opened.photoPath());
    return photoError;
}

void saveDescription(const Typology& typology, const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    reports::writeFileAtomically(path, describeTypology(typology, folder.empty() ? "." : folder.string()));
}

} // namespace ardix
