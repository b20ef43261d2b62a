#include "features/chat/status_strip_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include "features/chat/chat_shell.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatShell;
using velto::chat::groupStories;
using velto::chat::StatusStripState;
using velto::core::Json;

namespace {

const Json kStories = Json::parse(R"([
    {"id": "A", "userId": "u1", "name": "Ayu Lestari", "createdAt": "2026-03-02T10:00:00Z", "viewed": true},
    {"id": "B", "userId": "u2", "name": "Budi", "createdAt": "2026-03-02T09:00:00Z"},
    {"id": "C", "userId": "u1", "name": "Ayu Lestari", "createdAt": "2026-03-02T11:00:00Z", "viewed": true},
    {"id": "D", "userId": "u3", "name": "Dewi", "createdAt": "2026-03-02T12:00:00Z", "viewed": true}
])");

// The ids of each group, groups joined by "|".
QString idsOf(const std::vector<std::vector<Json>> &groups)
{
    QStringList parts;
    for (const auto &group : groups) {
        QString ids;
        for (const Json &story : group)
            ids += QString::fromStdString(story.value("id", ""));
        parts << ids;
    }
    return parts.join(u'|');
}

TEST(GroupStories, OwnFirstThenUnseenThenMostRecentlyActive)
{
    const std::vector<Json> stories(kStories.begin(), kStories.end());
    // Own group first although all seen; u2 before u1 for its unseen story though u1 is newer.
    EXPECT_EQ(idsOf(groupStories(stories, u"u3"_s)), u"D|B|AC"_s);
    // Without an own id, D's group is newer than u1's.
    EXPECT_EQ(idsOf(groupStories(stories, std::nullopt)), u"B|D|AC"_s);
    // A story without "userId" or "createdAt" joins the empty key and sorts oldest.
    std::vector<Json> loose = stories;
    loose.push_back(Json::parse(R"({"id": "E", "viewed": true})"));
    EXPECT_EQ(idsOf(groupStories(loose, std::nullopt)), u"B|D|AC|E"_s);
    // Only the value true counts as seen: a text or a number leaves the story unseen.
    for (const char *viewed : {R"("true")", "1"}) {
        std::vector<Json> odd = stories;
        odd[3]["viewed"] = Json::parse(viewed);
        EXPECT_EQ(idsOf(groupStories(odd, std::nullopt)), u"D|B|AC"_s) << viewed;
    }
}

class StatusStripTest : public velto::chat::test::ChatFixture
{
protected:
    StatusStripTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200,
                       {{"user", {{"id", "u3"}, {"name", "Dewi Contoh"}}}});
        velto::test::await(api->loadMe());
    }

    static void reloaded(StatusStripState &strip)
    {
        QSignalSpy changed(&strip, &StatusStripState::changed);
        strip.reload();
        ASSERT_TRUE(changed.wait(5000));
    }
};

TEST_F(StatusStripTest, TheOwnBubbleLeadsAndAFailedReloadKeepsTheStrip)
{
    StatusStripState strip(*api);
    // Before any story is known the own bubble stands alone.
    ASSERT_EQ(strip.bubbles().size(), 1);
    EXPECT_EQ(strip.bubbles().front().toMap().value(u"label"_s).toString(), u"Status saya"_s);

    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", kStories}});
    reloaded(strip);
    ASSERT_TRUE(strip.isLoaded());
    QStringList labels;
    for (const QVariant &bubble : strip.bubbles())
        labels << bubble.toMap().value(u"label"_s).toString();
    EXPECT_EQ(labels, (QStringList{u"Status saya"_s, u"Budi"_s, u"Ayu"_s}));
    const QVariantMap own = strip.bubbles().front().toMap();
    EXPECT_EQ(own.value(u"count"_s).toInt(), 1);
    EXPECT_TRUE(own.value(u"mine"_s).toBool());
    EXPECT_TRUE(strip.bubbles().at(1).toMap().value(u"unseen"_s).toBool());
    EXPECT_FALSE(strip.bubbles().at(2).toMap().value(u"unseen"_s).toBool());

    const QVariantList before = strip.bubbles();
    backend.onJson("GET", u"/chat/api/stories"_s, 502, {{"error", "Server sibuk"}});
    reloaded(strip);
    EXPECT_EQ(strip.bubbles(), before);
    EXPECT_EQ(strip.errorText(), u"Server sibuk"_s);
}

