#pragma once

#include "script/script.h"

#include <istream>
#include <ostream>
#include <string>

namespace ardix::cli {

// Reads the script at `path` ("-" reads `in`) line by line and runs it on
// `typology`, relative photo paths starting from the script's folder (from the
// working folder for standard input); `print` steps write the string to `out` in the form `printed`. When the script
// cannot be read or a step is refused, says so on `err` (ardix-cli: NAME: cannot read: reason, or NAME:LINE: reason).
// Returns the exit status: success, a refused step, or a script or photo that could not be read.
int runScriptFile(const std::string& path, Typology& typology, std::istream& in, std::ostream& out, std::ostream& err,
                  StringOutput printed = StringOutput::Canonical);

} // namespace ardix::cli
