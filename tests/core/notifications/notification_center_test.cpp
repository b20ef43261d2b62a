#include "core/notifications/notification_center.h"

#include "core/theme/velto_palette.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppNotification;
using velto::core::Json;
using velto::core::NotificationCenter;
using velto::core::NotificationPtr;
using velto::core::NotifKind;
using velto::core::routeForNotification;
using velto::core::VeltoColors;
using velto::test::await;
using velto::test::Responder;

namespace {

NotificationPtr make(const char *json)
{
    return AppNotification::fromJson(Json::parse(json));
}

TEST(AppNotificationJson, FieldsDefaultsAndTruncatedCount)
{
    const auto full = make(R"({"id":"n1","kind":"chat","title":"Budi","body":"hai",
        "created_at":"2026-03-02T08:00:00.000Z","count":2.9,"data":{"conversationId":"c1"},
        "read":true})");
    EXPECT_EQ(full->id, u"n1"_s);
    EXPECT_EQ(full->count, 2);
    EXPECT_TRUE(full->read);
    EXPECT_EQ(full->createdAt, u"2026-03-02T08:00:00.000Z"_s);
    ASSERT_TRUE(full->at().has_value());
    EXPECT_EQ(full->at()->toUTC(), QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));

    const auto bare = make(R"({"read":"true","created_at":"kemarin","data":[1]})");
    EXPECT_EQ(bare->kind, u"general"_s);
    EXPECT_EQ(bare->count, 1);
    EXPECT_FALSE(bare->read); // only the JSON value true counts
    EXPECT_FALSE(bare->at().has_value());
    EXPECT_TRUE(bare->data->is_object());
}

TEST(NotifKindTable, LabelsIconsAndPaletteColours)
{
    VeltoColors::use(false);
    EXPECT_EQ(NotifKind::of(u"call_missed"_s).label, u"Panggilan tak terjawab"_s);
    EXPECT_EQ(NotifKind::of(u"call_missed"_s).color, QColor(0xC0, 0x34, 0x1F));
    EXPECT_EQ(NotifKind::of(u"email"_s).icon, u"mail"_s);
    EXPECT_EQ(NotifKind::of(u"tournament"_s).label, u"Game"_s);
    EXPECT_EQ(NotifKind::of(u"announcement"_s).color, QColor(0xFF, 0x45, 0x1A));
    for (const QString &kind : {u"general"_s, u"Chat"_s, QString()}) {
        EXPECT_EQ(NotifKind::of(kind).label, u"Umum"_s);
        EXPECT_EQ(NotifKind::of(kind).color, QColor(0x4A, 0x47, 0x44));
    }
    VeltoColors::use(true);
    EXPECT_EQ(NotifKind::of(u"task"_s).color, QColor(0x4D, 0xB8, 0xC2));
    EXPECT_EQ(NotifKind::of(u"x"_s).color, QColor(0xA3, 0x9E, 0x97));
    VeltoColors::use(false);
}

TEST(NotificationRoutes, ByDataRouteThenKind)
{
    const std::vector<std::pair<const char *, std::optional<QString>>> cases = {
        {R"({"kind":"task","data":{"route":"/center/tasks/7"}})", u"/center/tasks/7"_s},
        {R"({"kind":"task","data":{"route":"center/tasks"}})", u"/work"_s},
        {R"({"kind":"chat"})", u"/chat"_s},
        {R"({"kind":"chat","data":{"conversationId":""}})", u"/chat"_s},
        {R"({"kind":"chat","data":{"conversationId":"a/b"}})", u"/chat/a%2Fb"_s},
        {R"({"kind":"call_missed","data":{"conversationId":"c1"}})", u"/chat/calls"_s},
        {R"({"kind":"meet","data":{"url":"https://m.test/r?a=1","slug":"x&y=1"}})",
         u"/meet/join?url=https%3A%2F%2Fm.test%2Fr%3Fa%3D1&slug=x%26y%3D1"_s},
        {R"({"kind":"meet"})", u"/meet"_s},
        {R"({"kind":"email"})", u"/mail"_s},
        {R"({"kind":"briefing"})", u"/ai?briefing=today"_s},
        {R"({"kind":"digest"})", u"/work"_s},
        {R"({"kind":"letter"})", u"/work"_s},
        {R"({"kind":"reminder"})", u"/reminders"_s},
        {R"({"kind":"general"})", std::nullopt},
        {R"({"kind":"social"})", std::nullopt},
    };
    for (const auto &[json, route] : cases)
        EXPECT_EQ(routeForNotification(*make(json)), route) << json;
}

Json page(std::initializer_list<Json> entries, bool more, std::optional<int> unread = {})
{
    Json answer = {{"notifications", Json::array()}, {"hasMore", more}};
    for (const Json &entry : entries)
        answer["notifications"].push_back(entry);
    if (unread)
        answer["unread"] = *unread;
    return answer;
}

