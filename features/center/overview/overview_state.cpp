/*
 * Loads the summary of one of three overview screens and turns it into tiles and a list of typed
 * blocks for the view. The screen name picks the request path, the title and the builders, and
 * setting a new one starts a load. A load stores either the parsed summary or the exception and
 * emits changed, upon which the getters build their maps afresh from the stored summary. The block
 * builders expect a summary to be present, which blocks() checks for them. Row keys written by the
 * builders are read back by openRow, so their prefixes must agree.
 */
#include "features/center/overview/overview_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/router/route_table.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {
namespace {

// The shared null that field() hands out by reference, which is why it lives at namespace level
// and not inside a call.
const Json kNull;

// For a value that is not an object, nlohmann's find returns end(), so this gives null there too
// and does not throw. The result refers into the object and must not outlive it.
const Json &field(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

// The value's text form as sent, 0 when missing.
QString count(const Json &object, const char *key)
{
    // An explicit JSON null is treated like a missing key, so both read "0".
    const Json &value = field(object, key);
    return value.is_null() ? u"0"_s : fmt::s(value, u"0"_s);
}

// Leaves a missing number empty instead of making it 0, so the caller chooses: charts put 0 in its
// place, while the money texts pass the gap on to their formatter.
std::optional<double> num(const Json &object, const char *key)
{
    return fmt::number(field(object, key));
}

QString text(const Json &object, const char *key)
{
    return fmt::s(field(object, key));
}

QVariantMap tile(const QString &value, const QString &label, const QString &icon,
                 const QColor &color)
{
    return {{u"value"_s, value}, {u"label"_s, label}, {u"icon"_s, icon}, {u"color"_s, color}};
}

// Each block carries a "type" that tells the view how to draw it; the builders below use header,
// row, empty, bars and hbars.
QVariantMap header(const QString &title)
{
    return {{u"type"_s, u"header"_s}, {u"title"_s, title}};
}

// A bar chart of rows: labels from "label", values from the keys.
// A titled block of rows, one per record; nothing at all when there are no records.
template <typename MakeRow>
void appendRows(QVariantList &out, const QString &title, const std::vector<Json> &rows,
                MakeRow makeRow)
{
    if (rows.empty())
        return;
    out.append(header(title));
    for (const Json &r : rows)
        out.append(makeRow(r));
}

// With second as nullptr the second list stays empty and the chart has one series. Otherwise both
// lists get one entry per row, with 0 for a missing number, so that positions keep matching the
// labels.
QVariantMap bars(const QString &title, const std::vector<Json> &rows, const char *first,
                 const char *second, const QVariantMap &style)
{
    QVariantList labels;
    QVariantList values;
    QVariantList seconds;
    for (const Json &row : rows) {
        labels.append(text(row, "label"));
        values.append(num(row, first).value_or(0));
        if (second)
            seconds.append(num(row, second).value_or(0));
    }
    // The style goes in first and the chart's own keys after it, so a style entry cannot replace
    // the type, the title or the data.
    QVariantMap chart = style;
    chart.insert(u"type"_s, u"bars"_s);
    chart.insert(u"title"_s, title);
    chart.insert(u"labels"_s, labels);
    chart.insert(u"values"_s, values);
    chart.insert(u"secondValues"_s, seconds);
    return chart;
}

} // namespace

OverviewState::OverviewState(QObject *parent) : OverviewState(CenterApi::instance(), parent) {}

// Starts no request: loading begins with setScreen or refresh.
OverviewState::OverviewState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // Tiles and blocks hold colours resolved when they were built. Emitting changed on a new
    // palette makes the view read them again, without another request.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &OverviewState::changed);
}

OverviewState::~OverviewState() = default;

// Setting the same screen again does nothing; refresh() is the way to load it anew. The name must
// be stored before refresh(), because path() reads it, and the early signal lets the title follow
// without waiting for the answer.
void OverviewState::setScreen(const QString &screen)
{
    if (screen == m_screen)
        return;
    m_screen = screen;
    Q_EMIT changed();
    refresh();
}

// Any name other than the two tested, the empty one included, counts as the operational screen.
// path(), tiles() and blocks() make the same choice, so a new screen needs a branch in all four.
QString OverviewState::title() const
{
    if (m_screen == u"HrisOverviewScreen"_s)
        return u"Ringkasan SDM"_s;
    if (m_screen == u"MarketingOverviewScreen"_s)
        return u"Ringkasan marketing"_s;
    return u"Ringkasan operasional"_s;
}

