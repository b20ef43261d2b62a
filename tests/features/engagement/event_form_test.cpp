/*
 * Drives the event form's state object against a scripted back-end and checks its validation
 * messages, the bodies it sends and what it announces afterwards. The fixture signs in and
 * installs its API object as the shared instance before a test builds its form. Most tests then
 * set properties and times on the form, call check() or save(), and let the event loop run until
 * the view, a signal or a request count shows that the answer has arrived. Creating and editing
 * share one form but differ in what they send: a create omits unset values, while an edit sends
 * them as null. The last test loads the real QML screen in both modes.
 */
#include "features/engagement/engage_api.h"
#include "features/engagement/event_form_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

class EventFormTest : public velto::test::ApiTest
{
protected:
    // The base class is constructed first, so its client already exists when api is bound to it.
    EventFormTest() : api(*client)
    {
        signIn();
        EngageApi::setInstance(&api);
        // The conversation is listed first, so a form that simply took the first audience would
        // pick c9 and fail the create test.
        backend.onJson("GET", u"/engage/context"_s, 200, Json::parse(R"({"audiences": [
            {"type": "conversation", "ref": "c9", "label": "Grup"},
            {"type": "internal", "label": "Semua karyawan"}]})"));
    }
    // The shared instance is a plain pointer to the member api. This body runs before the members
    // are destroyed, so the pointer is cleared while its target is still alive.
    ~EventFormTest() override { EngageApi::setInstance(nullptr); }

    // Runs the event loop while polling, which lets queued replies be delivered. It gives up after
    // 5 seconds and returns false, so callers wrap it in an assertion.
    bool wait(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    // The body of the last request the back-end got with that method.
    Json lastBody(const char *method) const
    {
        // Searches from the newest request back, so a GET sent after the write does not hide it.
        // With no match the result is a JSON null.
        const auto &all = backend.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->method == method)
                return it->json();
        return nullptr;
    }

    EngageApi api;
};

// 2025-03-05 10:00 in UTC+7.
const QDateTime kEventFormStart(QDate(2025, 3, 5), QTime(10, 0), QTimeZone(7 * 3600));

TEST_F(EventFormTest, ChecksComeInOrderWithTheirTexts)
{
    // One form goes through all the steps, so what an earlier step set stays in place. Reordering
    // the steps would change which check fails first.
    EventFormState form;
    // Each step mends the previous failure and makes the next one fail.
    const std::vector<std::pair<std::function<void()>, QString>> steps = {
        {[] {}, u"Isi judul acara"_s},
        {[&] { form.setProperty("title", u"  Futsal "_s); }, u"Atur waktu mulai"_s},
        {[&] {
             // An end equal to the start is refused; the next step shows that 60 seconds later is
             // enough.
             form.setTime(u"start"_s, kEventFormStart);
             form.setTime(u"end"_s, kEventFormStart);
         },
         u"Waktu selesai harus setelah waktu mulai"_s},
        {[&] {
             // The end is now valid, so the check moves on to the deadline, which fails by lying
             // one second after the start.
             form.setTime(u"end"_s, kEventFormStart.addSecs(60));
             form.setTime(u"deadline"_s, kEventFormStart.addSecs(1));
         },
         u"Batas pendaftaran harus sebelum acara dimulai"_s},
        // A deadline equal to the start is accepted; a capacity of 0 is not.
        {[&] {
             form.setTime(u"deadline"_s, kEventFormStart);
             form.setProperty("capacity", u"0"_s);
         },
         u"Kuota harus angka lebih dari 0"_s},
        // Beginning with "http" is not enough: the link must be a web address with a host.
        {[&] {
             // The spaces around 30 are tolerated, so the capacity passes and the map link becomes
             // the first failure.
             form.setProperty("capacity", u" 30 "_s);
             form.setProperty("mapUrl", u"httpx://peta"_s);
         },
         u"Tautan peta harus diawali http(s)://"_s},
        {[&] { form.setProperty("mapUrl", u"https:///tanpa-host"_s); },
         u"Tautan peta harus diawali http(s)://"_s},
        {[&] { form.setProperty("mapUrl", u"https://peta.example/x"_s); },
         u"Pilih siapa yang diundang"_s},
        {[&] {
             form.chooseAudience({{u"type"_s, u"internal"_s}});
         },
         QString()},
    };
    for (const auto &[apply, expected] : steps) {
        apply();
        EXPECT_EQ(form.check(), expected);
    }
    QSignalSpy toasts(&form, &EventFormState::toast);
    // The end is optional, so clearing it leaves the blank title as the first failure. The title
    // is judged after trimming, and save() reports the same text as check() in a single toast.
    form.clearTime(u"end"_s);
    form.setProperty("title", u" "_s);
    form.save();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Isi judul acara"_s);
    EXPECT_EQ(backend.count("POST", u"/engage/events"_s), 0);
}

