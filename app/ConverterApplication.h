// The application object of the converter: the program's icon, Qt's own
// texts in the user's language, a last net for failures that leave an event
// handler, the decimal separator re-read when the system announces a
// settings change, a pipe whose reader has gone as a failing file rather
// than the program's end, and the start-up of the one window.
#pragma once

#include <QApplication>
#include <QTranslator>

#include <functional>
#include <memory>

class ConverterApplication : public QApplication
{
public:
    // Qt reads its own options (-reverse, -platform, -style ...) from the
    // arguments it is given. The program takes no command line, so Qt is
    // given the program's name alone and argv is never read further.
    explicit ConverterApplication(char *programName);

    bool notify(QObject *receiver, QEvent *event) override;

    // Qt's dialogs and message boxes (the save dialog, its overwrite
    // question, the buttons of the error box) speak the language of locale
    // where Qt has a translation for it, and English otherwise. The window's
    // own texts are Czech whatever the language. False when no translation
    // was found.
    bool UseQtTextsFor(const QLocale &locale);

private:
    QTranslator qtTexts_;
};

// While it lives, a failure of Qt's platform to start (a display that does
// not answer) ends the program with exit code 1 and a message saying so,
// where Qt would abort. Made around the application object's construction.
class StartFailureExit
{
public:
    StartFailureExit();
    ~StartFailureExit();

    StartFailureExit(const StartFailureExit &) = delete;
    StartFailureExit &operator=(const StartFailureExit &) = delete;
};

// True when Qt has somewhere to show a window: a platform chosen explicitly,
// an X display or a Wayland display.
bool DisplayAvailable();

// Builds the main window, shows it and runs the message loop until the
// window closes: exit code 0. If the window cannot be built, shows the
// fatal-error box and returns 1 without running the loop.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()> &makeWindow);