Json entry(const std::string &id, bool read = false, const std::string &kind = "general",
           Json data = Json::object())
{
    return {{"id", id},
            {"kind", kind},
            {"title", "Judul " + id},
            {"created_at", "2026-03-0" + id.substr(1, 1) + "T08:00:00.123+07:00"},
            {"read", read},
            {"data", std::move(data)}};
}

class NotificationCenterTest : public velto::test::ApiTest
{
protected:
    NotificationCenterTest()
    {
        signIn();
        center = std::make_unique<NotificationCenter>(*client);
    }

    // Serves the first page and loads it.
    void loadFirst(const Json &answer, bool reconcile = false)
    {
        backend.onJson("GET", u"/notifications"_s, 200, answer);
        await(center->load(reconcile));
        backend.clearRequests();
    }

    [[nodiscard]] QStringList ids() const
    {
        QStringList out;
        for (const auto &n : center->items())
            out << n->id;
        return out;
    }

    std::unique_ptr<NotificationCenter> center;
};

TEST_F(NotificationCenterTest, LoadsPagesAndKeepsListOnFailure)
{
    loadFirst(page({entry("n3"), entry("n2", true)}, true, 5));
    EXPECT_EQ(ids(), (QStringList{u"n3"_s, u"n2"_s}));
    EXPECT_TRUE(center->hasMore());
    EXPECT_EQ(center->unread(), 5);
    EXPECT_FALSE(center->loading());

    // The next page goes on from the last entry's time exactly as the server sent it.
    backend.onJson("GET", u"/notifications"_s, 200, page({entry("n1")}, false, 99));
    await(center->loadMore());
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].query.queryItemValue(u"limit"_s), u"40"_s);
    EXPECT_EQ(backend.requests()[0].query.queryItemValue(u"before"_s, QUrl::FullyDecoded),
              u"2026-03-02T08:00:00.123+07:00"_s);
    EXPECT_EQ(ids(), (QStringList{u"n3"_s, u"n2"_s, u"n1"_s}));
    EXPECT_EQ(center->unread(), 5); // a later page leaves the counter alone
    EXPECT_FALSE(center->hasMore());

    // No more pages: nothing is sent.
    backend.clearRequests();
    await(center->loadMore());
    EXPECT_TRUE(backend.requests().isEmpty());

    // A failed reload keeps the list and shows the server's message.
    backend.onJson("GET", u"/notifications"_s, 500, {{"error", "Server sedang sibuk"}});
    await(center->load(false));
    EXPECT_EQ(ids().size(), 3);
    ASSERT_TRUE(center->error().has_value());
    EXPECT_FALSE(center->error()->isEmpty());
    EXPECT_FALSE(center->loading());
}

TEST_F(NotificationCenterTest, LoadMoreRefusesEmptyListAndOverlap)
{
    await(center->loadMore()); // empty list
    EXPECT_TRUE(backend.requests().isEmpty());

    loadFirst(page({entry("n2")}, true));
    backend.on("GET", u"/notifications"_s, [](const auto &, Responder r) {
        r.after(100ms, [](Responder later) { later.json(200, page({entry("n1")}, true)); });
    });
    auto first = center->loadMore();
    auto second = center->loadMore();
    await(std::move(second));
    await(std::move(first));
    EXPECT_EQ(backend.count("GET", u"/notifications"_s), 1);
    EXPECT_EQ(ids(), (QStringList{u"n2"_s, u"n1"_s}));
}

TEST_F(NotificationCenterTest, MarkReadSendsOnlyWhenSomethingChanged)
{
    loadFirst(page({entry("n3"), entry("n2", true), entry("n1")}, false, 1));
    await(center->markRead({u"n2"_s, u"zz"_s}));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(center->unread(), 1);

    // Two changed while the server counted one: the counter stops at 0, then takes the answer.
    backend.onJson("POST", u"/notifications/read"_s, 200, Json::object());
    QSignalSpy counted(center.get(), &NotificationCenter::unreadChanged);
    await(center->markRead({u"n3"_s, u"n1"_s, u"n2"_s}));
    EXPECT_EQ(center->unread(), 0);
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].json(), Json::parse(R"({"ids":["n3","n1","n2"]})"));

    loadFirst(page({entry("n4")}, false, 9));
    backend.onJson("POST", u"/notifications/read"_s, 200, {{"unread", 7}});
    await(center->markRead({u"n4"_s}));
    EXPECT_EQ(center->unread(), 7);

    // Mark all: local first, sent even with nothing unread; a failure rolls nothing back.
    backend.onJson("POST", u"/notifications/read"_s, 500, Json::object());
    await(center->markAllRead());
    EXPECT_EQ(center->unread(), 0);
    EXPECT_TRUE(center->items()[0]->read);
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"all":true})"));
}

