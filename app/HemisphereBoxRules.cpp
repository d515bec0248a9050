#include "HemisphereBoxRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

HemisphereBoxRules::HemisphereBoxRules(QComboBox *box, std::function<void()> changed)
    : QObject(box), box_(box)
{
    // Without a completer, Return in the box reaches the window even while
    // its whole text is selected.
    box->setCompleter(nullptr);
    connect(box, &QComboBox::editTextChanged, this, [this, changed](const QString &text) {
        FollowText(text);
        changed();
    });
    // A choice of the item already shown changes no text but still counts.
    connect(box, &QComboBox::activated, this, [changed] { changed(); });
    box->view()->installEventFilter(this);
}

void HemisphereBoxRules::FollowText(const QString &text)
{
    // Only the exact text of an item makes it current; the text itself is
    // never touched, so "s" stays "s".
    const int item = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0 && item != box_->currentIndex())
        box_->setCurrentIndex(item);
}

bool HemisphereBoxRules::eventFilter(QObject *, QEvent *event)
{
    // The open list takes Enter as a shortcut, before the key press.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter on the item already shown only closes the list; on another item
    // Qt takes that item, which changes the text.
    const QModelIndex highlighted = box_->view()->currentIndex();
    if (!highlighted.isValid() || box_->itemText(highlighted.row()) != box_->currentText())
        return false;
    box_->hidePopup();
    return true;
}