QString OverviewState::path() const
{
    if (m_screen == u"HrisOverviewScreen"_s)
        return u"/hris/overview"_s;
    if (m_screen == u"MarketingOverviewScreen"_s)
        return u"/marketing/overview"_s;
    return u"/operational/overview"_s;
}

// Starts the load without waiting for it. A failed request does not come back to the caller:
// reload() stores it for failure() to report.
void OverviewState::refresh()
{
    core::detach(reload(), lcCenter(), "overview");
}

// Emits changed twice, first to show that loading has begun and then when the outcome is stored.
// The summary held so far is left in place during the load and is replaced only by a successful
// answer.
QCoro::Task<> OverviewState::reload()
{
    // The object can be destroyed while the request is pending. The guard is a local of the
    // coroutine, so it can still be read afterwards, and it is checked on both the success and the
    // error path before a member is touched.
    QPointer<OverviewState> self(this);
    m_loading = true;
    // Cleared at the start, so that an error from an earlier attempt does not show while the new
    // one runs.
    m_error = nullptr;
    Q_EMIT changed();
    try {
        Json summary = co_await m_api.obj(path());
        if (!self)
            co_return;
        m_data = std::make_shared<const Json>(std::move(summary));
    } catch (...) {
        if (!self)
            co_return;
        // Kept as an exception pointer because the exception itself ends with the catch block,
        // while failure() needs it later.
        m_error = std::current_exception();
    }
    m_loading = false;
    Q_EMIT changed();
}

// Reports an error only while there is no summary to show. If a reload fails after a successful
// load, the map is empty and the earlier content stays up.
QVariantMap OverviewState::failure() const
{
    if (!m_error || m_data)
        return {};
    return failureMap(m_error);
}

// A missing ratio, or one sent as text, reads "—" so that it is not mistaken for a real ratio of
// zero. Numbers get two decimals and an "x".
QString OverviewState::roasText(const Json &value)
{
    if (!value.is_number())
        return u"—"_s;
    return fmt::fixed(value.get<double>(), 2) + u"x"_s;
}

// Unlike the ROAS text, missing values count as 0 here. The rate is taken as a percentage already,
// so 12 stands for 12% and is not multiplied.
QString OverviewState::leadsText(const Json &leads, const Json &rate)
{
    return (leads.is_null() ? u"0"_s : fmt::s(leads, u"0"_s)) + u" · "_s +
           fmt::fixed(rate.is_number() ? rate.get<double>() : 0, 1) + u"%"_s;
}

// Empty until the first summary arrives. Missing counts read "0", whereas missing amounts reach
// compactIdr as an empty optional, so how they look is decided there.
QVariantList OverviewState::tiles() const
{
    using core::VeltoColors;
    if (!m_data)
        return {};
    const Json &d = *m_data;
    if (m_screen == u"HrisOverviewScreen"_s)
        return {tile(count(d, "total_employees"), u"Karyawan"_s, u"badge"_s, VeltoColors::info()),
                tile(fmt::compactIdr(num(d, "total_monthly_payroll")), u"Payroll / bulan"_s,
                     u"payments"_s, VeltoColors::accentCenter()),
                tile(fmt::compactIdr(num(d, "monthly_net")), u"Net bulan ini"_s,
                     u"account_balance_wallet"_s, VeltoColors::ok()),
                tile(count(d, "pending_reimbursements"), u"Reimburse tertunda"_s,
                     u"request_quote"_s, VeltoColors::warn()),
                tile(count(d, "active_subscriptions"), u"Langganan aktif"_s, u"event_repeat"_s,
                     VeltoColors::accentCareers()),
                tile(fmt::compactIdr(num(d, "active_subscription_monthly_cost")),
                     u"Biaya langganan / bln"_s, u"receipt"_s, VeltoColors::kraftDark())};
    if (m_screen == u"MarketingOverviewScreen"_s)
        return {tile(count(d, "active_campaigns"), u"Kampanye aktif"_s, u"campaign"_s,
                     fmt::tone(u"rose"_s)),
                tile(fmt::compactIdr(num(d, "total_ads_spent")), u"Belanja iklan"_s, u"payments"_s,
                     VeltoColors::warn()),
                tile(roasText(field(d, "overall_roas")), u"ROAS"_s, u"trending_up"_s,
                     VeltoColors::ok()),
                tile(leadsText(field(d, "total_leads"), field(d, "conversion_rate")),
                     u"Leads · konversi"_s, u"filter_alt"_s, VeltoColors::info())};
    return {
        tile(count(d, "total_projects"), u"Proyek"_s, u"folder"_s, VeltoColors::info()),
        tile(count(d, "active_tasks"), u"Tugas aktif"_s, u"pending_actions"_s, VeltoColors::warn()),
        tile(count(d, "overdue_tasks"), u"Terlambat"_s, u"warning_amber"_s, VeltoColors::bad()),
        tile(count(d, "team_members"), u"Anggota tim"_s, u"groups_2"_s, VeltoColors::ok())};
}

