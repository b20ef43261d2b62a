/*
 * Holds one pending avatar flight between two items: launch records the tag, scene rectangle and
 * time of the item left, and take gives them to another item with the same tag. The single
 * instance has one slot, so a new launch replaces the last.
 */
#include "features/people/avatar_flights.h"

#include "core/clock.h"
#include "core/qml_singleton.h"

#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

AvatarFlights &AvatarFlights::instance()
{
    static AvatarFlights flights;
    return flights;
}

AvatarFlights *AvatarFlights::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<AvatarFlights>();
}

void AvatarFlights::launch(const QString &tag, QQuickItem *from)
{
    // Cleared before the checks, so a refused launch also drops the earlier flight.
    clear();
    if (tag.isEmpty() || !from || from->width() <= 0 || from->height() <= 0)
        return;
    m_tag = tag;
    m_from = from->mapRectToScene(QRectF(0, 0, from->width(), from->height()));
    m_source = from;
    m_launchedAt = core::Clock::instance().monotonicMs();
}

QVariantMap AvatarFlights::take(const QString &tag, QQuickItem *to)
{
    // A mismatch leaves the flight pending for a later caller.
    if (m_tag.isEmpty() || tag != m_tag || !to || to == m_source.data())
        return {};
    const bool fresh = core::Clock::instance().monotonicMs() - m_launchedAt <= kLandingWindowMs;
    // Copied out first because clear resets these fields; a stale flight is cleared too.
    const QRectF from = m_from;
    QQuickItem *source = m_source.data();
    clear();
    if (!fresh)
        return {};
    return {{u"from"_s, from}, {u"source"_s, QVariant::fromValue(static_cast<QObject *>(source))}};
}

void AvatarFlights::clear()
{
    m_tag.clear();
    m_from = {};
    m_source = nullptr;
    m_launchedAt = 0;
}

QRectF AvatarFlights::fitted(const QRectF &bounds, const QSizeF &photoSize)
{
    // A photo without a size counts as square: bounds of 100 by 50 give a centred 50 by 50.
    QSizeF size = photoSize.width() > 0 && photoSize.height() > 0 ? photoSize : QSizeF(1, 1);
    size.scale(bounds.size(), Qt::KeepAspectRatio);
    const QPointF corner = bounds.center() - QPointF(size.width() / 2, size.height() / 2);
    return {corner, size};
}

} // namespace velto::people

#include "moc_avatar_flights.cpp"
