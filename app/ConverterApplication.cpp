#include "ConverterApplication.h"

#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FormDescription.h"
#include "SystemCalls.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "resources/MAINICON.xpm"

namespace {

// QApplication keeps the argument count and vector for its lifetime.
int qtArgumentCount = 1;

char **QtArguments(char *programName)
{
    static char *arguments[2];
    arguments[0] = programName;
    arguments[1] = nullptr;
    return arguments;
}

} // namespace

ConverterApplication::ConverterApplication(char *programName)
    : QApplication(qtArgumentCount, QtArguments(programName))
{
    // A results file that is a pipe whose reader has gone fails like any
    // other file, without ending the program and the user's inputs with it.
    KeepRunningOnBrokenPipes();
    setWindowIcon(QIcon(QPixmap(prepocet_xpm)));
    UseQtTextsFor(QLocale::system());
}

bool ConverterApplication::UseQtTextsFor(const QLocale &locale)
{
    removeTranslator(&qtTexts_);
    if (!qtTexts_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installTranslator(&qtTexts_);
    return true;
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

namespace {

QtMessageHandler handlerBeforeStart = nullptr;

void ExitOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (handlerBeforeStart)
            handlerBeforeStart(type, context, message);
        return;
    }
    // Qt's own text advises reinstalling; the cause is the display.
    const QByteArray display = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            ? qgetenv("DISPLAY")
            : qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "Prepocet cannot open its window: the display \"%s\" does not answer.\nOn a "
                 "machine without a display, run it under a virtual one: xvfb-run -a Prepocet\n",
                 display.constData());
    std::fflush(stderr);
    // Nothing is open yet that an orderly exit would have to close.
    std::_Exit(1);
}

} // namespace

StartFailureExit::StartFailureExit()
{
    handlerBeforeStart = qInstallMessageHandler(ExitOnFatalMessage);
}

StartFailureExit::~StartFailureExit()
{
    qInstallMessageHandler(handlerBeforeStart);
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
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                        QString::fromStdString(StartFailureText(failure.what())), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    mainWindow->show();
    return QApplication::exec();
}
