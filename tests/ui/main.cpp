#include "app/ardix_application.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts with nothing remembered and nothing copied, as the tests of a fixture share
// one process. Only the offscreen clipboard is emptied, which lives in the process: that of an X
// display may be the desktop's of whoever runs the tests.
class StartAfresh : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        QSettings().clear();
        if (QGuiApplication::platformName() == "offscreen")
            QGuiApplication::clipboard()->clear();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // ctest sets the offscreen platform; listing the tests at build time runs without it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // ctest runs each fixture in a process of its own. With a settings folder of its own too, the
    // file dialogs remember no folder of another fixture, and as the offscreen clipboard lives in
    // the process, the fixtures may run side by side.
    const QTemporaryDir settings;
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    ardix::ArdixApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new StartAfresh);
    return RUN_ALL_TESTS();
}
