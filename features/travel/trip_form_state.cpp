/*
 * Holds the state of the form that creates or edits a business trip and turns it into the request
 * body. Dates, budget rows, itinerary, participants and the chosen destination live here, while
 * free text stays in the page's inputs and arrives as a map when saving. Setting a trip id loads
 * the stored trip over this state; setting a location id on a new trip prefills the destination.
 * The pickers search the server and hand their result back through the pick and add methods.
 * Saving validates, builds the body at once and then creates or updates, depending on whether a
 * trip id is set.
 */
#include "features/travel/trip_form_state.h"
#include "core/format/join_present.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/search/search_picker_state.h"
#include "features/maps/geo_api.h"
#include "features/travel/travel_api.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::center::PickItem;
using velto::core::Json;

// Only declares the category; its one definition has to sit in a single source file, at global
// scope like this declaration.
Q_DECLARE_LOGGING_CATEGORY(lcTravel)

namespace velto::travel {

namespace {

// Blank optional text becomes JSON null instead of an empty string, so the server can tell "not
// given" from a value. Text of spaces alone counts as blank.
Json nnJson(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(core::utf8(trimmed));
}

// A stored amount in its input: its digits, or nothing for 0.
QString amountText(qint64 amount)
{
    return amount == 0 ? QString() : QString::number(amount);
}

// A key the page did not pass reads as an empty string, so validate() and body() treat a missing
// input like one left blank.
QString input(const QVariantMap &inputs, const char *key)
{
    return inputs.value(QString::fromLatin1(key)).toString();
}

} // namespace

// Keeps the ASCII digits and drops the rest, so separators and a currency prefix do no harm: "Rp
// 1.500.000" gives 1500000. Text without digits, or a number too large for qint64, fails the
// conversion and counts as 0, which body() then leaves out of the request.
qint64 budgetAmount(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

// Unreadable text counts as 1 and the result is held to 1..365: "" gives 1, "0" gives 1, "400"
// gives 365. The clamp runs on the 64-bit value, before the cast, so a huge number cannot wrap
// around in the int.
int budgetQuantity(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return static_cast<int>(std::clamp<qint64>(ok ? value : 1, 1, 365));
}

// Orders the entries by date and then time, comparing them as text. That matches calendar order
// because ISO dates and padded HH:mm times sort the same way as strings: "2025-03-04 09:00" comes
// before "2025-03-04 13:30". An entry without a time sorts ahead of the timed ones of its day, and
// the stable sort keeps entries with equal keys in their former order.
void sortItinerary(QVariantList &entries)
{
    const auto key = [](const QVariant &entry) {
        const QVariantMap map = entry.toMap();
        return map.value(u"date"_s).toString() + u' ' + map.value(u"time"_s).toString();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&key](const QVariant &a, const QVariant &b) { return key(a) < key(b); });
}

// The constructor for use without explicit services; it delegates to the one below with the shared
// API instances.
TripFormState::TripFormState(QObject *parent)
    : TripFormState(center::CenterApi::instance(), TravelApi::instance(), parent)
{}

TripFormState::TripFormState(center::CenterApi &center, TravelApi &api, QObject *parent)
    : QObject(parent), m_center(center), m_api(api)
{
    // A new form offers three usual cost categories with empty amounts. Rows left that way cost
    // nothing: total() adds 0 for them and body() skips them. load() replaces them with the stored
    // rows.
    for (const QString &kind : {u"transportasi"_s, u"akomodasi"_s, u"uang_harian"_s})
        m_rows.push_back({kind, {}, {}, u"1"_s});
}

TripFormState::~TripFormState() = default;

// Starts the load only when the id really changes and is not empty. From then on the id also
// decides that send() updates the trip instead of creating one.
void TripFormState::setTripId(const QString &id)
{
    if (id == m_tripId)
        return;
    m_tripId = id;
    Q_EMIT changed();
    if (!id.isEmpty())
        core::detach(load(), lcTravel(), "trip form load");
}

void TripFormState::setLocationId(const QString &id)
{
    if (id == m_locationId)
        return;
    m_locationId = id;
    Q_EMIT changed();
    // The prefill is for new trips only: a stored trip brings its own destination through load(),
    // which the prefill must not replace. m_tripId is looked at once, at the moment the location
    // id is set.
    if (!id.isEmpty() && m_tripId.isEmpty())
        core::detach(prefillLocation(), lcTravel(), "trip form location");
}

void TripFormState::setProjectMode(bool on)
{
    if (on == m_projectMode)
        return;
    m_projectMode = on;
    Q_EMIT changed();
}

// An empty map means nothing is chosen; a missing subtitle becomes an empty string, so the map has
// the same three keys whenever a location is set.
QVariantMap TripFormState::location() const
{
    if (!m_location)
        return {};
    return {{u"id"_s, m_location->id},
            {u"name"_s, m_location->name},
            {u"subtitle"_s, m_location->subtitle.value_or(QString())}};
}

QVariantMap TripFormState::project() const
{
    if (!m_project)
        return {};
    return {{u"id"_s, m_project->id},
            {u"name"_s, m_project->name},
            {u"subtitle"_s, m_project->subtitle.value_or(QString())}};
}

// Shows the coordinates with five decimals, for example -6.2 and 106.816667 as "📍 -6.20000,
// 106.81667". Without a latitude it returns a hint about why a place is worth picking.
QString TripFormState::placeLine() const
{
    if (!m_lat)
        return u"Agar check-in GPS bisa diverifikasi"_s;
    return u"📍 "_s + QString::number(*m_lat, 'f', 5) + u", "_s +
           QString::number(m_lng.value_or(0), 'f', 5);
}

void TripFormState::setTransportMode(const QString &mode)
{
    if (mode == m_transport)
        return;
    m_transport = mode;
    Q_EMIT changed();
}

QString TripFormState::startDate() const
{
    return m_start.isValid() ? m_start.toString(Qt::ISODate) : QString();
}

QString TripFormState::endDate() const
{
    return m_end.isValid() ? m_end.toString(Qt::ISODate) : QString();
}

QString TripFormState::datesTitle() const
{
    if (!m_start.isValid() || !m_end.isValid())
        return u"Pilih tanggal"_s;
    const QLocale id = core::Dates::indonesian();
    return id.toString(m_start, u"ddd, d MMM yyyy"_s) + u" – "_s +
           id.toString(m_end, u"ddd, d MMM yyyy"_s);
}

QString TripFormState::datesSubtitle() const
{
    if (!m_start.isValid() || !m_end.isValid())
        return {};
    // Both the first and the last day count, hence the + 1: 3 March to 5 March is daysTo 2, shown
    // as 3 days. A trip that starts and ends on the same day has 1.
    return QString::number(m_start.daysTo(m_end) + 1) + u" hari"_s;
}

// Amount and quantity go out as the text the user typed, so an input is not rewritten while it is
// being edited; only the subtotal uses the parsed numbers. The product is taken in double because
// a large amount times up to 365 could overflow qint64.
QVariantList TripFormState::budgetRows() const
{
    QVariantList out;
    for (const BudgetRow &row : m_rows)
        out.append(QVariantMap{
            {u"category"_s, row.category},
            {u"description"_s, row.description},
            {u"amount"_s, row.amount},
            {u"quantity"_s, row.quantity},
            {u"subtotal"_s, center::fmt::idr(static_cast<double>(budgetAmount(row.amount)) *
                                             budgetQuantity(row.quantity))}});
    return out;
}

// Uses the same parsing and the same double arithmetic as the subtotals in budgetRows(). Keep the
// two alike, or the total will no longer match the rows above it.
QString TripFormState::total() const
{
    double sum = 0;
    for (const BudgetRow &row : m_rows)
        sum += static_cast<double>(budgetAmount(row.amount)) * budgetQuantity(row.quantity);
    return center::fmt::idr(sum);
}

QVariantList TripFormState::participants() const
{
    QVariantList out;
    for (const PickItem &p : m_participants)
        out.append(QVariantMap{{u"id"_s, p.id},
                               {u"name"_s, p.name},
                               {u"initials"_s, center::fmt::initialsOf(p.name)}});
    return out;
}

QVariantList TripFormState::transportModes()
{
    return travel::transportModes();
}

QVariantList TripFormState::categories()
{
    return expenseCategories();
}

bool TripFormState::isDay(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate).isValid();
}

