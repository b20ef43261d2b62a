/*
 * Turns page changes, window state, the app lock and flow steps into JSON records and sends them
 * in batches to the server. install() restores the stored queue and connects the signals;
 * attachRouter() supplies the pages and the callbacks that tell who is signed in. onRoute(),
 * onLifecycle() and onLock() drive two stopwatches, one for the screen and one for the session,
 * where a start of -1 means stopped. enqueue() completes each record and adds it to m_queue, which
 * persist() stores and flush() empties. A screen has to be closed before m_route changes, because
 * its record is built from the current members.
 */
#include "core/usage/usage_tracker.h"

#include "core/api/send_request.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/errors/app_platform.h"
#include "core/features/feature_registry.h"
#include "core/lock/app_lock.h"
#include "core/platform/desktop_window.h"
#include "core/prefs.h"
#include "core/random.h"
#include "core/router/safe_go_router.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <chrono>

Q_LOGGING_CATEGORY(lcUsage, "velto.usage")

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {

namespace {

// Names in the preference store. Changing one abandons what is stored under it: the user's choice,
// the installation id or the unsent records.
const QString kUsageEnabledKey = u"usage_enabled_v1"_s;
const QString kUsageInstallKey = u"usage_install_v1"_s;
const QString kUsageQueueKey = u"usage_queue_v1"_s;
constexpr auto kUsageSendEvery = 120s;

// UTC with milliseconds, so that records made in different time zones can be compared.
QString usageStamp(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// Empty parts are skipped: "/a//b/" gives "a" and "b", and "/" gives an empty list.
QStringList usageSegments(QStringView path)
{
    QStringList segments;
    for (const QStringView part : path.split(u'/', Qt::SkipEmptyParts))
        segments.append(part.toString());
    return segments;
}

// Looked up before the registered prefixes, so these names win. "/" needs its entry, because it
// has no segments to derive a name from.
const QHash<QString, QString> &usageFixedFeatures()
{
    static const QHash<QString, QString> table{
        {u"/"_s, u"home"_s},
        {u"/work"_s, u"work"_s},
        {u"/profile"_s, u"profile"_s},
        {u"/login"_s, u"login"_s},
        {u"/screen-time"_s, u"screen_time"_s},
        {u"/usage-stats"_s, u"usage_stats"_s},
    };
    return table;
}

// Templates whose showing opens a flow.
QString usageFlowOpenedBy(const QString &route)
{
    if (route == u"/login")
        return u"login"_s;
    if (route == u"/absensi/clock")
        return u"absen"_s;
    if (route == u"/meet/join" || route == u"/meet/now")
        return u"meet_join"_s;
    return {};
}

QString usageFormFactor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return u"phone"_s;
    // Logical pixels already: the physical size over the pixel ratio.
    const QSize size = screen->size();
    // The shorter side does not change when the screen is turned. 1920 x 1080 gives 1080, a
    // desktop; 1366 x 768 gives 768, a tablet.
    const int shorter = std::min(size.width(), size.height());
    if (shorter >= 900)
        return u"desktop"_s;
    return shorter >= 600 ? u"tablet"_s : u"phone"_s;
}

} // namespace

UsageTracker &UsageTracker::instance()
{
    static UsageTracker tracker;
    return tracker;
}

UsageTracker::UsageTracker() = default;
UsageTracker::~UsageTracker() = default;

QString UsageTracker::randomId(int length)
{
    static constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    id.reserve(length);
    // Rejected bytes leave the id short, so more are drawn until it is full. Without the
    // rejection, 252 to 255 would map to "a" to "d" and make these four more likely than the rest.
    while (id.size() < length) {
        const QByteArray bytes = Random::instance().secureBytes(length);
        for (const char byte : bytes) {
            // 252 is the largest multiple of 36 below 256: every character equally likely.
            const auto value = static_cast<unsigned char>(byte);
            if (value < 252 && id.size() < length)
                id.append(QChar(kAlphabet[value % 36]));
        }
    }
    return id;
}

QCoro::Task<> UsageTracker::install()
{
    if (m_installed)
        co_return;
    // Set before anything else, so a second call cannot connect the signals twice or restore the
    // queue again.
    m_installed = true;
    // The window's lifecycle rather than the application's state: a minimised window is away.
    QtDesktopWindow &window = QtDesktopWindow::instance();
    connect(&window, &QtDesktopWindow::lifecycleChanged, this, &UsageTracker::onLifecycle);
    // A window that is shown without focus counts as foreground, in line with onLifecycle().
    m_foreground = window.lifecycle() != Qt::ApplicationHidden &&
                   window.lifecycle() != Qt::ApplicationSuspended;
    connect(&AppLock::instance(), &AppLock::lockedChanged, this, &UsageTracker::onLock);
    try {
        Prefs &prefs = Prefs::instance();
        // Without a stored choice the statistics are on.
        const bool enabled = prefs.boolean(kUsageEnabledKey).value_or(true);
        if (enabled != m_enabled) {
            m_enabled = enabled;
            Q_EMIT enabledChanged();
        }
        m_installId = prefs.text(kUsageInstallKey).value_or(QString());
        // An absent id reads as empty and gets replaced just like one that is too short. The new
        // one is stored at once, so that the next start finds it.
        if (m_installId.size() < 8) {
            m_installId = randomId(16);
            prefs.setText(kUsageInstallKey, m_installId);
        }
        const QString stored = prefs.text(kUsageQueueKey).value_or(QString());
        if (!stored.isEmpty()) {
            const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
            std::vector<QJsonObject> restored;
            // Text that is not valid JSON gives an empty array, and entries that are not objects
            // are skipped, so a damaged store restores less instead of failing.
            for (const QJsonValue &value : document.array()) {
                if (value.isObject() && restored.size() < static_cast<size_t>(kMaxQueue))
                    restored.push_back(value.toObject());
            }
            // Records made while install ran stay behind the stored ones.
            m_queue.insert(m_queue.begin(), restored.begin(), restored.end());
        }
    } catch (const std::exception &error) {
        // The tracker goes on with what was read so far; a store that fails costs old records, not
        // the tracking itself.
        qCWarning(lcUsage) << "stored usage state unreadable:" << error.what();
    }
    loadAppMeta();
    m_timer = Clock::instance().createTimer();
    connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
        // No periodic sending in the background: toBackground() has already tried to send when the
        // window went away.
        if (m_foreground)
            detach(flush(), lcUsage(), "usage flush");
    });
    m_timer->start(std::chrono::duration_cast<std::chrono::milliseconds>(kUsageSendEvery), true);
    co_return;
}

