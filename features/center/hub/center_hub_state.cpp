/*
 * Drives the Center hub: it loads the session, then the counts that depend on its permissions, and
 * derives the greeting, shortcuts, attention cards and sections from both. load() settles the
 * phase first and then runs loadSignals(), so the hub can be shown before its counts are in. The
 * getters that build lists also record a navigation target under each item's key in m_targets, and
 * open() rebuilds those lists before it looks a key up. Opening a page marks the counts for a
 * refresh, which returned() carries out. After a suspension the coroutines check a guarded pointer
 * before touching members, since the state may have been destroyed meanwhile.
 */
#include "features/center/hub/center_hub_state.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/center/hub/hub_registry.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {
namespace {

// Words the due time of a subscription alert; an unknown or empty type becomes "segera" (soon), so
// the card's sentence stays complete.
QString duePhrase(const QString &type)
{
    if (type == u"30_days"_s)
        return u"dalam 30 hari"_s;
    if (type == u"7_days"_s)
        return u"dalam 7 hari"_s;
    if (type == u"1_day"_s)
        return u"besok"_s;
    return u"segera"_s;
}

} // namespace

CenterHubState::CenterHubState(QObject *parent) : CenterHubState(CenterApi::instance(), parent) {}

// The internal flag is handed to HubRegistry rather than kept here, and it is set before reload()
// so that it is in place when sections() first asks for the visible ones.
CenterHubState::CenterHubState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // The account's internal flag decides whether CRM shows; nobody signed in counts as internal.
    const auto &me = core::AuthController::instance().me();
    HubRegistry::setUserInternal(!me || me->user.internal);
    reload();
}

CenterHubState::~CenterHubState() = default;

void CenterHubState::reload()
{
    // Drops a repeated pull-to-refresh while one is still running.
    if (m_refreshing)
        return;
    core::detach(load(), lcCenter(), "center hub");
}

// Fetches the session, publishes success or failure, and on success goes on to the signals. The
// refreshing flag covers the session request alone; signalsLoaded() marks the end of the rest.
QCoro::Task<> CenterHubState::load()
{
    QPointer<CenterHubState> self(this);
    // The first load is shown by the Loading phase, so the refreshing flag stays false for it.
    // From Ready or Failed it becomes true and the phase is left alone, which keeps the current
    // content on screen.
    m_refreshing = m_phase != Phase::Loading;
    Q_EMIT changed();
    std::shared_ptr<const CenterSession> session;
    std::exception_ptr failure;
    try {
        session = co_await m_api.loadSession();
    } catch (...) {
        // Kept for later rather than handled here, so that success and failure both pass the check
        // below that this state still exists.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_refreshing = false;
    if (failure) {
        m_failure = failureMap(failure);
        // A failed reload also drops the session held before. can() then answers false, and the
        // cards and sections are empty until a retry succeeds.
        m_session.reset();
        m_phase = Phase::Failed;
        Q_EMIT changed();
        co_return;
    }
    m_session = session;
    m_phase = Phase::Ready;
    // Signalled before the counts are requested; the hub appears now and the badges fill in as the
    // answers come.
    Q_EMIT changed();
    co_await loadSignals(session);
}

// Loads the unread count, reimbursements, letters and alerts one after another, signalling after
// each success. The session is taken by value, so the coroutine's own shared_ptr keeps it alive
// even if a reload replaces m_session meanwhile.
QCoro::Task<> CenterHubState::loadSignals(std::shared_ptr<const CenterSession> session)
{
    QPointer<CenterHubState> self(this);
    // Each step stands alone: a failure leaves its earlier value in place.
    try {
        const Json answer = co_await m_api.obj(u"/notifications/unread-count"_s);
        if (!self)
            co_return;
        const auto count = answer.find("unread_count");
        // The count is read as a double and its fraction cut off, so both 3 and 3.0 give 3. A
        // missing or non-numeric field gives 0, unlike a failed request, which keeps the earlier
        // count.
        m_unread = count != answer.end() && count->is_number()
                       ? static_cast<int>(std::trunc(count->get<double>()))
                       : 0;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcCenter) << "unread count:" << e.what();
    }
    // Needed in addition to the check inside the try block: a request that throws skips that one,
    // and this state may be gone by then.
    if (!self)
        co_return;
    if (session->canAny({u"hris:reimbursement:approve"_s, u"hris:reimbursement:mark_paid"_s})) {
        try {
            // An approver is shown the submitted requests; someone who may just mark them paid is
            // shown the approved ones. Holding both permissions counts as approver. actionCards()
            // picks its wording by the same permission, so the two must change together.
            const bool approver = session->can(u"hris:reimbursement:approve"_s);
            CenterQuery query;
            query.emplace_back(u"page"_s, Json(1));
            // What is used from the answer is the total, so one row per page is enough.
            query.emplace_back(u"per_page"_s, Json(1));
            query.emplace_back(u"status"_s, Json(approver ? "submitted" : "approved"));
            const CenterPage page = co_await m_api.page(u"/hris/reimbursements"_s, query);
            if (!self)
                co_return;
            m_pendingReimbursements = static_cast<int>(page.total);
            Q_EMIT changed();
        } catch (const std::exception &e) {
            qCDebug(lcCenter) << "reimbursements:" << e.what();
        }
    }
    if (!self)
        co_return;
    if (session->can(u"operational:letter:sign"_s)) {
        try {
            const auto rows = co_await m_api.list(u"/letters/inbox/signing"_s);
            if (!self)
                co_return;
            m_lettersToSign = static_cast<int>(rows.size());
            Q_EMIT changed();
        } catch (const std::exception &e) {
            qCDebug(lcCenter) << "letters:" << e.what();
        }
    }
    if (!self)
        co_return;
    if (session->can(u"hris:subscription:view"_s)) {
        try {
            const auto rows = co_await m_api.list(u"/hris/subscriptions/alerts"_s);
            if (!self)
                co_return;
            // Cleared after the answer has arrived, so a failed request leaves the earlier alerts
            // standing. Alerts already read are filtered out here, which means actionCards() can
            // use the list as it is.
            m_alerts.clear();
            std::copy_if(rows.begin(), rows.end(), std::back_inserter(m_alerts), fmt::isUnread);
            Q_EMIT changed();
        } catch (const std::exception &e) {
            qCDebug(lcCenter) << "alerts:" << e.what();
        }
    }
    if (self)
        Q_EMIT signalsLoaded();
}

