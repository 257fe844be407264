#pragma once

#include <string>
#include <string_view>

namespace ardix::reports {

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

// Writes the typology's description file at `path` atomically: a failed save
// keeps the older file. Throws ReportError naming the path and the reason.
void saveDescription(const Typology& typology, const std::string& path);

} // namespace ardix::reports
