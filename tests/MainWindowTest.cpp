// The window as a user meets it, with real key and mouse events: the start
// state, the Tab cycle and what it runs, Enter, Esc, the accelerators, the
// arrow keys on buttons, the double run of a mouse click on the default
// button, the hints and the error box.
#include "ConverterApplication.h"
#include "DecimalSeparator.h"
#include "DialogDriver.h"
#include "ErrorBox.h"
#include "LayoutScaling.h"
#include "TypicalRequest.h"
#include "Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace {

// The text of Edit11 after the typical request is converted with '.' as the decimal separator.
// With a decimal comma the same request gives "1043423,5", so this constant fits only the tests
// that leave the separator alone.
constexpr const char *kTypicalX = "1043423.5";

// Gives each test its own shown and active window, so no typed text, result or focus carries over
// from one test to the next. Controls are looked up by object name, and the tests read Edit11 as
// the sign that a conversion has run.
class MainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->show();
        // Without an active window QApplication::focusWidget() is null, and focusName() would
        // answer with nothing. The wait is an ASSERT because a fatal failure in SetUp keeps the
        // test body from running.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        // The dialog driver is stopped while the form still exists, and only then is the form
        // destroyed.
        StopDriving();
        form.reset();
        // The separator is shared by the whole process, and
        // SettingsChangeRereadsTheDecimalSeparator leaves it as a comma. Resetting it here keeps
        // the order of the tests from mattering.
        SetDecimalSeparator('.');
        EXPECT_TRUE(QApplication::topLevelWidgets().empty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](QWidget *w) { return w->isVisible(); }));
    }

    // Finds a control at any depth below the form. The default type is enough for focus and
    // geometry; a caller that needs text or button state names the class. A control of the right
    // name but another class is not found.
    template<typename T = QWidget> T *control(const char *name) const
    {
        T *found = form->findChild<T *>(QLatin1String(name));
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so
        // cannot stand in a function that returns one.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }

    // Names the control the user sees as focused, or returns an empty string when nothing has the
    // focus. With the cursor in the line edit inside ComboBox1, the answer is "ComboBox1".
    QString focusName() const
    {
        QWidget *focused = QApplication::focusWidget();
        // An editable combo box focuses its line edit inside.
        if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        return focused ? focused->objectName() : QString();
    }

    // Fills the inputs with the request whose result is kTypicalX. The tests count on the focus
    // staying where it was, Edit1 in a new window, and on a new window's results staying empty
    // until a conversion runs.
    void typeTypical() { TypeTypicalRequest(*form); }

    // A key as the system delivers it: to the active window, where
    // shortcuts are looked up before the focused control sees it.
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), static_cast<Qt::Key>(keyCode), modifiers);
    }

    // An empty text means that no conversion has run since the start, or that the results have
    // been emptied since. Tests that count runs clear Edit11 first, as a second run writes the
    // same value again.
    QString planeX() const { return edit("Edit11")->text(); }

    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, StartState)
{
    // The leading spaces belong to the title and are compared as well.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("     Přepočet z WGS-84 do S-JTSK"));
    // Without a window manager the frame is empty, so the outer size is the
    // window's own.
    EXPECT_EQ(form->frameGeometry(), QRect(369, 191, 517, 288));
    // The line edits inside the two combo boxes are left out, since they start with a hemisphere
    // letter and not empty.
    for (QLineEdit *field : form->findChildren<QLineEdit *>()) {
        if (!qobject_cast<QComboBox *>(field->parentWidget())) {
            EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
        }
    }
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), "N");
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), "E");
    EXPECT_EQ(focusName(), "Edit1");
    EXPECT_TRUE(control<QPushButton>("Button1")->isDefault());
    // At the design text height the whole page fits into the window.
    // LargerTextScalesTheControlsAndTheWindowScrolls covers the other case.
    EXPECT_FALSE(control<QScrollArea>("scrollArea")->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(control<QScrollArea>("scrollArea")->verticalScrollBar()->isVisible());
}

