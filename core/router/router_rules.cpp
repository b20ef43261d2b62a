/*
 * Decides which page the current session and feature set allow, and brings calls onto the screen.
 * wire() copies both states, subscribes to their changes and starts the router last; the router
 * asks redirect() through a callback and reports failures to onException(). An incoming call is
 * pushed at once if someone is signed in and the app is active; otherwise it waits in a single
 * slot until sign-in or resume runs flushPendingCalls(). Answered calls go to the call hooks or to
 * the DeepLinks queue.
 */
#include "core/router/router_rules.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/deeplinks/deep_links.h"
#include "core/errors/error_reporter.h"
#include "core/features/feature_registry.h"
#include "core/features/features_controller.h"
#include "core/logging.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "core/usage/usage_tracker.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

// Ids of conversations and calls as the chat service hands them out.
bool isSafeId(const QString &id)
{
    static const QRegularExpression allowed(u"^[A-Za-z0-9_:.-]{1,128}$"_s);
    // The pattern lets "." and ".." through, which as path segments would change the location, so
    // they are excluded by name.
    return allowed.match(id).hasMatch() && id != u"." && id != u"..";
}

// A root page's name in error reports: its route's name, else what it shows.
QString pageName(const QVariantMap &page)
{
    const QString name = page.value(u"name"_s).toString();
    if (!name.isEmpty())
        return name;
    return page.value(u"shell"_s).toBool() ? u"shell"_s : page.value(u"screen"_s).toString();
}

} // namespace

RouterRules::RouterRules(QObject *parent)
    : QObject(parent),
      m_router(std::make_unique<SafeGoRouter>(
          [this](const QUrl &location) { return redirect(location); },
          [this](const QString &location, const QString &error) { onException(location, error); }))
{}

RouterRules::~RouterRules() = default;

void RouterRules::wire(AuthController &auth, FeaturesController &features)
{
    ErrorReporter::instance().setRouteProvider(
        [this] { return QUrl(m_router->topLocation()).path(); });
    // Reports carry the recent pages of the root stack: the pages taken off, then those put on.
    connect(m_router.get(), &SafeGoRouter::stackChanged, this,
            [this](int stack, int keep, const QVariantList &added) {
                if (stack != SafeGoRouter::kRootStack)
                    return;
                ErrorReporterNavigatorObserver &observer =
                    ErrorReporter::instance().navigatorObserver();
                // m_rootDepth mirrors the number of root pages. At depth 3, with keep 1 and two
                // pages added, the observer sees two pops, then two pushes, and the depth is 3
                // again.
                for (; m_rootDepth > keep; --m_rootDepth)
                    observer.didPop();
                for (const QVariant &page : added) {
                    observer.didPush(pageName(page.toMap()));
                    ++m_rootDepth;
                }
            });
    FeatureRegistry::registerRouter(RouteTable::routeNodes());
    // Taken before the router starts, because redirect() judges by these two fields and not by the
    // controllers.
    m_status = auth.status();
    m_features = features.featureSet();
    connect(&auth, &AuthController::stateChanged, this,
            [this, &auth] { setStatus(auth.status()); });
    connect(&features, &FeaturesController::featureSetChanged, this,
            [this, &features] { setFeatureSet(features.featureSet()); });
    UsageTracker::instance().attachRouter(
        *m_router,
        [&auth]() -> std::optional<QString> {
            return auth.me() ? std::optional<QString>(auth.me()->user.sub) : std::nullopt;
        },
        [this] { return m_status == AuthStatus::SignedIn; });
    // Last, so the stack observer, the route nodes and the usage tracker are in place before the
    // first navigation.
    m_router->start();
}

void RouterRules::setStatus(AuthStatus status)
{
    // A state change that leaves the status as it was must neither refresh the router nor flush
    // calls again.
    if (status == m_status)
        return;
    // Stored before refresh(), since redirect() reads this field.
    m_status = status;
    m_router->refresh();
    if (status == AuthStatus::SignedIn)
        detach(flushPendingCalls(), lcRouter(), "flushPendingCalls");
}

void RouterRules::setAppActive(bool active)
{
    // Only the change from inactive to active counts; repeated active reports do not start another
    // flush.
    const bool resumed = active && !m_appActive;
    m_appActive = active;
    if (resumed)
        detach(flushPendingCalls(), lcRouter(), "flushPendingCalls");
}

void RouterRules::setFeatureSet(FeatureSet set)
{
    m_features = std::move(set);
    // Without a session redirect() already leads to the login page, and with nothing switched off
    // no page can have become blocked.
    if (m_status != AuthStatus::SignedIn || m_features.off.empty())
        return;
    const QString from = m_router->topLocation();
    // Moves the user off a page whose feature was just switched off. The path alone decides, but
    // "from" keeps the full location.
    if (const auto key = FeatureRegistry::blockedKeyFor(QUrl(from).path(), m_features))
        m_router->go(featureOffLocation(*key, from));
}

std::optional<QString> RouterRules::redirect(const QUrl &location) const
{
    const QString path = location.path();
    const bool atLogin = path == u"/login";
    // The session is checked before features, and every status other than SignedIn counts as
    // signed out. Returning nothing at the login page itself keeps the redirect from looping.
    if (m_status != AuthStatus::SignedIn) {
        if (atLogin)
            return std::nullopt;
        return u"/login"_s;
    }
    if (atLogin)
        return u"/"_s;
    if (const auto key = FeatureRegistry::blockedKeyFor(path, m_features))
        return featureOffLocation(*key, location.toString(QUrl::FullyEncoded));
    return std::nullopt;
}

