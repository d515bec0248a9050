// The application object of the converter: the program's icon, a last net
// for failures that leave an event handler, the decimal separator re-read
// when the system announces a settings change, and the start-up of the one
// window.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

class ConverterApplication : public QApplication
{
public:
    ConverterApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// True when Qt has somewhere to show a window: a platform chosen explicitly,
// an X display or a Wayland display.
bool DisplayAvailable();

// Builds the main window, shows it and runs the message loop until the
// window closes: exit code 0. If the window cannot be built, shows the
// fatal-error box and returns 1 without running the loop.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()> &makeWindow);
