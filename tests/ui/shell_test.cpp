#include "about_box.h"
#include "application_windows.h"
#include "app_icon.h"
#include "ardix_application.h"
#include "url_catcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace ardix {
namespace {

struct FullStopCase {
    const char* endsIn;
    const char* message;
    const char* shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.endsIn; }

class ErrorBoxTextTest : public testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxTextTest, GainsAFullStopWhenTheLastCharacterComesAfterIt)
{
    EXPECT_EQ(errorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest,
                         testing::Values(FullStopCase{"Letter", "Cannot open clipboard", "Cannot open clipboard."},
                                         FullStopCase{"Digit", "Error 42", "Error 42."},
                                         FullStopCase{"FullStop", "Picture not loaded.", "Picture not loaded."},
                                         FullStopCase{"Parenthesis", "Bad file (photo.bmp)", "Bad file (photo.bmp)"},
                                         FullStopCase{"ExclamationMark", "Stop!", "Stop!"},
                                         FullStopCase{"Slash", "C:/photos/", "C:/photos/."},
                                         FullStopCase{"AccentedLetter", "Caf\xE9", "Caf\xE9."},
                                         FullStopCase{"Nothing", "", ""}),
                         [](const auto& info) { return std::string(info.param.endsIn); });

// Runs `inspect` on the modal box as soon as one shows, then closes it.
void onNextModalBox(std::function<void(QWidget&)> inspect)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            inspect(*box);
            box->close();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

TEST(ErrorBox, AnErrorEscapingAHandlerIsShownAndTheEventLoopGoesOn)
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModalBox([&](QWidget& box) {
        auto& messageBox = dynamic_cast<QMessageBox&>(box);
        caption = messageBox.windowTitle();
        text = messageBox.text();
        icon = messageBox.icon();
    });
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw std::runtime_error("Cannot open clipboard");
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(caption, kApplicationTitle);
    EXPECT_EQ(text, "Cannot open clipboard.");
    EXPECT_EQ(icon, QMessageBox::Critical);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "the handler runs again";
}

TEST(AppIcon, HoldsOnePictureInFiveSizes)
{
    const QList<QSize> sizes = appIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST(AboutBox, IsCreatedWithoutFrameShowingOnlyTheUpperLines)
{
    TAboutBox box;
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.size(), QSize(460, 198));
    const QRect client = box.rect();
    EXPECT_TRUE(client.contains(box.findChild<QLabel*>("developerL")->geometry()));
    EXPECT_FALSE(client.intersects(box.findChild<QLabel*>("hereL")->geometry()));
}

TEST(AboutBox, TheAboutCommandShowsItFramedAndModalWithTheLink)
{
    TAboutBox box;
    bool modal = false;
    onNextModalBox([&](QWidget& shown) { modal = &shown == &box; });

    box.showAbout();

    EXPECT_TRUE(modal);
    EXPECT_FALSE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.windowTitle(), "QOR Building Taxonomy Tester");
    for (const char* line : {"Label3", "Label4", "hereL"})
        EXPECT_TRUE(box.rect().contains(box.findChild<QLabel*>(line)->geometry())) << line;
}

TEST(ApplicationWindows, AreCreatedHiddenAndTheAboutButtonShowsTheAboutBox)
{
    ApplicationWindows windows;
    ui::TmainForm* mainForm = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        if (auto* form = qobject_cast<ui::TmainForm*>(window))
            mainForm = form;
    }
    ASSERT_NE(mainForm, nullptr);

    bool aboutShown = false;
    onNextModalBox([&](QWidget& shown) { aboutShown = qobject_cast<TAboutBox*>(&shown) != nullptr; });
    QTest::mouseClick(mainForm->findChild<QPushButton*>("AboutB"), Qt::LeftButton);

    EXPECT_TRUE(aboutShown);
}

class UserInformationLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir::setCurrent(folder.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    void clickHere() { QTest::mouseClick(box.findChild<QLabel*>("hereL"), Qt::LeftButton); }

    QString previous = QDir::currentPath();
    QTemporaryDir folder;
    TAboutBox box;
    test::UrlCatcher viewer{QStringLiteral("file")};
};

TEST_F(UserInformationLinkTest, OpensTheDocumentInTheWorkingDirectory)
{
    QFile document(folder.filePath(kUserInformation));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();

    clickHere();

    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened.front(), QUrl::fromLocalFile(folder.filePath(kUserInformation)));
}

TEST_F(UserInformationLinkTest, OpensNothingWhenTheDocumentIsMissing)
{
    clickHere();
    EXPECT_TRUE(viewer.opened.empty());
}

} // namespace
} // namespace ardix
