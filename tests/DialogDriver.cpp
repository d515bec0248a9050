#include "DialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace {

constexpr int kPollInterval_ms = 10;

// One armed driver at a time; the timer keeps polling while dialogs run
// nested event loops.
class Driver : public QObject
{
public:
    Driver()
    {
        timer_.setInterval(kPollInterval_ms);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    }

    FileDialogSeen &ArmFileDialog(DialogScript script)
    {
        script_ = std::move(script);
        answers_.assign(script_.overwriteAnswers.begin(), script_.overwriteAnswers.end());
        fileSeen_ = {};
        typed_ = false;
        returnPending_ = false;
        mode_ = Mode::FileDialog;
        timer_.start();
        return fileSeen_;
    }

    MessageBoxSeen &ArmMessageBox()
    {
        boxSeen_ = {};
        mode_ = Mode::MessageBox;
        timer_.start();
        return boxSeen_;
    }

private:
    enum class Mode { Idle, FileDialog, MessageBox };

    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (mode_ == Mode::MessageBox) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxSeen_.shown = true;
                boxSeen_.title = box->windowTitle();
                boxSeen_.text = box->text();
                boxSeen_.icon = box->icon();
                boxSeen_.buttonCount = static_cast<int>(box->buttons().size());
                Finish();
                QTest::keyClick(box, Qt::Key_Return);
            }
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The overwrite question.
            if (answers_.empty()) {
                box->reject();
                return;
            }
            const bool confirm = answers_.front();
            answers_.pop_front();
            if (answers_.empty() && !script_.cancelAfterAnswers)
                Finish();
            box->button(confirm ? QMessageBox::Yes : QMessageBox::No)->click();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!fileSeen_.shown) {
            fileSeen_.shown = true;
            fileSeen_.initialName = nameBox ? nameBox->text() : QString();
            fileSeen_.directory = dialog->directory().absolutePath();
            fileSeen_.position = dialog->frameGeometry().topLeft();
            fileSeen_.outerSize = dialog->frameGeometry().size();
            fileSeen_.filter = dialog->nameFilters().join(QLatin1Char(';'));
            fileSeen_.defaultSuffix = dialog->defaultSuffix();
            fileSeen_.applicationModal = dialog->windowModality() == Qt::ApplicationModal;
            fileSeen_.ownedByAWindow = dialog->parentWidget() != nullptr;
            if (script_.typedName.isEmpty() || !nameBox) {
                Finish();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
            return;
        }
        if (!typed_) {
            // A user types into the name box once the dialog has the focus
            // there; the dialog's own completion relies on it.
            if (!nameBox->hasFocus()) {
                dialog->activateWindow();
                nameBox->setFocus(Qt::OtherFocusReason);
                return;
            }
            typed_ = true;
            nameBox->selectAll();
            QTest::keyClicks(nameBox, script_.typedName);
            returnPending_ = true;
            return;
        }
        // Typing opens the name completer's list a moment later, and the
        // list would take the Return: close it as a user's Esc would.
        if (QWidget *completions = QApplication::activePopupWidget()) {
            QTest::keyClick(completions, Qt::Key_Escape);
            return;
        }
        if (returnPending_) {
            returnPending_ = false;
            // Confirming may open the overwrite question, whose own loop
            // must not run inside this timer's handler: the timer would not
            // fire again until it returned.
            Later([nameBox] { QTest::keyClick(nameBox, Qt::Key_Return); });
            if (answers_.empty() && !script_.cancelAfterAnswers)
                Finish();
            return;
        }
        // Still open after the answers: the overwrite was declined.
        if (answers_.empty() && script_.cancelAfterAnswers) {
            Finish();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    }

    void Later(std::function<void()> action)
    {
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    }

    void Finish()
    {
        mode_ = Mode::Idle;
        timer_.stop();
    }

    QTimer timer_;
    Mode mode_ = Mode::Idle;
    DialogScript script_;
    std::deque<bool> answers_;
    bool typed_ = false;
    bool returnPending_ = false;
    FileDialogSeen fileSeen_;
    MessageBoxSeen boxSeen_;
};

Driver &TheDriver()
{
    static Driver driver;
    return driver;
}

} // namespace

FileDialogSeen &ExpectSaveDialog(DialogScript script)
{
    return TheDriver().ArmFileDialog(std::move(script));
}

MessageBoxSeen &ExpectMessageBox()
{
    return TheDriver().ArmMessageBox();
}
