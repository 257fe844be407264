#pragma once

#include "windows1252.h"

#include <QString>

#include <string>
#include <string_view>

namespace ardix::ui {

// A text of the record as the window shows it.
inline QString qt(std::string_view recordText) { return QString::fromStdString(toUtf8(recordText)); }

// A text typed in the window as the record keeps it.
inline std::string recordText(const QString& text) { return fromUtf8(text.toStdString()); }

} // namespace ardix::ui
