/*
 * Holds the filters of the tax register, fetches its paged records together with a period summary
 * and an overdue count, and turns the JSON into display-ready maps. The setters that change a
 * filter end in refresh(), which signals the new filter state and then reloads the list; the
 * list's fetch of page 1 in turn starts loadSummary(). The summary and the overdue count use
 * period() (month, year and search), while the list and the export use query(), which adds type,
 * status and overdue. An empty filter string stands for no restriction throughout, and changed()
 * is the signal that makes the derived values be read again.
 */
#include "features/center/hris/taxes_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_field.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/tax_records.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

QVariantMap chipOf(const QString &key, const QString &label, bool active, const QString &icon)
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"active"_s, active}, {u"icon"_s, icon}};
}

// Puts an "all" row with an empty value ahead of the given options. Choosing that row therefore
// passes an empty string to choose(), which clears the filter, and it shows as selected while the
// filter is empty.
QVariantList prefixed(const QString &allLabel, const std::vector<std::pair<QString, QString>> &rest,
                      const QString &current)
{
    QVariantList out{choiceRow(QString(), allLabel, current.isEmpty())};
    for (const auto &[value, label] : rest)
        out.append(choiceRow(value, label, value == current));
    return out;
}

} // namespace

// The date is read once here and m_today is not updated afterwards, so "this month" and the year
// options stay tied to the day the state was created.
TaxesScreenState::TaxesScreenState(QObject *parent)
    : TaxesScreenState(CenterApi::instance(), QDate::currentDate(), parent)
{}

// Month starts empty and year starts at today's year, so a date in March 2025 opens the register
// on the whole of 2025. The list must exist before refresh() runs, since refresh() uses it without
// a check.
TaxesScreenState::TaxesScreenState(CenterApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today), m_year(QString::number(today.year()))
{
    // The fetcher can be called by the list model on its own schedule, so it holds a guarded
    // pointer and fails with "closed" once this state is gone, instead of reading its members.
    QPointer<TaxesScreenState> self(this);
    m_list = std::make_unique<PagedListModel>([self](int page) -> QCoro::Task<CenterPage> {
        if (!self)
            throw CenterError(0, u"closed"_s);
        // A new first page brings the summary and the overdue count of its period with it.
        if (page == 1)
            core::detach(self->loadSummary(), lcHris(), "tax summary");
        // The filters are read anew for each page. Later pages match the first one because a
        // filter change goes through refresh(), which starts the list over.
        CenterQuery query = self->query();
        query.emplace_back(u"page"_s, page);
        query.emplace_back(u"per_page"_s, 20);
        CenterApi &center = self->m_api;
        co_return co_await center.page(u"/hris/finance/taxes"_s, std::move(query));
    });
    refresh();
}

// Defined here because the header just forward-declares PagedListModel, and the unique_ptr needs
// the complete type to delete it.
TaxesScreenState::~TaxesScreenState() = default;

// Search belongs to the period, so a search term narrows the summary figures and the overdue count
// as well as the list.
CenterQuery TaxesScreenState::period() const
{
    return {{u"month"_s, core::utf8(m_month)},
            {u"year"_s, core::utf8(m_year)},
            {u"search"_s, core::utf8(m_search)}};
}

// The overdue value is null rather than "false" when the toggle is off; exportFilter() relies on
// that to leave the key out. Paging keys are added by the callers, which keeps them out of the
// export.
CenterQuery TaxesScreenState::query() const
{
    CenterQuery q = period();
    q.emplace_back(u"tax_type"_s, core::utf8(m_type));
    q.emplace_back(u"payment_status"_s, core::utf8(m_pay));
    q.emplace_back(u"report_status"_s, core::utf8(m_rep));
    q.emplace_back(u"overdue"_s, m_overdueOnly ? Json("true") : Json());
    return q;
}

QVariantMap TaxesScreenState::exportFilter() const
{
    QVariantMap out;
    for (const auto &[key, value] : query())
        if (!value.is_null())
            out.insert(key, fmt::s(value));
    return out;
}

