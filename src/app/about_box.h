#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>

namespace ardix {

// The About box. Created without a frame at 460 x 198, which shows only the
// title, the version and the credit line: that is the splash. The About
// command gives it a dialog frame and room for the lines below, with the link
// to the user information.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // The link looks for the user information from the program's folder.
    explicit TAboutBox(const QString& programFolder = QCoreApplication::applicationDirPath(),
                       QWidget* parent = nullptr);

    // The About command: framed, modal, until the user closes it.
    void showAbout();
    // The link's command, also the main window's "User guide": opens the user
    // information in the desktop's viewer; an error shows in the error box.
    void openUserInformation();

private:
    void hereLClick();
    void centreOnDesktop();

    QString programFolder_;
};

// The user information opened by the link.
inline constexpr char kUserInformation[] = "Ardix_User_Information.pdf";

// Where the user information is looked for, in this order: beside the program
// (the build tree) and in the data folder of an installation, whatever the
// current folder is.
QStringList userInformationPlaces(const QString& programFolder);

} // namespace ardix
