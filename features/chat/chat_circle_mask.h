#pragma once

#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The round guide over the crop square: everything outside the circle is darkened and the circle
// is outlined; it only shows what a round avatar keeps, nothing is cut out.
class ChatCircleMask : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ChatCircleMask(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

} // namespace velto::chat
