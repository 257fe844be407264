#include "description_file.h"

#include "description_steps.h"
#include "report_files.h"
#include "typology.h"

#include <filesystem>

namespace ardix::reports {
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

void saveDescription(const Typology& typology, const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    writeFileAtomically(path, describeTypology(typology, folder.empty() ? "." : folder.string()));
}

} // namespace ardix::reports
