// The behaviour table (WindowBehaviour.h) driven through the Qt window with
// real key and mouse events.
#include "DialogDriver.h"
#include "ErrorBox.h"
#include "Unit1.h"
#include "WindowBehaviour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Plays each row of the behaviour table against a newly built form. PlayRow works through the
// WindowBackend interface; QtWindow turns its calls into Qt events or direct widget calls and
// reads the outcome back from the widgets. Message boxes and save dialogs are left to the dialog
// driver, which notes what it saw in records that QtWindow points to. The driver is set up with
// the window and stopped before the form is destroyed.
const std::map<std::string, Qt::Key> kQtKeys = {
        {"Tab", Qt::Key_Tab},   {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down}, {"Space", Qt::Key_Space},   {"F4", Qt::Key_F4}};

class QtWindow : public WindowBackend
{
public:
    QtWindow() : form_(std::make_unique<TForm1>()), boxes_(&ExpectMessageBoxes())
    {
        form_->show();
        // With no window manager to activate a new window, the window asks
        // for the keyboard itself.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QApplication::setActiveWindow(form_.get());
        // Type needs a focus widget, and the application has none until one of its windows is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    // The body runs before the members are destroyed, so the driver stops while the form still
    // exists.
    ~QtWindow() override { StopDriving(); }

    void Key(const KeySpec &key) override
    {
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, key.shift);
        modifiers.setFlag(Qt::ControlModifier, key.ctrl);
        modifiers.setFlag(Qt::AltModifier, key.alt);
        Qt::Key qtKey = Qt::Key_unknown;
        // A single character has to be a letter: "c" becomes Key_A + 2, which is Key_C. Longer
        // names must be in kQtKeys, as at() throws for others.
        if (key.key.size() == 1)
            qtKey = static_cast<Qt::Key>(Qt::Key_A + (std::toupper(key.key[0]) - 'A'));
        else
            qtKey = kQtKeys.at(key.key);
        // Shift+Tab reaches a Qt window as Backtab.
        if (qtKey == Qt::Key_Tab && key.shift)
            qtKey = Qt::Key_Backtab;
        // A key goes where the system delivers it: to the active window, or
        // the open list.
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, qtKey, modifiers);
        else
            QTest::keyClick(form_->windowHandle(), qtKey, modifiers);
        // Delivers events the key has left in the queue, so that a check made next sees their
        // effect.
        QApplication::processEvents();
    }
    void Type(std::string_view text) override
    {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text.data(), text.size()));
    }
    void Click(Control control) override { QTest::mouseClick(widget(control), Qt::LeftButton); }
    // With the mouse as the reason a line edit keeps its selection; the Tab reason would select
    // the whole text.
    void Focus(Control control) override { widget(control)->setFocus(Qt::MouseFocusReason); }
    void SetText(Control control, std::string_view text) override
    {
        const QString qtText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // A control that is not a combo box must be a line edit here, since the cast in the other
        // branch is unchecked.
        if (auto *box = qobject_cast<QComboBox *>(widget(control)))
            box->setEditText(qtText);
        else
            static_cast<QLineEdit *>(widget(control))->setText(qtText);
    }
    void Close() override { form_->close(); }
    void AnswerSaveDialog(const std::string &name, const std::vector<bool> &answers) override
    {
        // An empty name is passed on as a null string, because Path would turn it into the scratch
        // directory. The last field is true only when the final answer is no: {false} gives true,
        // {false, true} and an empty list give false.
        dialogs_.push_back(&ExpectSaveDialog({name.empty() ? QString() : Path(name), answers,
                                              !answers.empty() && !answers.back()}));
    }
    void WriteFile(const std::string &name, const std::string &bytes) override
    {
        QFile file(Path(name));
        // A failed ASSERT_TRUE leaves only this function; the row plays on with the failure
        // recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    int SaveDialogsShown() override
    {
        return static_cast<int>(
                std::count_if(dialogs_.begin(), dialogs_.end(),
                              [](const FileDialogSeen *seen) { return seen->shown; }));
    }
    std::optional<std::string> FileBytes(const std::string &name) override
    {
        QFile file(Path(name));
        // A file that cannot be opened gives nullopt, which differs from the empty string of an
        // empty file.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll().toStdString();
    }

    std::string Text(Control control) override
    {
        QWidget *w = widget(control);
        if (auto *box = qobject_cast<QComboBox *>(w))
            return box->currentText().toStdString();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text().toStdString();
        return static_cast<QLineEdit *>(w)->text().toStdString();
    }
    std::optional<Control> Focused() override
    {
        QWidget *focused = QApplication::focusWidget();
        // An editable combo box focuses its line edit inside.
        if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        // Focus in another window, such as a dialog, counts as no control of the form.
        if (!focused || focused->window() != form_.get())
            return std::nullopt;
        return ControlNamed(focused->objectName().toStdString());
    }
    bool ListOpen(Control control) override
    {
        return static_cast<QComboBox *>(widget(control))->view()->isVisible();
    }
    bool WindowOpen() override { return form_->isVisible(); }
    std::vector<BoxSeen> TakeBoxes() override
    {
        // The driver's count keeps growing, so the difference is what came since the last call:
        // count 3 with 1 taken gives two entries.
        std::vector<BoxSeen> boxes(static_cast<std::size_t>(boxes_->count - boxesTaken_),
                                   {boxes_->title.toStdString(), boxes_->text.toStdString()});
        boxesTaken_ = boxes_->count;
        return boxes;
    }

private:
    QString Path(const std::string &name) const
    {
        return scratch_.filePath(QString::fromStdString(name));
    }
    QWidget *widget(Control control) const
    {
        // The lookup goes by object name, so the names in the form must match those from Describe.
        return form_->findChild<QWidget *>(QLatin1String(Describe(control).name));
    }

    // Declared before the form and so destroyed after it: the directory goes once the form is
    // gone.
    QTemporaryDir scratch_;
    std::unique_ptr<TForm1> form_;
    MessageBoxSeen *boxes_;
    std::vector<FileDialogSeen *> dialogs_;
    int boxesTaken_ = 0;
};

class QtWindowBehaviour : public testing::TestWithParam<BehaviourRow>
{
};

TEST_P(QtWindowBehaviour, FollowsTheTable)
{
    const BehaviourRow &row = GetParam();
    // Without a window manager Alt+F4 reaches no one.
    if (row.needsWindowManager && qEnvironmentVariableIsEmpty("PREPOCET_WINDOW_MANAGER"))
        GTEST_SKIP() << "Alt+F4 is the window manager's key on X, and none runs";
    // A new window and scratch directory for each row, so no text or file carries over from the
    // row before.
    QtWindow window;
    PlayRow(window, row, ApplicationTitle().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Table, QtWindowBehaviour, testing::ValuesIn(BehaviourTable()),
                         [](const testing::TestParamInfo<BehaviourRow> &row) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores.
                             return std::string(row.param.name);
                         });

} // namespace
