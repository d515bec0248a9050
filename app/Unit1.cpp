/*
 * Connects the Qt window to the form controller and the conversion commands. The constructor
 * builds and scales the controls, then wires them: edits and clicks reach controller_ through
 * signals, while key and focus events pass the event filter, which finds the control concerned,
 * translates the key and lets the controller decide whether it is taken. The commands receive the
 * form itself, whose remaining methods read and write fields, show failures and ask for a file
 * name. Signals run synchronously, so setting an input text re-enters the controller before the
 * call returns.
 */
#include "Unit1.h"

#include "ConversionCommand.h"
#include "ErrorBox.h"
#include "HemisphereBoxRules.h"
#include "HintRules.h"
#include "LayoutScaling.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include "resources/BBCLOSE-disabled.xpm"
#include "resources/BBCLOSE.xpm"
#include "resources/window-icon.xpm"

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's keys as the window's rules name them; the keypad's Enter is Enter,
// and Backtab is Shift+Tab.
constexpr std::pair<int, Key> kKeys[] = {
        {Qt::Key_Tab, Key::Tab},     {Qt::Key_Backtab, Key::Tab},   {Qt::Key_Return, Key::Enter},
        {Qt::Key_Enter, Key::Enter}, {Qt::Key_Escape, Key::Escape}, {Qt::Key_Left, Key::Left},
        {Qt::Key_Right, Key::Right}, {Qt::Key_Up, Key::Up},         {Qt::Key_Down, Key::Down}};

// Letters come out in upper case whatever Shift says: Ctrl+S gives Key::Letter with 'S' and ctrl
// set. Keys outside the table and A to Z stay Key::Other.
KeyPress KeyPressOf(const QKeyEvent &event)
{
    const int key = event.key();
    KeyPress press {Key::Other};
    for (const auto &[qtKey, ruleKey] : kKeys) {
        if (key == qtKey)
            press.key = ruleKey;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        press.key = Key::Letter;
        press.letter = static_cast<char>('A' + (key - Qt::Key_A));
    }
    press.shift = event.modifiers().testFlag(Qt::ShiftModifier) || key == Qt::Key_Backtab;
    press.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    press.alt = event.modifiers().testFlag(Qt::AltModifier);
    return press;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), scrollArea_(new QScrollArea)
{
    setWindowTitle(QString::fromUtf8(kForm1.caption));
    // Comes before the controls are built and scaled: those without a font of their own inherit
    // it, and TextHeight measures it.
    setFont(WindowFont());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The page keeps its own size; fitting it to the viewport would leave nothing to scroll.
    scrollArea_->setWidgetResizable(false);
    controls_ = BuildControls(scrollArea_);
    ScaleLayout(scrollArea_->widget(), TextHeight(font()));
    FitLabelsToText(scrollArea_->widget());

    setWindowIcon(QIcon(QPixmap(window_xpm)));
    QIcon door;
    door.addPixmap(QPixmap(door_xpm), QIcon::Normal);
    door.addPixmap(QPixmap(door_disabled_xpm), QIcon::Disabled);
    auto *close = static_cast<QPushButton *>(widget(Control::BitBtn1));
    close->setIcon(door);
    close->setIconSize(QSize(kCloseGlyphSize_px, kCloseGlyphSize_px));
    move(kForm1.left, kForm1.top);
    // A first size that ignores the frame; FitOuterSize corrects it once the margins are known.
    resize(kForm1.width, kForm1.height);

    // The initial texts are already in place here, so building the form does not count as an edit.
    Wire();
    new HintRules(this, scrollArea_->widget());
    widget(Control::Edit1)->setFocus();
}

// Hooks up the controls whose index lies below kFocusableControlCount. Input edits and hemisphere
// boxes report changes, other edits only reset their cursor, and buttons report clicks. The branch
// for input edits has to precede the plain edit branch, which would match them too.
void TForm1::Wire()
{
    for (std::size_t i = 0; i < kFocusableControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        QWidget *w = widget(control);
        w->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            // An editable combo box hands its keys to its line edit first.
            box->lineEdit()->installEventFilter(this);
            // The rules object is a child of the box and is deleted with it.
            new HemisphereBoxRules(box, [this, control] { controller_.InputEdited(control); });
        } else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && IsInput(control)) {
            connect(edit, &QLineEdit::textChanged, this,
                    [this, control] { controller_.InputEdited(control); });
        } else if (edit) {
            // A result longer than its field shows its start, as the
            // hemisphere letter comes first; the rest is reached by
            // scrolling or selecting.
            connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            connect(button, &QPushButton::clicked, this,
                    [this, control] { controller_.ButtonClicked(control); });
        }
    }
}

// Climbs from an object to the control it belongs to. A box's line edit is not in controls_, but
// its parent, the box, is found on the next round.
std::optional<Control> TForm1::ControlOfWidget(const QObject *object) const
{
    for (const QObject *candidate = object; candidate != nullptr; candidate = candidate->parent()) {
        for (std::size_t i = 0; i < kFocusableControlCount; ++i) {
            if (controls_[i] == candidate)
                return static_cast<Control>(i);
        }
        // Only a combo box's own line edit belongs to it.
        if (!qobject_cast<const QLineEdit *>(candidate))
            return std::nullopt;
    }
    return std::nullopt;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    const auto control = ControlOfWidget(watched);
    if (!control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The focus coming back after a box, a dialog or another program is
        // no move from another control.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        controller_.FocusGained(
                *control, reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason);
        // The event is only observed; the control still needs it to take the focus properly.
        return false;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return KeyEvent(*control, event);
    default:
        return false;
    }
}

