/*
 * Checks the chat emoji code from the bottom up. Static functions come first, fed with literal
 * text and lists: table parsing, skin tones, the backspace boundary and the recent list's
 * ordering. Then live EmojiRecents objects show that picks are stored per user and reach other
 * objects of the same user. Last, the QML picker is loaded and driven by invoking its methods and
 * signals by name, which ties the recent list to what is shown.
 */
#include "core/theme/fonts.h"
#include "features/chat/chat_emoji.h"
#include "features/chat/expression/emoji_recents.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatEmoji;
using velto::chat::EmojiRecents;

namespace {

TEST(EmojiTable, CategoriesInOrderAndTheKeycapHashIsAnEmoji)
{
    // A heading is "# ", a name, a tab and an icon; the other filled lines are one emoji each. The
    // keycap also begins with '#', but U+FE0F follows it instead of a space, so testing the first
    // character alone would take it for a heading.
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
    // The set drops repeats, so the sizes match only without duplicates. An emoji listed in two
    // categories counts twice in the list and once in the set.
    EXPECT_EQ(all.size(), QSet<QString>(all.begin(), all.end()).size());
}

TEST(EmojiSkinTones, FollowTheFirstCharacterAndReplaceAToneAlreadyChosen)
{
    // Builds the expected forms by putting the tone right after the first character. QString
    // counts UTF-16 units: U+270B takes one, the other bases passed here take two.
    const auto tones = [](const QString &base) {
        QStringList forms;
        for (const QString &tone :
             {u"\U0001F3FB"_s, u"\U0001F3FC"_s, u"\U0001F3FD"_s, u"\U0001F3FE"_s, u"\U0001F3FF"_s})
            forms << base.left(base.startsWith(u'\u270B') ? 1 : 2) + tone +
                         base.mid(base.startsWith(u'\u270B') ? 1 : 2);
        return forms;
    };
    // List comparison includes order, so the tones must run from U+1F3FB to U+1F3FF. That is why
    // value(2) further down is U+1F3FD.
    EXPECT_EQ(ChatEmoji::skinTones(u"👍"_s), tones(u"👍"_s));
    // A presentation selector after the base gives way to the tone.
    EXPECT_EQ(ChatEmoji::skinTones(u"\u270B\uFE0F"_s), tones(u"\u270B"_s));
    // A sequence takes the tone after its first character: the runner stays a woman.
    EXPECT_EQ(ChatEmoji::skinTones(u"🏃\u200D♀\uFE0F"_s).value(2), u"🏃\U0001F3FD\u200D♀\uFE0F"_s);
    // A toned form offers the same five again.
    EXPECT_EQ(ChatEmoji::skinTones(u"👍\U0001F3FF"_s), tones(u"👍"_s));
    // Characters that take no tone give an empty list, not a list holding the base itself.
    for (const QString &plain : {u"😀"_s, u"❤\uFE0F"_s, u""_s, u"a"_s})
        EXPECT_TRUE(ChatEmoji::skinTones(plain).isEmpty()) << plain.toStdString();
}

TEST(EmojiBackspace, RemovesTheWholeCharacterBeforeTheCursor)
{
    // Three emoji of two units and two joiners make 8 units, so after "x" the cursor stands at 9
    // and one backspace must go back to 1.
    const QString family = u"👨\u200D👩\u200D👧"_s;
    const struct
    {
        QString text;
        // Both positions are in UTF-16 units. A cursor past the end counts as the end: 9 in "ab"
        // gives 1, the same as 2 would.
        int cursor;
        int start;
    } cases[] = {
        {u"ab"_s, 2, 1},
        {u"a👍"_s, 3, 1},
        {u"a👍\U0001F3FD"_s, 5, 1},
        {u"x"_s + family, int(1 + family.size()), 1},
        {u"a👍b"_s, 3, 1},
        {u"ab"_s, 0, 0},
        {u""_s, 0, 0},
        {u"ab"_s, 9, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChatEmoji::previousCharacter(c.text, c.cursor), c.start)
            << c.text.toStdString() << " at " << c.cursor;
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
    // A pick into a full list pushes out the oldest: with 28 entries "0" to "27", "x" goes in
    // front and "27" drops off.
    QStringList fullAfter = full.mid(0, EmojiRecents::kMax - 1);
    fullAfter.prepend(u"x"_s);
    // A repeated pick moves to the front instead of appearing twice, and an empty pick leaves the
    // list as it was.
    const Case cases[] = {
        {{}, u"👍"_s, {u"👍"_s}},
        {{u"😂"_s, u"👍"_s}, u"👍"_s, {u"👍"_s, u"😂"_s}},
        {{u"😂"_s}, u""_s, {u"😂"_s}},
        {full, u"x"_s, fullAfter},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EmojiRecents::withPicked(c.before, c.picked), c.after) << c.picked.toStdString();
}

// The picker test expects dewi to have no recent emoji although the test before it stores some for
// dewi, so both depend on stored picks not carrying over between tests.
class EmojiRecentsTest : public velto::test::EnvTest
{};

TEST_F(EmojiRecentsTest, KeptPerUserAndSharedBetweenOpenPickers)
{
    EmojiRecents menu;
    menu.setUser(u"dewi"_s);
    EmojiRecents composer;
    composer.setUser(u"dewi"_s);
    // Attached after setUser, so the count covers just the two picks made through the other
    // object.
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
    // budi already has one stored emoji, so a pick wrongly held back from before would show up as
    // a second entry.
    nobody.setUser(u"budi"_s);
    EXPECT_EQ(nobody.items(), QStringList{u"🎉"_s});
}

// Under the composer the picker opens on the recent emoji, empty note and all, and ends its bar
// with backspace.
TEST_F(EmojiRecentsTest, ThePickerOpensOnTheRecentOnesAndEndsItsBarWithBackspace)
{
    (void)velto::core::loadBundledFonts();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/expression/EmojiPicker.qml"_s),
                         {QSize(420, 300), {{u"user"_s, u"dewi"_s}, {u"forComposer"_s, true}}}));
    EXPECT_EQ(qml.root()->property("current").toInt(), 0);
    QQuickItem *empty = qml.item(u"emojiRecentEmpty"_s);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(qml.item(u"emojiGrid"_s)->isVisible());

