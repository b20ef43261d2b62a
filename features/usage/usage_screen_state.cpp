/*
 * Turns the choices of a usage screen into a request and keeps the answer for QML. The setters
 * store a choice and emit changed(); days, segment and platform can also start load(), which
 * builds its path with requestPath(). The coroutines that flush the tracker or delete the user's
 * data end in load() as well, and they hold a QPointer because the screen may be gone when they
 * resume.
 */
#include "features/usage/usage_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "core/router/route_table.h"
#include "core/usage/usage_tracker.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcUsageScreens, "velto.usage.screens")

using namespace Qt::Literals::StringLiterals;

namespace velto::usage {

UsageScreenState::UsageScreenState(QObject *parent) : QObject(parent) {}

void UsageScreenState::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    // Order matters for the overview: days set before the kind are replaced by 30, days set after
    // it stay.
    m_kind = kind;
    // The overview starts on 30 days, the others keep what they were given.
    if (kind == u"overview")
        m_days = 30;
    Q_EMIT changed();
}

void UsageScreenState::setDays(int days)
{
    if (days <= 0 || days == m_days)
        return;
    m_days = days;
    Q_EMIT changed();
    // Before the first load a new range is just stored, so setting it while the page is built
    // sends no request.
    if (m_loaded || m_load.loading)
        load();
}

void UsageScreenState::setSegment(const QString &segment)
{
    if (segment == m_segment)
        return;
    m_segment = segment;
    Q_EMIT changed();
    load();
}

void UsageScreenState::togglePlatform(const QString &platform)
{
    m_platform = m_platform == platform ? QString() : platform;
    Q_EMIT changed();
    load();
}

void UsageScreenState::setSub(const QString &sub)
{
    if (sub == m_sub)
        return;
    m_sub = sub;
    Q_EMIT changed();
}

bool UsageScreenState::isAllowed() const
{
    if (m_kind != u"user")
        return true;
    // As long as me() has no value the answer is no, and load() sends nothing for the per-user
    // page.
    const auto &me = core::AuthController::instance().me();
    return me && me->user.admin;
}

QString UsageScreenState::requestPath() const
{
    if (m_kind == u"overview") {
        QList<std::pair<QString, QString>> query{{u"days"_s, QString::number(m_days)}};
        if (!m_segment.isEmpty())
            query.append({u"segment"_s, m_segment});
        if (!m_platform.isEmpty())
            query.append({u"platform"_s, m_platform});
        return core::RouteTable::location(u"/admin/analytics/overview"_s, query);
    }
    const QList<std::pair<QString, QString>> days{{u"days"_s, QString::number(m_days)}};
    // The sub is encoded so that a "/" in it stays inside one path segment: "a/b" becomes "a%2Fb".
    if (m_kind == u"user")
        return core::RouteTable::location(
            u"/admin/analytics/users/"_s + QString::fromUtf8(QUrl::toPercentEncoding(m_sub)), days);
    return core::RouteTable::location(u"/analytics/me"_s, days);
}

void UsageScreenState::load()
{
    if (!isAllowed())
        return;
    const int generation = m_load.begin();
    Q_EMIT changed();
    const QString path = requestPath();
    // get() takes path and query apart, so the text is split at the first "?":
    // "/analytics/me?days=7" gives "/analytics/me" and days=7. The path is a parameter, not a
    // capture, because a parameter lives in the coroutine's frame while captures end with the
    // lambda.
    auto request = [](QString path) -> QCoro::Task<core::Json> {
        const qsizetype question = path.indexOf(u'?');
        const QUrlQuery query(question < 0 ? QString() : path.mid(question + 1));
        co_return co_await core::VovOda::instance().get(
            path.left(question < 0 ? path.size() : question), query);
    };
    core::detach(core::settleLoad(
                     this, m_load, generation, request(path),
                     [this](core::Json answer) {
                         // An answer that is not an object becomes an empty map and still counts
                         // as loaded.
                         m_data =
                             answer.is_object() ? core::toVariant(answer).toMap() : QVariantMap();
                         m_loaded = true;
                     },
                     core::loadFailureOf),
                 lcUsageScreens(), "usage load");
}

void UsageScreenState::refresh()
{
    core::detach(flushThenLoad(), lcUsageScreens(), "usage refresh");
}

QCoro::Task<> UsageScreenState::flushThenLoad()
{
    const QPointer<UsageScreenState> self(this);
    co_await core::UsageTracker::instance().flush();
    if (self)
        load();
}

void UsageScreenState::deleteMine()
{
    // removeMine() sets the flag before it first suspends, so a second tap ends here.
    if (m_deleting)
        return;
    core::detach(removeMine(), lcUsageScreens(), "usage delete");
}

QCoro::Task<> UsageScreenState::removeMine()
{
    const QPointer<UsageScreenState> self(this);
    m_deleting = true;
    Q_EMIT changed();
    try {
        co_await core::VovOda::instance().del(u"/analytics/me"_s);
        if (!self)
            co_return;
        m_deleting = false;
        load();
        Q_EMIT toast(u"Data penggunaan Anda dihapus."_s, false);
    } catch (...) {
        if (!self)
            co_return;
        m_deleting = false;
        Q_EMIT changed();
        // Must stay inside the handler: outside it there is no current exception to read.
        Q_EMIT toast(core::friendlyError(std::current_exception()), true);
    }
}

} // namespace velto::usage