// False without a session, so callers need no check of their own before the first load or after a
// failure.
bool CenterHubState::can(const QString &permission) const
{
    return m_session && m_session->can(permission);
}

QString CenterHubState::headline() const
{
    if (m_session && !m_session->name().isEmpty())
        return u"Halo, "_s + m_session->name().section(u' ', 0, 0);
    return u"Operasional, SDM & marketing"_s;
}

QString CenterHubState::roleLine() const
{
    if (!m_session)
        return u"Semua alat kerja internal dalam satu tempat."_s;
    if (m_session->isSuperAdmin())
        return u"Super admin · akses penuh"_s;
    // Collects the role per module in a fixed order and skips repeats, so a person with the same
    // role in two modules sees it once. Without any role the line reads "Akses dasar".
    QStringList roles;
    for (const QString &module : {u"operational"_s, u"hris"_s, u"marketing"_s, u"admin"_s}) {
        const QString role = m_session->roleName(module);
        if (!role.isEmpty() && !roles.contains(role))
            roles.append(role);
    }
    return roles.isEmpty() ? u"Akses dasar"_s : roles.join(u" · "_s);
}

QVariantList CenterHubState::quickActions() const
{
    // The getter is const for the property system, yet it has to record where each shortcut leads;
    // the cast is limited to filling m_targets.
    auto *self = const_cast<CenterHubState *>(this);
    QVariantList actions;
    const auto add = [&](const QString &key, const QString &label, const QString &icon, bool accent,
                         int count, const Target &target) {
        self->m_targets.insert(key, target);
        actions.append(QVariantMap{{u"key"_s, key},
                                   {u"label"_s, label},
                                   {u"icon"_s, icon},
                                   {u"accent"_s, accent},
                                   {u"count"_s, count}});
    };
    add(u"quick:payslips"_s, u"Slip gaji"_s, u"receipt_long"_s, false, 0, {u"/center"_s, {}});
    if (can(u"operational:letter:sign"_s) && m_lettersToSign > 0)
        add(u"quick:sign"_s, u"Tanda tangan"_s, u"draw"_s, true, m_lettersToSign,
            {u"/center/letters?tab=sign"_s, {}});
    if (can(u"hris:reimbursement:create"_s))
        add(u"quick:reimburse"_s, u"Ajukan reimburse"_s, u"add_card"_s, false, 0,
            {{}, u"ReimbursementFormScreen"_s});
    if (can(u"operational:asset:view"_s))
        add(u"quick:scan"_s, u"Pindai aset"_s, u"qr_code_scanner"_s, true, 0,
            {u"/center/assets/scan"_s, {}});
    if (can(u"operational:project:view"_s))
        add(u"quick:projects"_s, u"Proyek"_s, u"view_kanban"_s, false, 0,
            {u"/center/projects"_s, {}});
    add(u"quick:notifications"_s, u"Notifikasi"_s, u"notifications"_s, false, m_unread,
        {u"/center/notifications"_s, {}});
    // The order above is the priority. With all permissions and letters waiting, six are added and
    // the first four stay: payslips, signing, reimbursement and asset scan. The targets of those
    // cut off remain registered.
    return actions.mid(0, 4);
}

