// The comparison program of bench/startup.sh: the least that Qt needs to
// show the converter's window. A plain QWidget with the same title, place
// and size, holding the same visible controls with the same texts at the
// same places: 12 line edits, 2 editable combo boxes, 3 push buttons and 17
// labels. Nothing else: no layout file, scroll area, fonts of its own,
// style, icons, hints or handlers. The converter's 35th component, the save
// dialog, is not a widget until it is used.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

struct Control
{
    enum Kind { Label, LineEdit, ComboBox, PushButton } kind;
    QRect geometry;
    const char *text; // UTF-8; for a combo box, its two items joined by '|'
};

// Places and texts as in app/Unit1.ui, in its order.
const Control kControls[] = {
        {Control::Label, {0, 8, 113, 17}, "Poloha ve WGS-84"},
        {Control::Label, {25, 33, 100, 18}, "Zeměpisná šířka"},
        {Control::Label, {136, 35, 34, 13}, "Stupně"},
        {Control::LineEdit, {184, 32, 33, 21}, ""},
        {Control::Label, {232, 35, 31, 13}, "Minuty"},
        {Control::LineEdit, {276, 32, 29, 21}, ""},
        {Control::Label, {320, 35, 33, 13}, "Vteřiny"},
        {Control::LineEdit, {368, 32, 41, 21}, ""},
        {Control::ComboBox, {440, 32, 41, 21}, "N|S"},
        {Control::Label, {25, 65, 105, 18}, "Zeměpisná délka"},
        {Control::Label, {136, 67, 34, 13}, "Stupně"},
        {Control::LineEdit, {184, 64, 33, 21}, ""},
        {Control::Label, {232, 67, 31, 13}, "Minuty"},
        {Control::LineEdit, {276, 64, 29, 21}, ""},
        {Control::Label, {320, 67, 33, 13}, "Vteřiny"},
        {Control::LineEdit, {368, 64, 41, 21}, ""},
        {Control::ComboBox, {440, 64, 41, 21}, "E|W"},
        {Control::Label, {25, 96, 138, 16}, "Elipsoidická výška [m] "},
        {Control::LineEdit, {184, 96, 57, 21}, ""},
        {Control::PushButton, {144, 136, 75, 25}, "&Přepočítat"},
        {Control::PushButton, {256, 136, 75, 25}, "&Uložit"},
        {Control::PushButton, {368, 136, 75, 25}, "&Konec"},
        {Control::Label, {0, 144, 102, 17}, "Poloha v S-JTSK"},
        {Control::Label, {24, 176, 79, 13}, "Zeměpisná šířka"},
        {Control::LineEdit, {24, 200, 81, 21}, ""},
        {Control::Label, {128, 176, 81, 13}, "Zeměpisná délka"},
        {Control::LineEdit, {128, 200, 81, 21}, ""},
        {Control::Label, {224, 176, 76, 13}, "Elips. výška [m] "},
        {Control::LineEdit, {232, 200, 57, 21}, ""},
        {Control::Label, {360, 176, 27, 13}, "Y [m] "},
        {Control::LineEdit, {336, 200, 65, 21}, ""},
        {Control::Label, {440, 176, 27, 13}, "X [m] "},
        {Control::LineEdit, {416, 200, 65, 21}, ""},
        {Control::Label,
         {72, 240, 370, 13},
         "Přepočet souřadnic WGS-84 do S-JTSK, Bessel a Křovák, verze 1.0"},
};

QWidget *MakeControl(const Control &control, QWidget *window)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case Control::Label:
        return new QLabel(text, window);
    case Control::LineEdit:
        return new QLineEdit(window);
    case Control::ComboBox: {
        auto *box = new QComboBox(window);
        box->setEditable(true);
        box->addItems(text.split(QLatin1Char('|')));
        return box;
    }
    case Control::PushButton:
        return new QPushButton(text, window);
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("     Přepočet z WGS-84 do S-JTSK"));
    for (const Control &control : kControls)
        MakeControl(control, &window)->setGeometry(control.geometry);
    // The converter's outer place and size; with no window manager there is
    // no frame, so they are also the inner ones.
    window.setGeometry(369, 191, 517, 288);
    window.show();
    return QApplication::exec();
}
