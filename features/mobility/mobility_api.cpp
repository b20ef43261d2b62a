/*
 * Turns typed calls into HTTP requests against the mobility back-end and cuts the JSON replies
 * down to what callers read. Each coroutine builds a path, and a query or body where needed, hands
 * it to m_api, awaits the answer and returns it whole or as one picked key. The picking goes
 * through mapAt() and listAt() or the same checks written out, so a reply of the wrong shape
 * yields an empty object or list instead of a type error. Nothing is caught or cached here; the
 * one piece of shared state is the instance pointer behind instance() and setInstance().
 */
#include "features/mobility/mobility_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

// Not owned. Null means instance() falls back to its own static object.
MobilityApi *g_mobilityInstance = nullptr;

// Gives callers something they can look keys up in: null, an array or a scalar all become {}.
core::Json mobilityMapOf(const core::Json &value)
{
    return value.is_object() ? value : core::Json::object();
}

// Keeps the order of the array and drops entries that are not objects, so [{"id":1}, null, 3]
// gives one element.
std::vector<core::Json> mobilityListOf(const core::Json &value)
{
    std::vector<core::Json> out;
    // Needed before the loop, since iterating a JSON object would walk its values as if they were
    // list entries.
    if (!value.is_array())
        return out;
    for (const core::Json &item : value) {
        if (item.is_object())
            out.push_back(item);
    }
    return out;
}

// An id from the server or a user stays one path segment whatever it holds, a name of dots only
// included (it would otherwise be read as this folder or the parent).
QString seg(const QString &id)
{
    return core::pathSegment(id);
}

// Base of every single-trip request. The id is escaped here, so callers append only fixed text or
// further seg() results.
QString mobilityTripPath(const QString &id)
{
    return u"/mobility/trips/"_s + seg(id);
}

QString vehiclePath(const QString &id)
{
    return u"/mobility/vehicles/"_s + seg(id);
}

QString claimPath(const QString &id)
{
    return u"/mobility/claims/"_s + seg(id);
}

// A missing key and a non-object answer both read as null. It uses find() because operator[] on a
// const Json with an absent key is undefined behaviour.
core::Json keyOf(const core::Json &answer, const char *key)
{
    if (!answer.is_object())
        return core::Json();
    const auto found = answer.find(key);
    return found == answer.end() ? core::Json() : *found;
}

// For {"trip": null}, {} or a bare array the result is {} alike, so a caller cannot tell an absent
// key from an empty object.
core::Json mapAt(const core::Json &answer, const char *key)
{
    return mobilityMapOf(keyOf(answer, key));
}

// An absent key gives an empty vector, the same as an empty array does.
std::vector<core::Json> listAt(const core::Json &answer, const char *key)
{
    return mobilityListOf(keyOf(answer, key));
}

// UTF-8, the encoding the JSON library expects of its strings.
std::string str(const QString &text)
{
    return text.toStdString();
}

} // namespace

// The static object is built on the first call that finds no installed instance, and stays bound
// to the VovOda of that moment. An installed instance wins on later calls, but references handed
// out earlier still point at the old object.
MobilityApi &MobilityApi::instance()
{
    if (g_mobilityInstance)
        return *g_mobilityInstance;
    static MobilityApi api(core::VovOda::instance());
    return api;
}

// Keeps the bare pointer, so the caller must keep the object alive until it is replaced.
// Coroutines already started on an object go on using it, because they hold its this pointer
// across suspension.
void MobilityApi::setInstance(MobilityApi *api)
{
    g_mobilityInstance = api;
}

// Parameters are taken by value here and in the other coroutines, so that they live in the
// coroutine frame while the request is pending; a reference could dangle by then. The MobilityApi
// object itself is not copied and must outlive the task.
QCoro::Task<std::vector<core::Json>> MobilityApi::trips(QString status)
{
    QUrlQuery query;
    query.addQueryItem(u"scope"_s, u"mine"_s);
    if (!status.isEmpty())
        query.addQueryItem(u"status"_s, status);
    // Asks for the first page only; there is no loop for further ones.
    query.addQueryItem(u"offset"_s, u"0"_s);
    query.addQueryItem(u"limit"_s, u"50"_s);
    auto call = m_api.get(u"/mobility/trips"_s, query);
    const core::Json answer = co_await std::move(call);
    // contains() has to come first, because answer is const and operator[] must not meet a missing
    // key.
    co_return mobilityListOf(answer.is_object() && answer.contains("trips") ? answer["trips"]
                                                                            : core::Json());
}

