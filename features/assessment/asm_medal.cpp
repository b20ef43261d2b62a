/*
 * Draws a medal with QPainter from one base colour and a short text. The setters and the size
 * signals only ask for a repaint through update(), and paint() then works out all geometry and
 * shades afresh from the current size, colour and text. It draws back to front, so each later
 * shape covers part of the one before.
 */
#include "features/assessment/asm_medal.h"

#include "features/assessment/asm_style.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velto::assessment {

AsmMedal::AsmMedal(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void AsmMedal::setColor(const QColor &color)
{
    // The check stops a binding that writes the same colour again from emitting changed() and
    // repainting. Both properties share that signal, so either setter re-evaluates bindings on
    // both.
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
    update();
}

void AsmMedal::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT changed();
    update();
}

QString AsmMedal::shownText(const QString &text)
{
    return text.left(5);
}

void AsmMedal::paint(QPainter *painter)
{
    // Every length is a share of half the width; the height only places the centre, so the drawing
    // fits a square item.
    const double r = width() / 2;
    if (r <= 0)
        return;
    const double cx = width() / 2;
    const double cy = height() / 2;
    const QColor dark = AsmStyle::mix(m_color, Qt::black, 0.28);
    const QColor light = AsmStyle::mix(m_color, Qt::white, 0.35);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    for (const int side : {-1, 1}) {
        QPainterPath tail;
        // With side 1 the tail lies left of the centre, with -1 it is mirrored to the right. Its
        // upper corners lie under the disc drawn next.
        tail.moveTo(cx + side * -0.42 * r, cy + 0.35 * r);
        tail.lineTo(cx + side * -0.62 * r, cy + r);
        tail.lineTo(cx + side * -0.30 * r, cy + 0.86 * r);
        tail.lineTo(cx + side * -0.10 * r, cy + r);
        tail.closeSubpath();
        painter->fillPath(tail, dark);
    }

    const QPointF m(cx, cy - 0.08 * r);
    const double outer = 0.78 * r;
    QLinearGradient grade(m - QPointF(outer, outer), m + QPointF(outer, outer));
    grade.setColorAt(0, light);
    grade.setColorAt(1, dark);
    painter->setBrush(grade);
    painter->drawEllipse(m, outer, outer);

    const double inner = 0.6 * r;
    painter->setBrush(m_color);
    painter->setPen(QPen(light, 0.04 * r));
    painter->drawEllipse(m, inner, inner);

    QFont font = painter->font();
    // QFont needs a pixel size above zero, so tiny medals get 1; a radius of 50 gives 17.
    font.setPixelSize(qMax(1, qRound(0.34 * r)));
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->setLayoutDirection(Qt::LeftToRight);
    const QRectF box(m.x() - inner, m.y() - inner, 2 * inner, 2 * inner);
    painter->drawText(box, Qt::AlignCenter, shownText(m_text));
}

} // namespace velto::assessment

#include "moc_asm_medal.cpp"
