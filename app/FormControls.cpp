/*
 * Turns the table of control descriptions into live Qt widgets. BuildControls walks the table by
 * index, has MakeControl create the fitting widget class, then applies name, geometry, font, hint
 * and focus order. The widgets come back in the same index order, so a Control cast to an index
 * finds its widget. The page owns the widgets and the scroll area owns the page; the returned
 * pointers are borrowed.
 */
#include "FormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Fonts with the metrics of the layout's faces, from Debian's own packages.
QFont FontFor(const FontDescription &font)
{
    // Compared by text, not by pointer, since equal names may sit at different addresses; a face
    // other than the heading's gets the sans font.
    const bool serif = QLatin1String(font.face) == QLatin1String(kHeadingFont.face);
    return QFont(QString::fromLatin1(serif ? "Liberation Serif" : "Liberation Sans"), font.points);
}

QWidget *MakeControl(const ControlDescription &control, QWidget *page)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(text, page);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit: {
        auto *edit = new QLineEdit(text, page);
        edit->setReadOnly(control.kind == ControlKind::ReadOnlyEdit);
        return edit;
    }
    case ControlKind::ComboBox: {
        auto *box = new QComboBox(page);
        box->setEditable(true);
        // A typed text stands in the box; it never becomes an item.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(kDropDownCount);
        for (const char *item : control.items)
            box->addItem(QString::fromUtf8(item));
        // Set after the items: the first item added to an empty box becomes current and would
        // replace this text.
        box->setEditText(text);
        return box;
    }
    case ControlKind::Button:
    case ControlKind::CloseButton: {
        auto *button = new QPushButton(text, page);
        // Which button Enter clicks is the window's rule, not Qt's.
        button->setAutoDefault(false);
        return button;
    }
    }
    // BuildControls uses the result at once, so each kind needs a case above.
    return nullptr;
}

} // namespace

ControlWidgets BuildControls(QScrollArea *scrollArea)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    const Extent extent = DesignExtent();
    page->resize(extent.width, extent.height);

    ControlWidgets widgets {};
    QWidget *previous = nullptr;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDescription &control = Controls()[i];
        QWidget *widget = MakeControl(control, page);
        widget->setObjectName(QLatin1String(control.name));
        widget->setGeometry(control.left, control.top, control.width, control.height);
        if (control.font != nullptr)
            widget->setFont(FontFor(*control.font));
        if (control.hint != nullptr)
            widget->setToolTip(QString::fromUtf8(control.hint));
        if (TakesFocus(static_cast<Control>(i))) {
            // ClickFocus makes Tab skip the control, while a click or setFocus still reaches it.
            widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            if (previous != nullptr)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        widgets[i] = widget;
    }
    scrollArea->setWidget(page);
    return widgets;
}

QFont WindowFont()
{
    return FontFor(kWindowFont);
}
