#include "reports/typology/report_request.h"

#include "reports/files/report_files.h"
#include "reports/pdf/page_pdf.h"
#include "reports/typology/report_content.h"
#include "reports/typology/report_paths.h"

#include <QString>

namespace ardix::reports {
namespace {

// U+E000 "" : the code point, and the character itself for the reader who can see it.
std::string named(char32_t character)
{
    const QString codePoint = QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QChar('0')).toUpper();
    return codePoint.toStdString() + " \"" + QString::fromUcs4(&character, 1).toStdString() + "\"";
}

// The page of the main report the chooser asks for, filled.
PageTemplate& filledMainPage(ReportTemplates& templates, const Description& description,
                             const AttributeChooser& chooser)
{
    if (chooser.kind() == ReportKind::Reduced) {
        fillReducedReport(templates.reduced, description, chooser);
        return templates.reduced;
    }
    fillFullReport(templates.full, description);
    return templates.full;
}

} // namespace

std::string missingCharactersWarning(const std::vector<char32_t>& characters)
{
    std::string warning = "The report shows as boxes the characters no installed font holds: ";
    for (std::size_t i = 0; i < characters.size(); ++i)
        warning += (i ? ", " : "") + named(characters[i]);
    return warning;
}

WrittenReport createReport(ReportTemplates& templates, const Description& description, const AttributeChooser& chooser,
                           const AskReportPath& askPath, const OpenReport& open, ExistingFiles existing)
{
    const bool reduced = chooser.kind() == ReportKind::Reduced;
    const bool feedback = chooser.ticked(Control::FeedbackBox);
    PageTemplate& page = filledMainPage(templates, description, chooser);
    if (feedback)
        fillFeedbackReport(templates.feedback, description, taxonomyText(description.resultE));

    const std::optional<std::string> chosen = askPath();
    if (!chosen)
        return {};

    const auto [mainFile, feedbackFile] = reportPaths(baseName(*chosen), chooser.kind());

    // Every page is made and written aside before any older file is replaced.
    ReportFiles files(existing);
    // The reduced report never leaves an older feedback page beside it; where
    // files must not be replaced, such a page refuses the report instead.
    if (reduced && !feedback)
        files.removeWhenCommitted(feedbackFile);
    WrittenReport written;
    if (feedback) {
        files.add(feedbackFile, pagePdf(templates.feedback, written.missingCharacters));
        written.files.push_back(feedbackFile);
    }
    files.add(mainFile, pagePdf(page, written.missingCharacters));
    written.files.push_back(mainFile);
    files.commit();
    open(mainFile);
    return written;
}

std::string mainReportPdf(ReportTemplates& templates, const Description& description, const AttributeChooser& chooser,
                          std::vector<char32_t>& missing)
{
    return pagePdf(filledMainPage(templates, description, chooser), missing);
}

} // namespace ardix::reports
