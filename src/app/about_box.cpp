/*
 * Builds one widget that serves first as the frameless splash and later as the framed About
 * dialog. The constructor lays out the labels of a table on a white panel; as the panel fills
 * whatever client area the box has, showAbout only exchanges the window flags and the height to
 * uncover the lower lines. The link's signal goes to openUserInformation, which runs hereLClick
 * inside ui::runHandler, so a missing document is reported by throwing from there.
 */
#include "app/about_box.h"

#include "app/link_label.h"

#include "ardix_version.h"
#include "ui/desktop_viewer.h"
#include "ui/error_box.h"
#include "ui/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ardix {
namespace {

using ui::Face;

// The labels at y 200 and 215 start below this height of 198, so the splash cuts them off without
// hiding them.
constexpr QSize kSplashSize{460, 198};
// The About dialog is 270 high with its frame; the frame is the window
// manager's, so the box keeps the client height that a caption bar leaves.
constexpr QSize kAboutSize{460, 241};

// A centred label keeps its designed width; the others keep their designed
// left or right edge and take the width of their text, which other fonts than
// the designed ones make wider.
enum class Align {
    Centre,
    Left,
    Right
};

// One label as designed: rect is in pixels of the panel, and name becomes the object name. The
// strings are read as Latin-1.
struct LabelSpec {
    const char* name = nullptr;
    QRect rect;
    const char* text = nullptr;
    Face face{};
    int pixelSize = 0;
    QFont::Weight weight = QFont::Normal;
    Align align = Align::Left;
    bool navy = false;
    bool link = false;
};

constexpr std::array kLabels = {
    LabelSpec{"Label5", {-1, 40, 457, 23}, "Ardix", Face::Arial, 20, QFont::Bold, Align::Centre, true},
    LabelSpec{
        "Label1", {0, 69, 457, 19}, "QOR BUILDING TAXONOMY TESTER", Face::Arial, 15, QFont::Bold, Align::Centre, true},
    LabelSpec{"Label2", {0, 114, 457, 16}, "Version " ARDIX_RELEASE, Face::Tahoma, 12, QFont::Bold, Align::Centre},
    LabelSpec{
        "developerL", {0, 136, 457, 14}, "Ardix developers, 2013", Face::Tahoma, 12, QFont::Normal, Align::Centre},
    LabelSpec{"Label3",
              {31, 200, 389, 13},
              "The purpose of this tool is for testing Version 2.0 of the QOR Building Taxonomy, ",
              Face::Tahoma,
              11,
              QFont::Normal,
              Align::Left},
    // Ends just before the link.
    LabelSpec{
        "Label4", {139, 215, 147, 13}, "more information can be found", Face::Tahoma, 11, QFont::Normal, Align::Right},
    LabelSpec{"hereL", {290, 215, 26, 13}, "here", Face::Tahoma, 11, QFont::Bold, Align::Left, false, true},
};

// Creates the label as a child of the panel, which owns it. The caller finds out by a cast whether
// it got a LinkLabel.
QLabel* addLabel(QWidget* panel, const LabelSpec& spec)
{
    const QString text = QString::fromLatin1(spec.text);
    QLabel* label = spec.link ? new LinkLabel(text, panel) : new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(spec.name));
    QFont font = ui::pixelFont(spec.face, spec.pixelSize, spec.weight);
    font.setUnderline(spec.link);
    label->setFont(font);
    QRect rect = spec.rect;
    // The size hint depends on the font, so this comes after setFont. A text narrower than
    // designed keeps the designed width.
    const int textWidth = std::max(rect.width(), label->sizeHint().width());
    // QRect::right() is left + width - 1. For Label4 that is 139 + 147 - 1 = 285, so a text 160
    // wide moves the left edge to 285 + 1 - 160 = 126, and the right edge stays just before the
    // link at 290.
    switch (spec.align) {
    case Align::Centre: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case Align::Left: rect.setWidth(textWidth); break;
    case Align::Right: rect.setLeft(rect.right() + 1 - textWidth); break;
    }
    label->setGeometry(rect);
    if (spec.navy) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        label->setPalette(palette);
    }
    return label;
}

} // namespace

TAboutBox::TAboutBox(const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      programFolder_(programFolder)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("QOR Building Taxonomy Tester"));
    setFixedSize(kSplashSize);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(panel);

    for (const LabelSpec& spec : kLabels) {
        // The cast gives null for a plain QLabel, so only the link is connected.
        if (auto* link = qobject_cast<LinkLabel*>(addLabel(panel, spec)))
            connect(link, &LinkLabel::activated, this, &TAboutBox::openUserInformation);
    }

    // The size must be fixed before this, since the position is worked out from it.
    centreOnDesktop();
}

void TAboutBox::showAbout()
{
    // The new flags replace the frameless ones altogether. Changing them hides a visible window,
    // and exec() below shows it again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kAboutSize);
    centreOnDesktop();
    exec();
}

// On an available area of 1920 x 1040 at the origin, the About size gives (959, 519) - (229, 120),
// so the box moves to (730, 399).
void TAboutBox::centreOnDesktop() { move(screen()->availableGeometry().center() - rect().center()); }

void TAboutBox::openUserInformation()
{
    ui::runHandler(this, [this] { hereLClick(); });
}

// Whether a viewer opens the document is not looked at.
void TAboutBox::hereLClick()
{
    // The places are looked through at each click, so a document put there while the program runs
    // is found.
    const QStringList places = userInformationPlaces(programFolder_);
    const auto found = std::ranges::find_if(places, [](const QString& path) { return QFileInfo::exists(path); });
    // The message names both places, so it relies on userInformationPlaces returning at least two.
    if (found == places.end())
        throw std::runtime_error(QStringLiteral("Cannot find the user information \"%1\" or \"%2\"")
                                     .arg(places[0], places[1])
                                     .toStdString());
    ui::openFile(*found);
}

// For "/usr/bin" the second place is "/usr/share/ardix/" plus the file name: cleanPath takes out
// the ".." in the text of the path, without looking at the disk.
QStringList userInformationPlaces(const QString& programFolder)
{
    const QDir folder(programFolder);
    const QString name = QString::fromLatin1(kUserInformation);
    return {folder.filePath(name), QDir::cleanPath(folder.filePath(QStringLiteral("../share/ardix/") + name))};
}

} // namespace ardix