// Chooses the request form by photoPath: empty posts JSON, anything else uploads the file as
// multipart. Both carry the same three values under the same names, so a new field has to be added
// to both branches.
QCoro::Task<core::Json> MobilityApi::addExpense(QString tripId, qint64 amount, QString kind,
                                                QString note, QString photoPath)
{
    const QString path = mobilityTripPath(tripId) + u"/expenses"_s;
    // Form fields are text, and the JSON branch sends the same text: 25000 goes out as "25000",
    // not as a number.
    const QString amountText = QString::number(amount);
    core::Json answer;
    if (photoPath.isEmpty()) {
        core::Json body = core::Json::object();
        body["kind"] = kind.toStdString();
        body["amount"] = amountText.toStdString();
        body["note"] = note.toStdString();
        answer = co_await m_api.post(path, std::move(body));
    } else {
        core::VovOda::UploadOptions options;
        options.field = u"photo"_s;
        options.fields = {{u"kind"_s, kind}, {u"amount"_s, amountText}, {u"note"_s, note}};
        answer = co_await m_api.upload(path, photoPath, std::move(options));
    }
    co_return mobilityMapOf(answer.is_object() && answer.contains("trip") ? answer["trip"]
                                                                          : core::Json());
}

// Returns the answer as received, with no key picked, so the caller has to check its shape.
QCoro::Task<core::Json> MobilityApi::overview()
{
    auto call = m_api.get(u"/mobility/overview"_s);
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::trip(QString id)
{
    auto call = m_api.get(mobilityTripPath(id));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "trip");
}

QCoro::Task<core::Json> MobilityApi::startTrip(core::Json body)
{
    auto call = m_api.post(u"/mobility/trips"_s, std::move(body));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "trip");
}

// Unlike finish(), this sends an empty points list too, and "points" is present in every request.
QCoro::Task<core::Json> MobilityApi::sendPoints(QString id, core::Json points,
                                                std::optional<bool> paused,
                                                std::optional<core::Json> pauses)
{
    core::Json body = core::Json::object();
    body["points"] = points.is_array() ? std::move(points) : core::Json::array();
    // Tests whether a value was given, not the value itself: paused = false is sent as false, and
    // only nullopt leaves the key out.
    if (paused)
        body["paused"] = *paused;
    if (pauses)
        body["pauses"] = std::move(*pauses);
    auto call = m_api.post(mobilityTripPath(id) + u"/points"_s, std::move(body));
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::pause(QString id)
{
    // The double braces matter: a list made of pairs that start with a string becomes an object,
    // here {"auto": false}.
    auto call = m_api.post(mobilityTripPath(id) + u"/pause"_s, core::Json{{"auto", false}});
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::resume(QString id)
{
    // An explicit {} as the body; a default-constructed Json would be null.
    auto call = m_api.post(mobilityTripPath(id) + u"/resume"_s, core::Json::object());
    co_return co_await std::move(call);
}

// pauses comes before points, the reverse of sendPoints(), and both are plain Json, so swapped
// arguments would compile unnoticed.
QCoro::Task<core::Json> MobilityApi::finish(QString id, core::Json pauses, core::Json points,
                                            core::Json to)
{
    core::Json body = core::Json::object();
    // The default for to is null, which is not an object, so the key is left out.
    if (to.is_object())
        body["to"] = std::move(to);
    // With points = [] the key is absent rather than sent as an empty list; pauses follows the
    // same rule.
    if (points.is_array() && !points.empty())
        body["points"] = std::move(points);
    if (pauses.is_array() && !pauses.empty())
        body["pauses"] = std::move(pauses);
    auto call = m_api.post(mobilityTripPath(id) + u"/finish"_s, std::move(body));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "trip");
}

// Gives the whole answer, whereas finish() and recompute() give only its "trip".
QCoro::Task<core::Json> MobilityApi::cancel(QString id)
{
    auto call = m_api.post(mobilityTripPath(id) + u"/cancel"_s, core::Json::object());
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::recompute(QString id)
{
    auto call = m_api.post(mobilityTripPath(id) + u"/recompute"_s, core::Json::object());
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "trip");
}

// The body goes out unchanged as a PATCH; nothing here checks its keys.
QCoro::Task<core::Json> MobilityApi::updateTrip(QString id, core::Json body)
{
    auto call = m_api.patch(mobilityTripPath(id), std::move(body));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "trip");
}

