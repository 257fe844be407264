#pragma once

#include "script/script.h"

#include <istream>
#include <ostream>
#include <string>

namespace ardix::cli {

// What a script works on: a freshly started program, with the description,
// the report templates and the building photo that the window would hold.
using Session = reports::Typology;

// Reads the script at `path` ("-" reads `in`) line by line and runs it on
// `session`, relative photo paths starting from the script's folder (from the
// working folder for standard input); `print` steps write to `out`. When the script cannot be read or
// a step is refused, says so on `err` (ardix-cli: NAME: cannot read: reason,
// or NAME:LINE: reason). Returns the exit status: success, a refused step, or
// a script or photo that could not be read.
int runScriptFile(const std::string& path, Session& session, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace ardix::cli
