#pragma once

#include <string_view>

namespace ardix {

// Marks a text that the window shows in the user's language, such as a
// control's caption. The model knows no Qt and keeps the English text, which
// scripts, the command line and the reports read; the window translates it in
// `context`. The translation tools collect every call as they collect Qt's
// QT_TRANSLATE_NOOP, so the text is stated once, here in the table that owns it.
constexpr std::string_view windowText(std::string_view /*context*/, std::string_view english) { return english; }

} // namespace ardix
