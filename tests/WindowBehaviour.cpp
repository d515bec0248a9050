/*
 * Plays the text steps of a behaviour row through a WindowBackend and checks the outcome. PlayRow
 * hands each step starting with "expect " to Check and the others to Step; both peel off words
 * with SplitWord and turn control names into Control values. Message boxes are collected after
 * every step but judged only when the row has ended. An unknown step or control name throws
 * std::invalid_argument, which leaves PlayRow and ends the row, while a failed check inside a step
 * lets the next step run.
 */
#include "WindowBehaviour.h"

#include <gtest/gtest.h>

namespace {

// The typical position, typed into the seven numeric inputs.
const std::pair<Control, const char *> kTypical[] = {{Control::Edit1, "50"}, {Control::Edit3, "5"},
                                                     {Control::Edit4, "0"},  {Control::Edit5, "14"},
                                                     {Control::Edit6, "25"}, {Control::Edit7, "0"},
                                                     {Control::Edit9, "300"}};

// The results file of the typical position: Windows-1250, CRLF, 206 bytes.
const std::string kTypicalFile = "Poloha ve WGS-84  \x8A\xED\xF8ka: N50\xB0"
                                 "5'0''  D\xE9lka: E14\xB0"
                                 "25'0''  "
                                 "V\xFD\x9Aka: 300 [m]\r\n"
                                 "Poloha ve S-JTSK  \x8A\xED\xF8ka: N50\xB0"
                                 "5'2.812''  D\xE9lka: E14\xB0"
                                 "25'3.928''  V\xFD\x9Aka: 254.9 [m]\r\n"
                                 "Rovinn\xE9 sou\xF8"
                                 "adnice X: 1043423.5 [m], Y: 743197.6 [m]\r\n";

// The first word of text, and text after it and one blank.
std::pair<std::string, std::string> SplitWord(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(text), {}};
    // Only one blank is dropped, so further blanks stay part of the text. "set Edit1 50" gives
    // "set" and "Edit1 50"; splitting the rest again gives "Edit1" and "50".
    return {std::string(text.substr(0, blank)), std::string(text.substr(blank + 1))};
}

Control NamedControl(std::string_view name)
{
    const auto control = ControlNamed(name);
    if (!control)
        throw std::invalid_argument("no control " + std::string(name));
    return *control;
}

// The first word selects the check, and a word that is no keyword is taken as a control's name. A
// control with a keyword for its name could therefore not have its text checked.
void Check(WindowBackend &window, std::string_view check)
{
    const auto [what, rest] = SplitWord(check);
    if (what == "open" || what == "closed") {
        EXPECT_EQ(window.WindowOpen(), what == "open");
    } else if (what == "focus") {
        const auto focused = window.Focused();
        EXPECT_EQ(focused ? Describe(*focused).name : "nothing", rest);
    } else if (what == "file") {
        const auto [name, content] = SplitWord(rest);
        const auto bytes = window.FileBytes(name);
        // The assertion guards the dereference below. It returns from Check only, so the row goes
        // on with its next step.
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_EQ(*bytes, content == "typical" ? kTypicalFile : content) << name;
    } else if (what == "dialogs") {
        EXPECT_EQ(std::to_string(window.SaveDialogsShown()), rest);
    } else if (what == "no") {
        // The rest still begins with the word "file", so the name is what follows it.
        EXPECT_FALSE(window.FileBytes(SplitWord(rest).second).has_value()) << rest;
    } else if (what == "list") {
        const auto [name, state] = SplitWord(rest);
        EXPECT_EQ(window.ListOpen(NamedControl(name)) ? "open" : "closed", state) << name;
    } else {
        // With nothing after the control's name the rest is empty, and the control's text must be
        // empty too.
        EXPECT_EQ(window.Text(NamedControl(what)), rest) << what;
    }
}

void Step(WindowBackend &window, std::string_view step)
{
    const auto [what, rest] = SplitWord(step);
    if (what == "key") {
        window.Key(ParseKey(rest));
    } else if (what == "type") {
        window.Type(rest);
    } else if (what == "click") {
        window.Click(NamedControl(rest));
    } else if (what == "focus") {
        window.Focus(NamedControl(rest));
    } else if (what == "set") {
        const auto [name, text] = SplitWord(rest);
        window.SetText(NamedControl(name), text);
    } else if (what == "typical") {
        for (const auto &[control, text] : kTypical)
            window.SetText(control, text);
    } else if (what == "close") {
        window.Close();
    } else if (what == "answer") {
        // The word after "answer" is skipped, the next is the file name, and those left are the
        // overwrite answers in order. A name followed by "no yes" gives {false, true}; a word
        // other than "yes" counts as no.
        auto [name, answers] = SplitWord(SplitWord(rest).second);
        std::vector<bool> overwrite;
        while (!answers.empty()) {
            const auto [answer, more] = SplitWord(answers);
            overwrite.push_back(answer == "yes");
            answers = more;
        }
        window.AnswerSaveDialog(name == "cancel" ? std::string() : name, overwrite);
    } else if (what == "write") {
        const auto [name, text] = SplitWord(rest);
        window.WriteFile(name, text);
    } else {
        throw std::invalid_argument("no step " + std::string(step));
    }
}

} // namespace

void PrintTo(const BehaviourRow &row, std::ostream *os)
{
    *os << row.name;
}

std::optional<Control> ControlNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // The position in Controls() is cast to the enum value, so the descriptions must stand in
        // the order of the Control enumerators.
        if (Controls()[i].name == name)
            return static_cast<Control>(i);
    }
    return std::nullopt;
}

KeySpec ParseKey(std::string_view spec)
{
    KeySpec key;
    std::size_t plus;
    // A plus sign at the very end is the key itself, not a separator. "Shift+Tab" sets shift and
    // leaves "Tab"; "Ctrl++" sets ctrl and leaves "+".
    while ((plus = spec.find('+')) != std::string_view::npos && plus + 1 < spec.size()) {
        const std::string_view modifier = spec.substr(0, plus);
        key.shift |= modifier == "Shift";
        key.ctrl |= modifier == "Ctrl";
        key.alt |= modifier == "Alt";
        spec.remove_prefix(plus + 1);
    }
    key.key = spec;
    return key;
}

void PlayRow(WindowBackend &window, const BehaviourRow &row, const std::string &title)
{
    std::vector<BoxSeen> boxes;
    for (const std::string &step : row.steps) {
        SCOPED_TRACE(step);
        // The prefix has 7 characters with its blank, so Check receives the text from the keyword
        // on.
        if (step.starts_with("expect "))
            Check(window, std::string_view(step).substr(7));
        else
            Step(window, step);
        // Taking the boxes after each step moves them out of the back end, so each is counted once
        // over the whole row.
        for (BoxSeen &box : window.TakeBoxes())
            boxes.push_back(std::move(box));
    }
    if (row.errorBox == nullptr) {
        // The message after the expectation is evaluated only when it fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        return;
    }
    // Ends the function unless there is exactly one box, because front() below needs one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().caption, title);
    EXPECT_EQ(boxes.front().text, row.errorBox);
}
