/*
 * Turns recorder data into JSON requests and hands back the replies, mostly as raw JSON. Callers
 * reach one shared object through instance(), which picks the override set by useClient() or else
 * the process object. summarize() and exportDocument() both describe the recording through meta(),
 * so the server gets the same context from either. The list calls pass their replies through one
 * tolerant reader. The sole state kept between calls is the profile answer, which is dropped
 * through the session scope.
 */
#include "features/recorder/recorder_api.h"

#include "core/api/vov_oda.h"
#include "core/session_scope.h"

#include <QTimeZone>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// A static inside a function is built on first use, so the slot is ready whichever caller comes
// first. It is empty unless useClient() has filled it.
std::unique_ptr<RecorderApi> &recorderApiOverride()
{
    static std::unique_ptr<RecorderApi> api;
    return api;
}

// The list under key: missing or null gives none, entries that are not maps are dropped, and a
// value that is not a list fails the call.
std::vector<Json> apiMapList(const Json &reply, const char *key)
{
    std::vector<Json> out;
    // contains() has to come before the indexing: reading a missing key from a const Json is
    // undefined in nlohmann/json, not an exception.
    if (!reply.is_object() || !reply.contains(key) || reply[key].is_null())
        return out;
    const Json &list = reply[key];
    if (!list.is_array())
        throw std::runtime_error(std::string("invalid list: ") + key);
    for (const Json &entry : list)
        if (entry.is_object())
            out.push_back(entry);
    return out;
}

// The Z in the pattern is literal text, so the conversion to UTC must come first. 09:30:00.250 at
// UTC+7 becomes 02:30:00.250Z; without toUTC() it would be sent seven hours off.
std::string apiUtcIso(const QDateTime &time)
{
    return time.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s).toStdString();
}

} // namespace

RecorderApi &RecorderApi::instance()
{
    // The export permissions are the signed-in person's: the next person asks again.
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"recorder.api"_s, [] {
            // Both objects are cleared, since an override may have come or gone after the process
            // object stored its answer. The static flag keeps this registration to one, however
            // often instance() is called.
            if (auto &api = recorderApiOverride())
                api->m_profile.reset();
            recorderProcessApi().m_profile.reset();
        });
        return true;
    }();
    if (auto &api = recorderApiOverride())
        return *api;
    return recorderProcessApi();
}

RecorderApi &RecorderApi::recorderProcessApi()
{
    static RecorderApi api(core::VovOda::instance());
    return api;
}

void RecorderApi::useClient(core::VovOda *client)
{
    // Replacing the override destroys the previous one, so a reference obtained from instance()
    // must not be held across this call.
    recorderApiOverride() = client ? std::make_unique<RecorderApi>(*client) : nullptr;
}

QCoro::Task<Json> RecorderApi::reverse(double lat, double lng)
{
    QUrlQuery query;
    // Six decimals are about 0.1 m of latitude. QString::number() ignores the user's locale, so
    // the separator stays a dot: -6.2 is sent as -6.200000.
    query.addQueryItem(u"lat"_s, QString::number(lat, 'f', 6));
    query.addQueryItem(u"lng"_s, QString::number(lng, 'f', 6));
    const QString path = u"/recorder/places/reverse"_s;
    co_return co_await m_api.get(path, query);
}

QCoro::Task<std::vector<Json>> RecorderApi::directory(QString q)
{
    QUrlQuery query;
    // QUrlQuery reads its values as already encoded text, so a typed ampersand, percent sign or
    // plus must be escaped here to reach the server as part of the search.
    query.addQueryItem(u"q"_s, QString::fromUtf8(QUrl::toPercentEncoding(q)));
    const QString path = u"/recorder/directory"_s;
    const Json reply = co_await m_api.get(path, query);
    co_return apiMapList(reply, "users");
}

QCoro::Task<std::vector<Json>> RecorderApi::suggestAttendees(QString transcript,
                                                             QStringList exclude)
{
    Json names = Json::array();
    for (const QString &name : exclude)
        names.push_back(name.toStdString());
    Json body = {{"transcript", transcript.toStdString()}, {"exclude", names}};
    const QString path = u"/recorder/attendees/suggest"_s;
    const Json reply = co_await m_api.post(path, std::move(body));
    co_return apiMapList(reply, "suggestions");
}

