// The comparison program of bench/startup.sh: the least that Qt needs to
// show the converter's window. A plain QWidget with the same title, place
// and size, holding the same visible controls with the same texts at the
// same places, from the form's description: 12 line edits, 2 editable
// combo boxes, 3 push buttons and 17 labels. Nothing else: no scroll area,
// fonts of its own, style, icons, hints or handlers. The converter's 35th component, the save
// dialog, is not a widget until it is used.
#include "FormDescription.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QWidget *MakeControl(const ControlDescription &control, QWidget *window)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::Label:
        return new QLabel(text, window);
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit:
        return new QLineEdit(window);
    case ControlKind::ComboBox: {
        auto *box = new QComboBox(window);
        box->setEditable(true);
        for (const char *item : control.items)
            box->addItem(QString::fromUtf8(item));
        return box;
    }
    case ControlKind::Button:
    case ControlKind::CloseButton:
        return new QPushButton(text, window);
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(kForm1.caption));
    // The controls of the form's description, at their designed places.
    for (const ControlDescription &control : Controls())
        MakeControl(control, &window)
                ->setGeometry(control.left, control.top, control.width, control.height);
    // The converter's outer place and size; with no window manager there is
    // no frame, so they are also the inner ones.
    window.setGeometry(kForm1.left, kForm1.top, kForm1.width, kForm1.height);
    window.show();
    return QApplication::exec();
}