TEST_F(MainWindow, HasItsComponentsAtTheirPlaces)
{
    struct Placement
    {
        const char *name;
        QRect geometry;
    };
    // Edit fields, combo boxes and buttons keep their design rectangles at
    // 96 dpi; labels keep their position and fit their text.
    for (const Placement &p :
         {Placement {"Edit1", {184, 32, 33, 21}}, Placement {"Edit4", {368, 32, 41, 21}},
          Placement {"ComboBox2", {440, 64, 41, 21}}, Placement {"Edit9", {184, 96, 57, 21}},
          Placement {"Button1", {144, 136, 75, 25}}, Placement {"BitBtn1", {368, 136, 75, 25}},
          Placement {"Edit12", {336, 200, 65, 21}}, Placement {"Edit11", {416, 200, 65, 21}}})
        EXPECT_EQ(control(p.name)->geometry(), p.geometry) << p.name;
    // Only the position of a label is compared, because its size follows the text.
    EXPECT_EQ(control("Label17")->pos(), QPoint(72, 240));
    EXPECT_EQ(form->findChildren<QLabel *>().size(), 17);
    // 12 edit fields of the window plus the line edits inside the two boxes.
    EXPECT_EQ(form->findChildren<QLineEdit *>().size(), 14);
    EXPECT_EQ(form->findChildren<QPushButton *>().size(), 3);
    EXPECT_EQ(control<QPushButton>("Button1")->text(), QStringLiteral("&Přepočítat"));
    EXPECT_EQ(control<QPushButton>("Button3")->text(), QStringLiteral("&Uložit"));
    EXPECT_EQ(control<QPushButton>("BitBtn1")->text(), QStringLiteral("&Konec"));
    // The results are read-only but can still take the focus: an arrow key leads to Edit8, and
    // Enter pressed in Edit10 converts.
    for (const char *result : {"Edit2", "Edit8", "Edit10", "Edit11", "Edit12"})
        EXPECT_TRUE(edit(result)->isReadOnly()) << result;
}

// Empty inputs are no error: they convert as zeros, and the run writes the "0" back into Edit1.
// The focus stays in the field from which Enter was pressed.
TEST_F(MainWindow, EnterAtOnceConvertsTheEmptyInputs)
{
    key(Qt::Key_Return);
    EXPECT_EQ(planeX(), "6691203.5");
    EXPECT_EQ(edit("Edit1")->text(), "0");
    EXPECT_EQ(focusName(), "Edit1");
}

TEST_F(MainWindow, TabCycleForwardRunsTheConversionOnEnteringButton1)
{
    typeTypical();
    // The eleven steps start from Edit1 and end there again, which proves the cycle is closed. The
    // read-only results and BitBtn1 are not in it; the arrow keys reach BitBtn1 and Edit8.
    const char *cycle[] = {"Edit3",     "Edit4",     "Edit5",   "Edit6",   "Edit7", "Edit9",
                           "ComboBox1", "ComboBox2", "Button1", "Button3", "Edit1"};
    for (const char *expected : cycle) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focusName(), expected);
        // Only entering Button1 converts.
        const bool converted = !planeX().isEmpty();
        // From Button1 onwards the result stays, so it must also be there at Button3 and back in
        // Edit1. Before Button1 an early conversion would show as a filled Edit11.
        const bool pastButton1 = QString(expected) == "Button1" || QString(expected) == "Button3" ||
                QString(expected) == "Edit1";
        EXPECT_EQ(converted, pastButton1) << expected;
    }
}

