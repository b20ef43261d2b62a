/*
 * Drives a check-in through its phases: start() leads either to "confirm" for a link or to
 * "scanning" for the camera, and both end in submit(), which moves to "working" and then to "done"
 * or "failed". The pair being sent is kept in m_last, which confirm() and retry() hand back to
 * submit(). The phase is also the guard: confirm(), retry() and onDetect() do nothing outside
 * their own phase. Coroutines check a QPointer after waiting, as the screen may be gone by then.
 */
#include "features/engagement/checkin_screen_state.h"

#include "core/async.h"
#include "core/platform/qr_scanner.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/event_checkin.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

CheckinScreenState::CheckinScreenState(QObject *parent) : QObject(parent) {}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
CheckinScreenState::~CheckinScreenState() = default;

QString CheckinScreenState::resultTitle() const
{
    if (m_phase == u"done")
        return u"Check-in berhasil!"_s;
    if (m_phase == u"failed")
        return u"Check-in gagal"_s;
    return {};
}

QString CheckinScreenState::resultText() const
{
    // A check-in can succeed without an event in the reply; the fixed text then replaces the
    // title.
    if (m_phase == u"done")
        return m_result ? m_result->title : u"Selamat bersenang-senang 🎉"_s;
    if (m_phase == u"failed")
        return m_error;
    return {};
}

void CheckinScreenState::makeScanner()
{
    // One scanner serves all later scans; connecting it once keeps a detection from being
    // delivered twice.
    if (m_scanner)
        return;
    m_scanner = core::QrScanner::create();
    connect(m_scanner.get(), &core::QrScanner::detected, this, &CheckinScreenState::onDetect);
}

void CheckinScreenState::start(const QString &eventId, const QString &code)
{
    // Kept for a link as well, so a later rescan() still accepts codes of this event alone.
    m_boundEvent = eventId;
    if (!eventId.isEmpty() && !code.isEmpty()) {
        // A link may come from anywhere: show whose event it is and let the user decide.
        m_last = std::make_unique<CheckinPayload>(CheckinPayload{eventId, code});
        m_eventId = eventId;
        m_phase = u"confirm"_s;
        Q_EMIT changed();
        core::detach(loadLinkEvent(eventId), lcEngage(), "check-in link event");
        return;
    }
    makeScanner();
    m_phase = u"scanning"_s;
    Q_EMIT changed();
    m_scanner->start();
}

// The id is taken by value, because a reference could dangle once the coroutine suspends.
QCoro::Task<> CheckinScreenState::loadLinkEvent(QString eventId)
{
    QPointer<CheckinScreenState> self(this);
    try {
        const EngageEvent event = co_await EngageApi::instance().event(eventId);
        if (!self)
            co_return;
        m_confirmTitle = event.title;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        // The check-in itself will tell what is wrong with the event.
        qCDebug(lcEngage) << "link event not loaded:" << e.what();
    }
}

void CheckinScreenState::confirm()
{
    if (m_phase == u"confirm" && m_last)
        submit(*m_last);
}

void CheckinScreenState::retry()
{
    if (m_phase == u"failed" && m_last)
        submit(*m_last);
}

void CheckinScreenState::rescan()
{
    m_phase = u"scanning"_s;
    m_error.clear();
    makeScanner();
    Q_EMIT changed();
    m_scanner->start();
}

void CheckinScreenState::onDetect(const QStringList &texts)
{
    // The first accepted code leaves this phase, so further detections cannot submit a second
    // time.
    if (m_phase != u"scanning")
        return;
    const auto first = std::find_if(texts.begin(), texts.end(),
                                    [](const QString &text) { return !text.isEmpty(); });
    if (first == texts.end())
        return;
    const auto payload = parseCheckinPayload(*first);
    if (!payload) {
        Q_EMIT toast(u"QR ini bukan QR check-in acara VELTO"_s, true);
        return;
    }
    // Bound to event A, a code for event B gives a toast and the scan goes on; with no bound
    // event, any check-in code is taken.
    if (!m_boundEvent.isEmpty() && payload->eventId != m_boundEvent) {
        Q_EMIT toast(u"QR ini untuk acara lain"_s, true);
        return;
    }
    submit(*payload);
}

void CheckinScreenState::submit(const CheckinPayload &given)
{
    // given may be the pair kept from the last attempt, which the next line replaces.
    const CheckinPayload payload = given;
    m_last = std::make_unique<CheckinPayload>(payload);
    m_phase = u"working"_s;
    m_eventId = payload.eventId;
    m_error.clear();
    // There is no scanner when a link was confirmed without a scan.
    if (m_scanner)
        m_scanner->stop();
    Q_EMIT changed();
    core::detach(runSubmit(payload.eventId, payload.code), lcEngage(), "check-in");
}

QCoro::Task<> CheckinScreenState::runSubmit(QString eventId, QString code)
{
    QPointer<CheckinScreenState> self(this);
    try {
        const std::optional<EngageEvent> reply =
            co_await EngageApi::instance().checkin(eventId, code);
        if (!self)
            co_return;
        m_result = reply ? std::make_unique<EngageEvent>(*reply) : nullptr;
        m_phase = u"done"_s;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = errText(e);
        m_phase = u"failed"_s;
    }
    Q_EMIT changed();
}

} // namespace velto::engage

#include "moc_checkin_screen_state.cpp"
