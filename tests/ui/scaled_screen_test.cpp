// Runs with QT_SCALE_FACTOR=2 (ctest sets it): the About box's bold lines are
// drawn bold and smooth where the screen has twice the pixels.

#include "app/about_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

namespace ardix {
namespace {

// How much ink the text leaves: the darkness of all pixels together.
long long ink(const QImage& image)
{
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    }
    return sum;
}

std::set<int> greys(const QImage& image)
{
    std::set<int> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found.insert(qGray(image.pixel(x, y)));
    }
    return found;
}

// The label's text in its font at a regular weight, drawn as the label draws it.
QImage drawnRegular(const QLabel& label)
{
    QFont regular = label.font();
    regular.setWeight(QFont::Normal);
    const qreal ratio = qGuiApp->devicePixelRatio();
    QImage image(label.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(regular);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(), label.size()), static_cast<int>(label.alignment()), label.text());
    return image;
}

class ScaledScreen : public testing::TestWithParam<const char*> { };

TEST_P(ScaledScreen, BoldLinesOfTheAboutBoxAreBoldAndSmooth)
{
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2) << "needs QT_SCALE_FACTOR=2";
    TAboutBox box;
    auto* label = box.findChild<QLabel*>(QString::fromLatin1(GetParam()));
    ASSERT_NE(label, nullptr);
    const QImage drawn = label->grab().toImage();

    EXPECT_GT(static_cast<double>(ink(drawn)), 1.2 * static_cast<double>(ink(drawnRegular(*label))))
        << "as thin as the regular weight";
    EXPECT_GT(greys(drawn).size(), 8u) << "drawn without antialiasing, jagged";
}

INSTANTIATE_TEST_SUITE_P(Lines, ScaledScreen, testing::Values("Label2", "hereL"));

} // namespace
} // namespace ardix