TEST_F(EventFormTest, CapacityIsAnyPositive64BitWholeNumber)
{
    EventFormState form;
    // Title, start and audience are made valid once, so the capacity alone decides what check()
    // returns in the loop.
    form.setProperty("title", u"Futsal"_s);
    form.setTime(u"start"_s, kEventFormStart);
    form.chooseAudience({{u"type"_s, u"internal"_s}});
    // The upper limit is the largest signed 64-bit value: 9223372036854775807 passes and one more
    // fails. Blank text counts as no capacity at all and is accepted.
    const std::pair<QString, bool> cases[] = {
        {u"1"_s, true},
        // Past a 32-bit integer, still a 64-bit one.
        {u"3000000000"_s, true},
        {u"9223372036854775807"_s, true},
        {u"9223372036854775808"_s, false},
        {u"0"_s, false},
        {u"-4"_s, false},
        {u"12a"_s, false},
        {u"  "_s, true},
    };
    for (const auto &[capacity, accepted] : cases) {
        form.setProperty("capacity", capacity);
        EXPECT_EQ(form.check(), accepted ? QString() : u"Kuota harus angka lebih dari 0"_s)
            << capacity.toStdString();
    }
}

TEST_F(EventFormTest, CreatingLeavesOutNullsAndOpensTheNewEvent)
{
    // The id contains a space, so the route announced after saving has to encode it: "ev 7"
    // becomes ev%207.
    backend.onJson("POST", u"/engage/events"_s, 200, {{"event", {{"id", "ev 7"}}}});
    EventFormState form;
    QSignalSpy saved(&form, &EventFormState::saved);
    QSignalSpy toasts(&form, &EventFormState::toast);
    // An empty id starts a new event. The wait below is needed because the audience comes from the
    // context answer.
    form.start(QString());
    ASSERT_TRUE(wait([&] { return form.view() == u"data"_s; }));
    // The first audience that is not a chat group is taken.
    EXPECT_EQ(form.audience().value(u"type"_s), u"internal"_s);
    form.setProperty("title", u" Futsal "_s);
    form.setTime(u"start"_s, kEventFormStart);
    // Toggling works on the default pair 1440 and 60: 15 and 10080 are added, 60 is removed, and
    // the body lists the rest from longest to shortest, 10080, 1440, 15.
    form.toggleReminder(15);
    form.toggleReminder(10080);
    form.toggleReminder(60);
    form.save();
    ASSERT_TRUE(wait([&] { return saved.size() == 1; }));
    // Comparing the whole body also catches extra keys, such as a null endsAt or capacity. The
    // title arrives trimmed, and 10:00 at UTC+7 becomes 03:00 in UTC.
    EXPECT_EQ(lastBody("POST").dump(), Json::parse(R"({"title": "Futsal", "description": "",
        "kind": "event", "startsAt": "2025-03-05T03:00:00.000Z", "location": "",
        "audience": {"type": "internal"}, "reminders": [10080, 1440, 15]})")
                                           .dump());
    EXPECT_EQ(saved[0][0], u"/engage/events/ev%207"_s);
    EXPECT_EQ(toasts.last()[0], u"Acara dibuat — undangan dikirim"_s);
    EXPECT_FALSE(form.saving());
}