// Text that is not an ISO date gives an empty label, since QLocale formats an invalid date as an
// empty string.
QString TripFormState::dayLabel(const QString &day)
{
    return core::Dates::indonesian().toString(QDate::fromString(day, Qt::ISODate), u"ddd, d MMM"_s);
}

QString TripFormState::today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// Counts days from today, so 1 gives tomorrow and 0 gives today.
QString TripFormState::tomorrow(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}

// The picker's range runs from 1 January of last year to 1 January two years ahead: during 2025
// that is 2024-01-01 to 2027-01-01, both ends included in clampDay().
QString TripFormState::firstPickable()
{
    return QDate(QDate::currentDate().year() - 1, 1, 1).toString(Qt::ISODate);
}

QString TripFormState::lastPickable()
{
    return QDate(QDate::currentDate().year() + 2, 1, 1).toString(Qt::ISODate);
}

QString TripFormState::clampDay(const QString &day)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    const QDate first = QDate::fromString(firstPickable(), Qt::ISODate);
    const QDate last = QDate::fromString(lastPickable(), Qt::ISODate);
    // An unreadable day has no nearest valid one, so the picker opens on today. A readable one is
    // pulled to the closer end of the range: in 2025, "2030-05-05" becomes "2027-01-01".
    if (!date.isValid())
        return today();
    return std::clamp(date, first, last).toString(Qt::ISODate);
}