// Going backwards, the first step wraps from Edit1 to Button3, which must not convert, and the
// second enters Button1, which must. The remaining steps check only the order of the focus.
TEST_F(MainWindow, TabCycleBackwardRunsTheConversionOnEnteringButton1)
{
    typeTypical();
    const char *cycle[] = {"Button3", "Button1", "ComboBox2", "ComboBox1", "Edit9", "Edit7",
                           "Edit6",   "Edit5",   "Edit4",     "Edit3",     "Edit1"};
    for (const char *expected : cycle) {
        // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so both are given here.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), expected);
        if (QString(expected) == "Button3") {
            EXPECT_TRUE(planeX().isEmpty());
        }
        if (QString(expected) == "Button1") {
            EXPECT_EQ(planeX(), kTypicalX);
        }
    }
}

TEST_F(MainWindow, CtrlTabDoesNotMove)
{
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "Edit1");
}

// One way of pressing Enter: the control that has the focus, the modifiers held, and whether the
// key by itself must fill the results. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct EnterCase
{
    const char *name;
    const char *focus;
    Qt::KeyboardModifiers modifiers;
    bool converts;
};

// googletest finds this function through the type's namespace and prints the case by its name;
// without it a failure would show the bytes of the struct.
void PrintTo(const EnterCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring a second testing::Test
// base beside the one that MainWindow already has.
class EnterKey : public MainWindow, public testing::WithParamInterface<EnterCase>
{
};

TEST_P(EnterKey, ClicksTheDefaultButtonOnlyWithoutModifiers)
{
    // In the row ShiftEnterOnButton, for example, the focus change fills Edit11, the clear empties
    // it, and Shift+Enter must leave it empty although Button1 has the focus.
    const EnterCase &c = GetParam();
    typeTypical();
    control(c.focus)->setFocus(Qt::MouseFocusReason);
    // Entering Button1 converts by itself; only the key's run counts here.
    edit("Edit11")->clear();
    key(Qt::Key_Return, c.modifiers);
    EXPECT_EQ(planeX().isEmpty(), !c.converts);
    // Enter must not take the user away from the field, whether it converts or not.
    EXPECT_EQ(focusName(), c.focus);
    EXPECT_TRUE(form->isVisible());
}

// Enter from the keypad carries a modifier of its own and still has to count as a plain Enter,
// while Shift and Ctrl stop it. The last row shows that this holds even for a button that has the
// focus.
INSTANTIATE_TEST_SUITE_P(
        Keys, EnterKey,
        testing::Values(EnterCase {"InEdit", "Edit4", Qt::NoModifier, true},
                        EnterCase {"InComboBox", "ComboBox1", Qt::NoModifier, true},
                        EnterCase {"InReadOnlyResult", "Edit10", Qt::NoModifier, true},
                        EnterCase {"KeypadEnter", "Edit9", Qt::KeypadModifier, true},
                        EnterCase {"ShiftEnter", "Edit4", Qt::ShiftModifier, false},
                        EnterCase {"CtrlEnter", "Edit4", Qt::ControlModifier, false},
                        EnterCase {"ShiftEnterOnButton", "Button1", Qt::ShiftModifier, false}),
        [](const testing::TestParamInfo<EnterCase> &row) { return row.param.name; });

TEST_F(MainWindow, EscapeDoesNothing)
{
    typeTypical();
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(planeX().isEmpty());
    EXPECT_EQ(focusName(), "Edit1");
}

TEST_F(MainWindow, EnterOnButton3SavesAndDoesNotConvert)
{
    typeTypical();
    control("Button3")->setFocus(Qt::MouseFocusReason);
    // The default moves to the button that has the focus, and that is why Enter saves here and
    // does not convert.
    EXPECT_TRUE(control<QPushButton>("Button3")->isDefault());
    EXPECT_FALSE(control<QPushButton>("Button1")->isDefault());
    // The expectation is set before the key, because the dialog opens and closes while key() runs:
    // the checks after it find the dialog already seen.
    FileDialogSeen &dialog = ExpectSaveDialog({QString(), {}, false});
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(planeX().isEmpty());
}

// Arrow keys take another way than Tab: from Button3 they lead to BitBtn1 and on to Edit8, neither
// of which is in the Tab cycle. What counts for a conversion is entering Button1, not the key that
// brought the focus there.
TEST_F(MainWindow, ArrowKeysOnButtonsReachEveryFocusableControl)
{
    typeTypical();
    control("Button3")->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Right);
    EXPECT_EQ(focusName(), "BitBtn1");
    key(Qt::Key_Down);
    EXPECT_EQ(focusName(), "Edit8");
    EXPECT_TRUE(planeX().isEmpty());

    // Back to Button3 for the other direction. The results are still empty here, so a value in
    // Edit11 after the next key can only come from entering Button1.
    control("Button3")->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Left);
    EXPECT_EQ(focusName(), "Button1");
    EXPECT_EQ(planeX(), kTypicalX); // entering Button1 by an arrow converts
    key(Qt::Key_Up);
    EXPECT_EQ(focusName(), "ComboBox2");
}

