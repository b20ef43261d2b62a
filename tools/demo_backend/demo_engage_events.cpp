/*
 * Simulates the events of an office calendar: listing, creating, editing, answering, cancelling
 * and checking in by a changing code. All handlers share one EventWorld, whose events keep full
 * lists of people; present turns such a stored event into the form sent to the client, with counts
 * and rights. Requests find an event by id, change it in place and answer through answerEvent.
 * Times are read from core::Clock and stored as UTC text, so moving that clock moves deadlines and
 * codes too.
 */
#include "tools/demo_backend/demo_engage_events.h"

#include "core/clock.h"
#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// A check-in code lives this long; the previous one is still accepted, for a scan that began
// just before the panel changed it.
constexpr qint64 kCodeSeconds = 120;
// The check-in link posted in the office group chat of the demo carries this code for the watch
// party: a standing one, so the link still works whenever it is tapped.
constexpr const char *kChatLinkEvent = "ev_nobar";
constexpr const char *kChatLinkCode = "VD-NOBAR-CHAT";

// Besides its lists of people, a stored event keeps the user's own state in myRsvp and
// myCheckedIn. These stand apart from the user's entry in the lists, so code that changes one has
// to see to the other.
struct EventWorld
{
    Json events = Json::array();
    Json me;
    Json colleagues;
    int counter = 0;
};

QDateTime eventNow()
{
    return core::Clock::instance().now();
}