// Loads the summary rows and the overdue count as one unit: both are stored after both requests
// have succeeded, so a failed count also leaves the summary as it was.
QCoro::Task<> TaxesScreenState::loadSummary()
{
    QPointer<TaxesScreenState> self(this);
    // Numbers this load so that a slower, older one cannot overwrite a newer one. If load 4 is
    // still waiting when a filter change starts load 5, m_sequence is 5 by the time 4 answers, and
    // 4 drops its result.
    const quint64 sequence = ++m_sequence;
    CenterApi &center = m_api;
    // One row per page is enough, since what is used from this answer is its total. The type and
    // status filters are absent, so the banner counts what is overdue in the whole period.
    CenterQuery overdue = period();
    overdue.emplace_back(u"overdue"_s, "true");
    overdue.emplace_back(u"page"_s, 1);
    overdue.emplace_back(u"per_page"_s, 1);
    // QCoro tasks start running when they are called, so both requests are under way before the
    // first co_await and wait side by side.
    auto summaryTask = center.list(u"/hris/finance/taxes/summary"_s, period());
    auto countTask = center.page(u"/hris/finance/taxes"_s, std::move(overdue));
    try {
        std::vector<Json> rows = co_await std::move(summaryTask);
        const CenterPage count = co_await std::move(countTask);
        if (!self || sequence != self->m_sequence)
            co_return;
        self->m_summary = std::move(rows);
        self->m_overdueCount = count.total;
    } catch (...) {
        // The same check as on success: the failure may also arrive after this state was destroyed
        // or a newer load began.
        if (!self || sequence != self->m_sequence)
            co_return;
        // Silent: the first failure shows an all-zero summary, a later one keeps the last.
        if (!self->m_summary)
            self->m_summary = std::vector<Json>();
    }
    Q_EMIT self->changed();
}

// The month and year chips carry the chosen value as their label and count as active while a value
// is set.
QVariantList TaxesScreenState::periodChips() const
{
    const QString month = QString::number(m_today.month());
    const QString year = QString::number(m_today.year());
    // The "this month" chip compares text, so the month must be written without a leading zero: in
    // March "3" matches and "03" would not. Month and year must both match.
    return {chipOf(u"month"_s, m_month.isEmpty() ? u"Semua bulan"_s : monthName(m_month.toInt()),
                   !m_month.isEmpty(), QString()),
            chipOf(u"year"_s, m_year.isEmpty() ? u"Semua tahun"_s : m_year, !m_year.isEmpty(),
                   QString()),
            chipOf(u"thisMonth"_s, u"Bulan ini"_s, m_month == month && m_year == year, u"today"_s)};
}

// A chosen status takes its chip text from the matching pill, which keeps the wording the same as
// on the record cards.
QVariantList TaxesScreenState::statusChips() const
{
    return {chipOf(u"pay"_s,
                   m_pay.isEmpty() ? u"Status setor"_s
                                   : tax::payPill(m_pay).value(u"text"_s).toString(),
                   !m_pay.isEmpty(), QString()),
            chipOf(u"rep"_s,
                   m_rep.isEmpty() ? u"Status lapor"_s
                                   : tax::repPill(m_rep).value(u"text"_s).toString(),
                   !m_rep.isEmpty(), QString()),
            chipOf(u"overdue"_s, u"Lewat jatuh tempo"_s, m_overdueOnly,
                   m_overdueOnly ? u"check"_s : u"alarm"_s)};
}

QVariantList TaxesScreenState::typeOptions()
{
    return tax::types();
}