TEST_F(MainWindow, EnterOnTheCloseButtonEndsTheWindow)
{
    control("Button3")->setFocus(Qt::MouseFocusReason);
    // BitBtn1 is not in the Tab cycle, so the test reaches it with an arrow key as a user would.
    key(Qt::Key_Right);
    ASSERT_EQ(focusName(), "BitBtn1");
    key(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
}

// The letters come from the '&' in the button texts: P, U and K. Each accelerator acts as a click
// without the focus moving to its button, so Button1 converts once and the user stays in Edit1.
TEST_F(MainWindow, AcceleratorsWorkFromAnEditWithoutMovingTheFocus)
{
    typeTypical();
    key(Qt::Key_P, Qt::AltModifier);
    // A button's shortcut may finish its click after key() has returned, so the test lets events
    // run until the result appears.
    QTRY_COMPARE(planeX(), QString(kTypicalX));
    EXPECT_EQ(focusName(), "Edit1");
    EXPECT_EQ(edit("Edit1")->text(), "50");

    FileDialogSeen &dialog = ExpectSaveDialog({QString(), {}, false});
    key(Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(dialog.shown);
    // The dialog must be gone before the focus is checked and the next accelerator sent; a modal
    // dialog would keep the key from the window.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(focusName(), QStringLiteral("Edit1"));

    key(Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(!form->isVisible());
}

TEST_F(MainWindow, PlainLetterIsTextInAFieldAndAnAcceleratorOnAButton)
{
    typeTypical();
    edit("Edit9")->setFocus(Qt::MouseFocusReason);
    // Behind the last digit of "300", so that the letter is added there and gives "300p".
    edit("Edit9")->setCursorPosition(3);
    key(Qt::Key_P);
    EXPECT_EQ(edit("Edit9")->text(), "300p");

    // With "300p" left in the field the conversion would meet a text that is no number and show
    // the error box.
    edit("Edit9")->setText("300");
    control("Button3")->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_P);
    QTRY_COMPARE(planeX(), QString(kTypicalX));
    EXPECT_EQ(focusName(), "Button3");
}

TEST_F(MainWindow, SpaceClicksTheFocusedButton)
{
    typeTypical();
    control("Button1")->setFocus(Qt::MouseFocusReason);
    // Giving Button1 the focus has already converted. Clearing the result leaves only the run of
    // the space bar to be seen.
    edit("Edit11")->clear();
    key(Qt::Key_Space);
    EXPECT_EQ(planeX(), kTypicalX);
}

// Entering the button and clicking it are two separate triggers, so one click can run the
// conversion twice. Both runs write the same value, and clearing Edit11 between press and release
// tells them apart.
TEST_F(MainWindow, MouseClickOnButton1FromAnotherControlRunsTwice)
{
    typeTypical();
    auto *button = control<QPushButton>("Button1");
    // The press gives the button the focus and runs the conversion once.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(planeX(), kTypicalX);
    EXPECT_EQ(focusName(), "Button1");
    // The release completes the click and runs it again.
    edit("Edit11")->clear();
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(planeX(), kTypicalX);

    // A click while the button has the focus runs once, at the release.
    edit("Edit11")->clear();
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(planeX().isEmpty());
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(planeX(), kTypicalX);
}

// Tab selects the whole text, so that typing replaces it. A mouse click only places the cursor,
// and the text is kept.
TEST_F(MainWindow, MousePressInAFieldDoesNotSelectButTabDoes)
{
    edit("Edit3")->setText("25");
    key(Qt::Key_Tab);
    EXPECT_EQ(edit("Edit3")->selectedText(), "25");
    edit("Edit4")->setText("12");
    QTest::mouseClick(edit("Edit4"), Qt::LeftButton);
    EXPECT_EQ(focusName(), "Edit4");
    EXPECT_TRUE(edit("Edit4")->selectedText().isEmpty());
}

TEST_F(MainWindow, TypedHemisphereStandsAndEveryKeystrokeEmptiesTheResults)
{
    typeTypical();
    key(Qt::Key_Return);
    ASSERT_EQ(planeX(), kTypicalX);
    auto *box = control<QComboBox>("ComboBox1");
    box->setFocus(Qt::TabFocusReason);
    // With the old letter selected, the typed one replaces it and is not added to it.
    box->lineEdit()->selectAll();
    key(Qt::Key_S);
    // The box holds the letter as typed, in lower case, and does not complete it to the item "S".
    EXPECT_EQ(box->currentText(), "s");
    EXPECT_TRUE(planeX().isEmpty());

    // Choosing an item from the list empties the results as well.
    key(Qt::Key_Return);
    ASSERT_EQ(planeX(), kTypicalX);
    // Back to the first item, so that the Down key has a next one to choose, "S".
    box->setCurrentIndex(0);
    key(Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "S");
    EXPECT_TRUE(planeX().isEmpty());
}

// The fields hold Windows-1250 text: what they show is what the error box
// and the saved file get.
TEST_F(MainWindow, CharacterOutsideWindows1250ShowsAsAQuestionMarkInTheField)
{
    // insert() goes in at the cursor as typing does, while the combo box below is filled with
    // setText(), so both ways into a field are covered. The letter é exists in Windows-1250 and
    // stands.
    edit("Edit1")->insert(QStringLiteral("5Ж"));
    EXPECT_EQ(edit("Edit1")->text(), "5?");
    EXPECT_EQ(edit("Edit1")->cursorPosition(), 2);
    control<QComboBox>("ComboBox2")->lineEdit()->setText(QStringLiteral("Жé"));
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("?é"));
}

// Typed over the item shown, the other item's letter is a change; leaving
// the box afterwards is none. Qt's editable box selects the item matching
// the text as its editing finishes and reports that as a choice, which once
// emptied the results, and the saved file lost them.
TEST_F(MainWindow, LeavingAHemisphereBoxAfterTypingKeepsTheResults)
{
    // One way of taking the focus from a box after a letter was typed into it; leave carries out
    // that step and uses the test's window through the captured this.
    struct LeaveCase
    {
        const char *name;
        const char *box;
        char letter;
        std::function<void()> leave;
    };
    const LeaveCase cases[] = {
            {"TabFromTheLatitudeBox", "ComboBox1", 'S', [this] { key(Qt::Key_Tab); }},
            {"ShiftTabFromTheLongitudeBox", "ComboBox2", 'W',
             [this] { key(Qt::Key_Backtab, Qt::ShiftModifier); }},
            {"ClickOnAResult", "ComboBox2", 'W',
             [this] { QTest::mouseClick(edit("Edit12"), Qt::LeftButton); }},
            {"SaveDialogOpened", "ComboBox1", 'S',
             [this] {
                 ExpectSaveDialog({});
                 key(Qt::Key_U, Qt::AltModifier);
                 QTRY_VERIFY(!QApplication::activeModalWidget());
             }},
    };
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        typeTypical();
        // An earlier case leaves its "S" or "W" behind. Both boxes go back to their first items,
        // so that the typed letter is a change each time.
        control<QComboBox>("ComboBox1")->setEditText("N");
        control<QComboBox>("ComboBox2")->setEditText("E");
        auto *box = control<QComboBox>(c.box);
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        // The character is sent as a capital, so the text matches a list item exactly, which is
        // the case described above.
        QTest::keyClick(form->windowHandle(), c.letter);
        // Enter converts without leaving the box, so the results are there before the focus goes.
        key(Qt::Key_Return);
        // The results are kept for the comparison because the typed hemisphere gives other values
        // than kTypicalX.
        const QString results = planeX();
        ASSERT_FALSE(results.isEmpty());
        c.leave();
        EXPECT_EQ(box->currentText(), QString(QLatin1Char(c.letter)));
        EXPECT_EQ(planeX(), results);
    }
}