// The one check for a summary on this path: operational(), hris() and marketing() dereference
// m_data without testing it, so they must be called from behind this guard.
QVariantList OverviewState::blocks() const
{
    if (!m_data)
        return {};
    if (m_screen == u"HrisOverviewScreen"_s)
        return hris();
    if (m_screen == u"MarketingOverviewScreen"_s)
        return marketing();
    return operational();
}

QVariantList OverviewState::operational() const
{
    using core::VeltoColors;
    const Json &d = *m_data;
    QVariantList out;
    // The chart is left out when there are no weeks. Passing nullptr for the second key makes it a
    // single series.
    if (const auto weeks = CenterApi::rows(field(d, "completed_by_week")); !weeks.empty())
        out.append(bars(u"Tugas selesai per minggu"_s, weeks, "value", nullptr,
                        {{u"color"_s, VeltoColors::ok()}, {u"counts"_s, true}}));
    // Added even without tasks, unlike the titles from appendRows, because the empty notice below
    // needs a heading.
    out.append(header(u"Tugas terbaru"_s));
    const auto tasks = CenterApi::rows(field(d, "recent_tasks"));
    if (tasks.empty())
        out.append(
            QVariantMap{{u"type"_s, u"empty"_s},
                        {u"icon"_s, u"task_alt"_s},
                        {u"title"_s, u"Belum ada tugas"_s},
                        {u"message"_s, u"Tugas terbaru dari proyek Anda akan tampil di sini."_s}});
    for (const Json &task : tasks) {
        // Assignee and due date are both optional; joining a list keeps the separator out when one
        // is absent.
        QStringList meta;
        if (const QString who = text(task, "assignee_name"); !who.isEmpty())
            meta.append(who);
        if (const QString due = text(task, "due_date"); !due.isEmpty())
            meta.append(u"tenggat "_s + fmt::fmtDay(due));
        // The colour follows the task's priority, while its status appears as sent in the
        // subtitle. The key holds the project's id, not the task's, so opening the row leads to
        // the project.
        out.append(QVariantMap{
            {u"type"_s, u"row"_s},
            {u"icon"_s, u"task_alt"_s},
            {u"color"_s, fmt::statusColor(text(task, "priority"))},
            {u"title"_s, text(task, "title")},
            {u"subtitle"_s, text(task, "project_name") + u" · "_s + text(task, "status")},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"key"_s, u"project:"_s + text(task, "project_id")}});
    }
    return out;
}

QVariantList OverviewState::hris() const
{
    using core::VeltoColors;
    const Json &d = *m_data;
    QVariantList out;
    // Income and outcome are drawn as two series over the same labels, so each needs a name, and
    // the second a colour of its own.
    if (const auto rows = CenterApi::rows(field(d, "income_vs_outcome")); !rows.empty())
        out.append(bars(u"Pemasukan vs pengeluaran"_s, rows, "income", "outcome",
                        {{u"seriesName"_s, u"Pemasukan"_s},
                         {u"secondName"_s, u"Pengeluaran"_s},
                         {u"secondColor"_s, fmt::tone(u"accent"_s)}}));
    appendRows(
        out, u"Perpanjangan terdekat"_s, CenterApi::rows(field(d, "upcoming_renewals")),
        [](const Json &r) {
            // The default of 99 lies above the limit of 7, so an unknown term gets the milder
            // colour: 7 days or fewer gives bad, 8 gives warn, and a missing value becomes 99 and
            // gives warn. The trailing text tests the field itself, so the 99 is not shown.
            const double days = num(r, "days_remaining").value_or(99);
            // Without a currency the cost is in rupiah, the Center's own currency.
            const QString currency = text(r, "cost_currency");
            return QVariantMap{
                {u"type"_s, u"row"_s},
                {u"icon"_s, u"event_repeat"_s},
                {u"color"_s, days <= 7 ? VeltoColors::bad() : VeltoColors::warn()},
                {u"title"_s, text(r, "name")},
                {u"subtitle"_s,
                 text(r, "vendor") + u" · "_s +
                     fmt::money(num(r, "cost_amount"),
                                currency.isEmpty() ? std::nullopt : std::optional(currency))},
                {u"trailing"_s, field(r, "days_remaining").is_null()
                                    ? u"—"_s
                                    : text(r, "days_remaining") + u" hari"_s},
                {u"trailingSub"_s, fmt::fmtDay(text(r, "renewal_date"))}};
        });
    appendRows(out, u"Reimbursement terbaru"_s, CenterApi::rows(field(d, "recent_reimbursements")),
               [](const Json &r) {
                   // Read once because the icon colour, the badge text and the badge colour must
                   // all speak of the same status.
                   const QString status = text(r, "status");
                   return QVariantMap{{u"type"_s, u"row"_s},
                                      {u"icon"_s, u"request_quote"_s},
                                      {u"color"_s, fmt::statusColor(status)},
                                      {u"title"_s, text(r, "title")},
                                      {u"subtitle"_s, text(r, "employee_name") + u" · "_s +
                                                          fmt::idr(num(r, "amount"))},
                                      {u"badge"_s, fmt::statusLabel(status)},
                                      {u"badgeColor"_s, fmt::statusColor(status)},
                                      {u"key"_s, u"reimbursement:"_s + text(r, "id")}};
               });
    return out;
}

