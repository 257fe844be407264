#pragma once

#include "reports/layout/page_template.h"

namespace ardix::reports::inventory_style {

// The palette and type sizes of the inventory's report and charts, in one
// place so that the PDF pages and the SVG files look alike.
inline constexpr Color kInk{33, 37, 41}; // headings, labels and figures
inline constexpr Color kMuted{108, 117, 125}; // captions, column heads, explanations
inline constexpr Color kAccent{31, 94, 140}; // bars of stated values, titles of typologies
inline constexpr Color kUnstated{173, 181, 189}; // bars of "Unknown" and of the values put together
inline constexpr Color kBand{244, 246, 248}; // every other row, to lead the eye to its figures
inline constexpr Color kRule{206, 212, 218};
inline constexpr Color kWhite{255, 255, 255};

inline constexpr double kHeadingSize = 12;
inline constexpr double kCaptionSize = 8;
inline constexpr double kColumnHeadSize = 7.5;
inline constexpr double kBodySize = 8.5;
inline constexpr double kSmallestBodySize = 7;
inline constexpr double kRuleWidth = 0.6;

// A text's baseline in a row, so that a line of it sits in the row's middle.
inline double centredBaseline(double top, double height, double fontSize) { return top + height / 2 + 0.35 * fontSize; }

} // namespace ardix::reports::inventory_style
