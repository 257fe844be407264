#include "ui/error_box.h"

#include <QMessageBox>

namespace ardix::ui {

std::string errorBoxText(std::string message)
{
    // The last byte of a character past ASCII is past the full stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

void showErrorBox(QWidget* window, std::string_view message)
{
    const std::string text = errorBoxText(std::string(message));
    QMessageBox::critical(window, QString::fromUtf8(kApplicationTitle), QString::fromStdString(text), QMessageBox::Ok);
}

void showNoticeBox(QWidget* window, std::string_view message)
{
    QMessageBox::information(window, QString::fromUtf8(kApplicationTitle), QString::fromUtf8(message), QMessageBox::Ok);
}

} // namespace ardix::ui
