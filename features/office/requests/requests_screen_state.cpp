/*
 * Feeds the requests page with two paged lists, the user's own requests and those to approve, and
 * prepares the leave balance card and the chooser of request kinds. The lists fetch through
 * OfficeApi, and each row gains a "tile" of ready texts before it reaches its model. Opening the
 * page starts the meta load and the shown tab's list side by side, so either may finish first. The
 * inbox count and role flags read from m_meta and stay at 0 or false until it arrives.
 */
#include "features/office/requests/requests_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/paged_list_model.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

QString listText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

// A missing or unreadable number counts as 0, which lets the sums and the "> 0" checks below do
// without cases for absent keys.
double listNumber(const Json &map, const char *key)
{
    return numberOf(core::memberOf(map, key)).value_or(0);
}

// The big figure of the balance card: a point decimal, unlike daysLabel.
QString balanceFigure(double days)
{
    // A whole number of days is shown without decimals; otherwise one decimal is kept, so 2.5
    // reads "2.5".
    if (days == std::trunc(days))
        return wholeText(days);
    return QString::number(days, 'f', 1);
}

} // namespace

// Takes the row by value, adds the one key "tile" and hands it back, leaving the server's fields
// for others to read. The caller moves the row in, which avoids copying it.
Json withTile(Json request, bool showEmployee)
{
    const QString kind = listText(request, "kind");
    const KindStyle style = kindStyle(kind);
    const auto subtype = center::fmt::nn(core::memberOf(request, "subtype"));
    // Subtype values are keys such as "pengalaman_projek"; swapping the underscores for spaces
    // makes them readable without a table of labels.
    const QString words = subtype ? QString(*subtype).replace(u'_', u' ') : QString();
    QString title;
    QString subtitle;
    QString meta;
    // An approver needs to see who asks and why, so the employee becomes the title and the reason
    // the last line. In the user's own list the kind is the title, and the last line tells the age
    // and the number of attachments, if there are any.
    if (showEmployee) {
        title = listText(request, "employee_name");
        subtitle = style.label + (subtype ? u" ("_s + words + u")"_s : QString()) + u" · "_s +
                   requestSummary(request);
        meta = listText(request, "reason");
    } else {
        title = style.label + (subtype ? u" · "_s + words : QString());
        subtitle = requestSummary(request);
        meta = u"Diajukan "_s +
               core::relativeAgo(
                   center::fmt::nn(core::memberOf(request, "created_at")).value_or(QString()));
        if (const double count = listNumber(request, "attachment_count"); count > 0)
            meta += u" · "_s + center::fmt::numFmt(count) + u" lampiran"_s;
    }
    const QString status = listText(request, "status");
    // The texts are converted to std::string because the JSON library stores UTF-8 and doesn't
    // know QString.
    request["tile"] = {{"title", title.toStdString()},
                       {"subtitle", subtitle.toStdString()},
                       {"meta", meta.toStdString()},
                       {"icon", style.icon.toStdString()},
                       {"tone", style.tone.toStdString()},
                       {"status", requestStatusLabel(request).toStdString()},
                       {"statusTone", requestStatusTone(status).toStdString()}};
    return request;
}