    QQuickItem *bar = qml.item(u"emojiCategories"_s);
    QQuickItem *backspace = qml.item(u"emojiBackspace"_s);
    ASSERT_TRUE(bar && backspace);
    // x() is measured from the parent, so children of the same bar compare directly. Hidden ones
    // are skipped because their position does not show.
    for (QQuickItem *child : bar->childItems()) {
        if (child != backspace && child->isVisible()) {
            EXPECT_LT(child->x(), backspace->x()) << child->objectName().toStdString();
        }
    }
    QSignalSpy erased(qml.root(), SIGNAL(backspace()));
    // Emits the button's signal directly, without a mouse event, so this proves the wiring to the
    // picker's own signal and not the clickable area.
    QMetaObject::invokeMethod(backspace, "clicked");
    EXPECT_EQ(erased.count(), 1);
    qml.keepScreenshot(u"chat-emoji-recent-empty"_s);

    // A pick shows in the recent emoji, where the picker opens again.
    QMetaObject::invokeMethod(qml.root(), "choose", Q_ARG(QString, u"👍"_s));
    QMetaObject::invokeMethod(qml.root(), "reset");
    EXPECT_EQ(qml.root()->property("current").toInt(), 0);
    EXPECT_FALSE(empty->isVisible());
    // Exactly one, since dewi's list was empty until this pick.
    EXPECT_EQ(qml.item(u"emojiGrid"_s)->property("count").toInt(), 1);
    // Kept last so that warnings raised by the pick and the reset count too, not just those from
    // loading.
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
