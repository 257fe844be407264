#pragma once

#include <QDialog>

class QLabel;

namespace ardix {

// The About box. Created without a frame at 460 x 198, which shows only the
// title, the version and the credit line: that is the splash. The About
// command gives it a dialog frame and room for the lines below, with the link
// to the user information.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The About command: framed, modal, until the user closes it.
    void showAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hereLClick();
    void centreOnDesktop();

    QLabel* hereL_ = nullptr;
};

// The user information opened by the link, looked for in the working directory.
inline constexpr char kUserInformation[] = "Ardix_User_Information.pdf";

} // namespace ardix