TEST_F(NotificationCenterTest, RemoveWithUndoWindow)
{
    loadFirst(page({entry("n3"), entry("n2"), entry("n1", true)}, false, 2));
    backend.onPrefix("DELETE", u"/notifications/"_s,
                     [](const auto &, Responder r) { r.json(200, Json::object()); });
    const NotificationPtr middle = center->items()[1];
    const NotificationPtr last = center->items()[2];

    center->remove(middle);
    EXPECT_EQ(ids(), (QStringList{u"n3"_s, u"n1"_s}));
    EXPECT_EQ(center->unread(), 1);
    env.clock.advance(4900ms);
    EXPECT_TRUE(center->undoRemove(middle));
    EXPECT_EQ(ids(), (QStringList{u"n3"_s, u"n2"_s, u"n1"_s}));
    EXPECT_EQ(center->unread(), 2);
    env.clock.advance(10s);
    EXPECT_TRUE(backend.requests().isEmpty());

    // The window closes: the deletion goes out and undo is too late.
    center->remove(last);
    env.clock.advance(5s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.requests().isEmpty(); }, 3000));
    EXPECT_EQ(backend.requests()[0].path, u"/notifications/n1"_s);
    EXPECT_FALSE(center->undoRemove(last));
    EXPECT_EQ(ids().size(), 2);

    // Put back at the end when the list shrank meanwhile; a record not in the list does nothing.
    const NotificationPtr first = center->items()[0];
    center->remove(first);
    center->remove(center->items()[0]);
    EXPECT_TRUE(center->undoRemove(first));
    EXPECT_EQ(ids(), QStringList{u"n3"_s});
    center->remove(make(R"({"id":"n9"})"));
    EXPECT_EQ(ids(), QStringList{u"n3"_s});
    EXPECT_EQ(env.clock.pendingTimers().size(), 1u);
}

TEST_F(NotificationCenterTest, RemovedIdsAreOnePathSegment)
{
    loadFirst(page({{{"id", "../admin"}}}, false));
    backend.onPrefix("DELETE", u"/notifications/"_s,
                     [](const auto &, Responder r) { r.json(200, Json::object()); });
    center->remove(center->items()[0]);
    env.clock.advance(5s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.requests().isEmpty(); }, 3000));
    EXPECT_EQ(backend.requests()[0].path, u"/notifications/..%2Fadmin"_s);
}

TEST_F(NotificationCenterTest, ChatReconciliationMarksOnlyReadConversations)
{
    backend.onJson("GET", u"/chat/conversations"_s, 200,
                   Json::parse(R"({"conversations":[{"id":"c1","unread":0},
                                                    {"id":2,"unread":0.4},
                                                    {"id":"c3","unread":4}]})"));
    backend.onJson("POST", u"/notifications/read"_s, 200, Json::object());
    loadFirst(
        page({entry("n5", false, "chat", {{"conversationId", "c1"}}),
              entry("n4", false, "chat", {{"conversationId", 2}}),
              entry("n3", false, "chat", {{"conversationId", "c3"}}),
              entry("n2", false, "chat", {{"conversationId", "gone"}}), entry("n1", false, "chat")},
             false, 5),
        true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("POST", u"/notifications/read"_s) == 1; }, 3000));
    const auto post = std::find_if(backend.requests().begin(), backend.requests().end(),
                                   [](const auto &r) { return r.method == "POST"; });
    EXPECT_EQ(post->json(), Json::parse(R"({"ids":["n5","n4"]})"));
    EXPECT_EQ(center->unread(), 3);

    // Nothing to reconcile: no conversation request.
    backend.clearRequests();
    loadFirst(page({entry("n1", true, "chat", {{"conversationId", "c1"}})}, false), true);
    EXPECT_EQ(backend.count("GET", u"/chat/conversations"_s), 0);
}

TEST_F(NotificationCenterTest, ResetForgetsTheUserAndDropsLateAnswers)
{
    loadFirst(page({entry("n2"), entry("n1")}, true, 2));
    backend.onPrefix("DELETE", u"/notifications/"_s,
                     [](const auto &, Responder r) { r.json(200, Json::object()); });
    center->remove(center->items()[0]);

    // A load of the old session answers after the reset.
    backend.on("GET", u"/notifications"_s, [](const auto &, Responder r) {
        r.after(100ms, [](Responder later) { later.json(200, page({entry("n7")}, true, 4)); });
    });
    auto late = center->load(false);
    center->reset();
    await(std::move(late));
    EXPECT_TRUE(center->items().empty());
    EXPECT_EQ(center->unread(), 0);
    EXPECT_FALSE(center->hasMore());
    env.clock.advance(10s);
    QTest::qWait(50);
    EXPECT_EQ(backend.count("DELETE", u"/notifications/n2"_s), 0);
}

} // namespace