std::string eventInstant(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Local time of day, days from today.
std::string eventDay(int days, int hour, int minute = 0)
{
    // Built in local time and converted afterwards: at UTC+7, eventDay(2, 16) is 09:00 UTC on the
    // day after tomorrow. A negative number of days lies in the past.
    const QDateTime at(eventNow().date().addDays(days), QTime(hour, minute));
    return eventInstant(at);
}

QDateTime eventTime(const Json &e, const char *key)
{
    // A missing key gives empty text and so an invalid QDateTime, which callers test with
    // isValid().
    return QDateTime::fromString(QString::fromStdString(e.value(key, "")), Qt::ISODate);
}

bool eventPast(const Json &e)
{
    // An event without an end counts as three hours long: one that starts at 06:00 is past once
    // the clock goes beyond 09:00.
    QDateTime until = eventTime(e, "endsAt");
    if (!until.isValid())
        until = eventTime(e, "startsAt").addSecs(3 * 3600);
    return until < eventNow();
}

Json *findEvent(EventWorld &w, const std::string &id)
{
    // The address holds only until an event is added, because the array may then move its
    // elements. Handlers use it within one request.
    for (Json &e : w.events)
        if (e.value("id", "") == id)
            return &e;
    return nullptr;
}

Json attendees(const Json &colleagues, std::size_t from, std::size_t count)
{
    Json list = Json::array();
    // Wraps around the end: with 5 colleagues, from 3 and count 4 gives indexes 3, 4, 0 and 1. A
    // count above the number of colleagues repeats people. The size test also prevents a modulo by
    // zero when there are none.
    for (std::size_t i = 0; i < count && colleagues.size() > 0; ++i)
        list.push_back(colleagues[(from + i) % colleagues.size()]);
    return list;
}

std::string checkinCode(const std::string &id, qint64 window)
{
    // The code depends only on event id and window, so it is computed again for comparison and
    // never stored. The result lies between 100000 and 999999 and so has six digits. std::hash
    // promises equal results only within one run of the program, which is enough here.
    const auto hash = std::hash<std::string>{}(id + ":" + std::to_string(window));
    return "VD-" + std::to_string(100000 + hash % 900000);
}

qint64 codeWindow()
{
    // Whole division numbers the time in steps of 120 seconds. Second 1000 falls in window 8,
    // which runs from 960 to 1079.
    return eventNow().toSecsSinceEpoch() / kCodeSeconds;
}

// Needs me and colleagues already set in w, since organizers and guests are taken from them. With
// too few colleagues the user becomes the organizer instead.
void seed(EventWorld &w, const Json &audiences)
{
    const Json &c = w.colleagues;
    const Json internal =
        audiences.empty() ? Json{{"type", "internal"}, {"label", "Semua internal"}} : audiences[0];
    // Full from the start when there are colleagues: ten are going against a capacity of 10, so
    // another "going" is put on the waitlist.
    Json futsal = {{"id", "ev_futsal"},
                   {"title", "Futsal bareng Jumat sore"},
                   {"description", "Lapangan sudah dipesan. Bawa sepatu dan air minum sendiri."},
                   {"kind", "teambuilding"},
                   {"startsAt", eventDay(2, 16)},
                   {"endsAt", eventDay(2, 18)},
                   {"location", "GOR Kuningan, Lapangan 2"},
                   {"capacity", 10},
                   {"organizer", c.empty() ? w.me : c[0]},
                   {"audience", internal},
                   {"reminders", {1440, 60}},
                   {"going", attendees(c, 0, 10)},
                   {"maybe", attendees(c, 10, 2)},
                   {"waitlist", attendees(c, 12, 1)}};
    // extraGoing stands for guests who are counted but not listed: 6 listed and 34 extra make 40
    // of 60. The startsAt given here is overwritten below.
    Json townhall = {{"id", "ev_townhall"},
                     {"title", "Town hall akhir tahun"},
                     {"description", "Rangkuman kinerja setahun dan rencana tahun depan."},
                     {"kind", "event"},
                     {"startsAt", eventDay(0, 0, 0)},
                     {"location", "Aula lantai 12"},
                     {"mapUrl", "https://www.openstreetmap.org/search?query=Jakarta"},
                     {"capacity", 60},
                     {"organizer", w.me},
                     {"audience", internal},
                     {"reminders", {10080, 1440, 15}},
                     {"going", attendees(c, 3, 6)},
                     {"maybe", Json::array()},
                     {"waitlist", Json::array()},
                     {"extraGoing", 34},
                     {"myRsvp", "going"}};
    // The town hall runs now, so that its QR can be shown and scanned in the demo.
    townhall["startsAt"] = eventInstant(eventNow().addSecs(-1800));
    townhall["endsAt"] = eventInstant(eventNow().addSecs(3 * 3600));
    // The id must stay equal to kChatLinkEvent for the chat link's code to work. No capacity is
    // given, which rsvp takes as unlimited.
    Json nobar = {{"id", "ev_nobar"},
                  {"title", "Nobar final di kantor"},
                  {"kind", "teambuilding"},
                  {"startsAt", eventInstant(eventNow().addSecs(-600))},
                  {"endsAt", eventInstant(eventNow().addSecs(4 * 3600))},
                  {"location", "Pantry lantai 8"},
                  {"organizer", c.size() > 1 ? c[1] : w.me},
                  {"audience", internal},
                  {"going", attendees(c, 5, 8)},
                  {"maybe", attendees(c, 13, 1)},
                  {"waitlist", Json::array()},
                  {"myRsvp", "going"}};
    Json past = {{"id", "ev_syukuran"},
                 {"title", "Syukuran proyek selesai"},
                 {"kind", "event"},
                 {"startsAt", eventDay(-6, 12)},
                 {"endsAt", eventDay(-6, 14)},
                 {"location", "Ruang rapat Merapi"},
                 {"organizer", c.size() > 2 ? c[2] : w.me},
                 {"audience", internal},
                 {"going", attendees(c, 1, 12)},
                 {"maybe", Json::array()},
                 {"waitlist", Json::array()},
                 {"myRsvp", "going"},
                 {"myCheckedIn", true}};
    // Has no endsAt, so eventPast uses its three-hour rule. The cancelled mark does not hide it:
    // the listing filters by time, month or person only.
    Json cancelled = {{"id", "ev_lari"},
                      {"title", "Lari pagi Car Free Day"},
                      {"kind", "teambuilding"},
                      {"startsAt", eventDay(4, 6)},
                      {"location", "Bundaran HI"},
                      {"organizer", c.size() > 3 ? c[3] : w.me},
                      {"audience", internal},
                      {"cancelled", true},
                      {"cancelReason", "Jalur ditutup untuk acara kota"},
                      {"going", attendees(c, 2, 4)},
                      {"maybe", Json::array()},
                      {"waitlist", Json::array()}};
    // Shows the closed sign-up: the deadline was yesterday at 17:00 and the user has no answer
    // yet, so rsvp refuses. With 14 of 20 places taken at most, capacity is not the reason.
    Json closed = {{"id", "ev_workshop"},
                   {"title", "Workshop presentasi efektif"},
                   {"kind", "event"},
                   {"startsAt", eventDay(3, 9)},
                   {"endsAt", eventDay(3, 12)},
                   {"signupDeadline", eventDay(-1, 17)},
                   {"location", "Ruang pelatihan 3"},
                   {"capacity", 20},
                   {"organizer", c.size() > 4 ? c[4] : w.me},
                   {"audience", internal},
                   {"reminders", {60}},
                   {"going", attendees(c, 6, 14)},
                   {"maybe", Json::array()},
                   {"waitlist", Json::array()}};
    // Goes through pointers because the elements of an initializer list are const and could only
    // be copied, not moved.
    for (Json *e : {&futsal, &townhall, &nobar, &past, &cancelled, &closed})
        w.events.push_back(std::move(*e));
}

bool isMine(const EventWorld &w, const Json &e)
{
    // operator[] on a const Json requires the key, so a stored event must always have an
    // organizer. Seeding and creation both set one, and saved does not let a request change it.
    return e["organizer"].value("sub", "") == w.me.value("sub", "");
}

bool listed(const Json &list, const std::string &sub)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const Json &p) { return p.value("sub", "") == sub; });
}