// A fresh sign-in: nothing has asked who the user is before the strip loads.
using FreshStatusStripTest = velto::chat::test::ChatFixture;

TEST_F(FreshStatusStripTest, TheOwnStoriesJoinTheOwnBubbleBeforeTheOwnIdWasKnown)
{
    ASSERT_FALSE(api->myId());
    backend.onJson("GET", u"/chat/api/me"_s, 200,
                   {{"user", {{"id", "u3"}, {"name", "Dewi Contoh"}}}});
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", kStories}});
    StatusStripState strip(*api);
    QSignalSpy changed(&strip, &StatusStripState::changed);
    strip.reload();
    ASSERT_TRUE(changed.wait(5000));

    QStringList labels;
    for (const QVariant &bubble : strip.bubbles())
        labels << bubble.toMap().value(u"label"_s).toString();
    // No separate "Dewi" bubble: her story is in her own.
    EXPECT_EQ(labels, (QStringList{u"Status saya"_s, u"Budi"_s, u"Ayu"_s}));
    EXPECT_EQ(strip.bubbles().front().toMap().value(u"count"_s).toInt(), 1);
    EXPECT_EQ(strip.bubbles().front().toMap().value(u"name"_s).toString(), u"Dewi Contoh"_s);
}

// The stories page over a strip state fed from the fake back-end.
class StoriesScreenTest : public StatusStripTest
{
protected:
    StoriesScreenTest()
    {
        StatusStripState::setApi(api.get());
        ChatShell::instance().errorToast = [this](const QString &text) { errors << text; };
    }
    ~StoriesScreenTest() override
    {
        StatusStripState::setApi(nullptr);
        ChatShell::instance() = {};
    }

    bool shows(const QString &objectName) const
    {
        const QQuickItem *item = qml.item(objectName);
        return item && item->isVisible();
    }

    velto::test::QmlSmoke qml;
    QStringList errors;
};

TEST_F(StoriesScreenTest, SectionsOwnRowAndTheLimit)
{
    // Ayu has one unseen story of three: recent; Dewi (the user) has none; Budi all seen.
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", Json::parse(R"([
        {"id": "A1", "userId": "u1", "name": "Ayu Lestari", "createdAt": "2026-03-02T10:00:00Z", "viewed": true},
        {"id": "A2", "userId": "u1", "name": "Ayu Lestari", "createdAt": "2026-03-02T11:00:00Z"},
        {"id": "A3", "userId": "u1", "name": "Ayu Lestari", "createdAt": "2026-03-02T12:00:00Z", "viewed": true, "type": "video"},
        {"id": "B1", "userId": "u2", "name": "Budi", "createdAt": "2026-03-02T09:00:00Z", "viewed": true, "body": "Halo"}
    ])")}});
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/StoriesScreen.qml"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return shows(u"story-u1"_s) && shows(u"story-u2"_s); }));
    EXPECT_EQ(qml.text(u"storiesOwnSubtitle"_s), u"Ketuk untuk menambahkan status"_s);
    EXPECT_FALSE(shows(u"storiesEmpty"_s));
    // The recent person stands above the heading of the seen ones, once the list has laid out
    // the rows it has shown: on a busy machine both can show before their places are set.
    EXPECT_TRUE(qml.waitFor([&] {
        return qml.item(u"story-u1"_s)->y() < qml.item(u"story-u2"_s)->y();
    })) << qml.item(u"story-u1"_s)->y()
        << " vs " << qml.item(u"story-u2"_s)->y();
    const QVariantList bubbles = qml.find(u"storiesState"_s)->property("bubbles").toList();
    EXPECT_EQ(bubbles.at(1).toMap().value(u"preview"_s).toMap().value(u"kind"_s), u"video"_s);
    EXPECT_EQ(bubbles.at(2).toMap().value(u"preview"_s).toMap().value(u"body"_s), u"Halo"_s);

    // Fifteen own stories: the count reads 15/15 and a new story is refused with the toast.
    Json own = Json::array();
    for (int i = 0; i < 15; ++i)
        own.push_back({{"id", "m" + std::to_string(i)},
                       {"userId", "u3"},
                       {"createdAt", "2026-03-02T08:00:00Z"}});
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", own}});
    QObject *state = qml.find(u"storiesState"_s);
    QMetaObject::invokeMethod(state, "reload");
    ASSERT_TRUE(qml.waitFor(
        [&] { return qml.text(u"storiesOwnSubtitle"_s).startsWith(u"15/15 aktif · "_s); }));
    EXPECT_TRUE(shows(u"storiesEmpty"_s));
    QMetaObject::invokeMethod(qml.root(), "compose", Q_ARG(QVariant, false));
    EXPECT_EQ(errors, QStringList{u"Maksimal 15 story aktif."_s});
    EXPECT_TRUE(qml.noWarnings());
}

