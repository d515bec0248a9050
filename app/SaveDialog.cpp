#include "SaveDialog.h"

#include "ModalScope.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

const QString TSaveDialog::Filter = QStringLiteral("Textový soubor (*.txt *.doc *.wri)");
const QString TSaveDialog::DefaultExt = QStringLiteral("txt");

namespace {

// Qt's own file dialog, moved once it is shown: left = (screen width -
// dialog width) / 2, top = (screen height - dialog height) / 3, in whole
// pixels truncated toward zero.
class PlacedFileDialog : public QFileDialog
{
public:
    PlacedFileDialog() : QFileDialog(nullptr) { }

protected:
    void showEvent(QShowEvent *event) override
    {
        QFileDialog::showEvent(event);
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(area.x() + (area.width() - outer.width()) / 2,
             area.y() + (area.height() - outer.height()) / 3);
    }
};

} // namespace

bool TSaveDialog::Execute()
{
    PlacedFileDialog dialog;
    // The desktop's own dialogs differ from one desktop to another and
    // cannot all place themselves or be driven by tests; Qt's dialog can.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Filter);
    dialog.setDefaultSuffix(DefaultExt);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    int result;
    {
        const ModalScope giveFocusBack;
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    FileName = chosen.first();
    return true;
}