void dropFrom(Json &list, const std::string &sub)
{
    // Builds a new list and swaps it in, keeping the order of the others. A person who is not in
    // the list leaves it unchanged.
    Json kept = Json::array();
    for (const Json &p : list)
        if (p.value("sub", "") != sub)
            kept.push_back(p);
    list = std::move(kept);
}

// The event as the server shows it to the user: counts, the user's answer and rights.
Json present(const EventWorld &w, const Json &stored)
{
    // Works on a copy, so the stored lists stay complete for later requests.
    Json e = stored;
    const std::string me = w.me.value("sub", "");
    // The town hall's 6 listed guests and its extraGoing of 34 appear as going 40. checkedIn
    // counts marks on listed people only, as the extra ones have no entry to mark.
    e["counts"] = {
        {"going", stored["going"].size() + stored.value("extraGoing", 0)},
        {"maybe", stored["maybe"].size()},
        {"waitlist", stored["waitlist"].size()},
        {"checkedIn", std::count_if(stored["going"].begin(), stored["going"].end(),
                                    [](const Json &p) { return p.value("checkedIn", false); })}};
    e["attendees"] = {
        {"going", stored["going"]}, {"maybe", stored["maybe"]}, {"waitlist", stored["waitlist"]}};
    e["canManage"] = isMine(w, stored);
    // The lists have moved under attendees and extraGoing is part of the count, so the plain keys
    // are taken out of the answer.
    for (const char *key : {"going", "maybe", "waitlist", "extraGoing"})
        e.erase(key);
    return e;
}

void answerEvent(const EventWorld &w, const Json &e, test::Responder &r)
{
    r.json(200, {{"event", present(w, e)}});
}

