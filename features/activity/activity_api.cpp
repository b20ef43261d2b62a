/*
 * Maps the sport-activity operations to HTTP calls on core::VovOda and cuts the JSON answers down
 * to what callers read. An operation builds its path with path(), awaits the verb it needs and
 * returns the whole answer, one object through obj(member()) or a list through rows(member()). A
 * missing object thus arrives as {} and a missing list as an empty one, while exceptions from the
 * client pass through the co_await to the caller. instance() gives the shared client unless
 * setInstance() has put another in its place.
 */
#include "features/activity/activity_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

// Not owned: whoever installs an instance must keep it alive until it is replaced or reset with
// nullptr, since instance() returns a reference to it.
ActivityApi *g_activityInstance = nullptr;

// "/activity/" followed by the segments, each value from data encoded as one segment.
QString path(QStringList segments)
{
    // path({"activities", "7", "kudos"}) hands on the segments activity, activities, 7 and kudos.
    // Ids must go in as list elements of their own, not glued to a neighbour.
    segments.prepend(u"activity"_s);
    return core::apiPath(segments);
}

core::Json member(const core::Json &answer, const char *key)
{
    // A list, a text or null has no members and gives the same null as an absent key; obj() then
    // turns it into {} and rows() into an empty list.
    if (!answer.is_object()) {
        return core::Json();
    }
    const auto it = answer.find(key);
    return it == answer.end() ? core::Json() : *it;
}

std::string text(const QString &value)
{
    // nlohmann::json keeps its strings as UTF-8 in std::string, which is what toStdString()
    // produces.
    return value.toStdString();
}

} // namespace

ActivityApi &ActivityApi::instance()
{
    // Tested first, so with a replacement installed before the first use neither the static client
    // nor the VovOda instance it needs is created from here.
    if (g_activityInstance) {
        return *g_activityInstance;
    }
    static ActivityApi api(core::VovOda::instance());
    return api;
}

void ActivityApi::setInstance(ActivityApi *api)
{
    g_activityInstance = api;
}

core::Json ActivityApi::obj(const core::Json &value)
{
    return value.is_object() ? value : core::Json::object();
}

std::vector<core::Json> ActivityApi::rows(const core::Json &value)
{
    // Null has to be tested before the array check, or a missing list would throw like a wrong
    // type. [{"id": 1}, 3, null] gives one row.
    if (value.is_null()) {
        return {};
    }
    if (!value.is_array()) {
        throw core::ApiException(0, QString::fromUtf16(core::ApiText::kInvalidResponse));
    }
    std::vector<core::Json> out;
    for (const auto &item : value) {
        if (item.is_object()) {
            out.push_back(item);
        }
    }
    return out;
}

QCoro::Task<core::Json> ActivityApi::overview()
{
    // The path is a named local, so it lives in the coroutine frame until the request has ended.
    // The operations below do the same and take their parameters by value, as a caller's
    // temporaries may be gone by then.
    const QString target = path({u"overview"_s});
    co_return co_await m_api.get(target);
}

QCoro::Task<ActivityPage> ActivityApi::list(std::optional<QString> cursor, QString scope)
{
    QUrlQuery query;
    query.addQueryItem(u"scope"_s, scope);
    // Without a cursor the key is left out of the query, which asks for the first page.
    if (cursor) {
        query.addQueryItem(u"cursor"_s, *cursor);
    }
    const QString target = path({u"activities"_s});
    const core::Json answer = co_await m_api.get(target, query);
    ActivityPage page;
    page.items = rows(member(answer, "activities"));
    const core::Json next = member(answer, "nextCursor");
    // A string is taken bare, as dump() would put quotes round it; a number such as 120 becomes
    // "120". Null or an absent key leaves page.next unset, which ends the paging.
    if (next.is_string()) {
        page.next = QString::fromStdString(next.get<std::string>());
    } else if (!next.is_null()) {
        page.next = QString::fromStdString(next.dump());
    }
    co_return page;
}

QCoro::Task<core::Json> ActivityApi::get(QString id)
{
    const QString target = path({u"activities"_s, id});
    const core::Json answer = co_await m_api.get(target);
    // An answer without an "activity" object gives {} and no exception, so empty() is the test for
    // it.
    co_return obj(member(answer, "activity"));
}

