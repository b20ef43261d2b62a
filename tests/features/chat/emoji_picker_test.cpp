#include "features/chat/chat_emoji.h"
#include "features/chat/expression/emoji_recents.h"
#include "tests/support/test_env.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatEmoji;
using velto::chat::EmojiRecents;

namespace {

TEST(EmojiTable, CategoriesInOrderAndTheKeycapHashIsAnEmoji)
{
    const QVariantList table =
        ChatEmoji::parse(u"# Wajah\tmood\n😀\n\n😂\n# Simbol\temoji_symbols\n#\uFE0F\u20E3\n"
                         "# Kosong\tflag\n"_s);
    ASSERT_EQ(table.size(), 2); // a heading without emoji is left out
    EXPECT_EQ(table[0].toMap()[u"name"_s], u"Wajah"_s);
    EXPECT_EQ(table[0].toMap()[u"icon"_s], u"mood"_s);
    EXPECT_EQ(table[0].toMap()[u"emoji"_s].toStringList(), (QStringList{u"😀"_s, u"😂"_s}));
    EXPECT_EQ(table[1].toMap()[u"emoji"_s].toStringList(), QStringList{u"#\uFE0F\u20E3"_s});

    // The packaged table: every category named, with an icon, and no emoji twice.
    QStringList all;
    for (const QVariant &category : ChatEmoji::instance().categories()) {
        const QVariantMap map = category.toMap();
        EXPECT_FALSE(map[u"name"_s].toString().isEmpty());
        EXPECT_FALSE(map[u"icon"_s].toString().isEmpty());
        all += map[u"emoji"_s].toStringList();
    }
    EXPECT_GT(ChatEmoji::instance().categories().size(), 5);
    EXPECT_EQ(all.size(), QSet<QString>(all.begin(), all.end()).size());
}

TEST(EmojiRecentsList, NewestFirstWithoutRepeatsAndAtMost28)
{
    struct Case
    {
        QStringList before;
        QString picked;
        QStringList after;
    };
    QStringList full;
    for (int i = 0; i < EmojiRecents::kMax; ++i)
        full << QString::number(i);
    QStringList fullAfter = full.mid(0, EmojiRecents::kMax - 1);
    fullAfter.prepend(u"x"_s);
    const Case cases[] = {
        {{}, u"👍"_s, {u"👍"_s}},
        {{u"😂"_s, u"👍"_s}, u"👍"_s, {u"👍"_s, u"😂"_s}},
        {{u"😂"_s}, u""_s, {u"😂"_s}},
        {full, u"x"_s, fullAfter},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EmojiRecents::withPicked(c.before, c.picked), c.after) << c.picked.toStdString();
}

class EmojiRecentsTest : public velto::test::EnvTest
{};

TEST_F(EmojiRecentsTest, KeptPerUserAndSharedBetweenOpenPickers)
{
    EmojiRecents menu;
    menu.setUser(u"dewi"_s);
    EmojiRecents composer;
    composer.setUser(u"dewi"_s);
    QSignalSpy composerChanged(&composer, &EmojiRecents::itemsChanged);

    menu.remember(u"🙏"_s);
    menu.remember(u"😂"_s);
    EXPECT_EQ(composer.items(), (QStringList{u"😂"_s, u"🙏"_s}));
    EXPECT_EQ(composerChanged.count(), 2);

    // Another user on the same computer starts empty and keeps their own.
    EmojiRecents other;
    other.setUser(u"budi"_s);
    EXPECT_TRUE(other.items().isEmpty());
    other.remember(u"🎉"_s);
    EXPECT_EQ(menu.items(), (QStringList{u"😂"_s, u"🙏"_s}));

    // A new run reads them back.
    EmojiRecents later;
    later.setUser(u"dewi"_s);
    EXPECT_EQ(later.items(), (QStringList{u"😂"_s, u"🙏"_s}));

    // Before the user is known nothing is shown or kept, not even for the next user.
    EmojiRecents nobody;
    nobody.remember(u"🔥"_s);
    EXPECT_TRUE(nobody.items().isEmpty());
    nobody.setUser(u"budi"_s);
    EXPECT_EQ(nobody.items(), QStringList{u"🎉"_s});
}

} // namespace