// Turns a stored time into one the picker can open on. Text that does not split into exactly two
// parts gives 09:00, and this includes "09:30:00". Otherwise each part falls back separately:
// "x:30" gives "09:30" and "7:5" gives "07:05".
QString TripFormState::pickerTime(const QString &time)
{
    const QStringList parts = time.split(u':');
    if (parts.size() != 2)
        return u"09:00"_s;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.at(0).toInt(&hourOk);
    const int minute = parts.at(1).toInt(&minuteOk);
    return hhmm(hourOk ? hour : 9, minuteOk ? minute : 0);
}

// Pads both parts to two digits, which sortItinerary() depends on: as text, "9:00" would sort
// after "10:00".
QString TripFormState::hhmm(int hour, int minute)
{
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

QVariantMap TripFormState::itineraryEntry(const QVariantMap &item, const QVariantMap &fields)
{
    const QString title = fields.value(u"title"_s).toString().trimmed();
    // The title is the one required field; an empty map tells the caller that there is no entry to
    // store.
    if (title.isEmpty())
        return {};
    // Starts from the existing entry so that keys the sheet does not edit survive, and then
    // overwrites the edited ones.
    QVariantMap entry = item;
    entry.insert(u"title"_s, title);
    entry.insert(u"place"_s, fields.value(u"place"_s).toString().trimmed());
    entry.insert(u"notes"_s, fields.value(u"notes"_s).toString().trimmed());
    entry.insert(u"time"_s, fields.value(u"time"_s).toString());
    entry.insert(u"date"_s, fields.value(u"date"_s).toString());
    // Only a real boolean true stays done. A missing value, a number or the text "true" becomes
    // false, so the stored key is always a boolean.
    entry.insert(u"done"_s, item.value(u"done"_s).typeId() == QMetaType::Bool &&
                                item.value(u"done"_s).toBool());
    return entry;
}

QVariantMap TripFormState::itineraryLook(const QVariantMap &entry, bool toggleable)
{
    const QLocale id = core::Dates::indonesian();
    const QDate day = QDate::fromString(entry.value(u"date"_s).toString(), Qt::ISODate);
    const QString title = entry.value(u"title"_s).toString();
    QStringList parts;
    // With toggleable set, the date becomes part of the subtitle as well; day and month are
    // returned separately either way, with a dash as the day when the date cannot be read.
    if (toggleable && day.isValid())
        parts.append(id.toString(day, u"ddd d MMM"_s));
    parts.append(entry.value(u"time"_s).toString());
    parts.append(entry.value(u"place"_s).toString());
    return {{u"day"_s, day.isValid() ? id.toString(day, u"d"_s) : u"—"_s},
            {u"month"_s, day.isValid() ? id.toString(day, u"MMM"_s) : QString()},
            {u"title"_s, title.isEmpty() ? u"—"_s : title},
            {u"subtitle"_s, core::joinPresent(parts)},
            {u"toggleLabel"_s,
             u"Tandai "_s + (title.isEmpty() ? u"kegiatan"_s : title) + u" selesai"_s}};
}

void TripFormState::setDates(const QString &start, const QString &end)
{
    const QDate first = QDate::fromString(start, Qt::ISODate);
    const QDate last = QDate::fromString(end, Qt::ISODate);
    // The two dates change together or not at all, so one unreadable end leaves the earlier choice
    // in place.
    if (!first.isValid() || !last.isValid())
        return;
    m_start = first;
    m_end = last;
    Q_EMIT changed();
}

void TripFormState::addBudgetRow()
{
    m_rows.push_back({u"lainnya"_s, {}, {}, u"1"_s});
    Q_EMIT changed();
}

void TripFormState::removeBudgetRow(int index)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    m_rows.erase(m_rows.begin() + index);
    Q_EMIT changed();
}