// Builds the hero totals and the type cards from the rows loadSummary() stored. A missing summary
// gives an empty map; an empty list of rows, as left by a failed first load, passes the check and
// gives zero totals and cards.
QVariantMap TaxesScreenState::summary() const
{
    if (!m_summary)
        return {};
    double total = 0;
    double unpaid = 0;
    qint64 unreported = 0;
    qint64 records = 0;
    QHash<QString, Json> byType;
    // The totals add up the rows as they come, whatever their type, while the cards below follow
    // tax::types(). A row with a type outside that list counts in the totals but gets no card.
    for (const Json &row : *m_summary) {
        total += num(row, "total_amount");
        unpaid += num(row, "unpaid_amount");
        unreported += static_cast<qint64>(num(row, "unreported_count"));
        records += static_cast<qint64>(num(row, "count"));
        byType.insert(text(row, "tax_type"), row);
    }
    QString heading;
    // Month 3 with year 2025 gives "Maret 2025", no month with year 2025 gives "TAHUN 2025", and
    // neither gives "SEMUA PERIODE".
    if (!m_month.isEmpty())
        heading = tax::taxPeriod(Json(core::utf8(m_month)), Json(core::utf8(m_year)));
    else if (!m_year.isEmpty())
        heading = u"TAHUN "_s + m_year;
    else
        heading = u"SEMUA PERIODE"_s;
    QVariantList cards;
    for (const QVariant &type : tax::types()) {
        const QVariantMap t = type.toMap();
        const QString code = t.value(u"value"_s).toString();
        // A type without a summary row falls back to an empty object, so its card still appears,
        // with zero figures and the "all done" texts.
        const Json row = byType.value(code, Json::object());
        const double typeUnpaid = num(row, "unpaid_amount");
        const auto typeUnreported = static_cast<qint64>(num(row, "unreported_count"));
        cards.append(QVariantMap{
            {u"code"_s, code},
            {u"label"_s, t.value(u"label"_s)},
            {u"icon"_s, t.value(u"icon"_s)},
            {u"tone"_s, t.value(u"tone"_s)},
            {u"count"_s, QString::number(static_cast<qint64>(num(row, "count")))},
            {u"total"_s, fmt::compactIdr(num(row, "total_amount"))},
            {u"unpaid"_s, typeUnpaid > 0 ? u"Belum setor "_s + fmt::compactIdr(typeUnpaid)
                                         : u"Semua sudah setor"_s},
            {u"unpaidOpen"_s, typeUnpaid > 0},
            {u"unreported"_s, typeUnreported >= 1
                                  ? u"Belum lapor "_s + QString::number(typeUnreported)
                                  : u"Semua sudah lapor"_s},
            {u"unreportedOpen"_s, typeUnreported >= 1},
            {u"selected"_s, m_type == code}});
    }
    return {{u"heading"_s, u"KEWAJIBAN PAJAK · "_s + heading},
            {u"total"_s, fmt::idr(total)},
            {u"records"_s, fmt::numFmt(static_cast<double>(records)) + u" catatan"_s},
            {u"unpaid"_s, fmt::idr(unpaid)},
            {u"unpaidOpen"_s, unpaid > 0},
            {u"unreported"_s, fmt::numFmt(static_cast<double>(unreported)) + u" catatan"_s},
            {u"unreportedOpen"_s, unreported > 0},
            {u"cards"_s, cards}};
}

QString TaxesScreenState::overdueTitle() const
{
    return m_overdueCount < 1 ? u"Tidak ada yang lewat jatuh tempo"_s
                              : QString::number(m_overdueCount) + u" kewajiban lewat jatuh tempo"_s;
}

QString TaxesScreenState::overdueLine() const
{
    return m_overdueOnly ? u"Menampilkan yang terlambat · ketuk untuk semua"_s
                         : u"Belum disetor/dilapor padahal sudah jatuh tempo · ketuk untuk "
                           "melihat"_s;
}

QString TaxesScreenState::emptyMessage() const
{
    return m_overdueOnly ? u"Tidak ada kewajiban yang lewat jatuh tempo. Mantap!"_s
                         : u"Catat PPh dan PPN per masa agar setor & lapor tidak terlewat."_s;
}

bool TaxesScreenState::canCreate() const
{
    return m_api.can(u"hris:finance:create"_s);
}