QCoro::Task<core::Json> ActivityApi::create(core::Json draft)
{
    const QString target = path({u"activities"_s});
    // draft is the coroutine's own parameter, so moving from it spares a copy and leaves the
    // caller's value alone.
    const core::Json answer = co_await m_api.post(target, std::move(draft));
    co_return obj(member(answer, "activity"));
}

QCoro::Task<core::Json> ActivityApi::createFromText(QByteArray draft)
{
    const QString target = path({u"activities"_s});
    // The bytes are not parsed here; that they hold valid JSON is the caller's duty.
    const core::Json answer = co_await m_api.postJsonText(target, std::move(draft));
    co_return obj(member(answer, "activity"));
}

QCoro::Task<core::Json> ActivityApi::update(QString id, core::Json changes)
{
    const QString target = path({u"activities"_s, id});
    const core::Json answer = co_await m_api.patch(target, std::move(changes));
    co_return obj(member(answer, "activity"));
}

QCoro::Task<core::Json> ActivityApi::remove(QString id)
{
    const QString target = path({u"activities"_s, id});
    co_return co_await m_api.del(target);
}

QCoro::Task<core::Json> ActivityApi::recompute(QString id)
{
    const QString target = path({u"activities"_s, id, u"recompute"_s});
    // The operation has no arguments, so the POST carries an empty object as its body.
    const core::Json answer = co_await m_api.post(target, core::Json::object());
    co_return obj(member(answer, "activity"));
}

QCoro::Task<core::Json> ActivityApi::share(QString id)
{
    const QString target = path({u"activities"_s, id, u"share"_s});
    co_return co_await m_api.post(target, core::Json::object());
}

QCoro::Task<core::Json> ActivityApi::unshare(QString id)
{
    // Same path as share(), told apart by the verb. share() returns the whole answer, this one
    // only the activity in it.
    const QString target = path({u"activities"_s, id, u"share"_s});
    const core::Json answer = co_await m_api.del(target);
    co_return obj(member(answer, "activity"));
}

QString ActivityApi::gpxPath(const QString &id)
{
    return path({u"activities"_s, id, u"gpx"_s});
}

QCoro::Task<QByteArray> ActivityApi::gpx(QString id)
{
    const QString target = gpxPath(id);
    // Fetched as raw bytes, since GPX is XML and would not parse as JSON.
    co_return co_await m_api.bytes(target);
}

QCoro::Task<core::Json> ActivityApi::kudos(QString id, bool give)
{
    const QString target = path({u"activities"_s, id, u"kudos"_s});
    // POST and DELETE on one path give and take back; both answers are returned whole.
    if (give) {
        co_return co_await m_api.post(target, core::Json::object());
    }
    co_return co_await m_api.del(target);
}

QCoro::Task<std::vector<core::Json>> ActivityApi::kudosList(QString id)
{
    const QString target = path({u"activities"_s, id, u"kudos"_s});
    const core::Json answer = co_await m_api.get(target);
    co_return rows(member(answer, "kudos"));
}

QCoro::Task<std::vector<core::Json>> ActivityApi::comments(QString id)
{
    const QString target = path({u"activities"_s, id, u"comments"_s});
    const core::Json answer = co_await m_api.get(target);
    co_return rows(member(answer, "comments"));
}

QCoro::Task<core::Json> ActivityApi::comment(QString id, QString body)
{
    // The inner pair starts with a string, so nlohmann builds the object {"body": ...} and not an
    // array.
    core::Json payload{{"body", text(body)}};
    const QString target = path({u"activities"_s, id, u"comments"_s});
    const core::Json answer = co_await m_api.post(target, std::move(payload));
    co_return obj(member(answer, "comment"));
}

QCoro::Task<core::Json> ActivityApi::deleteComment(QString id, QString commentId)
{
    const QString target = path({u"activities"_s, id, u"comments"_s, commentId});
    co_return co_await m_api.del(target);
}

QCoro::Task<std::vector<core::Json>> ActivityApi::routes()
{
    const QString target = path({u"routes"_s});
    const core::Json answer = co_await m_api.get(target);
    co_return rows(member(answer, "routes"));
}