// Collected at install and put into each request by flush(), which adds the installation id.
void UsageTracker::loadAppMeta()
{
    QJsonObject meta;
    const QString version = QCoreApplication::applicationVersion();
    meta.insert(u"version"_s, version);
    meta.insert(u"platform"_s, AppPlatform::id());
    meta.insert(u"os"_s, QString());
    meta.insert(u"formFactor"_s, usageFormFactor());
    m_appMeta = meta;
}

void UsageTracker::attachRouter(SafeGoRouter &router, UserId userId, SignedIn signedIn)
{
    // The old router is disconnected first, otherwise its changes would still be counted along
    // with the new one's.
    if (m_router)
        disconnect(m_router, nullptr, this, nullptr);
    m_router = &router;
    m_userId = std::move(userId);
    m_signedIn = std::move(signedIn);
    connect(&router, &SafeGoRouter::locationChanged, this, &UsageTracker::onRoute);
    // Once the first page is built, even when the router's start sends no change.
    QTimer::singleShot(0, this, &UsageTracker::onRoute);
}

// False until attachRouter() has supplied the callback, so no session or screen is recorded before
// that.
bool UsageTracker::signedIn() const
{
    return m_signedIn && m_signedIn();
}

bool UsageTracker::isLocked() const
{
    return AppLock::instance().isLocked();
}

// The finished stretches plus the one that is running. With 40000 ms stored and a stretch begun
// 30000 ms ago the result is 70000. The monotonic clock keeps changes of the system time out of
// it.
qint64 UsageTracker::sessionMs() const
{
    qint64 ms = m_sessionMs;
    if (m_sessionSince >= 0)
        ms += Clock::instance().monotonicMs() - m_sessionSince;
    return ms;
}

// Overwrites the previous start, so a stretch that is still running has to be closed first or its
// time is lost.
void UsageTracker::startScreenWatch()
{
    m_screenSince = Clock::instance().monotonicMs();
}

