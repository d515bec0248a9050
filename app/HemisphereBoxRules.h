// When a hemisphere box counts as changed: every change of its text, and
// every choice of a list item by the mouse or the arrow keys, even of the
// item already shown. Nothing else: leaving the box, or Enter with its list
// open on the item already shown, changes nothing and counts as nothing.
//
// Qt's editable combo box, when its editing finishes (the focus leaves it),
// selects the list item that matches the typed text and reports that as a
// choice. Keeping the box's current item in step with its text as it is
// typed leaves nothing to select then.
#pragma once

#include <QObject>

#include <functional>

class QComboBox;

class HemisphereBoxRules : public QObject
{
public:
    // changed runs on each change or choice; it may run twice for one
    // choice, so it must tolerate repeats.
    HemisphereBoxRules(QComboBox *box, std::function<void()> changed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FollowText(const QString &text);

    QComboBox *box_;
};
