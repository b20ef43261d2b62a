/*
 * Pairs the server's time with a reading of a monotonic clock and stores the pair per scope as
 * JSON text in the preferences. refresh() takes one reading before and one after its request, and
 * setAnchor() places the server's time halfway between them. Readings come from the platform
 * channel, or from the process's own monotonic clock when the channel gives none; the two kinds
 * never compare as one epoch. The time of the last fetch is held in memory per scope, so a new run
 * asks the server again at its first refresh.
 */
#include "core/platform/trusted_clock.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/platform/native_channel.h"
#include "core/prefs.h"
#include "core/random.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cmath>

Q_LOGGING_CATEGORY(lcClock, "velto.clock")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

TrustedClock *g_trustedClockOverride = nullptr;

// A JSON number as an integer (a fraction is cut), or fallback for anything else.
qint64 integerOf(const Json &map, const char *key, qint64 fallback)
{
    if (!map.is_object())
        return fallback;
    const auto it = map.find(key);
    if (it == map.end() || !it->is_number())
        return fallback;
    if (it->is_number_float()) {
        const double value = it->get<double>();
        return std::isfinite(value) ? static_cast<qint64>(std::trunc(value)) : fallback;
    }
    return it->is_number_unsigned() ? static_cast<qint64>(it->get<quint64>()) : it->get<qint64>();
}

// A missing key or a value of another type matches neither true nor false, so the caller chooses
// the default: !isExactly(map, "autoTime", false) is true when the setting is unknown.
bool isExactly(const Json &map, const char *key, bool value)
{
    if (!map.is_object())
        return false;
    const auto it = map.find(key);
    return it != map.end() && it->is_boolean() && it->get<bool>() == value;
}

qint64 wallNowMs()
{
    return Clock::instance().now().toMSecsSinceEpoch();
}

// The platform's own reading, or nothing when the platform offers none.
std::optional<MonoSnapshot> nativeSnapshot()
{
    Json answer;
    try {
        answer = NativeChannels::invoke(u"velto/clock"_s, u"snapshot"_s, Json());
    } catch (const MissingPluginError &) {
        return std::nullopt;
    } catch (const PlatformChannelError &e) {
        qCDebug(lcClock).noquote() << "[clock] snapshot gagal:" << e.what();
        return std::nullopt;
    }
    // Only the elapsed time is indispensable. Without it the whole answer is dropped and
    // snapshot() falls back to the process's clock, while the other fields have defaults.
    if (!answer.is_object() || !answer.contains("elapsedRealtime") ||
        !answer["elapsedRealtime"].is_number())
        return std::nullopt;
    MonoSnapshot reading;
    reading.elapsed = integerOf(answer, "elapsedRealtime", 0);
    reading.wall = integerOf(answer, "wallClock", wallNowMs());
    reading.boot = integerOf(answer, "bootCount", -1);
    reading.autoTime = !isExactly(answer, "autoTime", false);
    reading.native = true;
    reading.proc = TrustedClock::processId();
    return reading;
}

} // namespace

// Native readings are told apart by boot count, the others by the id of the run. When either boot
// count is unknown (-1), the elapsed time alone decides: 5000 after 90000 is another epoch.
bool MonoSnapshot::sameEpochAs(const MonoSnapshot &earlier) const
{
    if (native != earlier.native)
        return false;
    if (native) {
        if (boot >= 0 && earlier.boot >= 0 && boot != earlier.boot)
            return false;
    } else if (proc != earlier.proc) {
        return false;
    }
    return elapsed >= earlier.elapsed;
}

std::optional<qint64> MonoSnapshot::since(const MonoSnapshot &earlier) const
{
    if (!sameEpochAs(earlier))
        return std::nullopt;
    return elapsed - earlier.elapsed;
}

Json MonoSnapshot::toJson() const
{
    return Json{{"elapsed", elapsed},   {"wall", wall},     {"boot", boot},
                {"autoTime", autoTime}, {"native", native}, {"proc", proc.toStdString()}};
}

// Missing or mistyped fields take the struct's defaults, so a value that is not an object gives a
// default reading instead of an exception.
MonoSnapshot MonoSnapshot::fromJson(const Json &map)
{
    MonoSnapshot reading;
    reading.elapsed = integerOf(map, "elapsed", 0);
    reading.wall = integerOf(map, "wall", 0);
    reading.boot = integerOf(map, "boot", -1);
    reading.autoTime = !isExactly(map, "autoTime", false);
    reading.native = isExactly(map, "native", true);
    if (map.is_object() && map.contains("proc") && map["proc"].is_string())
        reading.proc = QString::fromStdString(map["proc"].get<std::string>());
    return reading;
}