// Takes the path declared by the matched route instead of the visited location. Inside a shell the
// innermost nested page counts. An empty result means there is no page to name, and onRoute() then
// leaves the current screen as it is.
QString UsageTracker::templateOf(const MatchList &matches)
{
    if (matches.matches.empty())
        return {};
    const TopMatch &last = matches.matches.back();
    const RoutePage *page = &last.page;
    if (last.shell) {
        if (last.nested.empty())
            return {};
        page = &last.nested.back();
    }
    return page->match.route ? page->match.route->path : QString();
}

// Tries the fixed table, then the longest registered prefix, then the first segment of the route.
// Whole segments are compared, so a prefix "/work" covers "/work/x" but not "/workers".
QString UsageTracker::featureFor(const QString &route)
{
    if (const auto fixed = usageFixedFeatures().constFind(route);
        fixed != usageFixedFeatures().cend())
        return *fixed;
    const QStringList segments = usageSegments(route);
    int best = 0;
    QString candidate;
    for (const AppFeature &feature : FeatureRegistry::features()) {
        for (const QString &prefix : feature.routes) {
            // A registered route may carry a query, which is cut off: "/a/b?x=1" is compared as
            // "a", "b".
            const QStringList parts = usageSegments(QStringView(prefix).left(
                prefix.contains(u'?') ? prefix.indexOf(u'?') : prefix.size()));
            // Requires more segments than the best match so far. For "/a/b/c" the prefix "/a/b"
            // beats "/a" in whichever order they come, and of two equally long ones the first
            // registered is kept.
            if (parts.isEmpty() || parts.size() > segments.size() || parts.size() <= best)
                continue;
            bool same = true;
            for (qsizetype i = 0; i < parts.size() && same; ++i)
                same = parts.at(i) == segments.at(i);
            if (same) {
                best = static_cast<int>(parts.size());
                candidate = feature.key;
            }
        }
    }
    if (best > 0)
        return candidate;
    if (segments.isEmpty())
        return {};
    // For a route no feature claims: "/foo-bar/x" gives "foo_bar".
    return QString(segments.first()).replace(u'-', u'_');
}

// Handles sign-in changes first and the change of page second. Signing in is noticed here by
// comparing with the previous call, even if the page turns out to be the same.
void UsageTracker::onRoute()
{
    if (!m_router)
        return;
    const bool nowSignedIn = signedIn();
    if (nowSignedIn != m_lastSignedIn) {
        // Success counts when the login page was shown in this run; a start with a stored sign-in
        // is not a login.
        if (nowSignedIn && m_loginSeen)
            step(u"login"_s, u"success"_s);
        m_lastSignedIn = nowSignedIn;
        if (nowSignedIn)
            detach(syncPrefs(), lcUsage(), "usage prefs");
    }
    const QString route = templateOf(m_router->current());
    // Two addresses with the same template, such as two items of one list, are one continuous
    // screen.
    if (route.isEmpty() || route == m_route)
        return;
    // Has to come before the next lines, because it writes the old m_route, m_feature and
    // m_continued into its record.
    closeScreen();
    m_route = route;
    m_feature = featureFor(route);
    m_continued = false;
    if (route == u"/login")
        m_loginSeen = true;
    if (const QString flow = usageFlowOpenedBy(route); !flow.isEmpty())
        step(flow, u"open"_s);
    // A page opened while hidden or locked gets no time yet; toForeground() or onLock() starts its
    // watch later.
    if (m_foreground && !isLocked()) {
        ensureSession();
        startScreenWatch();
    }
}

// Continues the current session or opens a new one. It is called on each page change and each
// return, so it must not disturb a session that is already running.
void UsageTracker::ensureSession()
{
    if (!signedIn())
        return;
    const qint64 now = Clock::instance().monotonicMs();
    // Only time in the background can end a session, since toBackground() is what sets
    // m_backgroundAt. However long the app stays locked in the foreground, the session goes on.
    if (m_session && (!m_backgroundAt || now - *m_backgroundAt < kSessionIdleMs)) {
        m_backgroundAt.reset();
        // Restarts a stopped stopwatch. One that runs keeps its start, otherwise each page change
        // would discard the time since the last one.
        if (m_sessionSince < 0)
            m_sessionSince = now;
        return;
    }
    m_backgroundAt.reset();
    m_session = u"s_"_s + randomId(20);
    m_sessionStart = usageStamp(Clock::instance().now());
    m_screens = 0;
    m_errored = false;
    m_sessionMs = 0;
    m_sessionSince = now;
    // Queued right away with a duration of about 0, so the session is known even if nothing later
    // updates it.
    emitSession();
}

