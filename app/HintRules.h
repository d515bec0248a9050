// The hints of the window's controls, with the form's delays
// (FormDescription.h): a control with a hint shows it after the pointer has
// rested on it, for a while or until the pointer leaves; moving onto another
// hinted control while a hint shows brings its hint sooner. Controls without
// a hint text show none.
#pragma once

#include "FormDescription.h"

#include <QObject>
#include <QProxyStyle>

#include <memory>

// The widget style with the hint delay; the hovered control's style sets
// when its hint shows.
class HintDelayStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
};

class HintRules : public QObject
{
public:
    // Applies to every child of page that has a hint text.
    HintRules(QObject *parent, QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<HintDelayStyle> style_;
};
