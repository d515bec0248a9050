// One behaviour table for every real window of the program, and the driver
// that plays a row through a window and checks what must follow. Each window
// toolkit supplies a back end that sends real key and mouse input to its
// window and reads the window's state; a row that passes through one window
// and fails through another is a defect of that view.
#pragma once

#include "FormDescription.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A step: "key SPEC" (a key with its modifiers, "Shift+Tab", "Alt+P",
// "Return", "s"), "type TEXT" (characters typed into the focused control),
// "click CONTROL" (a mouse click), "focus CONTROL" (the focus put there as a
// mouse press puts it, before any row key), "set CONTROL TEXT" (a text put
// into a field), "typical" (the typical position in the inputs), "close"
// (the window's close box), "choose CONTROL ITEM" (an item of the open list
// Checks stand between the steps, each for the state the steps before it
// left: "expect focus CONTROL", "expect CONTROL TEXT" (a control's text;
// nothing after the name for an empty one), "expect list CONTROL open" or
// "... closed", "expect closed" (the window has ended), "expect open",
// "expect dialogs N" (how many save dialogs have opened),
// "expect file NAME typical" (the 206 bytes of the typical position's
// results), "expect file NAME TEXT", "expect no file NAME".
struct BehaviourRow
{
    const char *name;
    std::vector<std::string> steps;
    // The text of the one error box the row shows, under the program's
    // title; nullptr: the row shows none.
    const char *errorBox = nullptr;
    // Alt+F4 is the window manager's key on X: a row that needs one.
    bool needsWindowManager = false;
};

const std::vector<BehaviourRow> &BehaviourTable();
// GoogleTest names a row by its name.
void PrintTo(const BehaviourRow &row, std::ostream *os);

struct KeySpec
{
    std::string key; // "Tab", "Return", "Escape", "Left" ..., "Space", "F4", or a letter
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
KeySpec ParseKey(std::string_view spec);

// What the error boxes showed while a step ran; the back end closes each
// with Enter, its default button.
struct BoxSeen
{
    std::string caption;
    std::string text;
};

class WindowBackend
{
public:
    virtual ~WindowBackend() = default;

    virtual void Key(const KeySpec &key) = 0;
    virtual void Type(std::string_view text) = 0;
    virtual void Click(Control control) = 0;
    virtual void Focus(Control control) = 0;
    virtual void SetText(Control control, std::string_view text) = 0;
    virtual void Close() = 0;
    // name is a file of the back end's scratch folder, empty to cancel.
    virtual void AnswerSaveDialog(const std::string &name, const std::vector<bool> &answers) = 0;
    virtual void WriteFile(const std::string &name, const std::string &bytes) = 0;
    virtual int SaveDialogsShown() = 0;
    // Empty when there is no such file.
    virtual std::optional<std::string> FileBytes(const std::string &name) = 0;

    virtual std::string Text(Control control) = 0;
    virtual std::optional<Control> Focused() = 0;
    virtual bool ListOpen(Control control) = 0;
    virtual bool WindowOpen() = 0;
    // The boxes shown since the last call.
    virtual std::vector<BoxSeen> TakeBoxes() = 0;
};

// Plays the row's steps through the back end and checks the row with
// GoogleTest's expectations; title is the error box's expected caption.
void PlayRow(WindowBackend &window, const BehaviourRow &row, const std::string &title);

std::optional<Control> ControlNamed(std::string_view name);