TEST_F(MainWindow, SavedFileKeepsTheResultsAfterATypedHemisphere)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("west.txt"));
    typeTypical();
    auto *box = control<QComboBox>("ComboBox2");
    box->setFocus(Qt::TabFocusReason);
    box->lineEdit()->selectAll();
    QTest::keyClick(form->windowHandle(), 'W');
    key(Qt::Key_Return);
    const QString results = planeX();
    ASSERT_FALSE(results.isEmpty());
    ExpectSaveDialog({path, {}, false});
    key(Qt::Key_U, Qt::AltModifier);
    // The file may exist while the dialog is still closing, so the test waits for both.
    QTRY_VERIFY(QFileInfo::exists(path) && !QApplication::activeModalWidget());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The results stand on the third line of the file, index 2 after the split.
    const QByteArray lastLine = saved.readAll().split('\n').at(2);
    EXPECT_TRUE(lastLine.contains(("X: " + results + " [m]").toLatin1())) << lastLine.constData();
}

// With the list open, Enter on the item already shown only closes the list;
// Enter on another item, or a click on any item, is a choice.
TEST_F(MainWindow, ChoicesFromTheOpenList)
{
    // row is the item's place in the list, 0 for "N" and 1 for "S"; resultsKept tells whether the
    // results survive the step. A click on the item shown leaves the text as it was and yet
    // empties them.
    struct ListCase
    {
        const char *name;
        int row;
        bool byMouse;
        const char *text;
        bool resultsKept;
    };
    const ListCase cases[] = {
            {"EnterOnTheItemShown", 0, false, "N", true},
            {"EnterOnTheOtherItem", 1, false, "S", false},
            {"ClickOnTheItemShown", 0, true, "N", false},
            {"ClickOnTheOtherItem", 1, true, "S", false},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        typeTypical();
        auto *box = control<QComboBox>("ComboBox1");
        // The case before may have left "S". From "N", Enter gives kTypicalX again, and there is
        // something to lose.
        box->setEditText("N");
        key(Qt::Key_Return);
        ASSERT_EQ(planeX(), kTypicalX);
        box->setFocus(Qt::TabFocusReason);
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex item = list->model()->index(c.row, 0);
        // This only moves the highlight in the list; the choice is made by the click or the Enter
        // that follows.
        list->setCurrentIndex(item);
        if (c.byMouse) {
            // visualRect() answers in the coordinates of the viewport, so the click goes to the
            // viewport and not to the list.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(item).center());
        } else {
            QTest::keyClick(list, Qt::Key_Return);
        }
        QTRY_VERIFY(!list->isVisible());
        EXPECT_EQ(box->currentText(), c.text);
        EXPECT_EQ(planeX(), c.resultsKept ? QString(kTypicalX) : QString());
    }
}

