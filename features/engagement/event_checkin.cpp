/*
 * Turns check-in texts into in-app locations and keeps an organiser's check-in code current while
 * its panel is open. open() starts a one-second tick and the first load(); a load that is still
 * current stores its outcome and arms the reload timer, whose timeout calls refresh() and so the
 * next load. m_session ties these together: load(), open() and close() raise it, and an answer
 * holding an older number is dropped.
 */
#include "features/engagement/event_checkin.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/deeplinks/deep_link_routes.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::engage {

std::optional<CheckinPayload> parseCheckinPayload(const QString &text)
{
    return parseCheckinPayload(text, core::DeepLinkRoutes::serviceHost());
}

std::optional<QString> checkinLinkLocation(const QString &text)
{
    const auto payload = parseCheckinPayload(text);
    if (!payload)
        return std::nullopt;
    QUrlQuery query;
    // Both values are percent-encoded first, so a separator inside them stays data: the code "a&b"
    // travels as "a%26b" instead of starting a new query item.
    query.addQueryItem(u"e"_s, QString::fromLatin1(QUrl::toPercentEncoding(payload->eventId)));
    query.addQueryItem(u"c"_s, QString::fromLatin1(QUrl::toPercentEncoding(payload->code)));
    return u"/engage/checkin?"_s + query.toString(QUrl::FullyEncoded);
}

std::chrono::seconds checkinReloadDelay(const std::optional<QDateTime> &expiresAt,
                                        const QDateTime &now)
{
    if (!expiresAt)
        return 540s;
    // With 60 s left the next load comes in 40 s. With 10 s left, or an expiry already past, the
    // floor of 5 s applies and keeps requests from following each other without a pause.
    const qint64 ahead = now.secsTo(*expiresAt) - 20;
    return std::chrono::seconds(std::max<qint64>(ahead, 5));
}

QString checkinCountdown(const std::optional<QDateTime> &expiresAt, const QDateTime &now)
{
    if (!expiresAt)
        return u"Kode diperbarui otomatis"_s;
    const qint64 left = now.msecsTo(*expiresAt);
    if (left < 0)
        return u"Memperbarui kode…"_s;
    // Whole seconds, rounded down: 125900 ms left gives 125 s, shown as 2:05.
    const qint64 seconds = left / 1000;
    return u"Kode baru dalam "_s + QString::number(seconds / 60) + u':' +
           QString::number(seconds % 60).rightJustified(2, u'0');
}

CheckinQrState::CheckinQrState(QObject *parent)
    : QObject(parent), m_reload(core::Clock::instance().createTimer()),
      m_tick(core::Clock::instance().createTimer())
{
    connect(m_reload.get(), &core::ClockTimer::timeout, this, &CheckinQrState::refresh);
    connect(m_tick.get(), &core::ClockTimer::timeout, this, &CheckinQrState::changed);
}

CheckinQrState::~CheckinQrState() = default;

QString CheckinQrState::countdown() const
{
    return checkinCountdown(m_expiresAt, core::Clock::instance().now());
}

std::optional<std::chrono::seconds> CheckinQrState::scheduled() const
{
    return m_reload->isActive() ? m_delay : std::nullopt;
}

void CheckinQrState::open()
{
    if (m_open)
        return;
    m_open = true;
    ++m_session;
    m_tick->start(1s, true);
    refresh();
}

void CheckinQrState::close()
{
    m_open = false;
    // Without a new session number, a load in flight would pass its check and start m_reload again
    // after the panel closed.
    ++m_session;
    m_reload->stop();
    m_tick->stop();
}

void CheckinQrState::refresh()
{
    if (m_open)
        core::detach(load(), lcEngage(), "check-in code");
}

QCoro::Task<> CheckinQrState::load()
{
    QPointer<CheckinQrState> self(this);
    // Every request starts a new generation: an older answer that lands after a newer request
    // (a refresh by hand while the timed one runs) is dropped, so the newest code stays.
    const quint64 session = ++m_session;
    m_reload->stop();
    const QString id = m_eventId;
    // This delay stands unless an answer arrives, so a failed load is tried again after 15 s while
    // the previous code and expiry stay in place.
    std::chrono::seconds next = 15s;
    try {
        const CheckinCode answer = co_await EngageApi::instance().checkinCode(id);
        if (!self || session != m_session)
            co_return;
        m_payload = answer.payload;
        m_code = answer.code;
        m_expiresAt = parseTime(answer.expiresAt);
        m_error.clear();
        next = checkinReloadDelay(m_expiresAt, core::Clock::instance().now());
    } catch (const std::exception &e) {
        if (!self || session != m_session)
            co_return;
        m_error = errText(e);
    }
    m_delay = next;
    m_reload->start(next);
    Q_EMIT changed();
}

} // namespace velto::engage

#include "moc_event_checkin.cpp"
