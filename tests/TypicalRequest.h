// The typical request of a user, typed into a window's inputs: 50°5'0" N,
// 14°25'0" E, 300 m; the hemisphere boxes keep their "N" and "E".
#pragma once

#include <QLineEdit>
#include <QWidget>

inline void TypeTypicalRequest(const QWidget &form)
{
    const std::pair<const char *, const char *> texts[] = {
            {"Edit1", "50"}, {"Edit3", "5"}, {"Edit4", "0"},  {"Edit5", "14"},
            {"Edit6", "25"}, {"Edit7", "0"}, {"Edit9", "300"}};
    for (const auto &[name, text] : texts)
        form.findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
}
