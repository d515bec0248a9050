#include "ErrorBox.h"

#include "ApplicationTitle.h"
#include "ErrorBoxText.h"
#include "ModalScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

QString ApplicationTitle()
{
    return QString::fromStdString(ProgramTitle());
}

void ShowErrorBox(const QString &message)
{
    if (QWidget *grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
        // A button pressed when its command failed never sees the release.
        if (auto *button = qobject_cast<QAbstractButton *>(grabber))
            button->setDown(false);
    }
    const ModalScope giveFocusBack;

    // Owned by no window, modal to the whole application.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                    QString::fromStdString(ErrorBoxText(message.toStdString())), QMessageBox::Ok);
    // Messages quote what the user typed; it is never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