// Before the first answer the page shows its skeleton; with no stories at all, the own row
// invites a first one over the empty panel; a person moves from the recent section to the seen one
// once every story of theirs is seen.
TEST_F(StoriesScreenTest, LoadingEmptyAndTheMoveToSeen)
{
    std::optional<velto::test::Responder> pending;
    backend.on("GET", u"/chat/api/stories"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder answer) {
                   pending = std::move(answer);
               });
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/StoriesScreen.qml"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return shows(u"storiesLoading"_s) && pending.has_value(); }));
    EXPECT_FALSE(shows(u"storiesList"_s));
    EXPECT_FALSE(shows(u"storiesError"_s));
    pending->json(200, {{"stories", Json::array()}});
    ASSERT_TRUE(qml.waitFor([&] { return shows(u"storiesEmpty"_s); }));
    EXPECT_FALSE(shows(u"storiesLoading"_s));
    EXPECT_EQ(qml.property(u"storiesEmpty"_s, "title").toString(), u"Belum ada status"_s);
    EXPECT_EQ(qml.property(u"storiesEmpty"_s, "message").toString(),
              u"Status dari kontak Anda akan tampil di sini selama 24 jam."_s);
    EXPECT_EQ(qml.text(u"storiesOwnSubtitle"_s), u"Ketuk untuk menambahkan status"_s);
    EXPECT_FALSE(shows(u"storiesRecentTitle"_s));
    EXPECT_FALSE(shows(u"storiesSeenTitle"_s));

    const auto answerWith = [&](bool lastSeen) {
        Json stories = Json::parse(R"([
            {"id": "A1", "userId": "u1", "name": "Ayu", "createdAt": "2026-03-02T10:00:00Z", "viewed": true},
            {"id": "A2", "userId": "u1", "name": "Ayu", "createdAt": "2026-03-02T11:00:00Z", "viewed": true},
            {"id": "A3", "userId": "u1", "name": "Ayu", "createdAt": "2026-03-02T12:00:00Z"}
        ])");
        if (lastSeen)
            stories[2]["viewed"] = true;
        backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", stories}});
        QMetaObject::invokeMethod(qml.find(u"storiesState"_s), "reload");
    };
    answerWith(false);
    ASSERT_TRUE(qml.waitFor([&] { return shows(u"story-u1"_s); }));
    EXPECT_TRUE(shows(u"storiesRecentTitle"_s));
    EXPECT_FALSE(shows(u"storiesSeenTitle"_s));
    EXPECT_FALSE(shows(u"storiesEmpty"_s));
    answerWith(true);
    ASSERT_TRUE(qml.waitFor([&] { return shows(u"storiesSeenTitle"_s); }));
    EXPECT_FALSE(shows(u"storiesRecentTitle"_s));
    EXPECT_TRUE(shows(u"story-u1"_s));
    EXPECT_TRUE(qml.noWarnings());
}

// A first load that fails shows the error panel, with the server's words or without any, and
// its retry brings the list.
TEST_F(StoriesScreenTest, AFailedFirstLoadOffersTheRetry)
{
    const std::pair<Json, QString> failures[] = {
        {{{"error", "Server sibuk"}}, u"Server sibuk"_s},
        {{{"error", ""}}, u"Terjadi kesalahan. Coba lagi."_s},
    };
    for (const auto &[answer, message] : failures) {
        backend.onJson("GET", u"/chat/api/stories"_s, 503, answer);
        velto::test::QmlSmoke screen;
        ASSERT_TRUE(screen.load(QUrl(u"qrc:/qt/qml/Velto/Chat/StoriesScreen.qml"_s)));
        ASSERT_TRUE(screen.waitFor([&] {
            return screen.property(u"storiesError"_s, "visible").toBool();
        })) << message.toStdString();
        EXPECT_EQ(screen.property(u"storiesError"_s, "message").toString(), message);
        EXPECT_EQ(screen.property(u"storiesError"_s, "title").toString(), u"Gagal memuat"_s);
        if (answer.value("error", "").empty()) {
            backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", kStories}});
            QMetaObject::invokeMethod(screen.find(u"storiesError"_s), "retry");
            EXPECT_TRUE(screen.waitFor([&] {
                const QQuickItem *row = screen.item(u"story-u2"_s);
                return row && row->isVisible();
            }));
        }
        EXPECT_TRUE(screen.noWarnings());
    }
}

