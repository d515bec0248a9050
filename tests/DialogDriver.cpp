/*
 * Answers modal dialogs while the command under test is blocked in their nested event loops. A
 * test arms the one shared driver before it starts the command; a repeating timer then polls the
 * active modal widget and takes one small step per tick. The save dialog and the message boxes are
 * armed separately, and what they showed is stored in records that the test holds by reference.
 * The save dialog's steps depend on flags kept between ticks, so arming resets them.
 */
#include "DialogDriver.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace {

constexpr int kPollInterval_ms = 10;

// The armed expectations; a timer looks at the active modal widget and acts
// while dialogs run their nested event loops.
class Driver : public QObject
{
public:
    Driver()
    {
        timer_.setInterval(kPollInterval_ms);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    }

    // The reference points into the driver, so it stays valid after the command, but the next call
    // overwrites the record behind it. The answers are copied from script_ because the parameter
    // has been moved from by then.
    FileDialogSeen &ArmFileDialog(DialogScript script)
    {
        script_ = std::move(script);
        answers_.assign(script_.overwriteAnswers.begin(), script_.overwriteAnswers.end());
        fileSeen_ = {};
        typed_ = false;
        returnPending_ = false;
        fileArmed_ = true;
        timer_.start();
        return fileSeen_;
    }

    MessageBoxSeen &ArmMessageBoxes()
    {
        boxSeen_ = {};
        boxesArmed_ = true;
        timer_.start();
        return boxSeen_;
    }

    // Nothing else stops the timer; a finished save dialog only clears its own flag.
    void Stop()
    {
        fileArmed_ = false;
        boxesArmed_ = false;
        timer_.stop();
    }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Message boxes are checked first because the overwrite question is one, recognised by its
        // file dialog parent. Once the save dialog is disarmed, a box on top of it counts as an
        // ordinary message and is recorded if boxes are armed.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (fileArmed_ && qobject_cast<QFileDialog *>(box->parentWidget()))
                AnswerOverwrite(box);
            else if (boxesArmed_)
                RecordAndClose(box);
            return;
        }
        if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && fileArmed_)
            DriveFileDialog(dialog);
    }

    void RecordAndClose(QMessageBox *box)
    {
        ++boxSeen_.count;
        boxSeen_.title = box->windowTitle();
        boxSeen_.text = box->text();
        boxSeen_.icon = box->icon();
        boxSeen_.buttonCount = static_cast<int>(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    }

    void AnswerOverwrite(QMessageBox *box)
    {
        // A question the script has no answer for is dismissed, so it cannot block the test.
        if (answers_.empty()) {
            box->reject();
            return;
        }
        const bool confirm = answers_.front();
        answers_.pop_front();
        // After the last answer the driver is done with the file dialog, unless the script wants
        // it cancelled. With the answers {false} and cancelAfterAnswers set, it clicks No here,
        // stays armed, and a later tick sends Esc to the dialog.
        if (answers_.empty() && !script_.cancelAfterAnswers)
            fileArmed_ = false;
        box->button(confirm ? QMessageBox::Yes : QMessageBox::No)->click();
    }

    // Runs once per tick and returns after each step: record the dialog, wait for the focus, type
    // the name, close the completion list, press Return, and finally cancel if asked.
    void DriveFileDialog(QFileDialog *dialog)
    {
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
            fileSeen_.lookInLabel = dialog->labelText(QFileDialog::LookIn);
            fileSeen_.rejectLabel = dialog->labelText(QFileDialog::Reject);
            if (script_.typedName.isEmpty() || !nameBox) {
                // Disarm before the key, so that no later tick acts on this dialog again.
                fileArmed_ = false;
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
            // With no answers to give, the save dialog's part ends with this Return, and a box
            // that follows goes to the message box record instead.
            if (answers_.empty() && !script_.cancelAfterAnswers)
                fileArmed_ = false;
            // Confirming may open the overwrite question or the error box,
            // whose loops must not run inside this timer's handler: the
            // timer would not fire again until it returned.
            QMetaObject::invokeMethod(
                    this, [nameBox] { QTest::keyClick(nameBox, Qt::Key_Return); },
                    Qt::QueuedConnection);
            return;
        }
        // Still open after the answers: the overwrite was declined.
        if (answers_.empty() && script_.cancelAfterAnswers) {
            fileArmed_ = false;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    }

    QTimer timer_;
    bool fileArmed_ = false;
    bool boxesArmed_ = false;
    DialogScript script_;
    // The answers still to give; the front one is removed as it is used, and an empty queue means
    // that the script has run out.
    std::deque<bool> answers_;
    bool typed_ = false;
    bool returnPending_ = false;
    FileDialogSeen fileSeen_;
    MessageBoxSeen boxSeen_;
};

Driver &TheDriver()
{
    // Built on first use, so the timer is not created during static initialisation, before a test
    // has its QApplication.
    static Driver driver;
    return driver;
}

} // namespace

FileDialogSeen &ExpectSaveDialog(DialogScript script)
{
    return TheDriver().ArmFileDialog(std::move(script));
}

MessageBoxSeen &ExpectMessageBoxes()
{
    return TheDriver().ArmMessageBoxes();
}

void StopDriving()
{
    TheDriver().Stop();
}
