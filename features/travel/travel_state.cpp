/*
 * Shapes trip records for display and loads them page by page. TravelScreenState derives the tabs
 * and the right to create from the user's permissions, while TripListState holds the scope, status
 * and search of a list. Changing one of these stores the value, signals changed() and calls
 * refresh(), and the page loader given to m_list then reads the current values. card() passes a
 * loaded row through tripCard(), which turns the JSON into texts, colours and icons.
 */
#include "features/travel/travel_state.h"

#include "core/async.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/center/core/paged_list_model.h"
#include "features/travel/travel_api.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTravel, "velto.travel")

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

// Shared by canCreate() and the button in emptyNote(), so both follow the same permission.
const QString kCreate = u"hris:trip:create"_s;

QVariantMap tab(const QString &key, const QString &label)
{
    return {{u"key"_s, key}, {u"label"_s, label}};
}

// Any ISO date or date-time: its calendar day.
QDate dayOf(const QString &text)
{
    return QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
}

} // namespace

// Both ends count as travel days, hence the + 1: 2025-06-30 to 2025-07-02 gives "30 Jun – 2 Jul
// 2025 · 3 hari". The start shows its year only when the years differ, and a one-day trip shows
// its weekday instead of a range. If either date is missing or unreadable, a dash stands for the
// whole text.
QString tripDates(const Json &trip)
{
    const QDate start = dayOf(center::fmt::s(core::memberOf(trip, "start_date")));
    const QDate end = dayOf(center::fmt::s(core::memberOf(trip, "end_date")));
    if (!start.isValid() || !end.isValid())
        return u"—"_s;
    const QLocale id = core::Dates::indonesian();
    const qint64 days = start.daysTo(end) + 1;
    QString range;
    if (start == end)
        range = id.toString(start, u"ddd, d MMM yyyy"_s);
    else
        range = id.toString(start, start.year() == end.year() ? u"d MMM"_s : u"d MMM yyyy"_s) +
                u" – "_s + id.toString(end, u"d MMM yyyy"_s);
    return range + u" · "_s + QString::number(days) + u" hari"_s;
}

QVariantMap tripCard(const Json &trip)
{
    const QString status = center::fmt::s(core::memberOf(trip, "status"));
    // The approved budget wins as soon as it is a number, so an approved 0 is shown as 0 and does
    // not fall back to the estimate. With neither present the card shows 0.
    const Json &approved = core::memberOf(trip, "approved_budget");
    const std::optional<double> budget =
        approved.is_number() ? center::fmt::number(approved)
                             : center::fmt::number(core::memberOf(trip, "estimated_budget"));
    const double participants =
        center::fmt::number(core::memberOf(trip, "participant_count")).value_or(0);
    return {{u"id"_s, center::fmt::s(core::memberOf(trip, "id"))},
            {u"title"_s, center::fmt::s(core::memberOf(trip, "title"), u"—"_s)},
            {u"destination"_s, center::fmt::s(core::memberOf(trip, "destination_name"))},
            {u"status"_s, status},
            {u"statusLabel"_s, tripStatusLabel(status)},
            {u"statusColor"_s, tripStatusColor(status)},
            {u"icon"_s, transportIcon(center::fmt::s(core::memberOf(trip, "transport_mode")))},
            {u"dates"_s, tripDates(trip)},
            {u"budget"_s, center::fmt::compactIdr(budget.value_or(0))},
            {u"participants"_s,
             participants > 0
                 ? u"+"_s + QString::number(static_cast<qint64>(participants)) + u" peserta"_s
                 : QString()},
            {u"requester"_s, center::fmt::s(core::memberOf(trip, "requester_name"), u"—"_s)},
            {u"code"_s, center::fmt::s(core::memberOf(trip, "code"))}};
}

TravelScreenState::TravelScreenState(QObject *parent)
    : TravelScreenState(center::CenterApi::instance(), parent)
{}

TravelScreenState::TravelScreenState(center::CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

// The key is stored unchecked; firstTab() resolves it against the tabs the user really has.
void TravelScreenState::setRequestedTab(const QString &key)
{
    if (key == m_requested)
        return;
    m_requested = key;
    Q_EMIT changed();
}

QVariantList TravelScreenState::tabs() const
{
    QVariantList out{tab(u"mine"_s, u"Perjalanan saya"_s)};
    if (m_api.canAny({u"hris:trip:approve"_s, u"hris:trip:approve_finance"_s}))
        out.append(tab(u"approvals"_s, u"Persetujuan"_s));
    if (m_api.can(u"hris:trip:view_all"_s))
        out.append(tab(u"all"_s, u"Semua"_s));
    return out;
}

// Positions depend on permissions: "all" is index 2 for a user who also has the approvals tab, but
// 1 without it. An unknown key, or a tab the user may not see, falls back to 0, which is "mine"
// because tabs() puts it first for everyone.
int TravelScreenState::firstTab() const
{
    const QVariantList all = tabs();
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i).toMap().value(u"key"_s).toString() == m_requested)
            return i;
    return 0;
}

