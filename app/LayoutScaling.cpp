#include "LayoutScaling.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace {

// n * numerator / denominator, rounded to the nearest whole pixel.
int Scale(int n, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(n) * numerator / denominator));
}

} // namespace

int TextHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

void ScaleLayout(QWidget *page, int textHeight)
{
    if (textHeight == kDesignTextHeight_px)
        return;
    for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect design = control->geometry();
        control->setGeometry(Scale(design.x(), textHeight, kDesignTextHeight_px),
                             Scale(design.y(), textHeight, kDesignTextHeight_px),
                             Scale(design.width(), textHeight, kDesignTextHeight_px),
                             Scale(design.height(), textHeight, kDesignTextHeight_px));
        if (qobject_cast<QLabel *>(control) && control->testAttribute(Qt::WA_SetFont)) {
            QFont font = control->font();
            font.setPointSizeF(font.pointSizeF() * textHeight / kDesignTextHeight_px);
            control->setFont(font);
        }
    }
    page->resize(Scale(page->width(), textHeight, kDesignTextHeight_px),
                 Scale(page->height(), textHeight, kDesignTextHeight_px));
}

void FitLabelsToText(QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->resize(label->sizeHint());
}
