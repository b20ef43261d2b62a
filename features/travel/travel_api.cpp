/*
 * Translates business-trip operations into Center HTTP calls and trip codes into Indonesian
 * labels, icons and colours. The methods build a path from tripPath(), put the arguments into a
 * JSON body or query and hand both to the Center client; many replies then pass through asMap().
 * Drafting text is the exception, as it goes through the client's oda() connection. No trip data
 * is kept between calls, and errors are not caught here, so they reach the awaiting caller, as
 * LiveTripSharer relies on for its stop conditions.
 */
#include "features/travel/travel_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"

#include <nlohmann/json.hpp>

#include <array>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

// One row of a lookup table: the server's code, the text shown for it and an icon name. In
// kStatuses the icon column carries a tone name instead, which tripStatusColor() reads.
struct Entry
{
    const char16_t *value;
    const char16_t *label;
    const char16_t *icon;
};

// Trip statuses with their tone: "muted" is the secondary ink.
constexpr std::array<Entry, 8> kStatuses{{{u"draft", u"Draf", u"muted"},
                                          {u"submitted", u"Menunggu atasan", u"warn"},
                                          {u"manager_approved", u"Menunggu finance", u"warn"},
                                          {u"approved", u"Disetujui", u"info"},
                                          {u"ongoing", u"Berlangsung", u"accent"},
                                          {u"completed", u"Selesai", u"ok"},
                                          {u"rejected", u"Ditolak", u"bad"},
                                          {u"cancelled", u"Dibatalkan", u"muted"}}};

// The row order is also the order of the choices that transportModes() returns.
constexpr std::array<Entry, 9> kModes{{{u"pesawat", u"Pesawat", u"flight"},
                                       {u"kereta", u"Kereta", u"train"},
                                       {u"bus", u"Bus", u"directions_bus"},
                                       {u"travel", u"Travel", u"airport_shuttle"},
                                       {u"mobil_dinas", u"Mobil dinas", u"directions_car_filled"},
                                       {u"mobil_pribadi", u"Mobil pribadi", u"directions_car"},
                                       {u"motor", u"Motor", u"two_wheeler"},
                                       {u"kapal", u"Kapal", u"directions_boat"},
                                       {u"lainnya", u"Lainnya", u"keyboard_control"}}};

constexpr std::array<Entry, 6> kCategories{{{u"transportasi", u"Transportasi", u"flight_takeoff"},
                                            {u"akomodasi", u"Akomodasi", u"hotel"},
                                            {u"konsumsi", u"Konsumsi", u"restaurant"},
                                            {u"uang_harian", u"Uang harian", u"payments"},
                                            {u"transport_lokal", u"Transport lokal", u"local_taxi"},
                                            {u"lainnya", u"Lainnya", u"receipt_long"}}};

// Exact, case-sensitive search from the top. The result points into the constant table and so
// stays valid; it is null for an unknown code, which callers must handle with a fallback.
template <std::size_t N>
const Entry *find(const std::array<Entry, N> &table, const QString &value)
{
    for (const Entry &e : table)
        if (value == QStringView(e.value))
            return &e;
    return nullptr;
}

// Turns a table into {value, label, icon} maps for the UI, in row order. Not meant for kStatuses,
// whose icon column holds tones.
template <std::size_t N>
QVariantList options(const std::array<Entry, N> &table)
{
    QVariantList out;
    for (const Entry &e : table)
        out.append(QVariantMap{{u"value"_s, QString::fromUtf16(e.value)},
                               {u"label"_s, QString::fromUtf16(e.label)},
                               {u"icon"_s, QString::fromUtf16(e.icon)}});
    return out;
}

// Waits for a reply and passes it through CenterApi::map, so that callers get the form that
// function defines. The task is taken by value because this coroutine must own it while waiting.
QCoro::Task<Json> asMap(QCoro::Task<Json> reply)
{
    co_return center::CenterApi::map(co_await std::move(reply));
}

} // namespace

QString tripStatusLabel(const QString &status)
{
    const Entry *e = find(kStatuses, status);
    // An unknown code is shown as it came, so a status added on the server still gives readable
    // text, though untranslated.
    return e ? QString::fromUtf16(e->label) : status;
}

QColor tripStatusColor(const QString &status)
{
    const Entry *e = find(kStatuses, status);
    // The tone name sits in the icon column: "approved" gives "info". An unknown status takes
    // "muted", like a draft.
    return center::fmt::tone(e ? QString::fromUtf16(e->icon) : u"muted"_s);
}