QCoro::Task<core::Json> ActivityApi::saveRoute(QString name, std::optional<QString> activityId,
                                               std::optional<core::Json> geometry,
                                               std::optional<QString> sport)
{
    // Options that are not set are left out, not sent as null: a route from an activity has
    // activityId and name, an imported one name, geometry and sport.
    core::Json body = core::Json::object();
    if (activityId) {
        body["activityId"] = text(*activityId);
    }
    body["name"] = text(name);
    if (geometry) {
        body["geometry"] = std::move(*geometry);
    }
    if (sport) {
        body["sport"] = text(*sport);
    }
    const QString target = path({u"routes"_s});
    const core::Json answer = co_await m_api.post(target, std::move(body));
    co_return obj(member(answer, "route"));
}

QCoro::Task<core::Json> ActivityApi::deleteRoute(QString id)
{
    const QString target = path({u"routes"_s, id});
    co_return co_await m_api.del(target);
}

QCoro::Task<core::Json> ActivityApi::challenges()
{
    const QString target = path({u"challenges"_s});
    co_return co_await m_api.get(target);
}

QCoro::Task<core::Json> ActivityApi::challenge(QString id)
{
    const QString target = path({u"challenges"_s, id});
    const core::Json answer = co_await m_api.get(target);
    co_return obj(member(answer, "challenge"));
}

QCoro::Task<core::Json> ActivityApi::createChallenge(core::Json form)
{
    const QString target = path({u"challenges"_s});
    const core::Json answer = co_await m_api.post(target, std::move(form));
    co_return obj(member(answer, "challenge"));
}

QCoro::Task<core::Json> ActivityApi::join(QString id, bool joining)
{
    const QString target = path({u"challenges"_s, id, u"join"_s});
    core::Json answer;
    if (joining) {
        answer = co_await m_api.post(target, core::Json::object());
    } else {
        answer = co_await m_api.del(target);
    }
    // Joining and leaving both end in the challenge object, unlike kudos(), which passes its
    // answers on uncut.
    co_return obj(member(answer, "challenge"));
}

QCoro::Task<core::Json> ActivityApi::leaderboard(std::optional<QString> board, QString period,
                                                 QString sport)
{
    QUrlQuery query;
    query.addQueryItem(u"period"_s, period);
    query.addQueryItem(u"sport"_s, sport);
    // A caller without a chosen board sends no key at all and can read from the answer which board
    // it got.
    if (board) {
        query.addQueryItem(u"board"_s, *board);
    }
    const QString target = path({u"leaderboard"_s});
    co_return co_await m_api.get(target, query);
}

QCoro::Task<core::Json> ActivityApi::settings()
{
    const QString target = path({u"settings"_s});
    co_return co_await m_api.get(target);
}

QCoro::Task<core::Json> ActivityApi::saveSettings(core::Json changes)
{
    const QString target = path({u"settings"_s});
    const core::Json answer = co_await m_api.put(target, std::move(changes));
    // Only the inner "settings" object is returned, while settings() gives the whole answer, so
    // the two results differ in shape.
    co_return obj(member(answer, "settings"));
}

QCoro::Task<core::Json> ActivityApi::addZone(QString label, double lat, double lng, int radiusM)
{
    // The coordinates and the radius stay JSON numbers; only the label needs converting to UTF-8.
    core::Json body{{"label", text(label)}, {"lat", lat}, {"lng", lng}, {"radiusM", radiusM}};
    const QString target = path({u"zones"_s});
    const core::Json answer = co_await m_api.post(target, std::move(body));
    co_return obj(member(answer, "zone"));
}

QCoro::Task<core::Json> ActivityApi::deleteZone(QString id)
{
    const QString target = path({u"zones"_s, id});
    co_return co_await m_api.del(target);
}

QCoro::Task<core::Json> ActivityApi::privacy()
{
    const QString target = path({u"privacy"_s});
    co_return co_await m_api.get(target);
}

QCoro::Task<core::Json> ActivityApi::acceptPrivacy(QString version)
{
    core::Json body{{"version", text(version)}};
    const QString target = path({u"privacy"_s, u"accept"_s});
    co_return co_await m_api.post(target, std::move(body));
}

QCoro::Task<core::Json> ActivityApi::withdrawPrivacy()
{
    // Takes no version, unlike acceptPrivacy(), and posts an empty object.
    const QString target = path({u"privacy"_s, u"withdraw"_s});
    co_return co_await m_api.post(target, core::Json::object());
}

} // namespace velto::activity
