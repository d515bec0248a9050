#include "Unit1.h"

#include "ConversionCommand.h"
#include "ErrorBox.h"
#include "FieldText.h"
#include "HemisphereBoxRules.h"
#include "HintRules.h"
#include "KeyboardRules.h"
#include "LayoutScaling.h"
#include "ResultsFile.h"

#include <QAbstractItemView>
#include <QApplication>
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

// A field shows what it holds: a character that Windows-1250 cannot hold
// becomes "?" as it is typed or pasted.
void ShowHeldText(QLineEdit *field)
{
    const QString text = field->text();
    const QString held = QString::fromStdString(HeldFieldText(text.toStdString()));
    if (held == text)
        return;
    const int cursor = field->cursorPosition();
    field->setText(held);
    field->setCursorPosition(std::min(cursor, static_cast<int>(held.size())));
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), scrollArea_(new QScrollArea)
{
    setWindowTitle(QString::fromUtf8(kForm1.caption));
    setFont(WindowFont());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setFrameShape(QFrame::NoFrame);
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
    resize(kForm1.width, kForm1.height);

    Wire();
    new HintRules(this, scrollArea_->widget());
    widget(Control::Edit1)->setFocus();
}

TForm1::~TForm1()
{
    // Destroying the controls moves the focus; what is left of the window
    // then is no TForm1 to follow it.
    disconnect(focusFollower_);
}

void TForm1::Wire()
{
    for (std::size_t i = 0; i < kFocusableControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        QWidget *w = widget(control);
        w->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            // An editable combo box hands its keys to its line edit first.
            box->lineEdit()->installEventFilter(this);
            new HemisphereBoxRules(box, [this, box] {
                ShowHeldText(box->lineEdit());
                zmena1(box);
            });
        } else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && IsInput(control)) {
            connect(edit, &QLineEdit::textChanged, this, [this, edit] {
                ShowHeldText(edit);
                zmena1(edit);
            });
        } else if (edit) {
            // A result longer than its field shows its start, as the
            // hemisphere letter comes first; the rest is reached by
            // scrolling or selecting.
            connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
        }
    }
    connect(static_cast<QPushButton *>(widget(Control::Button1)), &QPushButton::clicked, this,
            [this] { Dispatch(&TForm1::Button1Click, widget(Control::Button1)); });
    connect(static_cast<QPushButton *>(widget(Control::Button3)), &QPushButton::clicked, this,
            [this] { Dispatch(&TForm1::save, widget(Control::Button3)); });
    connect(static_cast<QPushButton *>(widget(Control::BitBtn1)), &QPushButton::clicked, this,
            &QWidget::close);
    // The active button, drawn with the default frame, follows the focus.
    focusFollower_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
                const auto control = ControlOfWidget(now);
                if (!control)
                    return;
                lastFocused_ = control;
                const Control active = ActiveButton(control);
                for (Control button : {Control::Button1, Control::Button3, Control::BitBtn1})
                    static_cast<QPushButton *>(widget(button))->setDefault(button == active);
            });
}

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
    case QEvent::FocusIn:
        if (watched == widget(*control))
            FocusEntered(*control, static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return KeyEvent(*control, event);
    default:
        return false;
    }
}

void TForm1::FocusEntered(Control control, Qt::FocusReason reason)
{
    // The focus coming back after a box, a dialog or another program is no
    // move from another control.
    const bool regained = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (EnteringConverts(regained ? std::nullopt : lastFocused_, control))
        Dispatch(&TForm1::Button1Click, widget(control));
}

bool TForm1::KeyEvent(Control focused, QEvent *event)
{
    auto *box = qobject_cast<QComboBox *>(widget(focused));
    const bool listOpen = box != nullptr && box->view()->isVisible();
    const KeyPress press = KeyPressOf(*static_cast<QKeyEvent *>(event));
    const KeyOutcome outcome = OnKey(press, focused, listOpen);
    if (outcome.action == WindowAction::PassOn)
        return false;
    // A key the window's rules take is no shortcut: it comes as a key press.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (outcome.action == WindowAction::Click) {
        Click(outcome.target);
    } else if (outcome.action == WindowAction::MoveFocus) {
        const bool back = press.shift || press.key == Key::Left || press.key == Key::Up;
        widget(outcome.target)->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        scrollArea_->ensureWidgetVisible(widget(outcome.target));
    }
    return true;
}

void TForm1::Click(Control button)
{
    static_cast<QPushButton *>(widget(button))->click();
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

void TForm1::FitOuterSize()
{
    if (outerSizeSet_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    outerSizeSet_ = true;
    resize(kForm1.width - frame.left() - frame.right(),
           kForm1.height - frame.top() - frame.bottom());
}

void TForm1::Dispatch(void (TForm1::*handler)(QObject *), QObject *sender)
{
    try {
        (this->*handler)(sender);
    } catch (const std::exception &failure) {
        ShowErrorBox(QString::fromUtf8(failure.what()));
    }
}

void TForm1::Button1Click(QObject *)
{
    ConvertInputs(*this);
}

void TForm1::zmena1(QObject *)
{
    ClearResults(*this);
}

void TForm1::save(QObject *)
{
    if (!SaveDialog1.Execute())
        return;
    // The dialog has closed and nothing else runs until the file is written,
    // so the statements read the texts shown at the start.
    SaveResults(*this, QFile::encodeName(SaveDialog1.FileName).toStdString());
}

std::string TForm1::InputText(InputField field) const
{
    QWidget *control = widget(ControlOf(field));
    if (auto *hemisphere = qobject_cast<QComboBox *>(control))
        return hemisphere->currentText().toStdString();
    return static_cast<QLineEdit *>(control)->text().toStdString();
}

void TForm1::SetInputText(InputField field, std::string_view text)
{
    // A changed text runs zmena1 before setting it returns.
    QWidget *control = widget(ControlOf(field));
    if (auto *hemisphere = qobject_cast<QComboBox *>(control))
        hemisphere->setEditText(FromUtf8(text));
    else
        static_cast<QLineEdit *>(control)->setText(FromUtf8(text));
}

std::string TForm1::ResultText(ResultField field) const
{
    return static_cast<QLineEdit *>(widget(ControlOf(field)))->text().toStdString();
}

void TForm1::SetResultText(ResultField field, std::string_view text)
{
    static_cast<QLineEdit *>(widget(ControlOf(field)))->setText(FromUtf8(text));
}
