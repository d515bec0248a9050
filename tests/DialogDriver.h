// Drives the modal dialogs of the window from inside their own event loops,
// with real key events: a timer looks for the active modal widget and acts
// on it when it appears.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class QFileDialog;
class QMessageBox;
class QWidget;

// What the save dialog showed when it opened.
struct FileDialogSeen
{
    bool shown = false;
    QString initialName; // the text of the file-name box
    QString directory;
    QPoint position; // of the outer frame
    QSize outerSize;
    QString filter;
    QString defaultSuffix;
    bool applicationModal = false;
    bool ownedByAWindow = false;
    // Texts that Qt gives the dialog, in the language of its translation.
    QString lookInLabel;
    QString rejectLabel;
};

// The steps a test takes in the dialogs of one command.
struct DialogScript
{
    // Typed into the file-name box and confirmed with Return; empty cancels
    // with Esc.
    QString typedName;
    // Answers to the overwrite question, in order; true confirms.
    std::vector<bool> overwriteAnswers;
    // After the answers run out with the dialog still open, cancel it.
    bool cancelAfterAnswers = false;
};

// Arms the driver for the next dialog; call before the command that opens it.
// The returned record is filled when the dialog opens.
FileDialogSeen &ExpectSaveDialog(DialogScript script);

// Arms the driver for message boxes until StopDriving: each is recorded
// (the last one's title and text, and how many there were) and closed with
// Return, which presses its default button.
struct MessageBoxSeen
{
    int count = 0;
    QString title;
    QString text;
    int icon = 0;
    int buttonCount = 0;
};
MessageBoxSeen &ExpectMessageBoxes();

void StopDriving();
