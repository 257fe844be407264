#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ardix::ui {

// A text of the record (UTF-8) as the window shows it.
inline QString qt(std::string_view recordText)
{
    return QString::fromUtf8(recordText.data(), static_cast<qsizetype>(recordText.size()));
}

// A text typed in the window as the record keeps it.
inline std::string recordText(const QString& text) { return text.toStdString(); }

} // namespace ardix::ui
