#pragma once

#include "cli/commands.h"
#include "cli/declared_options.h"
#include "reports/typology/attribute_chooser.h"

#include <optional>
#include <string>
#include <vector>

namespace ardix::cli {

// --full or --reduced, and --feedback or --no-feedback: what report and batch
// force of the chooser's own choice. Each command words the help its way.
class ForcedReportOptions {
public:
    void declareKind(DeclaredOptions& options, const std::string& fullHelp, const std::string& reducedHelp);
    void declareFeedback(DeclaredOptions& options, const std::string& feedbackHelp, const std::string& noFeedbackHelp);

    std::optional<reports::ReportKind> kind() const; // none: the chooser's rule
    std::optional<bool> feedback() const; // none: as the chooser ticks it

private:
    bool full_ = false;
    bool reduced_ = false;
    bool feedback_ = false;
    bool noFeedback_ = false;
};

// --tick and --untick, kept in the order given on the command line, mixed.
void declareTickOptions(DeclaredOptions& options, std::vector<TickChange>& ticks);

// The chooser boxes --tick and --untick name, as report's help lists them.
std::string chooserBoxHelp();

} // namespace ardix::cli