// Replaces the session's queued record with current totals, so at most one per session waits. If
// an earlier one was already delivered, the new one goes out as well, with the same session value
// and start but a new id.
void UsageTracker::emitSession()
{
    if (!m_session || !signedIn())
        return;
    const QString session = *m_session;
    std::erase_if(m_queue, [&session](const QJsonObject &record) {
        return record.value(u"type"_s).toString() == u"session" &&
               record.value(u"session"_s).toString() == session;
    });
    QJsonObject record{{u"type"_s, u"session"_s},
                       {u"at"_s, m_sessionStart},
                       {u"session"_s, session},
                       {u"errored"_s, m_errored}};
    // Without consent the record still says that the session took place and whether it had an
    // error, but not its duration or number of screens.
    if (m_enabled) {
        record.insert(u"durationMs"_s, sessionMs());
        record.insert(u"screens"_s, m_screens);
    }
    enqueue(std::move(record));
}

// Ends the running stretch and queues it. The stopwatch is reset before any early return, so time
// spent signed out or on the login page cannot leak into the next screen.
void UsageTracker::closeScreen()
{
    qint64 stretch = 0;
    if (m_screenSince >= 0)
        stretch = Clock::instance().monotonicMs() - m_screenSince;
    m_screenSince = -1;
    if (m_route.isEmpty() || m_route == u"/login" || !signedIn())
        return;
    // The minimum applies to the first stretch of a visit. Once that has been recorded, later
    // stretches count however short they are, since the visit is already known to be real.
    if (!m_continued && stretch < kMinScreenMs)
        return;
    if (m_enabled) {
        QJsonObject record{{u"type"_s, u"screen"_s},
                           {u"route"_s, m_route},
                           {u"feature"_s, m_feature},
                           {u"durationMs"_s, stretch}};
        if (m_continued)
            record.insert(u"cont"_s, true);
        enqueue(std::move(record));
    }
    // A visit interrupted by the lock or the background gives several records but counts as one
    // screen: the first is plain, the following ones carry "cont".
    if (!m_continued)
        ++m_screens;
    m_continued = true;
}

void UsageTracker::step(const QString &flow, const QString &step)
{
    if (!m_enabled)
        return;
    // Login steps happen before there is a user, so they are accepted while signed out. flush()
    // makes the matching exception.
    if (flow != u"login" && !signedIn())
        return;
    enqueue(QJsonObject{{u"type"_s, u"step"_s}, {u"flow"_s, flow}, {u"step"_s, step}});
}

void UsageTracker::markErrored()
{
    // One error marks the whole session, so further ones change nothing. ensureSession() clears
    // the mark when a new session begins.
    if (m_errored)
        return;
    m_errored = true;
    Q_EMIT sessionErrored();
    if (m_session)
        emitSession();
}

void UsageTracker::onLifecycle(Qt::ApplicationState state)
{
    // Inactive (shown without focus) changes nothing.
    if (state == Qt::ApplicationActive)
        toForeground();
    else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        toBackground();
}

// The order matters: the screen is closed first so that it is counted, then the session time is
// fixed, then its record is queued, and last of all the queue is sent with both in it.
void UsageTracker::toBackground()
{
    if (!m_foreground)
        return;
    m_foreground = false;
    m_backgroundAt = Clock::instance().monotonicMs();
    closeScreen();
    if (m_sessionSince >= 0) {
        // Read before the start is cleared, because sessionMs() needs it to add the running
        // stretch.
        m_sessionMs = sessionMs();
        m_sessionSince = -1;
    }
    emitSession();
    detach(flush(), lcUsage(), "usage flush");
}

void UsageTracker::toForeground()
{
    // Regaining focus while the watch runs is no return. Going on would restart the watch and lose
    // the time measured so far.
    if (m_foreground && m_screenSince >= 0)
        return;
    m_foreground = true;
    // Behind the lock nothing is counted. onLock() starts the session and the watch once it opens.
    if (isLocked())
        return;
    ensureSession();
    if (!m_route.isEmpty())
        startScreenWatch();
}

// Stops both stopwatches while locked and starts them on unlocking, provided the window is in the
// foreground; otherwise toForeground() does it later.
void UsageTracker::onLock()
{
    if (isLocked()) {
        closeScreen();
        if (m_sessionSince >= 0) {
            m_sessionMs = sessionMs();
            m_sessionSince = -1;
        }
        return;
    }
    if (!m_foreground)
        return;
    ensureSession();
    if (!m_route.isEmpty())
        startScreenWatch();
}

