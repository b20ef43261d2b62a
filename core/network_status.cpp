/*
 * Turns the system's connection reports into an online flag and, when the connection returns, into
 * a pass over the registered sync hooks; a second class tracks the foreground state. start()
 * checks once, subscribes to changes and passes both kinds of result to apply(), which sets the
 * flag and decides whether to call kick(). kick() awaits the hooks one after another and drops
 * calls that come too soon. Two free functions supply random delays for reconnecting.
 */
#include "core/network_status.h"

#include "core/clock.h"
#include "core/platform/connectivity.h"
#include "core/qml_singleton.h"
#include "core/random.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

Q_LOGGING_CATEGORY(lcNetwork, "velto.network")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr std::array<int, 6> kBackoffSeconds{1, 2, 5, 10, 20, 30};
constexpr qint64 kKickIntervalMs = 5000;

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

} // namespace

std::chrono::milliseconds backoffDelay(int attempt)
{
    // The upper bound 5 is the table's last index, so the two must change together. Attempt 9
    // reads index 5, 30 s; a draw of 0.2 gives the factor 0.85 and thus 25,500 ms.
    const int seconds = kBackoffSeconds[static_cast<size_t>(std::clamp(attempt, 0, 5))];
    const double factor = 0.75 + 0.5 * Random::instance().uniform();
    return std::chrono::milliseconds(std::llround(seconds * 1000.0 * factor));
}

std::chrono::milliseconds resumeJitter()
{
    const auto ms = static_cast<qint64>(std::floor(Random::instance().uniform() * 1200.0));
    return std::chrono::milliseconds(std::clamp<qint64>(ms, 0, 1199));
}

NetworkStatus::NetworkStatus(std::unique_ptr<Connectivity> connectivity)
    : m_connectivity(std::move(connectivity))
{}

NetworkStatus::~NetworkStatus() = default;

NetworkStatus &NetworkStatus::instance()
{
    static NetworkStatus status(Connectivity::createSystem());
    return status;
}

NetworkStatus *NetworkStatus::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<NetworkStatus>();
}

void NetworkStatus::addSyncHook(SyncHook hook)
{
    m_hooks.push_back(std::move(hook));
}

QCoro::Task<> NetworkStatus::start()
{
    if (m_started)
        co_return;
    // Set before the first suspension, so that a second call made while the check is pending
    // returns at once.
    m_started = true;
    std::exception_ptr failure;
    try {
        const QStringList kinds = co_await m_connectivity->check();
        connect(m_connectivity.get(), &Connectivity::changed, this,
                [this](const QStringList &changed) { apply(changed, false); });
        // m_online starts as true, so a first result of online is no change; the initial flag
        // makes it run the hooks all the same.
        apply(kinds, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        qCInfo(lcNetwork).noquote()
            << u"[network] connectivity tidak tersedia: "_s + describe(failure);
}

void NetworkStatus::apply(const QStringList &kinds, bool initial)
{
    // An empty list counts as offline, and one kind other than "none" is enough for online.
    const bool online = std::any_of(kinds.begin(), kinds.end(),
                                    [](const QString &kind) { return kind != u"none"_s; });
    const bool previous = m_online;
    if (online != m_online) {
        m_online = online;
        Q_EMIT onlineChanged();
    }
    if (online && (!previous || initial))
        kick(); // runs on its own; kick never throws
}

QCoro::Task<> NetworkStatus::kick()
{
    const qint64 now = Clock::instance().monotonicMs();
    if (m_lastKickMs && now - *m_lastKickMs < kKickIntervalMs)
        co_return;
    // Stamped before the hooks run, so the interval counts from the start of a pass: after one at
    // 10,000 ms, a kick at 14,999 is dropped and one at 15,000 runs.
    m_lastKickMs = now;
    const auto hooks = m_hooks; // hooks added during a pass run from the next pass
    for (const auto &hook : hooks) {
        std::exception_ptr failure;
        try {
            co_await hook();
        } catch (...) {
            // Caught per hook, so that one failure does not keep the later hooks from running.
            failure = std::current_exception();
        }
        if (failure)
            qCWarning(lcNetwork).noquote() << u"[network] sinkron gagal: "_s + describe(failure);
    }
}

AppForeground &AppForeground::instance()
{
    static AppForeground foreground;
    return foreground;
}

void AppForeground::install()
{
    if (m_installed)
        return;
    m_installed = true;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    const auto follow = [this](Qt::ApplicationState state) {
        // Inactive still counts as foreground: a system dialog may merely have the focus.
        setForeground(state == Qt::ApplicationActive || state == Qt::ApplicationInactive);
    };
    // The signal reports only later changes, so the present state is applied by hand first.
    follow(QGuiApplication::applicationState());
    connect(app, &QGuiApplication::applicationStateChanged, this, follow);
}

void AppForeground::setForeground(bool foreground)
{
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    Q_EMIT foregroundChanged();
}

} // namespace velto::core

#include "moc_network_status.cpp"
