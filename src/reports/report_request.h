#pragma once

#include "attribute_chooser.h"
#include "description.h"
#include "templates.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ardix::reports {

// Asks where to write the report; nothing means the user cancelled.
using AskReportPath = std::function<std::optional<std::string>()>;
using OpenReport = std::function<void(const std::string& path)>;

// Makes the report the chooser asks for: the reduced report (`CreateReducedReport`)
// while "Select up to 20 attributes" is selected, else the full report
// (`CreateExtendedReport`), with the feedback page when its box is ticked.
// Fills the templates, asks for the path, writes the files and opens the main
// one. Returns the files written, in order. The files are written as one
// transaction: when one cannot be written, ReportError is thrown, no older
// file is replaced or deleted and nothing is opened.
std::vector<std::string> createReport(ReportTemplates& templates, const Description& description,
                                      const AttributeChooser& chooser, const AskReportPath& askPath,
                                      const OpenReport& open);

} // namespace ardix::reports