// Gives one of three states: "loading" for a null meta, "unlinked" when the account has no
// employee, and "shown". The first two maps hold nothing but the state, so the view must check it
// before it reads another key.
QVariantMap balanceCard(const Json *meta)
{
    if (!meta)
        return {{u"state"_s, u"loading"_s}};
    if (core::memberOf(*meta, "employee").is_null())
        return {{u"state"_s, u"unlinked"_s}};
    const Json balance = center::CenterApi::map(core::memberOf(*meta, "balance"));
    const double available = listNumber(balance, "available");
    // The total is what was granted, not what is left: 12 days of entitlement, 3 carried over and
    // an adjustment of -1 make 14.
    const double total = listNumber(balance, "entitlement") + listNumber(balance, "carried_over") +
                         listNumber(balance, "adjustment");
    const double used = listNumber(balance, "used");
    const double pending = listNumber(balance, "pending");
    const double carried = listNumber(balance, "carried_over");
    const double expired = listNumber(balance, "carry_expired");
    const auto year = center::fmt::nn(core::memberOf(balance, "year"));
    QVariantList stats{QVariantMap{{u"label"_s, u"Terpakai"_s}, {u"value"_s, daysLabel(used)}}};
    if (pending > 0)
        stats.append(QVariantMap{{u"label"_s, u"Diproses"_s}, {u"value"_s, daysLabel(pending)}});
    if (carried > 0)
        stats.append(QVariantMap{{u"label"_s, u"Carry-over"_s}, {u"value"_s, daysLabel(carried)}});
    if (expired > 0)
        stats.append(QVariantMap{{u"label"_s, u"Hangus"_s}, {u"value"_s, daysLabel(expired)}});
    // The start of eligibility is listed when the server says the employee isn't eligible yet, or
    // whenever it gives a date. The type check keeps get<bool>() from throwing on a missing flag.
    const Json &eligible = core::memberOf(balance, "eligible");
    const auto from = center::fmt::nn(core::memberOf(balance, "eligible_from"));
    if ((eligible.is_boolean() && !eligible.get<bool>()) || from)
        stats.append(QVariantMap{{u"label"_s, u"Berhak mulai"_s},
                                 {u"value"_s, shortDay(from.value_or(QString()))}});
    QString validity;
    // Once some carried days have expired, the "Hangus" figure tells the story and the expiry date
    // is left out.
    if (const auto until = center::fmt::nn(core::memberOf(balance, "carry_expires_on"));
        until && expired == 0)
        validity = u"Carry-over berlaku hingga "_s + shortDay(*until);
    const auto approver = center::fmt::nn(core::memberOf(*meta, "approver_name"));
    // Days in process count as used in the bar: 4 used and 2 pending of 12 give 0.5. A total of 0
    // or less gives 0 instead of a division by zero, and the clamp holds overdrawn balances at a
    // full bar. The year falls back to the local year of the app's clock.
    return {
        {u"state"_s, u"shown"_s},
        {u"header"_s,
         u"Saldo cuti "_s + year.value_or(QString::number(
                                core::Clock::instance().now().toLocalTime().date().year()))},
        {u"approver"_s, approver ? u"Atasan: "_s + *approver : QString()},
        {u"figure"_s, balanceFigure(available)},
        {u"of"_s, u"hari tersedia dari "_s + daysLabel(total)},
        {u"progress"_s, total > 0 ? std::clamp((used + pending) / total, 0.0, 1.0) : 0.0},
        {u"stats"_s, stats},
        {u"validity"_s, validity},
    };
}

// The server's kinds come first, in its order. When they yield no choice, whether through a null
// meta, an empty list or rows without a kind, the built-in styles are offered, so the chooser
// still has entries.
QVariantList kindChoices(const Json *meta)
{
    QVariantList choices;
    const auto styles = kindStyles();
    if (meta)
        for (const Json &row : center::CenterApi::rows(core::memberOf(*meta, "kinds"))) {
            const QString kind = listText(row, "kind");
            if (kind.isEmpty())
                continue;
            // For a kind the app has no style for, the server's label replaces the one kindStyle()
            // gives, with "Pengajuan" as the last resort; the icon and tone are kept. Known kinds
            // keep the app's own label.
            const bool known = std::any_of(styles.begin(), styles.end(),
                                           [&](const auto &entry) { return entry.first == kind; });
            KindStyle style = kindStyle(kind);
            if (!known)
                style.label =
                    center::fmt::nn(core::memberOf(row, "label")).value_or(u"Pengajuan"_s);
            choices.append(QVariantMap{{u"kind"_s, kind},
                                       {u"label"_s, style.label},
                                       {u"icon"_s, style.icon},
                                       {u"tone"_s, style.tone}});
        }
    if (choices.isEmpty())
        for (const auto &[kind, style] : styles)
            choices.append(QVariantMap{{u"kind"_s, kind},
                                       {u"label"_s, style.label},
                                       {u"icon"_s, style.icon},
                                       {u"tone"_s, style.tone}});
    return choices;
}

RequestsScreenState::RequestsScreenState(QObject *parent)
    : RequestsScreenState(OfficeApi::instance(), parent)
{}

RequestsScreenState::RequestsScreenState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    OfficeApi *office = &m_api;
    QPointer<RequestsScreenState> self(this);
    // The status is read when each page is fetched, so the loader follows the current filter.
    // After the wait the lambda uses none of its captures: they live in the closure, not in the
    // coroutine's frame, so anything needed later should first be copied to a local. The model is
    // a child of this object and is destroyed with it.
    m_mine = new center::PagedListModel(
        [office, self](int page) -> QCoro::Task<center::CenterPage> {
            const QString status = self ? self->m_status : QString();
            center::CenterPage rows = co_await office->requests(u"mine"_s, status, {}, page);
            for (Json &row : rows.rows)
                row = withTile(std::move(row), false);
            co_return rows;
        },
        this);
    // This list has no status filter, so chooseStatus() doesn't touch it.
    m_approvals = new center::PagedListModel(
        [office](int page) -> QCoro::Task<center::CenterPage> {
            center::CenterPage rows = co_await office->requests(u"approvals"_s, {}, {}, page);
            for (Json &row : rows.rows)
                row = withTile(std::move(row), true);
            co_return rows;
        },
        this);
}

RequestsScreenState::~RequestsScreenState() = default;

