#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>
#include <string_view>

namespace ardix::ui {

// A text of the record (UTF-8) as the window shows it.
inline QString qt(std::string_view recordText)
{
    return QString::fromUtf8(recordText.data(), static_cast<qsizetype>(recordText.size()));
}

// A text the window shows, stated in English in a table of its own or of the
// model, in the user's language: `context` is the one the translation tools
// collected it in. Without a catalogue the English text stays as it is.
inline QString translated(const char* context, std::string_view english)
{
    return QCoreApplication::translate(context, std::string(english).c_str());
}

// A text typed in the window as the record keeps it.
inline std::string recordText(const QString& text) { return text.toStdString(); }

} // namespace ardix::ui