// An index outside the rows is ignored. An unknown key changes no field, though changed() is still
// emitted.
void TripFormState::setBudgetField(int index, const QString &key, const QString &value)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    BudgetRow &row = m_rows[static_cast<std::size_t>(index)];
    if (key == u"category"_s)
        row.category = value;
    else if (key == u"description"_s)
        row.description = value;
    else if (key == u"amount"_s)
        row.amount = value;
    else if (key == u"quantity"_s)
        row.quantity = value;
    Q_EMIT changed();
}

// Replaces the entry at a valid index; any other index, such as -1, appends. The sort afterwards
// may move the entry, so an index held from before the call can point to a different one.
void TripFormState::putItinerary(const QVariantMap &entry, int index)
{
    if (index >= 0 && index < m_itinerary.size())
        m_itinerary[index] = entry;
    else
        m_itinerary.append(entry);
    sortItinerary(m_itinerary);
    Q_EMIT changed();
}

void TripFormState::removeItinerary(int index)
{
    if (index < 0 || index >= m_itinerary.size())
        return;
    m_itinerary.removeAt(index);
    Q_EMIT changed();
}

// Opens the search for project locations. The coroutine gets the API by pointer and does not touch
// the form; the chosen item comes back through pickLocation().
center::SearchPickerState *TripFormState::locationPicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Pilih lokasi projek"_s;
    spec->allowClear = true;
    center::CenterApi *api = &m_center;
    spec->search = [api](QString query) -> QCoro::Task<std::vector<PickItem>> {
        // Only the first page of 50 active locations is requested, so a place further down is
        // found by typing a narrower query.
        center::CenterQuery params{{u"search"_s, core::utf8(query)},
                                   {u"page"_s, 1},
                                   {u"per_page"_s, 50},
                                   {u"active"_s, "true"}};
        const center::CenterPage page =
            co_await api->page(u"/operational/project-locations"_s, std::move(params));
        std::vector<PickItem> out;
        for (const Json &row : page.rows)
            out.push_back({center::fmt::s(core::memberOf(row, "id")),
                           center::fmt::s(core::memberOf(row, "name")),
                           core::joinPresent({center::fmt::s(core::memberOf(row, "institution")),
                                              center::fmt::s(core::memberOf(row, "city"))}),
                           core::toVariant(row).toMap()});
        co_return out;
    };
    return picker(std::move(spec));
}

void TripFormState::pickLocation(const QVariantMap &item)
{
    const PickItem picked = center::SearchPickerState::fromMap(item);
    // An item without an id stands for "no choice" and clears the location.
    if (picked.id.isEmpty())
        m_location.reset();
    else
        m_location = picked;
    Q_EMIT changed();
}