// A result longer than its field shows its start: the hemisphere letter of
// a longitude far west, which reads "V" when half of it is cut off.
TEST_F(MainWindow, LongResultsShowTheirStart)
{
    typeTypical();
    edit("Edit5")->setText("151");
    edit("Edit6")->setText("12");
    control<QComboBox>("ComboBox2")->setEditText("W");
    key(Qt::Key_Return);
    QLineEdit *longitude = edit("Edit8");
    ASSERT_TRUE(longitude->text().startsWith('W')) << longitude->text().toStdString();
    // Makes sure that the text really is wider than the field; otherwise the cursor check below
    // would prove nothing.
    ASSERT_GT(longitude->fontMetrics().horizontalAdvance(longitude->text()),
              longitude->contentsRect().width());
    for (const char *result : {"Edit2", "Edit8", "Edit10", "Edit11", "Edit12"}) {
        // A line edit scrolls to keep its cursor in view, so a cursor at 0 shows the start of the
        // text.
        EXPECT_EQ(edit(result)->cursorPosition(), 0) << result;
    }
}

// Qt's own dialogs speak the user's language; the window's texts stay.
TEST_F(MainWindow, SaveDialogSpeaksCzechUnderACzechLocale)
{
    // The cast is not checked at run time: the test program has to create a ConverterApplication
    // as its application object.
    auto *application = static_cast<ConverterApplication *>(QCoreApplication::instance());
    // Returns a copy of what was seen, so that the labels of the first dialog are still there
    // after the second has run.
    const auto openAndCancel = [this] {
        const FileDialogSeen &seen = ExpectSaveDialog({});
        key(Qt::Key_U, Qt::AltModifier);
        // qWaitFor() is used because the QTRY macros return without a value when they fail, which
        // this lambda cannot do.
        EXPECT_TRUE(QTest::qWaitFor(
                [&seen] { return seen.shown && !QApplication::activeModalWidget(); }));
        return seen;
    };
    ASSERT_TRUE(application->UseQtTextsFor(QLocale(QLocale::Czech, QLocale::Czechia)));
    const FileDialogSeen czech = openAndCancel();
    // For the C locale there are no Qt texts to load, hence false. The call also puts the dialogs
    // back to English for the tests that follow.
    EXPECT_FALSE(application->UseQtTextsFor(QLocale::c()));
    const FileDialogSeen english = openAndCancel();

    EXPECT_EQ(czech.lookInLabel, "Hledat v:");
    EXPECT_EQ(czech.rejectLabel, QStringLiteral("Zrušit"));
    EXPECT_EQ(english.lookInLabel, "Look in:");
    EXPECT_EQ(english.rejectLabel, "Cancel");
    EXPECT_EQ(control<QPushButton>("Button3")->text(), QStringLiteral("&Uložit"));
}