// Formats one loaded row for display. An index outside the loaded rows gives an empty map, which a
// view may ask for while the list is being replaced.
QVariantMap TaxesScreenState::card(int index) const
{
    const auto &rows = m_list->rows();
    // The negative test must come first: cast to size_t, -1 would become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return {};
    const Json &r = rows[static_cast<std::size_t>(index)];
    const QString code = text(r, "tax_type");
    const QString counterparty = text(r, "counterparty_name");
    const QString description = text(r, "description");
    const QString due = text(r, "due_date");
    // Comparing with the JSON value true means that a missing field, null or the string "true" all
    // count as not overdue.
    const bool overdue = r.value("is_overdue", Json()) == true;
    // The title is the counterparty, else the description, else the type label. The description is
    // filled just when a counterparty took the title, so the same text does not appear twice. The
    // due date keeps its first ten characters, which turns "2025-03-15T00:00:00" into "2025-03-15"
    // before formatting.
    return {{u"id"_s, text(r, "id")},
            {u"icon"_s, tax::typeIcon(code)},
            {u"tone"_s, tax::typeTone(code)},
            {u"typeLabel"_s, tax::typeLabel(code)},
            {u"period"_s,
             tax::taxPeriod(r.value("period_month", Json()), r.value("period_year", Json()))},
            {u"title"_s, !counterparty.isEmpty()  ? counterparty
                         : !description.isEmpty() ? description
                                                  : tax::typeLabel(code)},
            {u"description"_s, !counterparty.isEmpty() ? description : QString()},
            {u"pay"_s, tax::payPill(text(r, "payment_status"))},
            {u"rep"_s, tax::repPill(text(r, "report_status"))},
            {u"proof"_s, !text(r, "proof_url").isEmpty()},
            {u"amount"_s, fmt::compactIdr(num(r, "amount"))},
            {u"due"_s, due.isEmpty() ? QString() : fmt::fmtDay(due.left(10))},
            {u"overdue"_s, overdue}};
}

// Hands out the whole record rather than the formatted card, with the same index rule as card().
QVariantMap TaxesScreenState::rowAt(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return {};
    return toMap(rows[static_cast<std::size_t>(index)]);
}

QVariantList TaxesScreenState::choices(const QString &key) const
{
    if (key == u"month"_s)
        return prefixed(u"Semua bulan"_s, form::monthOptions(), m_month);
    if (key == u"year"_s)
        return prefixed(u"Semua tahun"_s, form::yearOptions(m_today), m_year);
    if (key == u"pay"_s)
        return prefixed(u"Semua"_s,
                        {{u"unpaid"_s, u"Belum setor"_s}, {u"paid"_s, u"Sudah setor"_s}}, m_pay);
    // The report status is the fallback, so any key besides "month", "year" and "pay" lands here.
    // choose() is stricter and ignores keys it does not know.
    return prefixed(u"Semua"_s,
                    {{u"unreported"_s, u"Belum lapor"_s}, {u"reported"_s, u"Sudah lapor"_s}},
                    m_rep);
}

// An empty value clears the filter. An unknown key returns before refresh(), so it causes no
// reload.
void TaxesScreenState::choose(const QString &key, const QString &value)
{
    if (key == u"month"_s)
        m_month = value;
    else if (key == u"year"_s)
        m_year = value;
    else if (key == u"pay"_s)
        m_pay = value;
    else if (key == u"rep"_s)
        m_rep = value;
    else
        return;
    refresh();
}

// Handles the chips that act at once. "thisMonth" sets the month and year and does not toggle:
// pressing it again keeps the filter and reloads. The other chips change nothing here and go
// through choices() and choose().
void TaxesScreenState::chip(const QString &key)
{
    if (key == u"thisMonth"_s) {
        m_month = QString::number(m_today.month());
        m_year = QString::number(m_today.year());
    } else if (key == u"overdue"_s) {
        m_overdueOnly = !m_overdueOnly;
    } else {
        return;
    }
    refresh();
}

void TaxesScreenState::setType(const QString &code)
{
    m_type = code;
    refresh();
}

void TaxesScreenState::toggleType(const QString &code)
{
    // Tapping the card that is already selected clears the type; setType() keeps it instead.
    m_type = m_type == code ? QString() : code;
    refresh();
}

// Sets one status filter and clears the other, so that the list shows the records behind the
// tapped figure and not the overlap of both conditions. Type and overdue stay as they are. Any
// value other than "unpaid" is taken as the unreported figure.
void TaxesScreenState::figure(const QString &which)
{
    if (which == u"unpaid"_s) {
        m_pay = u"unpaid"_s;
        m_rep.clear();
    } else {
        m_rep = u"unreported"_s;
        m_pay.clear();
    }
    refresh();
}

void TaxesScreenState::setSearch(const QString &text)
{
    // Trimming makes a search of blanks the same as no search.
    m_search = text.trimmed();
    refresh();
}

void TaxesScreenState::refresh()
{
    // Signalled before the load so that chips and texts show the new filter at once; loadSummary()
    // signals again when the figures arrive.
    Q_EMIT changed();
    core::detach(m_list->refresh(), lcHris(), "tax page");
}

} // namespace velto::center::hris

#include "moc_taxes_state.cpp"