// Common end of the picker methods. The form keeps the spec and owns the picker as its parent, and
// the previous picker is deleted first. A returned pointer is therefore valid only until the next
// picker is requested.
center::SearchPickerState *TripFormState::picker(std::shared_ptr<center::PickerSpec> spec)
{
    m_spec = std::move(spec);
    delete m_picker;
    m_picker = new center::SearchPickerState(m_spec, this);
    return m_picker;
}

center::SearchPickerState *TripFormState::projectPicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Projek"_s;
    spec->allowClear = true;
    center::CenterApi *api = &m_center;
    spec->search = [api](QString query) -> QCoro::Task<std::vector<PickItem>> {
        center::CenterQuery params{
            {u"search"_s, core::utf8(query)}, {u"page"_s, 1}, {u"per_page"_s, 30}};
        const center::CenterPage page =
            co_await api->page(u"/operational/projects"_s, std::move(params));
        std::vector<PickItem> out;
        for (const Json &row : page.rows) {
            const QString place = center::fmt::s(core::memberOf(row, "location_name"));
            // The whole row travels along as the item's raw data because pickProject() reads the
            // project's location from it. The subtitle is the location when there is one,
            // otherwise the project's status.
            out.push_back({center::fmt::s(core::memberOf(row, "id")),
                           center::fmt::s(core::memberOf(row, "name")),
                           place.isEmpty() ? center::fmt::statusLabel(
                                                 center::fmt::s(core::memberOf(row, "status")))
                                           : u"📍 "_s + place,
                           core::toVariant(row).toMap()});
        }
        co_return out;
    };
    return picker(std::move(spec));
}

void TripFormState::pickProject(const QVariantMap &item)
{
    const PickItem picked = center::SearchPickerState::fromMap(item);
    if (picked.id.isEmpty()) {
        m_project.reset();
    } else {
        m_project = picked;
        const Json row = core::fromVariant(picked.raw);
        const QString locationId = center::fmt::s(core::memberOf(row, "location_id"));
        // A project that knows its location also fills in the destination, but only in project
        // mode and only while no location is chosen, so a location picked by the user is not
        // replaced. clearProject() removes the project alone and leaves this location standing.
        if (!locationId.isEmpty() && m_projectMode && !m_location)
            m_location =
                PickItem{locationId,
                         center::fmt::s(core::memberOf(row, "location_name"), u"Lokasi projek"_s),
                         std::nullopt,
                         {}};
    }
    Q_EMIT changed();
}

void TripFormState::clearProject()
{
    m_project.reset();
    Q_EMIT changed();
}

center::SearchPickerState *TripFormState::placePicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Cari tempat tujuan"_s;
    spec->search = [](QString query) -> QCoro::Task<std::vector<PickItem>> {
        std::vector<PickItem> out;
        // Below two characters the search ends with no results and sends no request.
        if (query.trimmed().size() < 2)
            co_return out;
        const std::vector<maps::GeoPlace> places = co_await maps::GeoApi::instance().search(query);
        for (const maps::GeoPlace &place : places)
            out.push_back({place.id, place.name, place.address,
                           QVariantMap{{u"lat"_s, place.lat},
                                       {u"lng"_s, place.lng},
                                       {u"address"_s, place.address},
                                       {u"city"_s, place.city.value_or(QString())}}});
        co_return out;
    };
    return picker(std::move(spec));
}

void TripFormState::pickPlace(const QVariantMap &item)
{
    const PickItem picked = center::SearchPickerState::fromMap(item);
    const QVariant lat = picked.raw.value(u"lat"_s);
    const QVariant lng = picked.raw.value(u"lng"_s);
    m_lat = lat.isValid() ? std::optional(lat.toDouble()) : std::nullopt;
    m_lng = lng.isValid() ? std::optional(lng.toDouble()) : std::nullopt;
    m_city = picked.raw.value(u"city"_s).toString();
    Q_EMIT changed();
    // The name and address belong to the page's text inputs, so they are passed on by signal and
    // return through the inputs map on saving. The city is kept in m_city, where body() reads it.
    Q_EMIT placePicked(picked.name, picked.raw.value(u"address"_s).toString());
}

