#pragma once

#include "ui/main_form.h"

#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ardix::ui {

// The main window, shown and active so that it takes the keys and clicks of a test as the
// user's, and a folder for the files a test writes.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <class Widget = QWidget>
    Widget* control(const char* name)
    {
        auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    QString result() { return control<QLineEdit>("resultE")->text(); }

    QTemporaryDir folder;
    TmainForm form;
};

} // namespace ardix::ui