// Completes a record. Values the caller has set are kept, which is how a session record keeps its
// start as "at"; "id" is always new.
void UsageTracker::enqueue(QJsonObject record)
{
    record.insert(u"id"_s, u"e_"_s + randomId(22));
    if (!record.contains(u"at"_s) || record.value(u"at"_s).isNull())
        record.insert(u"at"_s, usageStamp(Clock::instance().now()));
    // Step records go without a session id.
    if (m_session && record.value(u"type"_s).toString() != u"step" &&
        (!record.contains(u"session"_s) || record.value(u"session"_s).isNull()))
        record.insert(u"session"_s, *m_session);
    if (m_userId) {
        // Remembers whose record it is. The mark stays on this device: flush() removes it from
        // what is sent and uses it to drop records of another user.
        if (const std::optional<QString> sub = m_userId(); sub && !sub->isEmpty())
            record.insert(u"_sub"_s, *sub);
    }
    m_queue.push_back(std::move(record));
    // At the limit the oldest records give way to the newest.
    if (m_queue.size() > static_cast<size_t>(kMaxQueue))
        m_queue.erase(m_queue.begin(), m_queue.end() - kMaxQueue);
    // Saves at lengths of 20, 40 and so on instead of with each record. What was added since the
    // last save is lost if the process dies.
    if (m_queue.size() % 20 == 0)
        persist();
}