center::SearchPickerState *TripFormState::peoplePicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Tambah peserta"_s;
    TravelApi *api = &m_api;
    // The ids already chosen are copied when the picker is made, and the search leaves those
    // people out. Someone added later is filtered only by a picker created after that.
    QStringList taken;
    for (const PickItem &p : m_participants)
        taken.append(p.id);
    spec->search = [api, taken](QString query) -> QCoro::Task<std::vector<PickItem>> {
        const std::vector<Json> rows = co_await api->people(query);
        std::vector<PickItem> out;
        for (const Json &row : rows) {
            const QString id = core::memberText(row, "id", QString());
            if (taken.contains(id))
                continue;
            out.push_back({id, core::memberText(row, "full_name", QString()),
                           core::joinPresent({core::memberText(row, "position", QString()),
                                              core::memberText(row, "department", QString())}),
                           core::toVariant(row).toMap()});
        }
        co_return out;
    };
    return picker(std::move(spec));
}

void TripFormState::addParticipant(const QVariantMap &item)
{
    const PickItem picked = center::SearchPickerState::fromMap(item);
    if (picked.id.isEmpty())
        return;
    m_participants.push_back(picked);
    Q_EMIT changed();
}

void TripFormState::removeParticipant(int index)
{
    if (index < 0 || index >= static_cast<int>(m_participants.size()))
        return;
    m_participants.erase(m_participants.begin() + index);
    Q_EMIT changed();
}

// Returns the message of the first broken rule, or an empty string when the form can be sent.
// save() applies it to drafts and submissions alike. Lengths are measured after trimming, so "  ab
// " counts as 2 characters and is refused.
QString TripFormState::validate(const QVariantMap &inputs) const
{
    if (input(inputs, "title").trimmed().size() < 3)
        return u"Judul minimal 3 karakter."_s;
    if (input(inputs, "purpose").trimmed().size() < 3)
        return u"Tujuan / keperluan perjalanan wajib diisi."_s;
    if (!m_start.isValid() || !m_end.isValid())
        return u"Pilih tanggal berangkat dan kembali."_s;
    // In project mode either a location or a project is enough; in the other mode the
    // destination's name is required instead.
    if (m_projectMode && !m_location && !m_project)
        return u"Pilih lokasi projek tujuan (atau gunakan \"Tempat lain\")."_s;
    if (!m_projectMode && input(inputs, "destinationName").trimmed().isEmpty())
        return u"Isi nama tempat tujuan."_s;
    return {};
}

// Builds the request for both creating and updating. It does not check anything itself: save()
// calls validate() first, which guarantees that the dates and required texts are present.
Json TripFormState::body(const QVariantMap &inputs, bool submit) const
{
    Json body = Json::object();
    body["title"] = core::utf8(input(inputs, "title").trimmed());
    body["purpose"] = core::utf8(input(inputs, "purpose").trimmed());
    body["project_id"] = m_project ? Json(core::utf8(m_project->id)) : Json();
    // A location may still be held from before a mode switch, so it is sent only in project mode
    // and is null otherwise. The typed destination works the other way round: its keys are left
    // out entirely in project mode.
    body["location_id"] = m_projectMode && m_location ? Json(core::utf8(m_location->id)) : Json();
    if (!m_projectMode) {
        body["destination_name"] = core::utf8(input(inputs, "destinationName").trimmed());
        body["destination_address"] = nnJson(input(inputs, "destinationAddress"));
        body["destination_city"] = nnJson(m_city);
        body["destination_lat"] = m_lat ? Json(*m_lat) : Json();
        body["destination_lng"] = m_lng ? Json(*m_lng) : Json();
    }
    body["start_date"] = core::utf8(startDate());
    body["end_date"] = core::utf8(endDate());
    body["transport_mode"] = core::utf8(m_transport);
    body["transport_notes"] = nnJson(input(inputs, "transportNotes"));
    body["accommodation"] = nnJson(input(inputs, "accommodation"));
    body["accommodation_notes"] = nnJson(input(inputs, "accommodationNotes"));
    Json items = Json::array();
    for (const BudgetRow &row : m_rows) {
        const qint64 amount = budgetAmount(row.amount);
        // Rows without a positive amount are dropped, so the untouched starting rows never reach
        // the server.
        if (amount < 1)
            continue;
        // Each inner pair starts with a string, so nlohmann::json turns the list into an object
        // with these four keys and appends it to the array.
        items.push_back({{"category", core::utf8(row.category)},
                         {"description", core::utf8(row.description.trimmed())},
                         {"amount", amount},
                         {"quantity", budgetQuantity(row.quantity)}});
    }
    body["budget_items"] = std::move(items);
    body["itinerary"] = core::fromVariant(m_itinerary);
    Json ids = Json::array();
    for (const PickItem &p : m_participants)
        ids.push_back(core::utf8(p.id));
    body["participant_ids"] = std::move(ids);
    body["submit"] = submit;
    return body;
}