// An unknown tab name opens the user's own requests. The chooser comes last and runs its own meta
// request, so it doesn't wait for the load started here.
void RequestsScreenState::open(const QString &tab, bool offerNew)
{
    m_tab = tab == u"approvals"_s ? 1 : tab == u"calendar"_s ? 2 : 0;
    Q_EMIT changed();
    core::detach(loadMeta(), lcOffice(), "request meta");
    showTab(m_tab);
    if (offerNew)
        offerKinds();
}

void RequestsScreenState::showTab(int index)
{
    // Out-of-range indexes are pulled in: -1 becomes 0 and 7 becomes 2. Tab 2, the calendar,
    // matches neither branch below, so no list is loaded for it.
    m_tab = std::clamp(index, 0, 2);
    Q_EMIT changed();
    // A tab is built anew each time it is shown: its list starts again from page 1.
    if (m_tab == 0)
        core::detach(m_mine->refresh(), lcOffice(), "own requests");
    else if (m_tab == 1)
        core::detach(m_approvals->refresh(), lcOffice(), "approvals");
}

void RequestsScreenState::chooseStatus(const QString &status)
{
    // Must be set before the refresh, because the loader reads m_status when it asks for the page.
    m_status = status;
    Q_EMIT changed();
    core::detach(m_mine->refresh(), lcOffice(), "own requests");
}

// Reloads the meta as well as the visible list, since the balance and the inbox count come from
// the meta. The tab and the status filter stay as they are.
void RequestsScreenState::refreshAll()
{
    core::detach(loadMeta(), lcOffice(), "request meta");
    if (m_tab == 0)
        core::detach(m_mine->refresh(), lcOffice(), "own requests");
    else if (m_tab == 1)
        core::detach(m_approvals->refresh(), lcOffice(), "approvals");
}

QCoro::Task<> RequestsScreenState::loadMeta()
{
    // The page can be closed while the answer is on its way. The guarded pointer turns null then,
    // and the coroutine must check it before it touches a member or emits.
    QPointer<RequestsScreenState> self(this);
    try {
        Json meta = co_await m_api.requestMeta();
        if (!self)
            co_return;
        // Stores a new constant object instead of changing the old one, so whoever still shares
        // the earlier meta keeps a consistent copy.
        m_meta = std::make_shared<const Json>(center::CenterApi::map(meta));
        Q_EMIT changed();
    } catch (...) {
        // The card keeps its placeholder; a later refresh tries again.
    }
}

void RequestsScreenState::offerKinds()
{
    core::detach(offerKindsTask(), lcOffice(), "request kinds");
}

// Asks the server again instead of using m_meta, so the choices are current. A failure leaves the
// optional empty and still leads to the signal below, so the user gets a chooser either way.
QCoro::Task<> RequestsScreenState::offerKindsTask()
{
    QPointer<RequestsScreenState> self(this);
    std::optional<Json> meta;
    try {
        Json answer = co_await m_api.requestMeta();
        meta = center::CenterApi::map(answer);
    } catch (...) {
        // The nine known kinds are offered.
    }
    if (self)
        Q_EMIT chooserReady(kindChoices(meta ? &*meta : nullptr));
}

// The kind travels as a query parameter, unlike the id in requestLocation(), which is a segment of
// the path.
QString RequestsScreenState::newRequestLocation(const QString &kind)
{
    return core::RouteTable::location(u"/office/requests/new"_s, {{u"kind"_s, kind}});
}

QString RequestsScreenState::requestLocation(const QString &id)
{
    return core::apiPath({u"office"_s, u"requests"_s, id});
}

// Only a real JSON true counts: a missing key, null or the number 1 reads as false, as does a meta
// that hasn't loaded.
bool RequestsScreenState::metaFlag(const char *key) const
{
    if (!m_meta)
        return false;
    const Json &value = core::memberOf(*m_meta, key);
    return value.is_boolean() && value.get<bool>();
}

int RequestsScreenState::inbox() const
{
    return m_meta ? countOf(listNumber(*m_meta, "pending_inbox")) : 0;
}

// Either flag is enough, so a user who may view everything is treated like HR here.
bool RequestsScreenState::hr() const
{
    return metaFlag("can_view_all") || metaFlag("is_hr");
}

bool RequestsScreenState::openColleagues() const
{
    return hr() || metaFlag("is_supervisor");
}

// Goes by "is_hr" and not by hr(), so someone with "can_view_all" alone gets the wording for a
// team's supervisor.
QString RequestsScreenState::approvalsNote() const
{
    return metaFlag("is_hr") ? u"Pengajuan yang menunggu Anda sebagai atasan atau HR."_s
                             : u"Pengajuan anggota tim yang menunggu persetujuan Anda."_s;
}

} // namespace velto::office