bool TravelScreenState::canCreate() const
{
    return m_api.can(kCreate);
}

// The approvals scope offers no status filter, so its list is empty.
QVariantList TravelScreenState::statusOptions(const QString &scope)
{
    if (scope == u"approvals"_s)
        return {};
    QVariantList out;
    for (const auto &[value, label] :
         {std::pair{u"active"_s, u"Aktif"_s}, std::pair{u"pending"_s, u"Menunggu"_s},
          std::pair{u"draft"_s, u"Draf"_s}, std::pair{u"completed"_s, u"Selesai"_s},
          std::pair{u"rejected"_s, u"Ditolak"_s}})
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QVariantMap TravelScreenState::statusPill(const QString &status)
{
    return {{u"label"_s, tripStatusLabel(status)}, {u"color"_s, tripStatusColor(status)}};
}

TripListState::TripListState(QObject *parent)
    : TripListState(center::CenterApi::instance(), TravelApi::instance(), parent)
{}

TripListState::TripListState(center::CenterApi &api, TravelApi &travel, QObject *parent)
    : QObject(parent), m_api(api), m_travel(travel)
{
    QPointer<TripListState> self(this);
    // The loader holds a QPointer because a page may be requested after this object is gone; it
    // then throws instead of reading freed members. The filters are copied into locals before the
    // request, so a change during the co_await does not alter a page already under way.
    m_list = std::make_unique<center::PagedListModel>(
        [self](int page) -> QCoro::Task<center::CenterPage> {
            if (!self)
                throw center::CenterError(0, u"closed"_s);
            TravelApi &travel = self->m_travel;
            const QString scope = self->m_scope;
            const QString search = self->m_search;
            const QString status = self->m_status;
            co_return co_await travel.list(page, scope, search, status);
        });
}

// Defaulted here, where PagedListModel is a complete type, which deleting the model held by m_list
// requires.
TripListState::~TripListState() = default;

void TripListState::setScope(const QString &scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT changed();
    refresh();
}

// The order of the checks matters. Approvals come first, so their note ignores filters; next, an
// active status or search explains the empty list. What remains is a list with no trips at all,
// and its button appears only under "mine" for users who may create one.
QVariantMap TripListState::emptyNote() const
{
    if (m_scope == u"approvals"_s)
        return {{u"glyph"_s, u"inbox"_s},
                {u"title"_s, u"Tidak ada yang menunggu"_s},
                {u"message"_s, u"Pengajuan yang perlu Anda setujui akan muncul di sini."_s},
                {u"button"_s, false}};
    if (!m_status.isEmpty() || !m_search.isEmpty())
        return {{u"glyph"_s, u"flight_takeoff"_s},
                {u"title"_s, u"Tidak ada yang cocok"_s},
                {u"message"_s, u"Ubah filter atau kata kunci pencarian."_s},
                {u"button"_s, false}};
    return {{u"glyph"_s, u"flight_takeoff"_s},
            {u"title"_s, u"Belum ada perjalanan dinas"_s},
            {u"message"_s, u"Ajukan perjalanan dinas: tujuan, tanggal, transportasi, akomodasi, "
                           u"dan anggaran."_s},
            {u"button"_s, m_scope == u"mine"_s && m_api.can(kCreate)}};
}

// An index outside the loaded rows gives an empty map, which covers a view asking for a row after
// the list has shrunk.
QVariantMap TripListState::card(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return {};
    return tripCard(rows[static_cast<std::size_t>(index)]);
}

void TripListState::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT changed();
    refresh();
}

// Compared after trimming, so typing a space after "bali" causes no new request.
void TripListState::setSearch(const QString &search)
{
    const QString trimmed = search.trimmed();
    if (trimmed == m_search)
        return;
    m_search = trimmed;
    Q_EMIT changed();
    refresh();
}

// Without a scope nothing is fetched: a status or search set earlier is just stored, and
// setScope() then loads with all three.
void TripListState::refresh()
{
    if (m_scope.isEmpty())
        return;
    core::detach(m_list->refresh(), lcTravel(), "trips page");
}

} // namespace velto::travel
