/*
 * Turns each meeting operation into one request on a VovOda client and returns the JSON reply,
 * whole or unwrapped. meetingPath() builds the paths under a meeting's slug, while meetRecordOf()
 * and meetListOf() take the useful part out of a reply and throw MeetTypeError when its shape is
 * wrong. Nothing is caught here, so failures of the client surface where the caller awaits the
 * task. The operations share no state beyond the client reference; the only process-wide state is
 * the facade returned by instance(), which useClient() can replace. Operation arguments are taken
 * by value, so the coroutines own them across suspension.
 */
#include "features/meet/meet_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// Holds the facade made by useClient(); null means the process one is in use. Returned by
// reference so that useClient() can assign to it.
std::unique_ptr<MeetApi> &meetApiOverride()
{
    static std::unique_ptr<MeetApi> api;
    return api;
}

// "/meet/api/meetings/<slug>" followed by further literal segments. The slug travels as one
// encoded segment: the slugs the program makes are plain, but records come from outside.
QString meetingPath(const QString &slug, const QString &tail = {})
{
    return u"/meet/api/meetings/"_s + core::pathSegment(slug) + tail;
}

// The reply's key as a meeting record: its value when present and not null, else the reply.
Json meetRecordOf(Json reply, const char *key)
{
    // find() on a JSON value that is not an object gives end(), so such a reply falls through to
    // the check below and throws.
    const auto it = reply.find(key);
    // With key "meeting", {"meeting": {"slug": "a"}} gives the inner object, and {"slug": "a"}
    // gives itself. The reply is moved from only when the iterator is not used, and the inner
    // value is copied out because the reply ends with this function.
    Json record = (it != reply.end() && !it->is_null()) ? *it : std::move(reply);
    if (!record.is_object())
        throw MeetTypeError("meeting record is not an object");
    return record;
}

// The reply's key as a list of objects: absent or null gives an empty list.
std::vector<Json> meetListOf(const Json &reply, const char *key)
{
    std::vector<Json> list;
    const auto it = reply.find(key);
    if (it == reply.end() || it->is_null())
        return list;
    if (!it->is_array())
        throw MeetTypeError(std::string(key) + " is not a list");
    // One bad entry rejects the whole list: {"guests": [{}, 3]} throws instead of returning the
    // first guest alone.
    for (const Json &entry : *it) {
        if (!entry.is_object())
            throw MeetTypeError(std::string(key) + " holds a value that is not an object");
        list.push_back(entry);
    }
    return list;
}

