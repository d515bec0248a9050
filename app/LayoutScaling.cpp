/*
 * Measures the window font's text height and resizes a page and its direct children in proportion
 * to it. ScaleLayout starts from the current geometry, so a second run would scale again.
 * FitLabelsToText belongs after it, because it replaces the scaled label sizes with those of the
 * final text.
 */
#include "LayoutScaling.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <cmath>

int TextHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // An ascent of 11.2 and a descent of 2.3 count as 12 + 3 = 15, not 14.
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

void ScaleLayout(QWidget *page, int textHeight)
{
    if (textHeight == kDesignTextHeight_px)
        return;
    for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect design = control->geometry();
        control->setGeometry(ScaledPixels(design.x(), textHeight),
                             ScaledPixels(design.y(), textHeight),
                             ScaledPixels(design.width(), textHeight),
                             ScaledPixels(design.height(), textHeight));
        if (qobject_cast<QLabel *>(control) && control->testAttribute(Qt::WA_SetFont)) {
            QFont font = control->font();
            font.setPointSizeF(font.pointSizeF() * textHeight / kDesignTextHeight_px);
            control->setFont(font);
        }
    }
    page->resize(ScaledPixels(page->width(), textHeight), ScaledPixels(page->height(), textHeight));
}

void FitLabelsToText(QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->resize(label->sizeHint());
}
