// The yardstick of the start-up benchmark: a Qt window of the splash's size
// that shows nothing.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(460, 198);
    window.show();
    return QApplication::exec();
}
