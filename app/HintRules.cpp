/*
 * Delays and times the tooltips of a page's hinted children. The proxy style makes Qt send the
 * tooltip event after the form's delay; the event filter then shows the text itself and consumes
 * the event, so that Qt does not show it again with its own timing.
 */
#include "HintRules.h"

#include <QHelpEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

int HintDelayStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHintShowDelay_ms;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

HintRules::HintRules(QObject *parent, QWidget *page)
    : QObject(parent), style_(std::make_unique<HintDelayStyle>())
{
    for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->toolTip().isEmpty())
            continue;
        // setStyle takes no ownership, so style_ has to outlive its use by the controls.
        control->setStyle(style_.get());
        control->installEventFilter(this);
    }
}

bool HintRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto *control = static_cast<QWidget *>(watched);
    const QPoint position = static_cast<QHelpEvent *>(event)->globalPos();
    // The guarded pointer turns null if the control is destroyed before the timer fires.
    auto show = [control = QPointer<QWidget>(control), position] {
        if (control)
            QToolTip::showText(position, control->toolTip(), control, {}, kHintDisplayTime_ms);
    };
    if (QToolTip::isVisible())
        QTimer::singleShot(kHintNextDelay_ms, this, show);
    else
        show();
    return true;
}
