#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace ardix::ui {
namespace {

struct Fallback {
    const char* family;
    std::array<const char*, 2> fontFiles; // loaded when fontconfig does not know the family
    const char* substitute; // used when the family is still missing
};

constexpr std::array kFallbacks = {
    Fallback{"Arial", {}, "Liberation Sans"},
    Fallback{"Calibri", {}, "Carlito"},
    Fallback{"Tahoma", {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}, "DejaVu Sans"},
};

const char* familyOf(Face face)
{
    switch (face) {
    case Face::Arial: return "Arial";
    case Face::Calibri: return "Calibri";
    case Face::Tahoma: return "Tahoma";
    }
    return "";
}

const Fallback& fallbackOf(Face face)
{
    return *std::ranges::find_if(
        kFallbacks, [face](const Fallback& fallback) { return std::string_view(fallback.family) == familyOf(face); });
}

// Wine's Tahoma Bold is bold only in its bitmap strikes (9 to 16 pixels): its
// outlines are those of a regular face, which antialiased text is drawn from.
// Drawn without antialiasing, the bold Tahoma takes the strikes. On a scaled
// screen the size on the screen has no strike, and the outlines would be
// drawn thin and jagged: there Tahoma's substitute, a scalable bold, takes over.
struct BoldTahoma {
    static constexpr int kSmallestStrike = 9;
    static constexpr int kLargestStrike = 16;

    static bool concerns(Face face, QFont::Weight weight) { return face == Face::Tahoma && weight >= QFont::Bold; }

    static bool hasStrike(int pixelSize)
    {
        const qreal onScreen = pixelSize * qGuiApp->devicePixelRatio();
        return onScreen >= kSmallestStrike && onScreen <= kLargestStrike;
    }
};

} // namespace

QFont pixelFont(Face face, int pixelSize, QFont::Weight weight)
{
    const bool boldTahoma = BoldTahoma::concerns(face, weight);
    const bool standIn = boldTahoma && !BoldTahoma::hasStrike(pixelSize);
    QFont font(QString::fromLatin1(standIn ? fallbackOf(face).substitute : familyOf(face)));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    if (boldTahoma && !standIn)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void installFallbackFonts()
{
    for (const Fallback& fallback : kFallbacks) {
        const QString family = QString::fromLatin1(fallback.family);
        if (QFontDatabase::hasFamily(family))
            continue;
        for (const char* file : fallback.fontFiles) {
            if (file)
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        if (!QFontDatabase::hasFamily(family))
            QFont::insertSubstitution(family, QString::fromLatin1(fallback.substitute));
    }
}

} // namespace ardix::ui
