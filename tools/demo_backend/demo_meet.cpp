#include "tools/demo_backend/demo_meet.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// "Rapat evaluasi proyek" is "rapat-evaluasi-proyek".
std::string meetSlugOf(const std::string &title)
{
    std::string slug;
    for (const char c : title) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool upper = c >= 'A' && c <= 'Z';
        if (letter || upper)
            slug += upper ? char(c - 'A' + 'a') : c;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug.empty() ? "rapat" : slug;
}

const Json *meetingIn(const Json &list, const std::string &slug)
{
    for (const char *when : {"upcoming", "past"}) {
        const auto meetings = list.find(when);
        if (meetings == list.end() || !meetings->is_array())
            continue;
        for (const Json &m : *meetings)
            if (m.value("slug", "") == slug)
                return &m;
    }
    return nullptr;
}

} // namespace

void installDemoMeetings(test::FakeBackend &backend, const QString &dataDir,
                         const std::shared_ptr<DemoWorld> &shared)
{
    const QDir data(dataDir);
    // The signed-in user: host of what she starts, her name in the room and in its chat.
    const DemoMe me = loadDemoMe(dataDir);
    auto list = std::make_shared<Json>(readJsonFile(data.filePath(u"meet_meetings.json"_s)));
    // The company's meetings are hosted by whom their records name: the signed-in user hosts only
    // her own.
    for (const char *when : {"upcoming", "past"})
        for (Json &m : (*list)[when])
            if (m.is_object() && m.contains("hostName"))
                m["isHost"] = m.value("hostName", "") == me.name;
    // The answer's own example fills what the request leaves out.
    const Json example =
        readJsonFile(data.filePath(u"meet_created.json"_s)).value("meeting", Json());
    if (shared)
        shared->meetings = [list] { return *list; };

    backend.on("GET", u"/meet/meetings"_s,
               [list](const test::RecordedRequest &, test::Responder r) { r.json(200, *list); });
    // An instant meeting starts now, with the user as host; started from a conversation it is
    // named after it.
    auto instants = std::make_shared<int>(0);
    backend.on(
        "POST", u"/meet/api/meetings/instant"_s,
        [list, instants, shared, me](const test::RecordedRequest &request, test::Responder r) {
            std::string title = "Rapat cepat " + me.name;
            try {
                const std::string conversation = request.body.isEmpty()
                                                     ? std::string()
                                                     : request.json().value("conversationId", "");
                if (!conversation.empty() && shared && shared->conversations)
                    for (const Json &c : shared->conversations())
                        if (c.value("id", "") == conversation && !c.value("name", "").empty())
                            title = "Rapat dengan " + c.value("name", "");
            } catch (const std::exception &) {
                r.json(400, {{"error", "invalid body"}});
                return;
            }
            const std::string slug = "rapat-cepat-" + std::to_string(++*instants);
            const Json meeting = {
                {"slug", slug},          {"url", "https://meet.veltoduz.internal/" + slug},
                {"title", title},        {"startsAt", demoNow()},
                {"status", "live"},      {"isHost", true},
                {"durationMinutes", 30}, {"hasPin", false},
                {"source", "instant"}};
            Json &upcoming = (*list)["upcoming"];
            upcoming.insert(upcoming.begin(), meeting);
            r.json(200, {{"meeting", meeting}});
        });
    backend.on("POST", u"/meet/api/meetings"_s,
               [list, example](const test::RecordedRequest &request, test::Responder r) {
                   Json meeting = example;
                   try {
                       const Json body = request.json();
                       // value() throws on a body that is not an object or a field of
                       // another kind: that is the request's fault, answered as such.
                       const std::string title = body.value("title", example.value("title", ""));
                       // Without a slug of its own a meeting is addressed by its title.
                       const std::string slug = body.value("slug", meetSlugOf(title));
                       meeting["slug"] = slug;
                       meeting["url"] = "https://meet.veltoduz.internal/" + slug;
                       meeting["title"] = title;
                       meeting["startsAt"] = body.value("startsAt", example.value("startsAt", ""));
                       meeting["hasPin"] = body.contains("pin");
                   } catch (const std::exception &) {
                       r.json(400, {{"error", "invalid body"}});
                       return;
                   }
                   meeting["status"] = "scheduled";
                   meeting["isHost"] = true;
                   meeting["source"] = "meet";
                   (*list)["upcoming"].push_back(meeting);
                   r.json(200, {{"meeting", meeting}});
               });

    // The past meeting's minutes and follow-ups: an item made into a task is made in both, and a
    // summary sent with the tasks is marked sent, so the results and a second look at the
    // follow-ups show what was done.
    auto minutes = std::make_shared<Json>(readJsonFile(data.filePath(u"meet_minutes.json"_s)));
    auto followups = std::make_shared<Json>(readJsonFile(data.filePath(u"meet_followups.json"_s)));
    const QString pastMeeting = u"/meet/api/meetings/rapat-tahunan-2026"_s;
    backend.on(
        "GET", pastMeeting + u"/minutes"_s,
        [minutes](const test::RecordedRequest &, test::Responder r) { r.json(200, *minutes); });
    backend.on(
        "GET", pastMeeting + u"/followups"_s,
        [followups](const test::RecordedRequest &, test::Responder r) { r.json(200, *followups); });
    backend.on("POST", u"/meet/followups/rapat-tahunan-2026/tasks"_s,
               [minutes, followups](const test::RecordedRequest &request, test::Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                       return r.json(400, {{"error", "invalid body"}});
                   }
                   const Json items = body.value("items", Json::array());
                   if (!items.is_array())
                       return r.json(400, {{"error", "invalid body"}});
                   Json results = Json::array();
                   for (const Json &item : items) {
                       const std::string id =
                           item.is_object() ? item.value("id", "") : std::string();
                       for (Json *held : {&(*minutes)["minutes"], &(*followups)["minutes"]})
                           for (Json &action : (*held)["actionItems"])
                               if (action.value("id", "") == id)
                                   action["status"] = "created";
                       results.push_back({{"id", id}, {"ok", true}});
                   }
                   Json answer{{"results", results}, {"created", results.size()}, {"failed", 0}};
                   if (body.value("sendSummary", false)) {
                       for (Json *held : {&(*minutes)["minutes"], &(*followups)["minutes"]})
                           (*held)["summarySentAt"] = demoNow();
                       answer["summary"] = {{"sent", 3}};
                   }
                   r.json(200, answer);
               });

    // A link of one's own is free unless a listed meeting already has it.
    backend.onPrefix("GET", u"/meet/api/meeting-slugs/"_s,
                     [list](const test::RecordedRequest &request, test::Responder r) {
                         const std::string slug =
                             QUrl::fromPercentEncoding(
                                 request.path.section(u'?', 0, 0).section(u'/', 4).toUtf8())
                                 .toStdString();
                         if (meetingIn(*list, slug))
                             r.json(200, {{"available", false},
                                          {"reason", "Tautan ini sudah dipakai meeting lain."}});
                         else
                             r.json(200, {{"available", true}});
                     });

    // One meeting's room: the record, the admission (the demo user is admitted as host and sent
    // to a room address the scripted room stands in for), presence, polls and the room chat.
    auto chat = std::make_shared<Json>(Json::array());
    // The server transcribes once the host switches it on; it has a service ready to use.
    auto transcription = std::make_shared<Json>(Json{{"configured", true},
                                                     {"available", true},
                                                     {"enabled", false},
                                                     {"active", false},
                                                     {"lines", 0}});
    // The room's recording, as the host starts and stops it.
    auto recording = std::make_shared<Json>(Json{{"active", false}});
    // The waiting room: a guest knocks a few polls after the host came in (so that the room sees
    // the arrival, not a guest already there) and stays until the host decides.
    struct Waiting
    {
        int polls = 0;
        bool decided = false;
        // The room's reads of its chat.
        int chatReads = 0;
    };
    auto waiting = std::make_shared<Waiting>();
    backend.onPrefix(
        "GET", u"/meet/api/meetings/"_s,
        [list, example, chat, transcription, recording, waiting,
         me](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.section(u'?', 0, 0).split(u'/');
            // "", "meet", "api", "meetings", slug, tail...
            if (parts.size() < 5) {
                r.json(404, {{"error", "not found"}});
                return;
            }
            const std::string slug = parts.at(4).toStdString();
            const QString tail = parts.mid(5).join(u'/');
            if (tail.isEmpty()) {
                // Only a meeting of the list has a record.
                for (const char *when : {"upcoming", "past"})
                    for (const auto &m : (*list)[when])
                        if (m.value("slug", "") == slug) {
                            r.json(200, {{"meeting", m}});
                            return;
                        }
                r.json(404, {{"error", "Rapat tidak ditemukan."}});
            } else if (tail == u"join"_s) {
                const QString name = request.query.queryItemValue(u"displayName"_s);
                // A meeting of the list is hosted by its host; a room known by its
                // link alone is the user's own.
                const Json *known = meetingIn(*list, slug);
                const bool host = !known || known->value("isHost", false);
                r.json(200, {{"status", "admitted"},
                             {"token", "demo-room-token"},
                             {"serverUrl", "wss://sfu.veltoduz.internal"},
                             {"name", name.isEmpty() ? me.name : name.toStdString()},
                             {"role", host ? "host" : "participant"}});
            } else if (tail == u"presence"_s) {
                r.json(200, {{"count", 3}});
            } else if (tail == u"recording-status"_s) {
                r.json(200, *recording);
            } else if (tail == u"waiting"_s) {
                Json guests = Json::array();
                if (++waiting->polls >= 3 && !waiting->decided)
                    guests.push_back(
                        {{"id", "tamu-1"}, {"name", "Rudi Hartono"}, {"createdAt", demoNow()}});
                r.json(200, {{"guests", guests}});
            } else if (tail == u"messages"_s) {
                // Budi writes once the room has read its chat the first time (the
                // demo room then tells the others).
                if (++waiting->chatReads == 2)
                    chat->push_back({{"id", "m-budi"},
                                     {"senderIdentity", "budi.santoso"},
                                     {"senderName", "Budi Santoso"},
                                     {"body", "Ada yang bisa bagikan catatan kemarin?"},
                                     {"createdAt", demoNow()}});
                r.json(200, {{"messages", *chat}});
            } else if (tail == u"transcription"_s) {
                r.json(200, {{"transcription", *transcription}});
            } else {
                r.json(200, Json::object());
            }
        });
    // Ending (for everyone, from the room or the list) and cancelling are the host's: the meeting
    // moves to the past with its new status. Deleting takes it off the list.
    backend.onPrefix(
        "PATCH", u"/meet/api/meetings/"_s,
        [list, waiting](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.section(u'?', 0, 0).split(u'/');
            // The host lets the waiting guest in or turns it away.
            if (parts.size() == 7 && parts.at(5) == u"waiting"_s) {
                if (parts.at(6) != u"tamu-1"_s || waiting->decided)
                    return r.json(404, {{"error", "Tamu tidak ditemukan."}});
                waiting->decided = true;
                return r.json(200, {{"ok", true}});
            }
            if (parts.size() != 5)
                return r.json(404, {{"error", "not found"}});
            const std::string slug = parts.at(4).toStdString();
            std::string action;
            try {
                action = request.json().value("action", "");
            } catch (const std::exception &) {
                return r.json(400, {{"error", "invalid body"}});
            }
            if (action != "end" && action != "cancel")
                return r.json(400, {{"error", "Tindakan tidak dikenal."}});
            Json &upcoming = (*list)["upcoming"];
            const auto it = std::find_if(upcoming.begin(), upcoming.end(), [&slug](const Json &m) {
                return m.value("slug", "") == slug;
            });
            if (it == upcoming.end())
                return r.json(meetingIn(*list, slug) ? 409 : 404,
                              {{"error", meetingIn(*list, slug) ? "Rapat sudah selesai."
                                                                : "Rapat tidak ditemukan."}});
            if (!it->value("isHost", false))
                return r.json(403, {{"error", "Hanya host yang dapat mengakhiri rapat."}});
            Json meeting = *it;
            meeting["status"] = action == "end" ? "ended" : "cancelled";
            upcoming.erase(it);
            Json &past = (*list)["past"];
            past.insert(past.begin(), meeting);
            r.json(200, {{"ok", true}, {"meeting", meeting}});
        });
    backend.onPrefix(
        "DELETE", u"/meet/api/meetings/"_s,
        [list](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.section(u'?', 0, 0).split(u'/');
            const std::string slug = parts.size() == 5 ? parts.at(4).toStdString() : std::string();
            for (const char *when : {"upcoming", "past"}) {
                Json &meetings = (*list)[when];
                for (auto it = meetings.begin(); it != meetings.end(); ++it) {
                    if (it->value("slug", "") != slug)
                        continue;
                    if (!it->value("isHost", false))
                        return r.json(403, {{"error", "Hanya host yang dapat menghapus rapat."}});
                    meetings.erase(it);
                    return r.json(200, {{"ok", true}});
                }
            }
            r.json(404, {{"error", "Rapat tidak ditemukan."}});
        });
    backend.onPrefix(
        "POST", u"/meet/api/meetings/"_s,
        [chat, transcription, recording, me](const test::RecordedRequest &request,
                                             test::Responder r) {
            if (request.path.endsWith(u"/invites"_s)) {
                int sent = 0;
                try {
                    sent = int(request.json().value("emails", Json::array()).size());
                } catch (const std::exception &) {
                    r.json(400, {{"error", "invalid body"}});
                    return;
                }
                r.json(200, {{"sent", sent}, {"failed", 0}});
                return;
            }
            if (request.path.endsWith(u"/transcription"_s)) {
                bool on = false;
                try {
                    on = request.json().value("enabled", false);
                } catch (const std::exception &) {
                    r.json(400, {{"error", "invalid body"}});
                    return;
                }
                (*transcription)["enabled"] = on;
                (*transcription)["active"] = on;
                (*transcription)["lines"] = on ? 4 : 0;
                r.json(200, {{"ok", true}});
                return;
            }
            if (request.path.endsWith(u"/recordings"_s)) {
                std::string action;
                std::string mode;
                try {
                    const Json body = request.json();
                    action = body.value("action", "");
                    mode = body.value("mode", "video");
                } catch (const std::exception &) {
                    return r.json(400, {{"error", "invalid body"}});
                }
                if (action == "start") {
                    *recording = {{"active", true}, {"id", "rekaman-1"}, {"mode", mode}};
                    return r.json(200, {{"recording", *recording}});
                }
                *recording = {{"active", false}};
                return r.json(200, {{"ok", true}});
            }
            if (!request.path.endsWith(u"/messages"_s)) {
                r.json(200, Json::object());
                return;
            }
            Json body;
            try {
                body = request.json();
                Json message = {{"id", "m" + std::to_string(chat->size() + 1)},
                                {"senderIdentity", me.username},
                                {"senderName", me.name},
                                {"body", body.value("body", "")},
                                {"createdAt", demoNow()}};
                if (body.contains("recipientIdentity"))
                    message["recipientIdentity"] = body["recipientIdentity"];
                chat->push_back(message);
            } catch (const std::exception &) {
                r.json(400, {{"error", "invalid body"}});
                return;
            }
            r.json(200, {{"ok", true}});
        });
}

} // namespace velto::demo
