#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace velto::test {

// Drags a page down from near its top with the mouse, far past a pull's distance, as a person
// pulls it to load again.
inline void pullDown(QQuickWindow *window, QQuickItem *page)
{
    const QPoint from = page->mapToScene(QPointF(page->width() / 2, 40)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int dy = 10; dy <= 400; dy += 10)
        QTest::mouseMove(window, from + QPoint(0, dy), 5);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 400), 5);
}

} // namespace velto::test
