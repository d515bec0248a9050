// The hints of the window's controls: a control with a hint shows it after
// the pointer has rested on it for 500 ms, for 2500 ms or until the pointer
// leaves; moving onto another hinted control while a hint shows brings its
// hint after 50 ms. Controls without a hint text show none.
#pragma once

#include <QObject>
#include <QProxyStyle>

#include <memory>

inline constexpr int kHintShowDelay_ms = 500;
inline constexpr int kHintDisplayTime_ms = 2500;
inline constexpr int kHintNextDelay_ms = 50;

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