// Lists what waits for the user: letters first, then reimbursements, then up to three alerts, so
// five cards at most. Zero counts give no card.
QVariantList CenterHubState::actionCards() const
{
    auto *self = const_cast<CenterHubState *>(this);
    QVariantList cards;
    const auto add = [&](const QString &key, const QString &title, const QString &subtitle,
                         const QString &icon, bool accent, const Target &target) {
        self->m_targets.insert(key, target);
        cards.append(QVariantMap{{u"key"_s, key},
                                 {u"title"_s, title},
                                 {u"subtitle"_s, subtitle},
                                 {u"icon"_s, icon},
                                 {u"accent"_s, accent}});
    };
    if (!m_session)
        return cards;
    if (m_lettersToSign > 0)
        add(u"card:sign"_s, u"%1 surat menunggu tanda tangan Anda"_s.arg(m_lettersToSign),
            u"Tinjau dokumen lalu tandatangani dengan PIN"_s, u"draw"_s, true,
            {u"/center/letters?tab=sign"_s, {}});
    // The text follows which status loadSignals() counted: waiting for approval for an approver,
    // ready to be paid for the others.
    if (m_pendingReimbursements > 0)
        add(u"card:reimburse"_s,
            u"%1 reimbursement "_s.arg(m_pendingReimbursements) +
                (can(u"hris:reimbursement:approve"_s) ? u"menunggu persetujuan"_s
                                                      : u"siap dibayar"_s),
            u"Buka kotak persetujuan"_s, u"fact_check"_s, true,
            {u"/center/reimbursements?tab=1"_s, {}});
    // The min keeps the loop inside the list when there are fewer than three alerts. The key holds
    // the position, so "card:alert:0" is whichever alert is first now.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, m_alerts.size()); ++i) {
        const Json &alert = m_alerts[i];
        add(u"card:alert:%1"_s.arg(i),
            u"Tagihan "_s + core::memberText(alert, "subscription_name", {}) + u" jatuh tempo "_s +
                duePhrase(core::memberText(alert, "alert_type", {})),
            core::relativeTime(core::memberText(alert, "created_at", {})), u"event_busy"_s, false,
            {u"/center/subscriptions"_s, {}});
    }
    return cards;
}

QVariantList CenterHubState::sections() const
{
    auto *self = const_cast<CenterHubState *>(this);
    QVariantList result;
    if (!m_session)
        return result;
    int sectionIndex = 0;
    for (const HubSection &section : HubRegistry::visibleSections(*m_session)) {
        QVariantList entries;
        int entryIndex = 0;
        for (const HubEntry &entry : section.entries) {
            // Keys are built from positions among the visible sections: "entry:0:2" is the third
            // entry of the first one. The same key can mean another entry after the permissions
            // change, which is why open() rebuilds the targets.
            const QString key = u"entry:%1:%2"_s.arg(sectionIndex).arg(entryIndex++);
            self->m_targets.insert(key, {entry.location, entry.screen});
            int badge = 0;
            // The badge is tied to the entry by its title text, so renaming either entry in the
            // registry without changing it here would lose the badge.
            if (entry.title == u"Persetujuan reimbursement"_s)
                badge = m_pendingReimbursements;
            else if (entry.title == u"Perlu tanda tangan"_s)
                badge = m_lettersToSign;
            entries.append(QVariantMap{{u"key"_s, key},
                                       {u"title"_s, entry.title},
                                       {u"subtitle"_s, entry.subtitle},
                                       {u"icon"_s, entry.icon},
                                       {u"tint"_s, entry.tint},
                                       {u"badge"_s, badge}});
        }
        result.append(QVariantMap{{u"title"_s, section.title},
                                  {u"subtitle"_s, section.subtitle},
                                  {u"entries"_s, entries}});
        ++sectionIndex;
    }
    return result;
}

void CenterHubState::open(const QString &key)
{
    // The keys are those of the lists as they stand now.
    m_targets.clear();
    (void)quickActions();
    (void)actionCards();
    (void)sections();
    // A key that the current lists no longer contain, such as a card whose count has dropped to
    // zero, is ignored.
    const auto it = m_targets.constFind(key);
    if (it == m_targets.constEnd())
        return;
    go(*it);
}

// A target with an empty location names a screen, which is requested from the view through a
// signal; otherwise the location is navigated to.
void CenterHubState::go(const Target &target)
{
    // Whatever the person does on the page (signs, approves, reads) shows in the counts once
    // they are back.
    if (target.location.isEmpty()) {
        m_reloadOnReturn = true;
        Q_EMIT pageRequested(target.screen);
        return;
    }
    // The flag is set just when navigation succeeded, so a refused one does not cause a needless
    // reload later.
    if (navigate(target.location))
        m_reloadOnReturn = true;
}

void CenterHubState::returned()
{
    if (!m_reloadOnReturn)
        return;
    // Cleared before loading, so one opened page leads to one refresh. The session is reused and
    // just the counts are fetched again.
    m_reloadOnReturn = false;
    if (m_session)
        core::detach(loadSignals(m_session), lcCenter(), "center hub signals");
}

} // namespace velto::center

#include "moc_center_hub_state.cpp"
