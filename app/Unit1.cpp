#include "Unit1.h"

#include "ui_Unit1.h"

#include "ConversionCommand.h"
#include "ErrorBox.h"
#include "HemisphereBoxRules.h"
#include "HintRules.h"
#include "KeyboardRules.h"
#include "LayoutScaling.h"
#include "ResultsFile.h"

#include <QFile>
#include <QWindow>

#include <array>

#include "resources/BBCLOSE-disabled.xpm"
#include "resources/BBCLOSE.xpm"
#include "resources/window-icon.xpm"

namespace {

// Where the window opens and its outer size with frame and caption, in
// screen pixels.
constexpr QPoint kDesignPosition {369, 191};
constexpr QSize kDesignOuterSize {517, 288};
constexpr QSize kCloseGlyphSize {18, 18};

// The control of each field, in the order of InputField and ResultField.
std::array<QWidget *, kInputFieldCount> InputControls(const Ui::TForm1 &ui)
{
    return {ui.Edit1, ui.Edit3, ui.Edit4,     ui.ComboBox1, ui.Edit5,
            ui.Edit6, ui.Edit7, ui.ComboBox2, ui.Edit9};
}

QLineEdit *ResultControl(const Ui::TForm1 &ui, ResultField field)
{
    const std::array<QLineEdit *, kResultFieldCount> controls {ui.Edit11, ui.Edit12, ui.Edit2,
                                                               ui.Edit8, ui.Edit10};
    return controls[Index(field)];
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    ScaleLayout(ui->page, TextHeight(font()));
    FitLabelsToText(ui->page);
    setWindowIcon(QIcon(QPixmap(window_xpm)));
    QIcon door;
    door.addPixmap(QPixmap(door_xpm), QIcon::Normal);
    door.addPixmap(QPixmap(door_disabled_xpm), QIcon::Disabled);
    ui->BitBtn1->setIcon(door);
    ui->BitBtn1->setIconSize(kCloseGlyphSize);
    move(kDesignPosition);
    resize(kDesignOuterSize);

    for (QLineEdit *input :
         {ui->Edit1, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit9})
        connect(input, &QLineEdit::textChanged, this, [this, input] { zmena1(input); });
    for (QComboBox *hemisphere : {ui->ComboBox1, ui->ComboBox2})
        new HemisphereBoxRules(hemisphere, [this, hemisphere] { zmena1(hemisphere); });

    // A result longer than its field shows its start, as the hemisphere
    // letter comes first; the rest is reached by scrolling or selecting.
    for (QLineEdit *result : {ui->Edit2, ui->Edit8, ui->Edit10, ui->Edit11, ui->Edit12})
        connect(result, &QLineEdit::textChanged, result,
                [result] { result->setCursorPosition(0); });

    connect(ui->Button1, &QPushButton::clicked, this,
            [this] { Dispatch(&TForm1::Button1Click, ui->Button1); });
    connect(ui->Button3, &QPushButton::clicked, this,
            [this] { Dispatch(&TForm1::save, ui->Button3); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    new KeyboardRules(this,
                      {ui->Edit1, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit9,
                       ui->ComboBox1, ui->ComboBox2, ui->Button1, ui->Button3, ui->BitBtn1,
                       ui->Edit8, ui->Edit10, ui->Edit2, ui->Edit11, ui->Edit12},
                      {ui->Button1, ui->Button3, ui->BitBtn1}, ui->Button1,
                      [this] { Dispatch(&TForm1::Button1Click, ui->Button1); });
    new HintRules(this, ui->page);
    ui->Edit1->setFocus();
}

TForm1::~TForm1() = default;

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
    if (outerSizeSet || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    outerSizeSet = true;
    resize(kDesignOuterSize.width() - frame.left() - frame.right(),
           kDesignOuterSize.height() - frame.top() - frame.bottom());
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
    QWidget *control = InputControls(*ui)[Index(field)];
    if (auto *hemisphere = qobject_cast<QComboBox *>(control))
        return hemisphere->currentText().toStdString();
    return static_cast<QLineEdit *>(control)->text().toStdString();
}

void TForm1::SetInputText(InputField field, std::string_view text)
{
    // A changed text runs zmena1 before setting it returns.
    QWidget *control = InputControls(*ui)[Index(field)];
    if (auto *hemisphere = qobject_cast<QComboBox *>(control))
        hemisphere->setEditText(FromUtf8(text));
    else
        static_cast<QLineEdit *>(control)->setText(FromUtf8(text));
}

std::string TForm1::ResultText(ResultField field) const
{
    return ResultControl(*ui, field)->text().toStdString();
}

void TForm1::SetResultText(ResultField field, std::string_view text)
{
    ResultControl(*ui, field)->setText(FromUtf8(text));
}