// The own bubble with stories: a click opens them in the viewer; a long press, the right button
// and the badge each open the composer for a new one.
TEST_F(StoriesScreenTest, TheOwnBubbleOpensItsStoriesAndEveryOtherWayAddsOne)
{
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", kStories}});
    enum class Way { Click, LongPress, RightClick, Badge };
    const std::pair<Way, const char *> ways[] = {{Way::Click, "storyViewer"},
                                                 {Way::LongPress, "storyComposer"},
                                                 {Way::RightClick, "storyComposer"},
                                                 {Way::Badge, "storyComposer"}};
    for (const auto &[way, opened] : ways) {
        velto::test::QmlSmoke strip;
        ASSERT_TRUE(
            strip.load(QUrl(u"qrc:/qt/qml/Velto/Chat/StatusStrip.qml"_s), {QSize(420, 120), {}}));
        QQuickItem *mine = nullptr;
        ASSERT_TRUE(strip.waitFor([&] {
            mine = strip.item(u"bubble-me"_s);
            return mine && strip.item(u"statusStrip"_s)->property("count").toInt() == 3 &&
                   mine->width() > 0;
        }));
        // The viewer and the composer are popups over the window, not items of the strip.
        const auto shown = [&](const QString &name) { return strip.find(name) != nullptr; };
        const QPoint middle = mine->mapToScene({mine->width() / 2, mine->height() / 2}).toPoint();
        if (way == Way::Click)
            QTest::mouseClick(strip.window(), Qt::LeftButton, {}, middle);
        else if (way == Way::LongPress)
            QMetaObject::invokeMethod(mine, "pressAndHold");
        else if (way == Way::RightClick)
            QTest::mouseClick(strip.window(), Qt::RightButton, {}, middle);
        else
            ASSERT_TRUE(strip.click(strip.item(u"addStoryBadge"_s)));
        EXPECT_TRUE(strip.waitFor([&] { return shown(QString::fromLatin1(opened)); })) << opened;
        EXPECT_FALSE(shown(way == Way::Click ? u"storyComposer"_s : u"storyViewer"_s)) << int(way);
        EXPECT_TRUE(strip.noWarnings());
    }
}

// At a desk the strip of people, wider than its place, moves with the usual wheel, and stops at
// its ends.
TEST_F(StoriesScreenTest, TheStripMovesWithTheWheel)
{
    Json stories = Json::array();
    for (int i = 0; i < 12; ++i)
        stories.push_back({{"id", "S" + std::to_string(i)},
                           {"userId", "p" + std::to_string(i)},
                           {"name", "Orang " + std::to_string(i)},
                           {"createdAt", "2026-03-02T10:00:00Z"}});
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", stories}});
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/StatusStrip.qml"_s), {QSize(420, 120), {}}));
    QQuickItem *strip = qml.item(u"statusStrip"_s);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return strip->property("count").toInt() == 13; }));
    const QPointF at(200, 50);
    const auto wheel = [&](int steps) {
        QWheelEvent event(at, qml.window()->mapToGlobal(at), QPoint(), QPoint(0, steps * 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qml.window(), &event);
    };
    const double start = strip->property("contentX").toDouble();
    wheel(-1);
    EXPECT_GT(strip->property("contentX").toDouble(), start);
    wheel(-100);
    const double end = strip->property("contentX").toDouble();
    EXPECT_NEAR(end + strip->width(),
                strip->property("originX").toDouble() + strip->property("contentWidth").toDouble() +
                    strip->property("rightMargin").toDouble(),
                0.5);
    wheel(100);
    EXPECT_DOUBLE_EQ(strip->property("contentX").toDouble(), start);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
