#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace velto::people {

// Pairs the avatar a person tapped with the avatar of the same person in the view that opens,
// so that the photo can fly from the one to the other above the pages. Avatars are paired by
// their tag ("person-" and the person's id); a launch waits a short while for its landing.
class AvatarFlights final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // How long a launched photo waits for the view that shows it to be made.
    static constexpr qint64 kLandingWindowMs = 1500;

    static AvatarFlights &instance();
    static AvatarFlights *create(QQmlEngine *, QJSEngine *);

    // The avatar tagged tag was tapped to open a view: where it stands now is the flight's start.
    Q_INVOKABLE void launch(const QString &tag, QQuickItem *from);
    // The flight waiting for the avatar to of tag, taken so that it lands once: {from (the scene
    // rectangle it starts at), source (the avatar it left, hidden while it flies)}; empty when no
    // flight waits, it waited too long, or it would land where it started.
    Q_INVOKABLE [[nodiscard]] QVariantMap take(const QString &tag, QQuickItem *to);
    // Forgets a flight that waits (tests, sign-out of the view).
    void clear();
    // Where a photo of photoSize stands when fitted whole into bounds and centred, as the photo
    // viewer shows it; a square of the shorter side while the photo's size is not known.
    Q_INVOKABLE [[nodiscard]] static QRectF fitted(const QRectF &bounds, const QSizeF &photoSize);

private:
    AvatarFlights() = default;

    QString m_tag;
    QRectF m_from;
    QPointer<QQuickItem> m_source;
    qint64 m_launchedAt = 0;
};

} // namespace velto::people