// Writes the whole queue, owner marks included, so that records can still be told apart by user
// after a restart. On failure the queue stays in memory.
void UsageTracker::persist()
{
    QJsonArray array;
    for (const QJsonObject &record : m_queue)
        array.append(record);
    try {
        Prefs::instance().setText(
            kUsageQueueKey, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    } catch (const std::exception &error) {
        qCWarning(lcUsage) << "usage queue not saved:" << error.what();
    }
}

QCoro::Task<> UsageTracker::flush()
{
    // One flush at a time: the timer can fire while an answer is awaited, and a second run would
    // send the same records again.
    if (m_flushing || m_queue.empty())
        co_return;
    m_flushing = true;
    const std::optional<QString> subject = m_userId ? m_userId() : std::nullopt;
    const QString authorization = VovOda::instance().authHeaders().value(u"authorization"_s);
    // Done before anything is sent, so that records of a previous user do not go out under the
    // present user's authorization.
    if (subject && !subject->isEmpty())
        dropOtherUsers(*subject);
    const QUrl address(VovOda::instance().url(u"/analytics/events"_s));
    // Limits one flush to kMaxBatches requests; the rest waits for the next one.
    for (int round = 0; round < kMaxBatches && !m_queue.empty(); ++round) {
        QJsonArray events;
        QSet<QString> ids;
        for (const QJsonObject &record : m_queue) {
            if (events.size() >= kBatchSize)
                break;
            const bool loginStep = record.value(u"type"_s).toString() == u"step" &&
                                   record.value(u"flow"_s).toString() == u"login";
            // Signed out, login steps alone can be sent. The others are passed over and stay
            // queued until there is an authorization.
            if (authorization.isEmpty() && !loginStep)
                continue;
            QJsonObject sent = record;
            sent.remove(u"_sub"_s);
            ids.insert(record.value(u"id"_s).toString());
            events.append(sent);
        }
        // The queue may hold nothing that can be sent now, for example just screens while signed
        // out.
        if (events.isEmpty())
            break;
        QJsonObject app = m_appMeta;
        app.insert(u"installId"_s, m_installId);
        const QJsonObject body{{u"app"_s, app},
                               {u"consent"_s, m_enabled ? u"full"_s : u"essential"_s},
                               {u"events"_s, events}};
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        if (!authorization.isEmpty())
            request.setRawHeader("authorization", authorization.toUtf8());
        const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
        // No answer within 15 s counts as a failure; the records stay queued.
        request.setTransferTimeout(15000);
        // The program's one network access, not one of its own (which would keep a thread).
        QNetworkReply *reply =
            api::sendRequest(VovOda::instance().network(), request, "POST", payload);
        co_await qCoro(reply).waitForFinished();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        // No answer or a server fault ends the attempt; 401 and 429 keep the batch for later.
        if (status == 0 || status >= 500 || status == 401 || status == 429)
            break;
        // Any other status removes the batch, a 400 included, so records the server refuses cannot
        // hold up those behind them.
        removeDelivered(ids);
    }
    m_flushing = false;
    persist();
}

void UsageTracker::setEnabled(bool enabled)
{
    detach(applyEnabled(enabled), lcUsage(), "usage setEnabled");
}

QCoro::Task<> UsageTracker::applyEnabled(bool enabled)
{
    // Lets syncPrefs() notice that the user chose while it was waiting for the server.
    ++m_choices;
    if (enabled != m_enabled) {
        m_enabled = enabled;
        Q_EMIT enabledChanged();
    }
    try {
        Prefs::instance().setBool(kUsageEnabledKey, enabled);
    } catch (const std::exception &error) {
        qCWarning(lcUsage) << "usage choice not saved:" << error.what();
    }
    // Before the sign-in check, so that turning the statistics off clears the queued records even
    // without a user.
    if (!enabled)
        keepOnlySessions();
    if (!signedIn())
        co_return;
    // The choice already applies here, so a failed request is just logged.
    try {
        Json body = Json::object();
        body["enabled"] = enabled;
        co_await VovOda::instance().put(u"/analytics/prefs"_s, std::move(body));
    } catch (const std::exception &error) {
        qCDebug(lcUsage) << "usage choice not sent:" << error.what();
    }
}

// Takes over the choice stored on the server after signing in. If the request fails, the local
// choice stays.
QCoro::Task<> UsageTracker::syncPrefs()
{
    // A choice the user makes while the answer is on its way wins over it.
    const int choices = m_choices;
    try {
        const Json answer = co_await VovOda::instance().get(u"/analytics/prefs"_s);
        if (choices != m_choices)
            co_return;
        // Only an explicit false turns the statistics off.
        const auto value = answer.is_object() ? answer.find("enabled") : answer.end();
        // An answer of {} or {"enabled": null} counts as on, just like true.
        const bool server = !(value != answer.end() && value->is_boolean() && !value->get<bool>());
        if (server != m_enabled) {
            m_enabled = server;
            Q_EMIT enabledChanged();
            Prefs::instance().setBool(kUsageEnabledKey, server);
        }
    } catch (const std::exception &error) {
        qCDebug(lcUsage) << "usage choice not read:" << error.what();
    }
}

// Records without an owner, such as the steps made before signing in, are kept.
void UsageTracker::dropOtherUsers(const QString &own)
{
    std::erase_if(m_queue, [&own](const QJsonObject &record) {
        const QJsonValue sub = record.value(u"_sub"_s);
        return sub.isString() && sub.toString() != own;
    });
}

void UsageTracker::removeDelivered(const QSet<QString> &ids)
{
    // By id, not by position: records added while the batch was under way stay.
    std::erase_if(m_queue, [&ids](const QJsonObject &record) {
        return ids.contains(record.value(u"id"_s).toString());
    });
}

// Sessions stay because they are still sent when consent is "essential"; screens and steps go.
void UsageTracker::keepOnlySessions()
{
    std::erase_if(m_queue, [](const QJsonObject &record) {
        return record.value(u"type"_s).toString() != u"session";
    });
}

void UsageTracker::resetForTest()
{
    // As a fresh process has it: not installed, so that the next install reads its store and
    // makes its timer on the clock of its own time.
    if (m_installed) {
        disconnect(&QtDesktopWindow::instance(), nullptr, this, nullptr);
        disconnect(&AppLock::instance(), nullptr, this, nullptr);
        m_installed = false;
    }
    m_timer.reset();
    if (m_router)
        disconnect(m_router, nullptr, this, nullptr);
    m_router.clear();
    m_userId = {};
    m_signedIn = {};
    m_choices = 0;
    m_installId.clear();
    m_queue.clear();
    m_flushing = false;
    m_session.reset();
    m_sessionMs = 0;
    m_sessionSince = -1;
    m_screens = 0;
    m_errored = false;
    m_backgroundAt.reset();
    m_foreground = true;
    m_route.clear();
    m_feature.clear();
    m_continued = false;
    m_screenSince = -1;
    m_lastSignedIn = false;
    m_loginSeen = false;
    // Back to the default, with the signal sent only if the value really changes.
    if (!m_enabled) {
        m_enabled = true;
        Q_EMIT enabledChanged();
    }
}

} // namespace velto::core

#include "moc_usage_tracker.cpp"