void TripFormState::save(const QVariantMap &inputs, bool submit)
{
    // One save at a time: a second tap while the request is on its way is ignored, so it cannot
    // create the trip twice. send() clears the flag on success and on failure.
    if (m_saving)
        return;
    const QString rule = validate(inputs);
    if (!rule.isEmpty()) {
        m_error = rule;
        Q_EMIT changed();
        Q_EMIT invalid();
        return;
    }
    // The body is built before the request starts, so edits made while it is being sent do not
    // change what is saved.
    Json request = body(inputs, submit);
    m_saving = true;
    m_error.clear();
    Q_EMIT changed();
    core::detach(send(std::move(request), submit), lcTravel(), "trip form save");
}

QCoro::Task<> TripFormState::send(Json body, bool submit)
{
    // The form can be destroyed while the reply is pending. The API reference and the id are taken
    // before the first co_await, and after it members are reached only through self once it has
    // been found alive.
    QPointer<TripFormState> self(this);
    TravelApi &api = m_api;
    const QString id = m_tripId;
    try {
        Json reply;
        if (id.isEmpty())
            reply = co_await api.create(std::move(body));
        else
            reply = co_await api.update(id, std::move(body));
        if (!self)
            co_return;
        // The id comes from the trip in the reply, with the known id as fallback, so an update
        // still reports its trip when the reply names none.
        const QString newId =
            center::fmt::s(core::memberOf(core::memberOf(reply, "trip"), "id"), id);
        self->m_saving = false;
        Q_EMIT self->changed();
        Q_EMIT self->toast(submit ? u"Perjalanan diajukan ke atasan"_s : u"Draf tersimpan"_s,
                           false);
        Q_EMIT self->saved(newId);
    } catch (...) {
        // The error text is taken inside the handler, where std::current_exception() still refers
        // to the failure. The form keeps its contents, so the user can try again.
        const QString text = center::errorText(std::current_exception());
        if (!self)
            co_return;
        self->m_saving = false;
        self->m_error = text;
        Q_EMIT self->changed();
    }
}

QCoro::Task<> TripFormState::prefillLocation()
{
    QPointer<TripFormState> self(this);
    center::CenterApi &center = m_center;
    const QString id = m_locationId;
    try {
        const QString path = u"/operational/project-locations/"_s + core::pathSegment(id);
        const Json reply = co_await center.obj(path);
        // The reply may wrap the location in a "location" member or be the location itself. The
        // contains() check has to come first, because operator[] on a const object must not be
        // given a missing key.
        const Json &place = reply.contains("location") ? reply["location"] : reply;
        if (!self)
            co_return;
        self->m_location =
            PickItem{id, center::fmt::s(core::memberOf(place, "name")),
                     core::joinPresent({center::fmt::s(core::memberOf(place, "institution")),
                                        center::fmt::s(core::memberOf(place, "city"))}),
                     core::toVariant(place).toMap()};
        Q_EMIT self->changed();
    } catch (...) {
        // The form simply starts without a destination.
    }
}