void rsvp(EventWorld &w, Json &e, const std::string &status, test::Responder &r)
{
    if (e.value("cancelled", false) || eventPast(e)) {
        r.json(409, {{"error", "Acara ini tidak menerima jawaban lagi."}});
        return;
    }
    const QDateTime deadline = eventTime(e, "signupDeadline");
    // The deadline stops only a first answer. Someone who has answered before, even with
    // "declined", may still change it while the event is not past.
    if (deadline.isValid() && deadline < eventNow() && !e.contains("myRsvp")) {
        r.json(409, {{"error", "Pendaftaran sudah ditutup."}});
        return;
    }
    // The old answer is removed before places are counted. Otherwise a user who is one of 10 going
    // at capacity 10 and answers "going" again would find the event full and land on the waitlist;
    // this way 9 are counted and the place is kept.
    const std::string me = w.me.value("sub", "");
    for (const char *key : {"going", "maybe", "waitlist"})
        dropFrom(e[key], me);
    std::string answer = status;
    if (status == "going") {
        const qint64 capacity = e.value("capacity", 0);
        const qint64 going = qint64(e["going"].size()) + e.value("extraGoing", 0);
        // extraGoing takes up places too. A capacity that is missing or 0 means no limit.
        answer = capacity > 0 && going >= capacity ? "waitlist" : "going";
    }
    if (answer == "going" || answer == "maybe" || answer == "waitlist")
        e[answer].push_back(w.me);
    else if (answer != "declined") {
        r.json(422, {{"error", "Jawaban tidak dikenal."}});
        return;
    }
    // Stores the outcome, not the request: a "going" that found no place is remembered as
    // "waitlist". A "declined" is kept here alone, as it has no list.
    e["myRsvp"] = answer;
    answerEvent(w, e, r);
}

void checkin(EventWorld &w, Json &e, const QStringList &parts, const Json &body, test::Responder &r)
{
    if (e.value("cancelled", false)) {
        r.json(409, {{"error", "Acara ini dibatalkan."}});
        return;
    }
    // A third part is the sub of the person to check in, as in ev_townhall/checkin/u-1. This is
    // the organizer's manual way and asks for no code; it marks only people in the going list.
    if (parts.size() > 2) {
        if (!isMine(w, e)) {
            r.json(403, {{"error", "Hanya penyelenggara yang bisa check-in manual."}});
            return;
        }
        for (Json &p : e["going"])
            if (p.value("sub", "") == parts[2].toStdString())
                p["checkedIn"] = true;
        answerEvent(w, e, r);
        return;
    }
    const std::string code = body.value("code", "");
    const qint64 window = codeWindow();
    // The standing code skips the window test but counts for this one event only; on another event
    // it is treated as any wrong code.
    const bool chatLink = e["id"] == kChatLinkEvent && code == kChatLinkCode;
    // Accepting window - 1 lets a code live on for one more step. A code of window 8, shown until
    // second 1079, is still taken until second 1199.
    if (!chatLink && code != checkinCode(e["id"], window) &&
        code != checkinCode(e["id"], window - 1)) {
        r.json(400, {{"error", "Kode check-in sudah kedaluwarsa. Minta QR terbaru dari "
                               "penyelenggara."}});
        return;
    }
    const std::string me = w.me.value("sub", "");
    // Whoever checks in is present and so counts as going. The user leaves the other lists first,
    // to stand in one list only, and capacity is not consulted.
    if (!listed(e["going"], me)) {
        for (const char *key : {"maybe", "waitlist"})
            dropFrom(e[key], me);
        e["going"].push_back(w.me);
        e["myRsvp"] = "going";
    }
    // The mark on the list entry feeds the checkedIn count in present, while myCheckedIn below
    // tells the client about the user.
    for (Json &p : e["going"])
        if (p.value("sub", "") == me)
            p["checkedIn"] = true;
    e["myCheckedIn"] = true;
    answerEvent(w, e, r);
}

