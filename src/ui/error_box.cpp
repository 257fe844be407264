#include "error_box.h"

#include "windows1252.h"

#include <QMessageBox>

namespace ardix::ui {

std::string errorBoxText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

void showErrorBox(QWidget* window, std::string_view message)
{
    const std::string text = toUtf8(errorBoxText(fromUtf8(message)));
    QMessageBox::critical(window, QString::fromUtf8(kApplicationTitle), QString::fromStdString(text), QMessageBox::Ok);
}

} // namespace ardix::ui
