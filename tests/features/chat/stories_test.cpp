#include "features/chat/status_strip_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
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

} // namespace