QString transportIcon(const QString &mode)
{
    const Entry *e = find(kModes, mode);
    // An unknown mode still gets a generic icon, while transportLabel() shows its raw code.
    return e ? QString::fromUtf16(e->icon) : u"commute"_s;
}

QString transportLabel(const QString &mode)
{
    const Entry *e = find(kModes, mode);
    return e ? QString::fromUtf16(e->label) : mode;
}

QString categoryLabel(const QString &category)
{
    const Entry *e = find(kCategories, category);
    return e ? QString::fromUtf16(e->label) : category;
}

QString categoryIcon(const QString &category)
{
    const Entry *e = find(kCategories, category);
    // Falls back to the icon that "lainnya" has, so an unknown category looks like a miscellaneous
    // one.
    return e ? QString::fromUtf16(e->icon) : u"receipt_long"_s;
}

QVariantList transportModes()
{
    return options(kModes);
}

QVariantList expenseCategories()
{
    return options(kCategories);
}

QString tripText(const Json &record, const char *key)
{
    return center::fmt::s(core::memberOf(record, key));
}

TravelApi &TravelApi::instance()
{
    // Holds nothing but its Center client, so it follows the one installed now (a test's own).
    static std::optional<TravelApi> api;
    // Looked up on every call, because the installed client may have been replaced since the last
    // one.
    center::CenterApi &client = center::CenterApi::instance();
    if (!api || &api->m_center != &client)
        api.emplace(client);
    // emplace() rebuilds the object in the same storage, so a reference kept from an earlier call,
    // such as LiveTripSharer's, reaches the new client too.
    return *api;
}

QString TravelApi::tripPath(const QString &id)
{
    // The id goes through pathSegment() as a single segment, and the other trip calls append their
    // suffix to this result. Build new trip addresses from here rather than joining the id by
    // hand.
    return u"/hris/business-trips/"_s + core::pathSegment(id);
}

QCoro::Task<center::CenterPage> TravelApi::list(int page, QString scope, QString search,
                                                QString status)
{
    // Scope, status and search are put into the query even when empty. The page size is fixed at
    // 20, so page 3 asks for entries 41 to 60 when pages count from 1.
    center::CenterQuery query{{u"scope"_s, core::utf8(scope)},
                              {u"status"_s, core::utf8(status)},
                              {u"search"_s, core::utf8(search)},
                              {u"page"_s, page},
                              {u"per_page"_s, 20}};
    co_return co_await m_center.page(u"/hris/business-trips"_s, std::move(query));
}

QCoro::Task<Json> TravelApi::get(QString id)
{
    co_return co_await m_center.obj(tripPath(id));
}

