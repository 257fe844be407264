/*
 * Declares the command-line options that override the report's chooser and turns what was parsed
 * into values for the commands. The flags and tick changes are stored while the command line is
 * parsed, so the objects they are declared on must outlive the parse, and the getters mean
 * something only after it. Box names are collected as typed, without a check here.
 */
#include "cli/report_options.h"

#include "reports/typology/report_rows.h"

namespace ardix::cli {

void ForcedReportOptions::declareKind(DeclaredOptions& options, const std::string& fullHelp,
                                      const std::string& reducedHelp)
{
    CLI::Option* full = options.flag("--full", full_, fullHelp);
    // The exclusion makes giving both flags a parse error, so kind() never has to choose between
    // them.
    options.flag("--reduced", reduced_, reducedHelp)->excludes(full);
}

void ForcedReportOptions::declareFeedback(DeclaredOptions& options, const std::string& feedbackHelp,
                                          const std::string& noFeedbackHelp)
{
    CLI::Option* feedback = options.flag("--feedback", feedback_, feedbackHelp);
    options.flag("--no-feedback", noFeedback_, noFeedbackHelp)->excludes(feedback);
}

std::optional<reports::ReportKind> ForcedReportOptions::kind() const
{
    if (!full_ && !reduced_)
        return std::nullopt;
    return full_ ? reports::ReportKind::Full : reports::ReportKind::Reduced;
}

std::optional<bool> ForcedReportOptions::feedback() const
{
    // With neither flag the result is empty, which differs from false: false comes only from
    // --no-feedback.
    if (!feedback_ && !noFeedback_)
        return std::nullopt;
    return feedback_;
}

namespace {

std::vector<std::string> chooserBoxNames()
{
    std::vector<std::string> names;
    for (Control box : reports::chooserBoxes())
        names.emplace_back(nameOf(box));
    return names;
}

} // namespace

void declareTickOptions(DeclaredOptions& options, std::vector<TickChange>& ticks)
{
    struct TickOption {
        const char* name;
        bool ticked;
        const char* help;
    };
    const Completion boxes = Completion::wordsOf(chooserBoxNames());
    for (const TickOption& tick :
         {TickOption{"--tick", true, "Tick a chooser box."}, TickOption{"--untick", false, "Untick a chooser box."}})
        options
            .option(
                tick.name,
                [&ticks, ticked = tick.ticked](const std::string& box) {
                    // `ticks` is held by reference and filled during the parse, while `ticked` is
                    // copied because the loop's TickOption is gone by then.
                    ticks.push_back({box, ticked});
                },
                tick.help, boxes)
            ->trigger_on_parse()
            ->type_name("BOX");
}

std::string chooserBoxHelp()
{
    std::string help = "Chooser boxes (all but " + std::string(nameOf(Control::ObservationsBox)) + " and " +
        std::string(nameOf(Control::FeedbackBox)) + " count towards the limit of " +
        std::to_string(reports::kAttributeLimit) + "):\n ";
    std::size_t width = 1;
    for (const std::string& name : chooserBoxNames()) {
        // The width counts the line's leading space and a space before each name. At width 70 a
        // name of 7 characters still fits, giving 78, while one of 8 would give 79 and starts a
        // new line.
        if (width + name.size() + 1 > 78) {
            help += "\n ";
            width = 1;
        }
        help += ' ';
        help += name;
        width += name.size() + 1;
    }
    return help;
}

} // namespace ardix::cli
