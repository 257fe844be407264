#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

namespace ardix::test {

// Answers the modal windows that show while it lives, one answer each, in
// order, as a user would. Every answer must close its window; a window that
// comes when no answer is left fails the test and is closed.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget&)>;

    ModalAnswers(std::initializer_list<Answer> answers) : answers_(answers) { scheduleLook(); }

    bool allGiven() const { return answers_.empty(); }

private:
    // A new timer for every look, so that a window an answer opens is answered
    // while that answer still waits for it.
    void scheduleLook()
    {
        QTimer::singleShot(10, &context_, [this] {
            scheduleLook();
            if (QWidget* shown = QApplication::activeModalWidget())
                answer(*shown);
        });
    }

    void answer(QWidget& shown)
    {
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected window " << shown.metaObject()->className();
            shown.close();
            return;
        }
        Answer next = std::move(answers_.front());
        answers_.pop_front();
        next(shown);
    }

    std::deque<Answer> answers_;
    QObject context_; // ends the looks with the answers
};

// The window as the kind the answer expects; any other fails the test and is closed.
template <class Window>
Window* expect(QWidget& window)
{
    auto* expected = qobject_cast<Window*>(&window);
    if (!expected) {
        ADD_FAILURE() << "unexpected window " << window.metaObject()->className();
        window.close();
    }
    return expected;
}

// Types a file name into a file dialog, as it stands, and accepts it. A name
// typed by the user replaces the file that the dialog may have selected in its
// list by itself (the one named last), once its folder was read.
inline ModalAnswers::Answer typeFileName(const QString& path)
{
    return [path](QWidget& window) {
        if (auto* dialog = expect<QFileDialog>(window)) {
            dialog->findChild<QListView*>(QStringLiteral("listView"))->clearSelection();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
        }
    };
}

inline ModalAnswers::Answer cancel()
{
    return [](QWidget& window) { window.close(); };
}

// Reads the error box, then closes it.
inline ModalAnswers::Answer readErrorBox(QString& text)
{
    return [&text](QWidget& window) {
        if (auto* box = expect<QMessageBox>(window)) {
            text = box->text();
            box->close();
        }
    };
}

// Reads a notice box, which has the information icon, then closes it.
inline ModalAnswers::Answer readNoticeBox(QString& text)
{
    return [&text](QWidget& window) {
        if (auto* box = expect<QMessageBox>(window)) {
            EXPECT_EQ(box->icon(), QMessageBox::Information) << "not a notice: " << box->text().toStdString();
            text = box->text();
            box->close();
        }
    };
}

} // namespace ardix::test