// Fills the form from a stored trip. The free texts go into m_loaded for the page's inputs, and
// the rest replaces the form's own members. Both outcomes end in the shared tail after the catch,
// which switches loading off.
QCoro::Task<> TripFormState::load()
{
    QPointer<TripFormState> self(this);
    TravelApi &api = m_api;
    const QString id = m_tripId;
    m_loading = true;
    Q_EMIT changed();
    try {
        const Json reply = co_await api.get(id);
        if (!self)
            co_return;
        const Json trip = center::CenterApi::map(core::memberOf(reply, "trip"));
        const auto text = [&trip](const char *key) {
            return center::fmt::s(core::memberOf(trip, key));
        };
        self->m_loaded = {{u"title"_s, text("title")},
                          {u"purpose"_s, text("purpose")},
                          {u"destinationName"_s, text("destination_name")},
                          {u"destinationAddress"_s, text("destination_address")},
                          {u"transportNotes"_s, text("transport_notes")},
                          {u"accommodation"_s, text("accommodation")},
                          {u"accommodationNotes"_s, text("accommodation_notes")}};
        self->m_city = text("destination_city");
        self->m_lat = center::fmt::number(core::memberOf(trip, "destination_lat"));
        self->m_lng = center::fmt::number(core::memberOf(trip, "destination_lng"));
        self->m_transport = center::fmt::s(core::memberOf(trip, "transport_mode"), u"lainnya"_s);
        // The first ten characters are the date, even if the server sends a full timestamp:
        // "2025-03-04T00:00:00Z" becomes "2025-03-04". As in setDates(), the pair is taken only
        // when both ends are valid.
        const QDate start = QDate::fromString(text("start_date").left(10), Qt::ISODate);
        const QDate end = QDate::fromString(text("end_date").left(10), Qt::ISODate);
        if (start.isValid() && end.isValid()) {
            self->m_start = start;
            self->m_end = end;
        }
        if (!text("project_id").isEmpty())
            self->m_project =
                PickItem{text("project_id"),
                         center::fmt::s(core::memberOf(trip, "project_name"), u"Projek"_s),
                         std::nullopt,
                         {}};
        // The mode is derived from the trip: with a location id it is a project trip, and the
        // destination's name and city serve as the location's label. Without one the destination
        // is free text, even when a project is attached.
        self->m_projectMode = !text("location_id").isEmpty();
        if (self->m_projectMode)
            self->m_location = PickItem{
                text("location_id"), text("destination_name"), text("destination_city"), {}};
        // Clearing first removes the three starting rows, so a trip stored without budget items
        // opens with none. Amounts are cut to whole numbers and 0 becomes an empty input; a
        // missing quantity becomes 1.
        self->m_rows.clear();
        for (const Json &row : center::CenterApi::rows(core::memberOf(trip, "budget_items")))
            self->m_rows.push_back(
                {center::fmt::s(core::memberOf(row, "category"), u"lainnya"_s),
                 center::fmt::s(core::memberOf(row, "description")),
                 amountText(static_cast<qint64>(
                     center::fmt::number(core::memberOf(row, "amount")).value_or(0))),
                 QString::number(static_cast<qint64>(
                     center::fmt::number(core::memberOf(row, "quantity")).value_or(1)))});
        self->m_itinerary.clear();
        for (const Json &entry : center::CenterApi::rows(core::memberOf(trip, "itinerary")))
            self->m_itinerary.append(core::toVariant(entry));
        self->m_participants.clear();
        // Participants sit beside the trip in the reply, not inside it. Their user_id becomes the
        // item's id, which is what peoplePicker() compares and body() sends back.
        for (const Json &p : center::CenterApi::rows(core::memberOf(reply, "participants"))) {
            const QString position = center::fmt::s(core::memberOf(p, "position"));
            self->m_participants.push_back(
                {center::fmt::s(core::memberOf(p, "user_id")),
                 center::fmt::s(core::memberOf(p, "full_name")),
                 position.isEmpty() ? center::fmt::s(core::memberOf(p, "email")) : position,
                 {}});
        }
        // Emitted after the members above are filled, so a listener copying the texts into its
        // inputs finds the rest of the form in place too.
        Q_EMIT self->loadedChanged();
    } catch (...) {
        const QString text = center::errorText(std::current_exception());
        if (self)
            self->m_error = text;
    }
    // Checked again because the failure path also arrives here, possibly after the form has been
    // destroyed.
    if (!self)
        co_return;
    self->m_loading = false;
    Q_EMIT self->changed();
}

} // namespace velto::travel