// Takes the recording by value, so the coroutine works on its own copy while the caller's may
// change or go away. A reply without minutes gives Minutes built from an object holding just
// generatedAt; minutes of another type fail the call.
QCoro::Task<Minutes> RecorderApi::summarize(Recording recording)
{
    Json body = {{"transcript", recording.transcriptText().toStdString()},
                 {"meta", meta(recording)}};
    const QString path = u"/recorder/summarize"_s;
    const Json reply = co_await m_api.post(path, std::move(body));
    Json minutes = Json::object();
    if (reply.contains("minutes") && !reply["minutes"].is_null()) {
        if (!reply["minutes"].is_object())
            throw std::runtime_error("invalid minutes");
        minutes = reply["minutes"];
    }
    // The server sends the time beside the minutes, but fromJson() reads one object, so the time
    // is moved inside, as null when absent.
    minutes["generatedAt"] = reply.contains("generatedAt") ? reply["generatedAt"] : Json(nullptr);
    co_return Minutes::fromJson(minutes);
}

Json RecorderApi::meta(const Recording &recording)
{
    Json out = Json::object();
    out["title"] = recording.title.toStdString();
    out["startedAt"] = apiUtcIso(recording.startedAt);
    out["durationSec"] = roundHalfAway(static_cast<double>(recording.durationMs) / 1000.0);
    if (recording.location) {
        QStringList parts;
        // An absent place name becomes an empty string and is skipped, so the text is either "name
        // · coordinates" or the coordinates alone, without a stray separator.
        for (const QString &part :
             {recording.location->placeName.value_or(QString()), recording.location->coords()})
            if (!part.isEmpty())
                parts.append(part);
        out["location"] = parts.join(u" · "_s).toStdString();
        out["project"] = recording.location->project
                             ? Json(recording.location->project->toStdString())
                             : Json(nullptr);
    } else {
        // Location and project are sent as null when unknown, while blank notes below are left out
        // entirely.
        out["location"] = nullptr;
        out["project"] = nullptr;
    }
    Json attendees = Json::array();
    for (const Attendee &attendee : recording.attendees) {
        QString text = attendee.name;
        if (attendee.position && !attendee.position->isEmpty())
            text += u" ("_s + *attendee.position + u')';
        attendees.push_back(text.toStdString());
    }
    out["attendees"] = attendees;
    Json markers = Json::array();
    // Marker times go out in whole seconds: 12600 ms becomes 13.
    for (const RecordingMarker &marker : recording.markers)
        markers.push_back({{"atSec", roundHalfAway(static_cast<double>(marker.atMs) / 1000.0)},
                           {"label", marker.label.toStdString()}});
    out["markers"] = markers;
    if (const QString notes = recording.notes.trimmed(); !notes.isEmpty())
        out["notes"] = notes.toStdString();
    return out;
}

QCoro::Task<Json> RecorderApi::exportDocument(Recording recording, bool saveToDrive, QString format,
                                              bool includeTranscript, QString visibility)
{
    Json body = Json::object();
    body["format"] = format.toStdString();
    body["recordingId"] = recording.id.toStdString();
    body["minutes"] = recording.minutes ? recording.minutes->toJson() : Json(nullptr);
    body["meta"] = meta(recording);
    // The transcript is sent whatever includeTranscript says; the flag travels beside it.
    body["transcript"] = recording.transcriptText().toStdString();
    body["includeTranscript"] = includeTranscript;
    body["saveToDrive"] = saveToDrive;
    body["visibility"] = visibility.toStdString();
    // Without a known folder the key is absent rather than null.
    if (recording.driveFolderId)
        body["driveFolderId"] = recording.driveFolderId->toStdString();
    const QString path = u"/recorder/export"_s;
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<Json> RecorderApi::profile()
{
    // Hands out a copy, so the caller's value survives a later reset of the stored one.
    if (m_profile)
        co_return Json(*m_profile);
    const QString path = u"/recorder/profile"_s;
    const Json reply = co_await m_api.get(path);
    // Stored after the request has succeeded, so a failed call leaves nothing behind and the next
    // call asks again.
    m_profile = reply;
    co_return reply;
}

} // namespace velto::recorder