bool TForm1::KeyEvent(Control focused, QEvent *event)
{
    auto *box = qobject_cast<QComboBox *>(widget(focused));
    const bool listOpen = box != nullptr && box->view()->isVisible();
    // Both event types that eventFilter sends here are QKeyEvents, so the cast holds.
    const KeyPress press = KeyPressOf(*static_cast<QKeyEvent *>(event));
    // A key the window's rules take is no shortcut: it comes as a key press.
    if (event->type() != QEvent::ShortcutOverride)
        return controller_.KeyPressed(press, focused, listOpen);
    // Qt asks with ShortcutOverride before it sends the key press. This stage only queries the
    // static KeyTaken; accepting the event makes Qt deliver the key as a KeyPress, and KeyPressed
    // acts then.
    if (!FormController::KeyTaken(press, focused, listOpen))
        return false;
    event->accept();
    return true;
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitOuterSize();
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window manager may frame the window only after it is shown; by the
    // time it activates the window the frame is known.
    if (event->type() == QEvent::ActivationChange)
        FitOuterSize();
}

// Shrinks the client area once, so that window and frame together have the designed size. With
// margins of 1 left and right, 30 above and 1 below, a 400 by 300 form becomes 398 by 269. Null
// margins mean no frame is known yet, and a later activation tries again.
void TForm1::FitOuterSize()
{
    if (outerSizeSet_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    // Set before resizing and never cleared here, so later activations leave a size chosen by the
    // user alone.
    outerSizeSet_ = true;
    resize(kForm1.width - frame.left() - frame.right(),
           kForm1.height - frame.top() - frame.bottom());
}

void TForm1::Button1Click()
{
    ConvertInputs(*this);
}

void TForm1::zmena1()
{
    ClearResults(*this);
}

void TForm1::save()
{
    SaveResultsAs(*this);
}

QLineEdit *TForm1::EditOf(InputField field) const
{
    // A hemisphere box's text is that of its line edit.
    QWidget *control = widget(ControlOf(field));
    if (auto *hemisphere = qobject_cast<QComboBox *>(control))
        return hemisphere->lineEdit();
    // The cast is unchecked: ControlOf has to name either a combo box or a line edit.
    return static_cast<QLineEdit *>(control);
}

std::string TForm1::InputText(InputField field) const
{
    return EditOf(field)->text().toStdString();
}

void TForm1::SetInputText(InputField field, std::string_view text)
{
    // A changed text runs zmena1 before setting it returns.
    EditOf(field)->setText(FromUtf8(text));
}

std::string TForm1::ResultText(ResultField field) const
{
    return static_cast<QLineEdit *>(widget(ControlOf(field)))->text().toStdString();
}

// Changing the text also runs the handler from Wire that puts the cursor back at the start.
void TForm1::SetResultText(ResultField field, std::string_view text)
{
    static_cast<QLineEdit *>(widget(ControlOf(field)))->setText(FromUtf8(text));
}

void TForm1::ShowFailure(const std::string &message)
{
    ShowErrorBox(FromUtf8(message));
}

// An empty result means the dialog was cancelled. Otherwise the name is in the byte encoding that
// file functions take, which encodeName produces.
std::optional<std::string> TForm1::AskResultsFileName()
{
    if (!SaveDialog1.Execute())
        return std::nullopt;
    return QFile::encodeName(SaveDialog1.FileName).toStdString();
}

void TForm1::CloseWindow()
{
    close();
}

// click() emits clicked before it returns and does nothing on a disabled button, just as a mouse
// click would.
void TForm1::PressButton(Control button)
{
    static_cast<QPushButton *>(widget(button))->click();
}

// The Tab reasons make eventFilter report a move from another control, unlike a focus regained
// after a box. The page can be larger than the window, so the control is also scrolled into view.
void TForm1::FocusByKeyboard(Control control, bool backwards)
{
    widget(control)->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    scrollArea_->ensureWidgetVisible(widget(control));
}

// Clearing the other buttons keeps a single mark; an active control outside these three clears all
// of them.
void TForm1::ShowActiveButton(Control active)
{
    for (Control button : {Control::Button1, Control::Button3, Control::BitBtn1})
        static_cast<QPushButton *>(widget(button))->setDefault(button == active);
}

// setText moves the cursor to the end, so the old position is restored, cut to the new length:
// cursor 7 with a held text of 4 characters ends at 4. A text that differs from the shown one also
// reaches InputEdited before setText returns.
void TForm1::ShowHeldInput(InputField field, const std::string &held)
{
    QLineEdit *edit = EditOf(field);
    const int cursor = edit->cursorPosition();
    const QString shown = FromUtf8(held);
    edit->setText(shown);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}