QCoro::Task<core::Json> MobilityApi::deleteTrip(QString id)
{
    auto call = m_api.del(mobilityTripPath(id));
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::leaveTrip(QString id)
{
    auto call = m_api.post(mobilityTripPath(id) + u"/leave"_s, core::Json::object());
    co_return co_await std::move(call);
}

// Both ids are escaped separately, so a slash in either cannot shift the path. The result is the
// "trip" of the answer, or {} when it has none.
QCoro::Task<core::Json> MobilityApi::deleteExpense(QString tripId, QString expenseId)
{
    auto call = m_api.del(mobilityTripPath(tripId) + u"/expenses/"_s + seg(expenseId));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "trip");
}

// Raw bytes of the receipt, so none of the JSON helpers apply.
QCoro::Task<QByteArray> MobilityApi::receipt(QString tripId, QString expenseId)
{
    auto call =
        m_api.bytes(mobilityTripPath(tripId) + u"/expenses/"_s + seg(expenseId) + u"/receipt"_s);
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::addPassenger(QString tripId, QString sub, QString name)
{
    auto call = m_api.post(mobilityTripPath(tripId) + u"/passengers"_s,
                           core::Json{{"sub", str(sub)}, {"name", str(name)}});
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::removePassenger(QString tripId, QString sub)
{
    auto call = m_api.del(mobilityTripPath(tripId) + u"/passengers/"_s + seg(sub));
    co_return co_await std::move(call);
}

// The answer is carried by the last path segment, not the body: accept = true posts to
// .../passengers/<sub>/accept with {}.
QCoro::Task<core::Json> MobilityApi::answerRide(QString tripId, QString sub, bool accept)
{
    auto call = m_api.post(mobilityTripPath(tripId) + u"/passengers/"_s + seg(sub) +
                               (accept ? u"/accept"_s : u"/decline"_s),
                           core::Json::object());
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::requestRide(QString driverSub)
{
    auto call =
        m_api.post(u"/mobility/rides/request"_s, core::Json{{"driver_sub", str(driverSub)}});
    co_return co_await std::move(call);
}

// Reads "/people", which lies outside the "/mobility" paths used by the other calls.
QCoro::Task<std::vector<core::Json>> MobilityApi::people()
{
    auto call = m_api.get(u"/people"_s);
    const core::Json answer = co_await std::move(call);
    std::vector<core::Json> out;
    // The loop keeps the temporary vector alive until it ends, which is what allows its elements
    // to be moved out below.
    for (core::Json &person : listAt(answer, "people")) {
        const auto sub = person.find("sub");
        // Must stay ahead of the next check, which dereferences sub.
        if (sub == person.end() || sub->is_null())
            continue;
        // get<std::string>() throws on a non-string, so other types are judged by their dumped
        // text: "" is skipped, while a numeric 7 dumps as "7" and is kept.
        if (sub->is_string() ? sub->get<std::string>().empty() : sub->dump().empty())
            continue;
        // Moving person empties what sub points into, so sub must not be read after this.
        out.push_back(std::move(person));
    }
    co_return out;
}

QCoro::Task<std::vector<core::Json>> MobilityApi::vehicles()
{
    auto call = m_api.get(u"/mobility/vehicles"_s);
    const core::Json answer = co_await std::move(call);
    co_return listAt(answer, "vehicles");
}

// An empty id creates a vehicle with POST, any other id changes that one with PATCH. Only the
// chosen branch runs, so body is moved once.
QCoro::Task<core::Json> MobilityApi::saveVehicle(core::Json body, QString id)
{
    auto call = id.isEmpty() ? m_api.post(u"/mobility/vehicles"_s, std::move(body))
                             : m_api.patch(vehiclePath(id), std::move(body));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "vehicle");
}

QCoro::Task<core::Json> MobilityApi::deleteVehicle(QString id)
{
    auto call = m_api.del(vehiclePath(id));
    co_return co_await std::move(call);
}

// All four parameters are strings, with expiry before number, so a mix-up would compile. An empty
// number or expiry is left out of the form instead of being sent blank.
QCoro::Task<core::Json> MobilityApi::uploadStnk(QString id, QString expiry, QString number,
                                                QString path)
{
    core::VovOda::UploadOptions options;
    options.field = u"photo"_s;
    if (!number.isEmpty())
        options.fields.push_back({u"number"_s, number});
    if (!expiry.isEmpty())
        options.fields.push_back({u"expiry"_s, expiry});
    auto call = m_api.upload(vehiclePath(id) + u"/stnk"_s, path, std::move(options));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "vehicle");
}

// Uses the same "/stnk" path as uploadStnk() and deleteStnk(); only the kind of request differs.
QCoro::Task<QByteArray> MobilityApi::stnkPhoto(QString id)
{
    auto call = m_api.bytes(vehiclePath(id) + u"/stnk"_s);
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::deleteStnk(QString id)
{
    auto call = m_api.del(vehiclePath(id) + u"/stnk"_s);
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::fillups(QString id)
{
    auto call = m_api.get(vehiclePath(id) + u"/fillups"_s);
    co_return co_await std::move(call);
}

// The numbers go out as JSON numbers, unlike the amount text of addExpense().
QCoro::Task<core::Json> MobilityApi::addFillup(QString id, std::optional<qint64> amount, bool full,
                                               double liters, double odometerKm)
{
    core::Json body = core::Json::object();
    body["odometer_km"] = odometerKm;
    body["liters"] = liters;
    // Checks presence, so an amount of 0 is sent as 0 and only nullopt omits the key.
    if (amount)
        body["amount"] = *amount;
    body["full"] = full;
    auto call = m_api.post(vehiclePath(id) + u"/fillups"_s, std::move(body));
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::deleteFillup(QString id, QString fillupId)
{
    auto call = m_api.del(vehiclePath(id) + u"/fillups/"_s + seg(fillupId));
    co_return co_await std::move(call);
}

// An empty province leaves the parameter out altogether, while priceHistory() sends it even when
// empty.
QCoro::Task<core::Json> MobilityApi::fuelPrices(QString province)
{
    QUrlQuery query;
    if (!province.isEmpty())
        query.addQueryItem(u"province"_s, province);
    auto call = m_api.get(u"/mobility/fuel-prices"_s, query);
    co_return co_await std::move(call);
}

QCoro::Task<std::vector<core::Json>> MobilityApi::priceHistory(QString fuel, QString province)
{
    QUrlQuery query;
    query.addQueryItem(u"fuel"_s, fuel);
    query.addQueryItem(u"province"_s, province);
    auto call = m_api.get(u"/mobility/fuel-prices/history"_s, query);
    const core::Json answer = co_await std::move(call);
    co_return listAt(answer, "history");
}

// note stands between fuel and price, and province comes last; the three strings can be swapped
// without a compile error.
QCoro::Task<core::Json> MobilityApi::setOverride(QString fuel, QString note, qint64 price,
                                                 QString province)
{
    core::Json body = core::Json::object();
    body["fuel"] = str(fuel);
    body["province"] = str(province);
    body["price"] = price;
    body["note"] = str(note);
    auto call = m_api.post(u"/mobility/fuel-prices/override"_s, std::move(body));
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::clearOverride(qint64 overrideId)
{
    // No seg() is needed, since a qint64 prints as digits with at most a leading minus: 42 gives
    // .../override/42.
    auto call = m_api.del(u"/mobility/fuel-prices/override/"_s + QString::number(overrideId));
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::refreshPrices()
{
    auto call = m_api.post(u"/mobility/fuel-prices/refresh"_s, core::Json::object());
    co_return co_await std::move(call);
}

QCoro::Task<std::vector<core::Json>> MobilityApi::claims(QString scope)
{
    QUrlQuery query;
    query.addQueryItem(u"scope"_s, scope);
    auto call = m_api.get(u"/mobility/claims"_s, query);
    const core::Json answer = co_await std::move(call);
    co_return listAt(answer, "claims");
}

QCoro::Task<core::Json> MobilityApi::claim(QString id)
{
    auto call = m_api.get(claimPath(id));
    co_return co_await std::move(call);
}

// approverName comes before approverSub. Each of the two is sent only when not empty, while
// "trip_ids" and "note" are in every request.
QCoro::Task<core::Json> MobilityApi::createClaim(QString approverName, QString approverSub,
                                                 QString note, QStringList tripIds)
{
    core::Json body = core::Json::object();
    // Starts as an array so that an empty tripIds goes out as [] and not null. Order and
    // duplicates are kept.
    core::Json ids = core::Json::array();
    for (const QString &id : tripIds)
        ids.push_back(str(id));
    body["trip_ids"] = std::move(ids);
    if (!approverSub.isEmpty())
        body["approver_sub"] = str(approverSub);
    if (!approverName.isEmpty())
        body["approver_name"] = str(approverName);
    body["note"] = str(note);
    auto call = m_api.post(u"/mobility/claims"_s, std::move(body));
    const core::Json answer = co_await std::move(call);
    co_return mapAt(answer, "claim");
}

QCoro::Task<core::Json> MobilityApi::cancelClaim(QString id)
{
    auto call = m_api.post(claimPath(id) + u"/cancel"_s, core::Json::object());
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::retryClaim(QString id)
{
    auto call = m_api.post(claimPath(id) + u"/retry"_s, core::Json::object());
    co_return co_await std::move(call);
}

// Differs from hrReview() only in the path, "/leader-review" against "/review"; the decision words
// must stay the same in both unless the back-end treats them differently.
QCoro::Task<core::Json> MobilityApi::leaderReview(QString id, bool approve, QString notes)
{
    auto call = m_api.post(
        claimPath(id) + u"/leader-review"_s,
        core::Json{{"decision", approve ? "approved" : "rejected"}, {"notes", str(notes)}});
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::hrReview(QString id, bool approve, QString notes)
{
    auto call = m_api.post(
        claimPath(id) + u"/review"_s,
        core::Json{{"decision", approve ? "approved" : "rejected"}, {"notes", str(notes)}});
    co_return co_await std::move(call);
}

// The result is a path with its query, ready to hand to a request. An invalid date formats as an
// empty string, so it would leave "from=" or "to=" without a value.
QString MobilityApi::exportPath(QDate from, QString scope, QDate to)
{
    QUrlQuery query;
    query.addQueryItem(u"scope"_s, scope);
    query.addQueryItem(u"from"_s, from.toString(u"yyyy-MM-dd"_s));
    query.addQueryItem(u"to"_s, to.toString(u"yyyy-MM-dd"_s));
    // Fully encoded because the text is joined by hand: a space in scope becomes %20 instead of
    // breaking the URL.
    return u"/mobility/claims/export?"_s + query.toString(QUrl::FullyEncoded);
}

QCoro::Task<core::Json> MobilityApi::settings()
{
    auto call = m_api.get(u"/mobility/admin/settings"_s);
    co_return co_await std::move(call);
}

// Sent with PUT, and the body is passed on as given, without merging in the settings held by the
// server.
QCoro::Task<core::Json> MobilityApi::saveSettings(core::Json body)
{
    auto call = m_api.put(u"/mobility/admin/settings"_s, std::move(body));
    co_return co_await std::move(call);
}

// The entries sit under "log"; ones that are not objects are dropped by listAt().
QCoro::Task<std::vector<core::Json>> MobilityApi::accessLog()
{
    auto call = m_api.get(u"/mobility/admin/access-log"_s);
    const core::Json answer = co_await std::move(call);
    co_return listAt(answer, "log");
}

QCoro::Task<core::Json> MobilityApi::privacy()
{
    auto call = m_api.get(u"/mobility/privacy"_s);
    co_return co_await std::move(call);
}

// The version travels as a JSON string even when it looks like a number.
QCoro::Task<core::Json> MobilityApi::acceptPrivacy(QString version)
{
    auto call = m_api.post(u"/mobility/privacy/accept"_s, core::Json{{"version", str(version)}});
    co_return co_await std::move(call);
}

QCoro::Task<core::Json> MobilityApi::withdrawPrivacy()
{
    auto call = m_api.post(u"/mobility/privacy/withdraw"_s, core::Json::object());
    co_return co_await std::move(call);
}

} // namespace velto::mobility
