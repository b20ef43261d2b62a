/*
 * Keeps one server-sent event stream open while running and reconnects whenever it ends.
 * connectNow() opens a stream under a fresh cancel token, run() reads it and passes each event to
 * dispatch(), and its tail calls schedule() to arm the next try. m_current names the stream in
 * charge: a run() whose token is no longer there ends without touching shared state. A watchdog
 * timer cancels a stream that has gone silent. After each suspension run() checks that the object
 * still exists before using it.
 */
#include "core/desktop/desktop_live.h"

#include "core/api/api_exception.h"
#include "core/api/sse_parser.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/desktop/crash_log.h"
#include "core/logging.h"
#include "core/network_status.h"
#include "core/session_scope.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

constexpr auto kStreamPath = u"/notifications/stream";
constexpr qint64 kSilenceMs = 30'000;
constexpr auto kGiveUpDelay = 600s;
// The attempt count that marks a stream the back-end does not offer.
constexpr int kNoStream = 99;
// The longest line the stream may send; a longer one cuts the connection.
constexpr qsizetype kMaxLineBytes = 1024 * 1024;

// A "hello" whose count is not a number: the stream is not what this client expects.
class BadEvent : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Drops the fraction and clamps to the int range, since casting an out-of-range double is
// undefined: 3.9 gives 3, 5000000000 gives 2147483647.
int integerPart(double value)
{
    const double t = std::trunc(value);
    // Written as a negated comparison so that NaN also ends up here.
    if (!(t >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (t > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

} // namespace

DesktopLive::DesktopLive(VovOda &api, QObject *parent)
    : QObject(parent), m_api(api), m_log([](const QString &tag, const Json &fields) {
          CrashLog::instance().write(tag, fields);
      }),
      m_lastEventMs(Clock::instance().monotonicMs())
{}

// Cancels without emitting signals; a run() that resumes later finds its QPointer null and leaves.
DesktopLive::~DesktopLive()
{
    m_running = false;
    if (m_current)
        m_current->cancel();
}

DesktopLive &DesktopLive::instance()
{
    static DesktopLive live(VovOda::instance());
    static const bool registered = [] {
        // The count belongs to the user who was signed in; the next one starts from nothing.
        SessionScope::instance().add(u"desktop_live"_s, [] {
            // Stopping comes first, so that the old stream cannot set the count again after it is
            // cleared.
            live.stop();
            live.setUnread(0);
        });
        return true;
    }();
    Q_UNUSED(registered);
    return live;
}

void DesktopLive::start()
{
    if (m_running)
        return;
    m_running = true;
    m_attempt = 0;
    connectNow();
}

void DesktopLive::stop()
{
    // Cleared before anything is cancelled, so that neither schedule() nor connectNow() can begin
    // another try.
    m_running = false;
    if (m_retry)
        m_retry->stop();
    if (m_watchdog)
        m_watchdog->stop();
    cancelCurrent();
    setConnected(false);
}

// Reconnects at once instead of waiting for the retry timer, and also ends the long wait that
// follows a 404. Does nothing unless started.
void DesktopLive::kick()
{
    if (!m_running)
        return;
    m_attempt = 0;
    if (m_retry)
        m_retry->stop();
    cancelCurrent();
    connectNow();
}

void DesktopLive::cancelCurrent()
{
    // m_current is emptied before the cancel, so the cancelled run() no longer finds its token
    // there and does not schedule a retry of its own.
    if (const auto current = std::exchange(m_current, nullptr))
        current->cancel();
}

void DesktopLive::connectNow()
{
    if (!m_running || m_current)
        return;
    // Without a session nothing is requested; the retry timer looks again later, and the wait
    // counts as an attempt.
    if (!m_api.hasSession()) {
        schedule();
        return;
    }
    m_current = std::make_shared<CancelToken>();
    // The task is not awaited: it starts at once and goes on after its handle is dropped.
    // m_current is set beforehand because run() compares its token with it.
    run(m_current);
}

QCoro::Task<> DesktopLive::run(std::shared_ptr<CancelToken> token)
{
    QPointer<DesktopLive> self(this);
    try {
        ApiStreamOptions options;
        options.method = "GET";
        options.cancel = token;
        const auto response = co_await m_api.stream(QString::fromUtf16(kStreamPath), options);
        if (!self)
            co_return;
        if (token->isCancelled())
            throw RequestCancelled();
        setConnected(true);
        m_attempt = 0;
        // Refreshed before the watchdog starts, otherwise time from before this connection would
        // count as silence.
        m_lastEventMs = Clock::instance().monotonicMs();
        if (!m_watchdog) {
            m_watchdog = Clock::instance().createTimer();
            connect(m_watchdog.get(), &ClockTimer::timeout, this, &DesktopLive::watchdogTick);
        }
        // One wake-up when the stream could first have been silent too long, not a tick every
        // few seconds while it is idle.
        m_watchdog->start(std::chrono::milliseconds(kSilenceMs + 1));

        // A new parser per connection, so half a line from a broken stream never joins the next
        // one.
        SseParser parser(kMaxLineBytes);
        for (;;) {
            const QByteArray piece = co_await response->read();
            if (!self)
                co_return;
            if (token->isCancelled())
                throw RequestCancelled();
            // An empty piece is the end of the stream; the tail below then schedules a reconnect.
            if (piece.isEmpty())
                break;
            // Any bytes count as a sign of life, even when they complete no event.
            m_lastEventMs = Clock::instance().monotonicMs();
            for (const SseEvent &event : parser.feed(piece)) {
                dispatch(event);
                // Listeners run inside dispatch() and may delete this object or stop the stream,
                // so both are checked after each event.
                if (!self)
                    co_return;
                if (token->isCancelled())
                    throw RequestCancelled();
            }
        }
    } catch (const RequestCancelled &) {
        // stop, kick or silence: nothing to report.
    } catch (const ApiException &e) {
        if (self) {
            if (e.status() == 404) {
                // Logged on a first try only; the attempt count set below keeps the repeated 404s
                // of later retries out of the log.
                if (m_attempt == 0) {
                    Json fields = Json::object();
                    fields["error"] = "stream belum tersedia di gateway";
                    fields["status"] = 404;
                    log(fields);
                }
                m_attempt = kNoStream;
            } else {
                Json fields = Json::object();
                fields["error"] = e.message().toStdString();
                fields["status"] = e.status();
                log(fields);
            }
        }
    } catch (const std::exception &e) {
        if (self) {
            Json fields = Json::object();
            fields["error"] = e.what();
            log(fields);
        }
    }
    if (!self)
        co_return;
    // A stream that stop or kick already forgot leaves the state of a newer one alone.
    if (m_current != token)
        co_return;
    // Must be emptied before the retry, because connectNow() refuses to start while a stream is
    // current.
    m_current.reset();
    if (m_watchdog)
        m_watchdog->stop();
    setConnected(false);
    schedule();
}

void DesktopLive::dispatch(const SseEvent &event)
{
    const QString name = event.event.trimmed();
    if (name != u"hello"_s && name != u"push"_s)
        return;
    const Json data = event.json();
    if (!data.is_object())
        return;
    if (name == u"hello"_s) {
        const auto it = data.find("unread");
        if (it == data.end() || it->is_null())
            return;
        // A missing or null count is ignored above, but a wrong type throws: run() logs it, drops
        // the connection and schedules a retry.
        if (!it->is_number())
            throw BadEvent("hello: unread is not a number");
        setUnread(it->is_number_float() ? integerPart(it->get<double>())
                  : it->is_number_unsigned()
                      ? integerPart(static_cast<double>(it->get<std::uint64_t>()))
                      : integerPart(static_cast<double>(it->get<std::int64_t>())));
        // Sent for every hello that carries a count, even an unchanged one, whereas unreadChanged
        // needs a new value.
        Q_EMIT unreadAnnounced(m_unread);
        return;
    }
    if (!m_onPush)
        return;
    // A failing push handler is logged here, so that it does not end the stream.
    try {
        m_onPush(data);
    } catch (const std::exception &e) {
        // C++ failures carry no stack trace; the failure's text is what there is.
        Json fields = Json::object();
        fields["dispatch"] = e.what();
        log(fields);
    } catch (...) {
        Json fields = Json::object();
        fields["dispatch"] = "unknown failure";
        log(fields);
    }
}

void DesktopLive::schedule()
{
    if (!m_running)
        return;
    if (!m_retry) {
        m_retry = Clock::instance().createTimer();
        connect(m_retry.get(), &ClockTimer::timeout, this, &DesktopLive::connectNow);
    }
    m_retry->stop();
    // The delay uses the count before it is raised, so the first retry after a working connection
    // asks for backoffDelay(0).
    if (m_attempt < kNoStream) {
        m_retry->start(backoffDelay(m_attempt));
        ++m_attempt;
    } else {
        m_retry->start(kGiveUpDelay);
    }
}

// Re-arms for the rest of the allowed silence instead of polling. With the timer started at 0 ms
// and the last bytes at 20000, the tick at 30001 sees 10001 ms of quiet and waits 20000 more; at
// 50001 the quiet is 30001, over the limit, and the stream is cut.
void DesktopLive::watchdogTick()
{
    if (!m_current)
        return;
    const qint64 quiet = Clock::instance().monotonicMs() - m_lastEventMs;
    if (quiet <= kSilenceMs) {
        m_watchdog->start(std::chrono::milliseconds(kSilenceMs - quiet + 1));
        return;
    }
    Json fields = Json::object();
    fields["event"] = "silence";
    log(fields);
    // m_current stays set, unlike in cancelCurrent(), so run() still owns the state and schedules
    // the reconnect.
    m_current->cancel();
}

void DesktopLive::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    Q_EMIT connectedChanged();
}

void DesktopLive::setUnread(int unread)
{
    if (m_unread == unread)
        return;
    m_unread = unread;
    Q_EMIT unreadChanged();
}

void DesktopLive::log(const Json &fields) const
{
    if (m_log)
        m_log(u"live"_s, fields);
}

} // namespace velto::core

#include "moc_desktop_live.cpp"
