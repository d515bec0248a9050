#include "Unit1.h"

#include "ui_Unit1.h"

#include "AngleInput.h"
#include "DatumTransformation.h"
#include "FloatingPoint.h"
#include "KrovakProjection.h"
#include "NumberText.h"
#include "OutputRules.h"

namespace {

Extended ParseField(const QLineEdit *field)
{
    return ParseReal(field->text().toStdString());
}

void ShowText(QLineEdit *field, const std::string &text)
{
    field->setText(QString::fromStdString(text));
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);

    for (QLineEdit *input :
         {ui->Edit1, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit9})
        connect(input, &QLineEdit::textChanged, this, [this, input] { zmena1(input); });
    // Typing changes the edit text; choosing the item already shown changes
    // nothing but still counts as a choice.
    for (QComboBox *hemisphere : {ui->ComboBox1, ui->ComboBox2}) {
        connect(hemisphere, &QComboBox::editTextChanged, this,
                [this, hemisphere] { zmena1(hemisphere); });
        connect(hemisphere, &QComboBox::activated, this,
                [this, hemisphere] { zmena1(hemisphere); });
    }
}

TForm1::~TForm1() = default;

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