QStringList eventPath(const QString &path)
{
    // Indexes start after the prefix: "ev_nobar/checkin" gives the event id as part 0 and the
    // action as part 1. Decoding after the split keeps an escaped slash inside its part.
    QStringList parts = path.mid(u"/engage/events/"_s.size()).split(u'/');
    for (QString &part : parts)
        part = QUrl::fromPercentEncoding(part.toUtf8());
    return parts;
}

// Merges a request into a copy of the event and returns it; the caller has to store the result.
// Both creating and editing use it. Only the keys named here and the audience are taken, so a body
// cannot set id, organizer, guests or answers.
Json saved(EventWorld &w, Json stored, const Json &body, const Json &audiences)
{
    for (const char *key : {"title", "description", "kind", "startsAt", "endsAt", "location",
                            "mapUrl", "capacity", "signupDeadline", "reminders"})
        if (body.contains(key)) {
            // A null clears the field. Erasing it rather than storing null matters, because
            // value() with a text default would throw on a stored null when eventTime reads it.
            if (body[key].is_null())
                stored.erase(key);
            else
                stored[key] = body[key];
        }
    if (body.contains("audience")) {
        Json audience = body["audience"];
        // A known audience with the same type and ref replaces the one sent, which brings its
        // label along. When neither side has a ref, both compare as null and the type alone
        // decides.
        for (const Json &a : audiences)
            if (a.value("type", "") == audience.value("type", "") &&
                a.value("ref", Json()) == audience.value("ref", Json()))
                audience = a;
        if (!audience.contains("label"))
            audience["label"] =
                audience.value("type", "") == "conversation" ? "Grup chat" : "Undangan";
        if (audience.value("type", "") == "conversation")
            stored["conversationId"] = audience.value("ref", "");
        stored["audience"] = audience;
    }
    (void)w;
    return stored;
}

} // namespace

