#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ardix {

class Typology;

// The first line of a description file: the format and its version, so that
// a later Ardix can read files of this one.
inline constexpr std::string_view kDescriptionFileHeader = "# Ardix description, format 1";

// The description file of the typology: a description script (UTF-8) of the
// fewest steps that rebuild it from a fresh start, the report page included,
// and the photo last uploaded. The photo's path is written relative to
// `folder` (the file's own folder) when the photo lies in it or below it,
// absolute otherwise.
std::string describeTypology(const Typology& typology, const std::string& folder);

// A description file that cannot be opened as a whole; the message names
// the file, and the line where a step is refused: FILE:LINE: reason. A file
// refused on its first line is taken for another kind of file: its message
// begins "FILE" is not an Ardix description file.
class DescriptionFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the description file at `path` into `typology`: its whole description,
// report page included, and its photo are replaced as if the user had taken
// the file's steps from a fresh start. A file that cannot be read, or a step
// that cannot be taken, throws DescriptionFileError and changes nothing. A
// photo that does not load leaves the typology without one and everything
// else opened; its reason (FILE:LINE: reason) is returned, else empty text.
std::string openDescription(const std::string& path, Typology& typology);

// Writes the typology's description file at `path` atomically: a failed save
// keeps the older file. Throws ReportError naming the path and the reason.
void saveDescription(const Typology& typology, const std::string& path);

} // namespace ardix
