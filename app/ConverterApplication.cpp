#include "ConverterApplication.h"

#include "DecimalSeparator.h"
#include "ErrorBox.h"

#include <QIcon>
#include <QMessageBox>

#include "resources/MAINICON.xpm"

ConverterApplication::ConverterApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QPixmap(prepocet_xpm)));
}

bool ConverterApplication::notify(QObject *receiver, QEvent *event)
{
    // Qt announces a change of the system's regional or desktop settings to
    // every window; the decimal separator follows from the next conversion.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::ThemeChange)
        ReadDecimalSeparatorFromSystem();
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        // Handlers are dispatched with their own error box; this catches
        // what escapes anywhere else, so the message loop goes on.
        ShowErrorBox(QString::fromUtf8(failure.what()));
        return false;
    }
}

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
            !qEnvironmentVariableIsEmpty("DISPLAY") ||
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int RunMainWindow(const std::function<std::unique_ptr<QWidget>()> &makeWindow)
{
    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = makeWindow();
    } catch (const std::exception &failure) {
        QMessageBox box(
                QMessageBox::Critical, ApplicationTitle(),
                QStringLiteral("Program nelze spustit: %1.").arg(QString::fromUtf8(failure.what())),
                QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    mainWindow->show();
    return QApplication::exec();
}