void installDemoEngageEvents(test::FakeBackend &backend, const Json &me, const Json &colleagues,
                             const Json &audiences)
{
    auto w = std::make_shared<EventWorld>();
    w->me = me;
    w->colleagues = colleagues;
    // Comes after me and colleagues are set, because the seeded events copy people from them.
    seed(*w, audiences);

    backend.on(
        "GET", u"/engage/events"_s, [w](const test::RecordedRequest &request, test::Responder r) {
            const QString month = request.query.queryItemValue(u"month"_s);
            const QString range = request.query.queryItemValue(u"range"_s);
            Json chosen = Json::array();
            for (const Json &e : w->events) {
                bool keep = false;
                // A month takes precedence over range and is compared in local time: at UTC+7 a
                // start of 31 January 18:00 UTC belongs to February.
                if (!month.isEmpty())
                    keep = eventTime(e, "startsAt").toLocalTime().toString(u"yyyy-MM"_s) == month;
                else if (range == u"past")
                    keep = eventPast(e);
                else if (range == u"mine")
                    keep = isMine(*w, e) || e.value("myRsvp", "") == "going";
                else
                    keep = !eventPast(e);
                if (keep)
                    chosen.push_back(present(*w, e));
            }
            // Past events run from the latest backwards, the others from the earliest onwards.
            // Events with equal starts keep their stored order.
            const bool newestFirst = range == u"past";
            std::stable_sort(chosen.begin(), chosen.end(), [&](const Json &a, const Json &b) {
                return newestFirst ? eventTime(a, "startsAt") > eventTime(b, "startsAt")
                                   : eventTime(a, "startsAt") < eventTime(b, "startsAt");
            });
            r.json(200, {{"events", chosen}});
        });
    backend.on("POST", u"/engage/events"_s,
               [w, audiences](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   if (body.value("title", "").empty() || body.value("startsAt", "").empty()) {
                       r.json(422, {{"error", "Judul dan waktu mulai wajib diisi."}});
                       return;
                   }
                   // The three lists are created empty at once because present, rsvp and checkin
                   // read them without asking whether they exist.
                   Json e = {{"id", "ev_new_" + std::to_string(++w->counter)},
                             {"organizer", w->me},
                             {"going", Json::array()},
                             {"maybe", Json::array()},
                             {"waitlist", Json::array()}};
                   w->events.push_back(saved(*w, e, body, audiences));
                   // Answers from the stored event, since the local e lacks the fields that saved
                   // merged in.
                   answerEvent(*w, w->events.back(), r);
               });
    // Holds backend by reference, so the backend must outlive this handler. Its base address is
    // read per request, not when the route is installed.
    backend.onPrefix("GET", u"/engage/events/"_s,
                     [w, &backend](const test::RecordedRequest &request, test::Responder r) {
                         const QStringList parts = eventPath(request.path);
                         Json *e = findEvent(*w, parts.value(0).toStdString());
                         if (!e) {
                             r.json(404, {{"error", "Acara tidak ditemukan."}});
                         } else if (parts.value(1) == u"checkin-code") {
                             // The code proves presence at the event, so it is given only to the
                             // organizer, who shows it.
                             if (!isMine(*w, *e)) {
                                 r.json(403, {{"error", "Hanya penyelenggara."}});
                                 return;
                             }
                             const qint64 window = codeWindow();
                             const std::string code = checkinCode((*e)["id"], window);
                             QUrlQuery query;
                             query.addQueryItem(u"e"_s, QString::fromStdString((*e)["id"]));
                             query.addQueryItem(u"c"_s, QString::fromStdString(code));
                             // A link on the server's own host: the program takes codes only
                             // from there.
                             QUrl link(backend.baseUrl());
                             link.setPath(u"/engage/checkin"_s);
                             link.setQuery(query);
                             // expiresAt is the start of the next window, when the shown code
                             // changes: window 8 gives second 1080. checkin still takes the code
                             // for one window more.
                             r.json(200, {{"code", code},
                                          {"expiresAt", eventInstant(QDateTime::fromSecsSinceEpoch(
                                                            (window + 1) * kCodeSeconds))},
                                          {"payload", link.toString().toStdString()}});
                         } else {
                             answerEvent(*w, *e, r);
                         }
                     });
    // One handler serves both methods. Answering, checking in and cancelling work with either,
    // while editing the event itself requires PATCH.
    for (const char *method : {"POST", "PATCH"})
        backend.onPrefix(
            method, u"/engage/events/"_s,
            [w, audiences, method](const test::RecordedRequest &request, test::Responder r) {
                const QStringList parts = eventPath(request.path);
                Json *e = findEvent(*w, parts.value(0).toStdString());
                if (!e) {
                    r.json(404, {{"error", "Acara tidak ditemukan."}});
                    return;
                }
                // An empty body becomes an empty object, so the value() calls below get their
                // defaults instead of throwing on null.
                const Json body = request.body.isEmpty() ? Json::object() : request.json();
                const QString action = parts.value(1);
                // The order carries the rights: answering and checking in are open to guests and
                // come before the organizer test, while the branches after that test are the
                // organizer's alone. A guest who asks for an unknown action therefore gets 403,
                // the organizer 404.
                if (action == u"rsvp") {
                    rsvp(*w, *e, body.value("status", ""), r);
                } else if (action == u"checkin") {
                    checkin(*w, *e, parts, body, r);
                } else if (!isMine(*w, *e)) {
                    r.json(403, {{"error", "Hanya penyelenggara yang bisa mengubah acara."}});
                } else if (action == u"cancel") {
                    (*e)["cancelled"] = true;
                    // Without a reason in the body, one already stored with the event stays as it
                    // is.
                    if (body.contains("reason"))
                        (*e)["cancelReason"] = body["reason"];
                    answerEvent(*w, *e, r);
                } else if (action.isEmpty() && std::string(method) == "PATCH") {
                    *e = saved(*w, *e, body, audiences);
                    answerEvent(*w, *e, r);
                } else {
                    r.json(404, {{"error", "Tidak ditemukan."}});
                }
            });
}

} // namespace velto::demo
