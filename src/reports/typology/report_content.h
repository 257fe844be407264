#pragma once

#include "model/description.h"
#include "reports/layout/page_template.h"
#include "reports/typology/attribute_chooser.h"

#include <string>
#include <string_view>

namespace ardix::reports {

// The taxonomy string with a blank before every "/", so that a text box can
// wrap between segments.
std::string taxonomyText(std::string_view taxonomy);

// Fill rules of the three reports: they copy texts from the description into
// the templates and touch nothing else (the photo stays as uploaded).
void fillFullReport(PageTemplate& page, const Description& description);
void fillReducedReport(PageTemplate& page, const Description& description, const AttributeChooser& chooser);
void fillFeedbackReport(PageTemplate& page, const Description& description, const std::string& taxonomy);

} // namespace ardix::reports
