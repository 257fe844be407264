#pragma once

#include <QFont>

namespace ardix::ui {

// The typefaces the window is designed in.
enum class Face {
    Arial,
    Calibri,
    Tahoma
};

// The window is laid out in pixels, so a font's size is its character height in pixels.
QFont pixelFont(Face face, int pixelSize, QFont::Weight weight = QFont::Normal);

// Makes the designed typefaces available where the system lacks them: metric
// twins for Arial and Calibri, Wine's Tahoma (or DejaVu Sans without Wine's fonts).
void installFallbackFonts();

} // namespace ardix::ui