TEST_F(MainWindow, ErrorBoxShowsTheMessageUnderTheApplicationTitle)
{
    edit("Edit1")->setText("abc");
    // Has to come before the key, since the box opens and is answered while key() runs.
    MessageBoxSeen &box = ExpectMessageBoxes();
    key(Qt::Key_Return);
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.title, ApplicationTitle());
    EXPECT_EQ(box.text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    // The focus is back where it was and the window goes on working.
    EXPECT_EQ(focusName(), "Edit1");
    typeTypical();
    key(Qt::Key_Return);
    EXPECT_EQ(planeX(), kTypicalX);
}

// A Qt message box by default guesses whether its text is rich text, and would then take the tags
// as formatting. The message must quote the field as it was typed.
TEST_F(MainWindow, MessagesAreNotMarkup)
{
    edit("Edit9")->setText("<b>300</b>");
    MessageBoxSeen &box = ExpectMessageBoxes();
    key(Qt::Key_Return);
    EXPECT_EQ(box.text, "'<b>300</b>' is not a valid floating point value.");
}

// Entering Button1 converts, the bad input opens the error box, and closing the box hands the
// focus back to Button1. If that return counted as entering, each box would lead to the next.
TEST_F(MainWindow, NoSecondRunWhenButton1RegainsTheFocusAfterTheErrorBox)
{
    edit("Edit1")->setText("abc");
    control("Button3")->setFocus(Qt::MouseFocusReason);
    MessageBoxSeen &box = ExpectMessageBoxes();
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(focusName(), "Button1");
    // Gives a run that was only queued the chance to show itself before the boxes are counted
    // again.
    QApplication::processEvents();
    EXPECT_EQ(box.count, 1);
}