QString RouterRules::featureOffLocation(const QString &key, const QString &from)
{
    return RouteTable::location(u"/feature-off"_s, {{u"key"_s, key}, {u"from"_s, from}});
}

void RouterRules::onException(const QString &location, const QString &error)
{
    const QUrl url(location);
    // Only the path is passed on as the uri; the query is left out.
    const QString uri = url.path();
    if (m_reporter) {
        m_reporter(error, uri);
    } else {
        Json context = Json::object();
        context["uri"] = uri.toStdString();
        ErrorReporter::instance().report(ErrorInfo{u"GoException"_s, error}, QString(), u"route"_s,
                                         context);
    }
    // The target follows the same session rule as redirect(), so the user is not sent to the login
    // page while signed in.
    m_router->go(m_status == AuthStatus::SignedIn ? u"/"_s : u"/login"_s);
}

std::optional<QString> RouterRules::callLocation(const QString &conversationId,
                                                 const QString &callId, const QString &type,
                                                 bool accepted)
{
    if (!isSafeId(conversationId) || !isSafeId(callId))
        return std::nullopt;
    if (type != u"audio" && type != u"video")
        return std::nullopt;
    // An accepted video call "k9" gets the query "type=video&incoming=k9&accepted=1".
    QList<std::pair<QString, QString>> query{{u"type"_s, type}, {u"incoming"_s, callId}};
    if (accepted)
        query.append({u"accepted"_s, u"1"_s});
    return RouteTable::location(apiPath({u"chat"_s, conversationId, u"call"_s}), query);
}

bool RouterRules::isCallHandled(const QString &callId) const
{
    // While no hook is set, a call counts as not handled.
    return m_calls.isHandled && m_calls.isHandled(callId);
}

bool RouterRules::canShowCall() const
{
    return m_status == AuthStatus::SignedIn && m_appActive;
}

void RouterRules::openIncomingCall(const QString &conversationId, const QString &callId,
                                   const QString &type)
{
    // One call page at a time: a call that rings while another is on screen is left to its
    // notification rather than pushed over the running call.
    if (isCallHandled(callId) || (m_calls.hasActiveCall && m_calls.hasActiveCall()))
        return;
    // Built before the check for showing it, so a call with bad ids or an unknown type never
    // reaches the waiting slot.
    const auto location = callLocation(conversationId, callId, type);
    if (!location) {
        qCWarning(lcRouter) << "[router] panggilan dengan id atau jenis tidak sah diabaikan";
        return;
    }
    if (!canShowCall()) {
        // There is one slot: a later call replaces the one that was waiting.
        m_pendingCall = PendingCall{callId, conversationId, type};
        return;
    }
    m_router->push(*location);
}

QCoro::Task<> RouterRules::flushPendingCalls()
{
    if (m_status != AuthStatus::SignedIn)
        co_return;
    // Opens that waited for the session go first.
    DeepLinks::instance().kick();
    // Runs before the slot is read, so a call that gets handled during this wait is skipped below.
    if (m_calls.resumeAcceptedCall)
        co_await m_calls.resumeAcceptedCall();
    // Emptied before the checks, so a call that fails one of them is not tried again at the next
    // resume.
    const auto pending = takePendingCall();
    if (!pending || isCallHandled(pending->callId) ||
        (m_calls.hasActiveCall && m_calls.hasActiveCall()) || !m_calls.callStatus)
        co_return;
    std::optional<QString> status;
    try {
        status = co_await m_calls.callStatus(pending->callId);
    } catch (const std::exception &) {
        co_return; // a call that cannot be checked is not opened
    }
    // Things may have changed during the wait, so openIncomingCall() repeats its checks; if the
    // app is inactive by now, the call goes back into the slot.
    if (status == u"ringing")
        openIncomingCall(pending->conversationId, pending->callId, pending->type);
}

void RouterRules::openAcceptedCall(const QString &conversationId, const QString &callId,
                                   const QString &type)
{
    if (callId.isEmpty())
        return;
    // Marked first, so that a later ring for the same id can be recognised by isCallHandled() and
    // ignored.
    if (m_calls.markHandled)
        m_calls.markHandled(callId);
    // Answering drops whichever call was waiting, even one with another id.
    m_pendingCall.reset();
    // When the hook returns true the call is taken care of; otherwise the id set ensures that a
    // repeated accept of "k9" is queued once.
    if (m_calls.markAccepted && m_calls.markAccepted(callId))
        return;
    if (m_acceptedIds.contains(callId))
        return;
    m_acceptedIds.insert(callId);
    // The queue of outside opens shows the answered call once someone is signed in and the lock
    // does not cover the window.
    DeepLinks::instance().openAcceptedCall(conversationId, callId, type);
}

std::optional<PendingCall> RouterRules::takePendingCall()
{
    // The exchange leaves the slot empty; moving from the optional alone would leave it engaged.
    return std::exchange(m_pendingCall, std::nullopt);
}

} // namespace velto::core

#include "moc_router_rules.cpp"