TEST_F(EventFormTest, EditingFillsOnceSendsNullsAndKeepsInputOnFailure)
{
    backend.onJson("GET", u"/engage/events/e1"_s, 200, Json::parse(R"({"event": {"id": "e1",
        "title": "Nobar", "kind": "teambuilding", "startsAt": "2025-03-05T03:00:00.000Z",
        "endsAt": "2025-03-05T05:00:00.000Z", "capacity": 12, "mapUrl": "https://peta.example",
        "audience": {"type": "internal"}, "reminders": []}})"));
    int patches = 0;
    // The first PATCH is refused and later ones succeed, so one form can go through a failed save
    // and then a good one.
    backend.on("PATCH", u"/engage/events/e1"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   if (++patches == 1)
                       r.json(409, {{"error", "Acara sudah dimulai."}});
                   else
                       r.json(200, {{"event", {{"id", "e1"}}}});
               });
    EventFormState form;
    QSignalSpy saved(&form, &EventFormState::saved);
    QSignalSpy toasts(&form, &EventFormState::toast);
    form.start(u"e1"_s);
    ASSERT_TRUE(wait([&] { return form.view() == u"data"_s; }));
    EXPECT_EQ(form.property("title"), u"Nobar"_s);
    EXPECT_EQ(form.property("capacity"), u"12"_s);
    EXPECT_EQ(form.kind(), u"teambuilding"_s);
    // Clearing the end, the capacity and the map link sends them as null.
    form.clearTime(u"end"_s);
    form.setProperty("capacity", QString());
    form.setProperty("mapUrl", u" "_s);
    form.save();
    // Both conditions are needed: the counter rises when the request reaches the back-end, before
    // the form has handled the reply.
    ASSERT_TRUE(wait([&] { return patches == 1 && !form.saving(); }));
    EXPECT_EQ(toasts.last()[0], u"Acara sudah dimulai."_s);
    EXPECT_TRUE(toasts.last()[1].toBool());
    EXPECT_TRUE(saved.isEmpty());
    const Json sent = lastBody("PATCH");
    EXPECT_TRUE(sent.at("endsAt").is_null());
    EXPECT_TRUE(sent.at("capacity").is_null());
    EXPECT_TRUE(sent.at("mapUrl").is_null());
    EXPECT_TRUE(sent.at("signupDeadline").is_null());
    // No reminders on the event keeps the default pair.
    EXPECT_EQ(sent.at("reminders"), Json::parse("[1440, 60]"));

    // A retry loads again without overwriting what was typed.
    form.setProperty("title", u"Nobar final"_s);
    // The spy is attached after the title is typed, so that edit is not counted among the two
    // changes awaited.
    QSignalSpy changes(&form, &EventFormState::changed);
    form.retry();
    ASSERT_TRUE(wait([&] { return changes.size() >= 2; }));
    EXPECT_EQ(form.property("title"), u"Nobar final"_s);
    form.save();
    ASSERT_TRUE(wait([&] { return saved.size() == 1; }));
    // An edit announces an empty string, where a create announces the new event's route.
    EXPECT_EQ(saved[0][0], QString());
    EXPECT_EQ(toasts.last()[0], u"Acara diperbarui"_s);
}

TEST_F(EventFormTest, TimeSuggestionsFollowTheStartSetAtThatMoment)
{
    EventFormState form;
    // Without a start there is nothing to derive an end from, so the suggestion is an invalid
    // date.
    EXPECT_FALSE(form.pickerStart(u"end"_s).isValid());
    form.setTime(u"start"_s, kEventFormStart);
    // The suggestions are two hours after the start for the end (12:00) and one day before it for
    // the deadline.
    EXPECT_EQ(form.pickerStart(u"end"_s), kEventFormStart.addSecs(7200));
    EXPECT_EQ(form.pickerStart(u"deadline"_s), kEventFormStart.addSecs(-86400));
    form.setTime(u"end"_s, kEventFormStart.addSecs(600));
    // Moving the start an hour earlier leaves a chosen end alone: it stays at 10:10 instead of
    // moving along with the start.
    form.setTime(u"start"_s, kEventFormStart.addSecs(-3600));
    EXPECT_EQ(form.pickerStart(u"end"_s), kEventFormStart.addSecs(600));
    const QVariantMap end = form.timeRows().at(1).toMap();
    EXPECT_TRUE(end.value(u"set"_s).toBool());
    EXPECT_EQ(end.value(u"subtitle"_s), u"Waktu selesai (opsional)"_s);
}

TEST_F(EventFormTest, TheScreenLoadsForCreateAndEditWithoutWarnings)
{
    allowSlowAnswers();
    // The event carries no kind, audience or reminders, so the edit screen has to load without
    // them.
    backend.onJson("GET", u"/engage/events/e1"_s, 200,
                   Json::parse(R"({"event": {"id": "e1", "title": "Nobar",
                       "startsAt": "2025-03-05T03:00:00.000Z"}})"));
    for (const QString &id : {QString(), u"e1"_s}) {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/EventFormScreen.qml"_s),
                     {QSize(420, 900),
                      {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, id}}}}}}}));
        auto *form = qobject_cast<EventFormState *>(qml.find(u"eventForm"_s));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(qml.waitFor([&] { return form->view() == u"data"_s; }));
        EXPECT_EQ(qml.text(u"eventSave"_s),
                  id.isEmpty() ? u"Terbitkan acara"_s : u"Simpan perubahan"_s);
        if (!id.isEmpty()) {
            EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"eventTitle"_s) == u"Nobar"_s; }));
        }
        // Checked inside the loop, because the next round builds a new QML harness.
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