TEST_F(MainWindow, SaveFailureShowsItsMessageWithAFullStop)
{
    MessageBoxSeen &box = ExpectMessageBoxes();
    // Starts the dialog without a remembered file name, so that the path below is the one that
    // counts.
    form->SaveDialog1.FileName.clear();
    ExpectSaveDialog({QStringLiteral("/nonexistent-directory/x.txt"), {}, false});
    key(Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(box.count, 1);
    EXPECT_EQ(box.text, "Invalid filename.");
}

TEST_F(MainWindow, HintsOnExactlyTheElevenControls)
{
    const std::map<QString, QString> hints {
            {"Edit1", "Nezáporné celé číslo"},   {"Edit3", "Nezáporné celé číslo"},
            {"Edit4", "Nezáporné reálné číslo"}, {"ComboBox1", "N sever, S jih"},
            {"Edit5", "Nezáporné celé číslo"},   {"Edit6", "Nezáporné celé číslo"},
            {"Edit7", "Nezáporné reálné číslo"}, {"ComboBox2", "E východ, W západ"},
            {"Edit9", "Reálné číslo"},           {"Edit2", "N sever, S jih"},
            {"Edit8", "E východ, W západ"}};
    // Goes through all child widgets and not only the listed ones, so a hint on a label, a button
    // or any other control fails the test too.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        const auto found = hints.find(widget->objectName());
        const QString expected = found == hints.end() ? QString() : found->second;
        EXPECT_EQ(widget->toolTip(), expected) << widget->objectName().toStdString();
    }
    EXPECT_TRUE(form->toolTip().isEmpty());
    EXPECT_EQ(edit("Edit1")->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    // Asking Edit1 for its hint shows it.
    QTest::mouseMove(edit("Edit1"));
    const QPoint inside = edit("Edit1")->rect().center();
    // The event that Qt sends after the wake-up delay is sent directly here, so the test need not
    // wait with a resting mouse.
    QHelpEvent request(QEvent::ToolTip, inside, edit("Edit1")->mapToGlobal(inside));
    QApplication::sendEvent(edit("Edit1"), &request);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Nezáporné celé číslo"));
    QToolTip::hideText();
}

TEST_F(MainWindow, SettingsChangeRereadsTheDecimalSeparator)
{
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &change);
    // sendEvent() returns after the event has been handled, so the variable is no longer needed.
    // Removing it at once keeps the Czech locale from the tests that follow.
    unsetenv("LC_ALL");
    EXPECT_EQ(DecimalSeparator(), ',');
    typeTypical();
    key(Qt::Key_Return);
    EXPECT_EQ(planeX(), "1043423,5");
}

// The pixel positions expected in the other tests hold only at this text height.
TEST_F(MainWindow, WindowFontHasTheDesignTextHeight)
{
    EXPECT_EQ(TextHeight(form->font()), kDesignTextHeight_px);
}

TEST_F(MainWindow, LargerTextScalesTheControlsAndTheWindowScrolls)
{
    // As if the window font measured twice the design height.
    ScaleLayout(control("page"), 26);
    // Edit1 stands at 184, 32 with a size of 33 by 21 in the design; each number is doubled. The
    // window keeps its own size, so the page no longer fits and has to scroll.
    EXPECT_EQ(control("Edit1")->geometry(), QRect(368, 64, 66, 42));
    EXPECT_EQ(form->frameGeometry().size(), QSize(517, 288));
    QTRY_VERIFY(control<QScrollArea>("scrollArea")->verticalScrollBar()->isVisible());
}

} // namespace
