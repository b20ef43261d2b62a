#include "core/prefs.h"

#include "tests/support/test_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Prefs;

namespace {

class PrefsTest : public velto::test::EnvTest
{};

TEST_F(PrefsTest, ValuesOfEveryKindRoundTripUnderAwkwardKeys)
{
    const QStringList keys{u"cache:/me"_s, u"features:42"_s, u"a/b:c"_s, u"100%_x"_s,
                           u"kunci ünïcödé 🙂"_s};
    for (const auto &key : keys) {
        env.prefs->setText(key, u"teks "_s + key);
        EXPECT_EQ(env.prefs->text(key), u"teks "_s + key) << key.toStdString();
    }
    env.prefs->setBool(u"b"_s, true);
    env.prefs->setInteger(u"i"_s, -9007199254740993LL);
    env.prefs->setStringList(u"l"_s, {u"x"_s, u""_s, u"y,z"_s});
    EXPECT_EQ(env.prefs->boolean(u"b"_s), true);
    EXPECT_EQ(env.prefs->integer(u"i"_s), -9007199254740993LL);
    EXPECT_EQ(env.prefs->stringList(u"l"_s), (QStringList{u"x"_s, u""_s, u"y,z"_s}));
    // A value read as another kind is absent, not converted.
    EXPECT_EQ(env.prefs->text(u"b"_s), std::nullopt);
    EXPECT_EQ(env.prefs->integer(u"cache:/me"_s), std::nullopt);
}

TEST_F(PrefsTest, RemoveByPrefixTakesThePrefixLiterally)
{
    env.prefs->setText(u"cache:/me"_s, u"1"_s);
    env.prefs->setText(u"cache:store:notes"_s, u"2"_s);
    env.prefs->setText(u"cachex"_s, u"3"_s);
    env.prefs->setText(u"a_b"_s, u"4"_s);
    env.prefs->setText(u"axb"_s, u"5"_s);
    env.prefs->removeByPrefix(u"cache:"_s);
    env.prefs->removeByPrefix(u"a_"_s);
    EXPECT_EQ(env.prefs->keys(), (QStringList{u"axb"_s, u"cachex"_s}));
}

TEST_F(PrefsTest, SurvivesReopeningAndIsPrivateToTheUser)
{
    const QString file = env.path(u"other.sqlite"_s);
    {
        Prefs p(file);
        p.setText(u"ui_theme_mode"_s, u"dark"_s);
        p.setText(u"ui_theme_mode"_s, u"light"_s);
    }
    Prefs again(file);
    EXPECT_EQ(again.text(u"ui_theme_mode"_s), u"light"_s);
    EXPECT_EQ(QFileInfo(file).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// A first start reads the store before anything is written: it is not made (two synchronised disk
// writes) until the first write, reads and removals of a missing store find nothing, and a store
// made meanwhile by another object over the same file is read.
TEST_F(PrefsTest, AMissingStoreIsMadeByItsFirstWriteAndReadOnceMade)
{
    const QString file = env.path(u"later/first.sqlite"_s);
    Prefs first(file);
    Prefs beside(file);
    EXPECT_EQ(first.text(u"k"_s), std::nullopt);
    EXPECT_FALSE(first.contains(u"k"_s));
    EXPECT_TRUE(first.keys().isEmpty());
    first.remove(u"k"_s);
    first.removeByPrefix(u"k"_s);
    EXPECT_FALSE(QFileInfo::exists(file));

    first.setText(u"k"_s, u"v"_s);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(file).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(beside.text(u"k"_s), u"v"_s);
    beside.remove(u"k"_s);
    EXPECT_FALSE(first.contains(u"k"_s));
}

TEST_F(PrefsTest, AStoreThatCannotBeMadeFailsTheWriteAndReadsAsEmpty)
{
    // Its folder cannot be made: a plain file stands where the folder should be.
    const QString blocker = env.path(u"blocker"_s);
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Prefs prefs(blocker + u"/prefs.sqlite"_s);
    EXPECT_THROW(prefs.setText(u"k"_s, u"v"_s), velto::core::PrefsError);
    EXPECT_EQ(prefs.text(u"k"_s), std::nullopt);
    EXPECT_TRUE(prefs.keys().isEmpty());
}

} // namespace