QVariantList OverviewState::marketing() const
{
    using core::VeltoColors;
    const Json &d = *m_data;
    QVariantList out;
    if (const auto rows = CenterApi::rows(field(d, "roas_trend")); !rows.empty())
        out.append(bars(u"Spend vs revenue"_s, rows, "spent", "revenue",
                        {{u"color"_s, VeltoColors::warn()},
                         {u"seriesName"_s, u"Spend"_s},
                         {u"secondColor"_s, VeltoColors::ok()},
                         {u"secondName"_s, u"Revenue"_s}}));
    // These are horizontal bars with ready-made items, so they are built here and not through
    // bars(), which makes parallel lists.
    if (const auto stages = CenterApi::rows(field(d, "leads_by_stage")); !stages.empty()) {
        QVariantList items;
        for (const Json &stage : stages) {
            const QString label = text(stage, "label");
            const double value = num(stage, "lead_count").value_or(0);
            // A stage without a label shows its raw status: status "won" with no label and 5 leads
            // gives an item labelled "won" with value 5.
            items.append(QVariantMap{{u"label"_s, label.isEmpty() ? text(stage, "status") : label},
                                     {u"value"_s, value},
                                     {u"text"_s, fmt::numFmt(value)}});
        }
        out.append(QVariantMap{{u"type"_s, u"hbars"_s},
                               {u"title"_s, u"Leads per tahap"_s},
                               {u"items"_s, items},
                               {u"color"_s, VeltoColors::info()}});
    }
    // The row maker captures nothing and calls roasText without an object, so that method has to
    // remain static. These rows have no key, so they give openRow nothing to act on.
    appendRows(
        out, u"Kampanye teratas"_s, CenterApi::rows(field(d, "top_campaigns")), [](const Json &c) {
            const QString status = text(c, "status");
            return QVariantMap{
                {u"type"_s, u"row"_s},
                {u"icon"_s, u"campaign"_s},
                {u"color"_s, fmt::tone(u"rose"_s)},
                {u"title"_s, text(c, "campaign_name")},
                {u"subtitle"_s, u"Spend "_s + fmt::compactIdr(num(c, "total_spent")) +
                                    u" · revenue "_s + fmt::compactIdr(num(c, "total_revenue"))},
                {u"trailing"_s, roasText(field(c, "roas"))},
                {u"trailingColor"_s, VeltoColors::ok()},
                {u"badge"_s, fmt::statusLabel(status)},
                {u"badgeColor"_s, fmt::statusColor(status)}};
        });
    return out;
}

// Acts on the keys that operational() and hris() write, "project:" and "reimbursement:" followed
// by an id. A key with neither prefix, such as an empty one, is ignored.
void OverviewState::openRow(const QString &key)
{
    // Takes everything after the first colon, so an id that contains one stays whole:
    // "project:a:b" gives "a:b".
    const QString id = key.section(u':', 1);
    if (key.startsWith(u"project:"_s))
        navigate(core::RouteTable::location(u"/center/projects/"_s + core::pathSegment(id),
                                            {{u"tab"_s, u"1"_s}}));
    else if (key.startsWith(u"reimbursement:"_s))
        navigate(u"/center/reimbursements/"_s + core::pathSegment(id));
}

} // namespace velto::center

#include "moc_overview_state.cpp"