// Takes the time from core::Clock, not from the system directly, so it follows whatever that clock
// reports. The text has milliseconds and ends in "Z" because the value is converted to UTC first.
QString meetUtcNow()
{
    return core::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

MeetApi &MeetApi::instance()
{
    // The override is checked on every call, so it also wins after the process facade has been
    // built; that one is created on the first call made without an override.
    if (auto &api = meetApiOverride())
        return *api;
    static MeetApi api(core::VovOda::instance());
    return api;
}

void MeetApi::useClient(core::VovOda *client)
{
    // Assigning destroys the previous override, so a reference obtained from instance() must not
    // be kept across this call. The new facade stores a reference to the client, which therefore
    // has to outlive the override.
    meetApiOverride() = client ? std::make_unique<MeetApi>(*client) : nullptr;
}

QCoro::Task<Json> MeetApi::meetings()
{
    co_return co_await m_api.get(u"/meet/meetings"_s);
}

QCoro::Task<Json> MeetApi::create(Json body)
{
    co_return co_await m_api.post(u"/meet/api/meetings"_s, std::move(body));
}

QCoro::Task<Json> MeetApi::instant(std::optional<QString> conversationId)
{
    Json body = Json::object();
    // A missing id and an empty one are treated alike: the body is then {}, without the key.
    if (conversationId && !conversationId->isEmpty())
        body["conversationId"] = conversationId->toStdString();
    co_return meetRecordOf(co_await m_api.post(u"/meet/api/meetings/instant"_s, std::move(body)),
                           "meeting");
}

QCoro::Task<Json> MeetApi::meeting(QString slug)
{
    co_return meetRecordOf(co_await m_api.get(meetingPath(slug)), "meeting");
}

QCoro::Task<Json> MeetApi::join(QString slug, QString displayName)
{
    // An empty name leaves the query empty instead of sending a blank displayName.
    QUrlQuery query;
    if (!displayName.isEmpty())
        query.addQueryItem(u"displayName"_s, displayName);
    co_return co_await m_api.get(meetingPath(slug, u"/join"_s), query);
}

QCoro::Task<Json> MeetApi::presence(QString slug)
{
    co_return co_await m_api.get(meetingPath(slug, u"/presence"_s));
}

QCoro::Task<Json> MeetApi::action(QString slug, QString word)
{
    // The double braces matter: a list of pairs that begin with a string becomes an object, here
    // {"action": "end"} for the word "end". A single pair of braces would give the array
    // ["action", "end"].
    Json body{{"action", word.toStdString()}};
    co_return co_await m_api.patch(meetingPath(slug), std::move(body));
}

QCoro::Task<Json> MeetApi::remove(QString slug)
{
    co_return co_await m_api.del(meetingPath(slug));
}

QCoro::Task<Json> MeetApi::invite(QString slug, QStringList emails, QString pin)
{
    // Starting from Json::array() keeps "emails" a list when there are no addresses: [] and not
    // null.
    Json list = Json::array();
    for (const QString &email : emails)
        list.push_back(email.toStdString());
    Json body{{"emails", std::move(list)}};
    if (!pin.isEmpty())
        body["pin"] = pin.toStdString();
    co_return co_await m_api.post(meetingPath(slug, u"/invites"_s), std::move(body));
}

QCoro::Task<Json> MeetApi::slugAvailable(QString candidate)
{
    // The candidate is still free text at this point, so it is encoded as a single path segment
    // like an existing slug.
    co_return co_await m_api.get(u"/meet/api/meeting-slugs/"_s + core::pathSegment(candidate));
}

QCoro::Task<std::vector<Json>> MeetApi::waiting(QString slug)
{
    // Guests are unwrapped strictly: an absent or null "guests" means nobody is waiting, but any
    // other value that is not a list throws.
    co_return meetListOf(co_await m_api.get(meetingPath(slug, u"/waiting"_s)), "guests");
}

QCoro::Task<Json> MeetApi::waitingAction(QString slug, QString guestId, QString word)
{
    Json body{{"action", word.toStdString()}};
    // The guest id is encoded separately from the slug, since each has to remain one segment of
    // the path.
    co_return co_await m_api.patch(meetingPath(slug, u"/waiting/"_s + core::pathSegment(guestId)),
                                   std::move(body));
}

QCoro::Task<Json> MeetApi::moderate(QString slug, QString word, std::optional<QString> identity)
{
    Json body{{"action", word.toStdString()}};
    // Only a missing identity is left out; an empty string is still sent, unlike the empty
    // recipient in sendMessage().
    if (identity)
        body["identity"] = identity->toStdString();
    co_return co_await m_api.post(meetingPath(slug, u"/moderate"_s), std::move(body));
}

QCoro::Task<std::vector<Json>> MeetApi::messages(QString slug)
{
    co_return meetListOf(co_await m_api.get(meetingPath(slug, u"/messages"_s)), "messages");
}

QCoro::Task<Json> MeetApi::sendMessage(QString slug, QString text, QString recipient)
{
    Json body{{"body", text.toStdString()}};
    // The key is present only for a message with a named recipient; an empty string never reaches
    // the service.
    if (!recipient.isEmpty())
        body["recipientIdentity"] = recipient.toStdString();
    co_return co_await m_api.post(meetingPath(slug, u"/messages"_s), std::move(body));
}

QCoro::Task<std::vector<Json>> MeetApi::recordings(QString slug)
{
    co_return meetListOf(co_await m_api.get(meetingPath(slug, u"/recordings"_s)), "recordings");
}

QCoro::Task<Json> MeetApi::startRecording(QString slug, QString mode)
{
    // Start and stop post to the same path and are told apart by "action" alone; only start
    // carries a mode.
    Json body{{"action", "start"}, {"mode", mode.toStdString()}};
    co_return co_await m_api.post(meetingPath(slug, u"/recordings"_s), std::move(body));
}

QCoro::Task<Json> MeetApi::stopRecording(QString slug, std::optional<QString> recordingId)
{
    Json body{{"action", "stop"}};
    // Without an id the body is just {"action": "stop"}, which names no particular recording.
    if (recordingId)
        body["recordingId"] = recordingId->toStdString();
    co_return co_await m_api.post(meetingPath(slug, u"/recordings"_s), std::move(body));
}

QCoro::Task<Json> MeetApi::recordingStatus(QString slug)
{
    co_return co_await m_api.get(meetingPath(slug, u"/recording-status"_s));
}

QCoro::Task<Json> MeetApi::transcriptionStatus(QString slug)
{
    const Json reply = co_await m_api.get(meetingPath(slug, u"/transcription"_s));
    const auto it = reply.find("transcription");
    // An absent or null status becomes {}, so callers can look up keys without testing for null
    // first. A value of another kind, such as a string, throws.
    if (it == reply.end() || it->is_null())
        co_return Json::object();
    if (!it->is_object())
        throw MeetTypeError("transcription is not an object");
    co_return *it;
}

QCoro::Task<Json> MeetApi::setTranscription(QString slug, bool enabled)
{
    Json body{{"enabled", enabled}};
    co_return co_await m_api.post(meetingPath(slug, u"/transcription"_s), std::move(body));
}

QCoro::Task<Json> MeetApi::reportClientTranscription(QString slug, QString state,
                                                     std::optional<QString> detail,
                                                     QString platform)
{
    Json body{{"state", state.toStdString()}, {"platform", platform.toStdString()}};
    // A missing detail is left out of the report, while state and platform are in every one.
    if (detail)
        body["detail"] = detail->toStdString();
    co_return co_await m_api.post(meetingPath(slug, u"/transcription/client"_s), std::move(body));
}

QCoro::Task<Json> MeetApi::transcript(QString slug, QString text)
{
    // spokenAt is the moment of this call, not a time given by the caller, so a text held back
    // before the call is stamped late.
    Json body{{"text", text.toStdString()}, {"spokenAt", meetUtcNow().toStdString()}};
    co_return co_await m_api.post(meetingPath(slug, u"/transcript"_s), std::move(body));
}

QCoro::Task<Json> MeetApi::transcribeRecording(QString slug)
{
    // The request also asks for minutes, with no parameter to turn that off.
    Json body{{"generateMinutes", true}};
    co_return co_await m_api.post(meetingPath(slug, u"/transcription/recording"_s),
                                  std::move(body));
}

QCoro::Task<std::optional<Json>> MeetApi::minutes(QString slug)
{
    const Json reply = co_await m_api.get(meetingPath(slug, u"/minutes"_s));
    const auto it = reply.find("minutes");
    // More lenient than transcriptionStatus(): absent, null and wrongly typed minutes all give
    // nullopt, and none of them throws. An empty object still counts as minutes.
    if (it == reply.end() || !it->is_object())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<Json> MeetApi::generateMinutes(QString slug)
{
    // Sends an empty object as the body, since the slug in the path is the only input.
    co_return co_await m_api.post(meetingPath(slug, u"/minutes"_s), Json::object());
}

QCoro::Task<Json> MeetApi::followups(QString slug)
{
    co_return co_await m_api.get(meetingPath(slug, u"/followups"_s));
}

QCoro::Task<Json> MeetApi::createFollowupTasks(QString slug, Json items,
                                               std::optional<QString> projectId,
                                               std::optional<QString> projectName, bool sendSummary)
{
    Json body{{"items", std::move(items)}};
    // The two project fields differ when missing: projectId is sent as an explicit null, while
    // projectName is left out when absent or empty. With neither, and no summary, the body is
    // {"items": [...], "projectId": null, "sendSummary": false}.
    body["projectId"] = projectId ? Json(projectId->toStdString()) : Json(nullptr);
    if (projectName && !projectName->isEmpty())
        body["projectName"] = projectName->toStdString();
    body["sendSummary"] = sendSummary;
    // Creating tasks and sending the summary use "/meet/followups/<slug>", so meetingPath() does
    // not fit here, although followups() reads through it.
    co_return co_await m_api.post(u"/meet/followups/"_s + core::pathSegment(slug) + u"/tasks"_s,
                                  std::move(body));
}

QCoro::Task<Json> MeetApi::sendSummary(QString slug)
{
    co_return co_await m_api.post(u"/meet/followups/"_s + core::pathSegment(slug) + u"/summary"_s,
                                  Json::object());
}

} // namespace velto::meet