TrustedClock::TrustedClock(VovOda &api) : m_api(api) {}

TrustedClock &TrustedClock::instance()
{
    static TrustedClock clock(VovOda::instance());
    return g_trustedClockOverride ? *g_trustedClockOverride : clock;
}

void TrustedClock::setInstance(TrustedClock *clock)
{
    g_trustedClockOverride = clock;
}

QString TrustedClock::processId()
{
    static const QString id = [] {
        static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        QString text;
        while (text.size() < 12) {
            // Bytes of 252 and above are dropped, so every digit is equally likely.
            for (const char byte : Random::instance().secureBytes(16)) {
                const auto value = static_cast<unsigned char>(byte);
                // 252 is 7 times 36, so the highest byte kept, 251, gives 251 % 36 = 35, the digit
                // z. The length is tested again here because one batch can yield more than the 12
                // digits needed.
                if (value < 252 && text.size() < 12)
                    text.append(QLatin1Char(kDigits[value % 36]));
            }
        }
        return text;
    }();
    return id;
}

QCoro::Task<MonoSnapshot> TrustedClock::snapshot()
{
    if (auto reading = nativeSnapshot())
        co_return *reading;
    // boot stays -1 and native stays false, so this reading compares only with others that carry
    // the same proc.
    MonoSnapshot reading;
    reading.elapsed = Clock::instance().monotonicMs();
    reading.wall = wallNowMs();
    reading.proc = processId();
    co_return reading;
}

QCoro::Task<bool> TrustedClock::refresh(QString scope, std::chrono::seconds minInterval)
{
    if (scope.isEmpty() || !m_api.hasSession())
        co_return false;
    const QDateTime now = Clock::instance().now();
    if (const auto last = m_lastRefresh.constFind(scope); last != m_lastRefresh.constEnd()) {
        // With the default 600 s, a call 599 s after the last fetch returns true without a
        // request. After a failure the stored time lies 540 s in the past, so the same test lets a
        // call through 60 s later.
        if (last->msecsTo(now) < std::chrono::milliseconds(minInterval).count())
            co_return true;
    }
    try {
        const MonoSnapshot before = co_await snapshot();
        const Json answer = co_await m_api.get(u"/absensi/time"_s);
        const MonoSnapshot after = co_await snapshot();
        const qint64 serverMs = integerOf(answer, "server_time_ms", 0);
        QString token;
        if (answer.is_object() && answer.contains("time_token")) {
            // A token that is not a string is kept as its JSON text. A null would become the word
            // null, so it is cleared, and setAnchor() then stores nothing.
            const Json &value = answer["time_token"];
            token = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                      : QString::fromStdString(value.dump());
            if (value.is_null())
                token.clear();
        }
        co_await setAnchor(scope, after, before, serverMs, token);
        // A reply without a usable time or token also ends here, but it leaves m_lastRefresh as it
        // was, so the next call asks the server again.
        co_return true;
    } catch (const std::exception &e) {
        qCDebug(lcClock).noquote() << "[clock] waktu server gagal:" << e.what();
    }
    // The next try is allowed 60 s from now.
    m_lastRefresh.insert(scope, Clock::instance().now().addSecs(60 - minInterval.count()));
    co_return false;
}

QCoro::Task<> TrustedClock::setAnchor(QString scope, MonoSnapshot after, MonoSnapshot before,
                                      qint64 serverMs, QString token)
{
    if (scope.isEmpty() || token.isEmpty() || serverMs <= 0)
        co_return;
    // Readings of 1000 and 1200 put the anchor at 1100, at most half the request's duration off.
    // If they are not comparable, the later reading is used as it stands.
    MonoSnapshot mono = after;
    // Pins the server's time to the middle of the request.
    if (after.sameEpochAs(before))
        mono.elapsed = (after.elapsed + before.elapsed) / 2;
    const QDateTime now = Clock::instance().now();
    const Json stored{{"serverMs", serverMs},
                      {"token", token.toStdString()},
                      {"mono", mono.toJson()},
                      {"savedAt", now.toLocalTime().toString(Qt::ISODateWithMs).toStdString()}};
    // A failed write is only logged. The fetch time is still recorded below, so the server is not
    // asked again before the interval has passed.
    try {
        Prefs::instance().setText(anchorKey(scope), QString::fromStdString(stored.dump()));
    } catch (const std::exception &e) {
        qCDebug(lcClock).noquote() << "[clock] anchor tidak tersimpan:" << e.what();
    }
    m_lastRefresh.insert(scope, now);
}

QString TrustedClock::anchorKey(const QString &scope)
{
    return u"trusted_time_v1:"_s + scope;
}

} // namespace velto::core
