#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::idcard {

// The ID card pages' small rules for their views: the card's size in a page and fixed tones.
class IdCardUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The card's width in a page body of w × h.
    Q_INVOKABLE [[nodiscard]] qreal cardWidth(qreal w, qreal h) const;
    // The colour of the sealed print's row: the palette's purple chart colour.
    Q_INVOKABLE [[nodiscard]] QColor sealTone(bool dark) const;
};

} // namespace velto::idcard
