#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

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

// Adds the font files that exist to the application's fonts; returns the families they hold.
QStringList loadFontFiles(const std::array<const char*, 2>& files)
{
    QStringList families;
    for (const char* file : files) {
        if (file)
            families +=
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(QString::fromLatin1(file)));
    }
    return families;
}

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

// The installed families are listed once: asking for each family by name
// resolves it through fontconfig's aliases, which costs more at start-up than
// the whole list.
void installFallbackFonts()
{
    const QStringList installed = QFontDatabase::families();
    for (const Fallback& fallback : kFallbacks) {
        const QString family = QString::fromLatin1(fallback.family);
        if (installed.contains(family) || loadFontFiles(fallback.fontFiles).contains(family))
            continue;
        QFont::insertSubstitution(family, QString::fromLatin1(fallback.substitute));
    }
}

} // namespace ardix::ui
