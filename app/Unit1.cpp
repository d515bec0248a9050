#include "Unit1.h"

#include "ui_Unit1.h"

#include "AngleInput.h"
#include "DatumTransformation.h"
#include "ErrorBox.h"
#include "FloatingPoint.h"
#include "HemisphereBoxRules.h"
#include "HintRules.h"
#include "KeyboardRules.h"
#include "KrovakProjection.h"
#include "LayoutScaling.h"
#include "NumberText.h"
#include "OutputRules.h"
#include "TextFile.h"
#include "Windows1250.h"

#include <QFile>
#include <QWindow>

#include "resources/BBCLOSE-disabled.xpm"
#include "resources/BBCLOSE.xpm"
#include "resources/window-icon.xpm"

namespace {

// Where the window opens and its outer size with frame and caption, in
// screen pixels.
constexpr QPoint kDesignPosition {369, 191};
constexpr QSize kDesignOuterSize {517, 288};
constexpr QSize kCloseGlyphSize {18, 18};

Extended ParseField(const QLineEdit *field)
{
    return ParseReal(field->text().toStdString());
}

// The text of a control as the results file holds it.
std::string FileText(const QLineEdit *field)
{
    return EncodeWindows1250(field->text().toStdString());
}

std::string FileText(const QComboBox *box)
{
    return EncodeWindows1250(box->currentText().toStdString());
}

// The literal pieces of the results file, in Windows-1250.
const std::string kWgsHeading = EncodeWindows1250("Poloha ve WGS-84  ");
const std::string kSjtskHeading = EncodeWindows1250("Poloha ve S-JTSK  ");
const std::string kLatitude = EncodeWindows1250("Šířka: ");
const std::string kLongitude = EncodeWindows1250("  Délka: ");
const std::string kHeight = EncodeWindows1250("  Výška: ");
const std::string kDegreeSign = EncodeWindows1250("°");
const std::string kMinuteSign = "'";
const std::string kSecondSign = "''";
const std::string kMetres = " [m]";
const std::string kPlaneX = EncodeWindows1250("Rovinné souřadnice X: ");
const std::string kPlaneY = " [m], Y: ";

void ShowText(QLineEdit *field, const std::string &text)
{
    field->setText(QString::fromStdString(text));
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
    FloatingPointFailureGuard restoreSettingsOnFailure;

    // Each filling runs zmena1 before setText returns.
    for (QLineEdit *input :
         {ui->Edit1, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit9}) {
        if (input->text().isEmpty())
            input->setText(QStringLiteral("0"));
    }

    const QString latitudeHemisphere = ui->ComboBox1->currentText();
    const Extended latDegrees = ParseField(ui->Edit1);
    const Extended latMinutes = ParseField(ui->Edit3);
    const Extended latSeconds = ParseField(ui->Edit4);
    double lat_rad = DmsToRadians(latDegrees, latMinutes, latSeconds);
    // Only the exact capital letter turns the sign; "s" or "S " do not.
    if (latitudeHemisphere == QLatin1String("S"))
        lat_rad = -lat_rad;

    const QString longitudeHemisphere = ui->ComboBox2->currentText();
    const Extended lonDegrees = ParseField(ui->Edit5);
    const Extended lonMinutes = ParseField(ui->Edit6);
    const Extended lonSeconds = ParseField(ui->Edit7);
    double lon_rad = DmsToRadians(lonDegrees, lonMinutes, lonSeconds);
    if (longitudeHemisphere == QLatin1String("W"))
        lon_rad = -lon_rad;

    double h_m = StoreDouble(ParseField(ui->Edit9));

    Wgs84ToBessel(lat_rad, lon_rad, h_m);
    double x_m, y_m;
    BesselToKrovak(lat_rad, lon_rad, x_m, y_m);

    ShowText(ui->Edit11, FormatTenths(x_m));
    ShowText(ui->Edit12, FormatTenths(y_m));
    ShowText(ui->Edit2, FormatDms(lat_rad, 'N', 'S'));
    ShowText(ui->Edit8, FormatDms(lon_rad, 'E', 'W'));
    ShowText(ui->Edit10, FormatTenths(h_m));
}

void TForm1::zmena1(QObject *)
{
    for (QLineEdit *result : {ui->Edit2, ui->Edit8, ui->Edit10, ui->Edit11, ui->Edit12})
        result->clear();
}

void TForm1::save(QObject *)
{
    if (!SaveDialog1.Execute())
        return;

    // Each statement reads its texts when it runs; the dialog has closed and
    // nothing else runs in between, so they are the texts shown at the start.
    TextFile results;
    results.Assign(QFile::encodeName(SaveDialog1.FileName).toStdString());
    results.Rewrite();
    CheckIoResult();
    results.Write({kWgsHeading});
    CheckIoResult();
    results.Write({kLatitude, FileText(ui->ComboBox1), FileText(ui->Edit1), kDegreeSign,
                   FileText(ui->Edit3), kMinuteSign, FileText(ui->Edit4), kSecondSign});
    CheckIoResult();
    results.Write({kLongitude, FileText(ui->ComboBox2), FileText(ui->Edit5), kDegreeSign,
                   FileText(ui->Edit6), kMinuteSign, FileText(ui->Edit7), kSecondSign});
    CheckIoResult();
    results.WriteLine({kHeight, FileText(ui->Edit9), kMetres});
    CheckIoResult();
    results.Write({kSjtskHeading});
    CheckIoResult();
    results.Write({kLatitude, FileText(ui->Edit2)});
    CheckIoResult();
    results.Write({kLongitude, FileText(ui->Edit8)});
    CheckIoResult();
    results.WriteLine({kHeight, FileText(ui->Edit10), kMetres});
    CheckIoResult();
    results.WriteLine({kPlaneX, FileText(ui->Edit11), kPlaneY, FileText(ui->Edit12), kMetres});
    CheckIoResult();
    results.Close();
    CheckIoResult();
}
