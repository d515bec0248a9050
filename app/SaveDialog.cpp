#include "SaveDialog.h"

#include "FormDescription.h"
#include "ModalScope.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

const QString TSaveDialog::Filter = [] {
    QStringList patterns;
    for (const char *pattern : kSaveFilterPatterns)
        patterns << QString::fromLatin1(pattern);
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kSaveFilterName), patterns.join(' '));
}();
const QString TSaveDialog::DefaultExt = QString::fromLatin1(kSaveDefaultExtension);

namespace {

// Qt's own file dialog, moved where the form's rule places it once it is
// shown.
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
        const Point place =
                SaveDialogPlace(area.width(), area.height(), outer.width(), outer.height());
        move(area.x() + place.x, area.y() + place.y);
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