// Arguments are taken by value here and in the other coroutines, since a reference could dangle
// once the caller goes on while the request is pending.
QCoro::Task<Json> TravelApi::create(Json body)
{
    co_return co_await asMap(m_center.post(u"/hris/business-trips"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::update(QString id, Json body)
{
    co_return co_await asMap(m_center.put(tripPath(id), std::move(body)));
}

QCoro::Task<Json> TravelApi::remove(QString id)
{
    co_return co_await m_center.del(tripPath(id));
}

QCoro::Task<Json> TravelApi::submit(QString id)
{
    // An explicit empty object, because a default-constructed Json is null and would be sent as
    // "null".
    co_return co_await asMap(m_center.post(tripPath(id) + u"/submit"_s, Json::object()));
}

QCoro::Task<Json> TravelApi::approve(QString id, std::optional<qint64> approvedBudget,
                                     std::optional<QString> notes)
{
    // Optional arguments are left out of the body when unset, not sent as null. A budget of 0 is a
    // set value: it sends "approved_budget": 0, while nullopt sends no such key.
    Json body = Json::object();
    if (notes)
        body["notes"] = core::utf8(*notes);
    if (approvedBudget)
        body["approved_budget"] = *approvedBudget;
    co_return co_await asMap(m_center.post(tripPath(id) + u"/approve"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::reject(QString id, QString notes)
{
    // Unlike approve() and cancel(), a rejection always carries notes, even when the text is
    // empty.
    Json body = {{"notes", core::utf8(notes)}};
    co_return co_await asMap(m_center.post(tripPath(id) + u"/reject"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::cancel(QString id, std::optional<QString> notes)
{
    Json body = Json::object();
    if (notes)
        body["notes"] = core::utf8(*notes);
    co_return co_await asMap(m_center.post(tripPath(id) + u"/cancel"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::itinerary(QString id, Json items)
{
    // The items travel under an "itinerary" key, not as the bare body, and are sent as one whole
    // list.
    Json body = {{"itinerary", std::move(items)}};
    co_return co_await asMap(m_center.put(tripPath(id) + u"/itinerary"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::setLiveSharing(QString id, bool enabled)
{
    Json body = {{"enabled", enabled}};
    co_return co_await asMap(m_center.put(tripPath(id) + u"/live-sharing"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::checkin(QString id, bool mocked, double accuracy, double latitude,
                                     double longitude)
{
    // Accuracy precedes latitude and longitude in the signature and all three are doubles, so the
    // compiler cannot catch swapped arguments. The named keys make the order in the body
    // irrelevant.
    Json body = {{"latitude", latitude},
                 {"longitude", longitude},
                 {"accuracy", accuracy},
                 {"mocked", mocked}};
    co_return co_await asMap(m_center.post(tripPath(id) + u"/checkins"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::ping(QString id, double accuracy, double latitude, double longitude)
{
    Json body = {{"latitude", latitude}, {"longitude", longitude}, {"accuracy", accuracy}};
    // Returned without asMap(), unlike checkin(); LiveTripSharer ignores the content and cares
    // only whether the call throws.
    co_return co_await m_center.post(tripPath(id) + u"/pings"_s, std::move(body));
}

QCoro::Task<std::vector<Json>> TravelApi::pings(QString id)
{
    co_return co_await m_center.list(tripPath(id) + u"/pings"_s);
}

QCoro::Task<Json> TravelApi::addExpense(QString id, qint64 amount, QString category,
                                        QString expenseDate, std::optional<QString> description,
                                        bool submitReimbursement)
{
    // The amount is a whole number, so no rounding happens on the way. The reimbursement flag is
    // always sent, also when false, whereas a missing description leaves its key out.
    Json body = {{"category", core::utf8(category)},
                 {"amount", amount},
                 {"expense_date", core::utf8(expenseDate)},
                 {"submit_reimbursement", submitReimbursement}};
    if (description)
        body["description"] = core::utf8(*description);
    co_return co_await asMap(m_center.post(tripPath(id) + u"/expenses"_s, std::move(body)));
}

QCoro::Task<Json> TravelApi::deleteExpense(QString id, QString expenseId)
{
    co_return co_await asMap(
        m_center.del(tripPath(id) + u"/expenses/"_s + core::pathSegment(expenseId)));
}

QCoro::Task<Json> TravelApi::reimburse(QString id, QString expenseId)
{
    // Files an expense that already exists; addExpense() can ask for the same at creation through
    // its flag.
    co_return co_await asMap(m_center.post(tripPath(id) + u"/expenses/"_s +
                                               core::pathSegment(expenseId) + u"/reimburse"_s,
                                           Json::object()));
}

QCoro::Task<> TravelApi::uploadReceipts(QString reimbursementId, QStringList paths)
{
    // No photos means no request at all, so callers may pass an empty picker result straight on.
    if (paths.isEmpty())
        co_return;
    // Every file gets the same field name: two paths give two "files" entries in one upload, in
    // the order of the list.
    std::vector<std::pair<QString, QString>> files;
    for (const QString &path : paths)
        files.emplace_back(u"files"_s, path);
    // Addressed by the reimbursement's id, not the trip's or the expense's, so the reimbursement
    // must exist before its receipts are uploaded.
    const QString path =
        u"/hris/reimbursements/"_s + core::pathSegment(reimbursementId) + u"/attachments"_s;
    co_await m_center.upload(path, std::move(files));
}

QCoro::Task<Json> TravelApi::report(QString id, bool aiGenerated, std::optional<QString> outcomes,
                                    QString summary)
{
    Json body = {{"summary", core::utf8(summary)}, {"ai_generated", aiGenerated}};
    if (outcomes)
        body["outcomes"] = core::utf8(*outcomes);
    co_return co_await asMap(m_center.post(tripPath(id) + u"/report"_s, std::move(body)));
}

QCoro::Task<std::vector<Json>> TravelApi::people(QString search)
{
    center::CenterQuery query{{u"search"_s, core::utf8(search)}};
    co_return co_await m_center.list(u"/hris/business-trips/people"_s, std::move(query));
}

QCoro::Task<QString> TravelApi::aiDraft(QString prompt)
{
    Json body = {{"message", core::utf8(prompt)}, {"source", "app"}};
    // Waits for the whole reply and takes only its "answer" text, trimmed so that surrounding
    // blank lines do not end up in the draft.
    const Json reply = co_await m_center.oda().post(u"/ai/chat"_s, std::move(body));
    co_return core::stringMember(reply, "answer").trimmed();
}

} // namespace velto::travel
