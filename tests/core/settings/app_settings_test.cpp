/*
 * Checks the settings against the preference file behind them: what is written, what is read back
 * after a restart, and when a write or signal is left out. AppSettings works on the store set with
 * Prefs::setInstance, so the tests look at that same store for the raw keys. A restart is played
 * by opening a second store on the same file and loading new settings from it.
 */
#include "core/settings/app_settings.h"

#include "core/prefs.h"
#include "tests/support/test_env.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppSettings;
using velto::core::Prefs;

namespace {

class AppSettingsTest : public velto::test::EnvTest
{
protected:
    // A new process: the store reopened from its file and fresh settings loaded from it.
    std::unique_ptr<AppSettings> restart()
    {
        // Kept in the fixture because setInstance gets a bare pointer: the store has to live as
        // long as the settings returned here are used.
        reopened = std::make_unique<Prefs>(env.prefs->filePath());
        Prefs::setInstance(reopened.get());
        auto settings = std::make_unique<AppSettings>(nullptr);
        settings->init();
        return settings;
    }
    // Runs before the fixture's members are destroyed, so the global instance doesn't point at the
    // reopened store once that is gone.
    void TearDown() override { Prefs::setInstance(env.prefs.get()); }

    std::unique_ptr<Prefs> reopened;
};

TEST_F(AppSettingsTest, EverySettingSurvivesARestart)
{
    {
        // The inner block ends these settings before the restart, so the values below can come
        // only from the store.
        AppSettings settings(nullptr);
        settings.init();
        settings.setThemeMode(AppSettings::ThemeMode::Light);
        settings.setReduceMotion(true);
        settings.markTourDone(u"42"_s);
        settings.markTipSeen(u"drive_upload"_s);
        settings.markTipSeen(u"chat_swipe"_s);
    }
    // The raw keys and texts are pinned because files already on disk hold them. Tips are kept as
    // a JSON array in the order they were seen.
    EXPECT_EQ(env.prefs->text(u"ui_theme_mode"_s), u"light"_s);
    EXPECT_EQ(env.prefs->text(u"ui_tips_seen_v1"_s), uR"(["drive_upload","chat_swipe"])"_s);
    EXPECT_EQ(env.prefs->stringList(u"ui_tour_done_v1"_s), QStringList{u"42"_s});

    const auto settings = restart();
    EXPECT_EQ(settings->themeMode(), AppSettings::ThemeMode::Light);
    EXPECT_TRUE(settings->reduceMotion());
    EXPECT_TRUE(settings->tourDone(u"42"_s));
    EXPECT_FALSE(settings->tourDone(u"43"_s));
    EXPECT_EQ(settings->tipsSeen(), (QStringList{u"drive_upload"_s, u"chat_swipe"_s}));
}

TEST_F(AppSettingsTest, StoredValuesLoadStrictly)
{
    struct Case
    {
        QString mode;
        AppSettings::ThemeMode expected;
        QString tips;
        QStringList expectedTips;
    };
    // Mode names match by exact case, so "Dark" falls back to System just like an unknown word.
    // Numbers in the tips array load as text, [1,2] giving "1" and "2", while an object or broken
    // JSON gives an empty list.
    const Case cases[] = {
        {u"dark"_s, AppSettings::ThemeMode::Dark, uR"(["a"])"_s, {u"a"_s}},
        {u"light"_s, AppSettings::ThemeMode::Light, u"[1,2]"_s, {u"1"_s, u"2"_s}},
        {u"Dark"_s, AppSettings::ThemeMode::System, uR"({"a":1})"_s, {}},
        {u"gelap"_s, AppSettings::ThemeMode::System, u"not json"_s, {}},
    };
    for (const auto &c : cases) {
        env.prefs->setText(u"ui_theme_mode"_s, c.mode);
        env.prefs->setText(u"ui_tips_seen_v1"_s, c.tips);
        AppSettings settings(nullptr);
        settings.init();
        EXPECT_EQ(settings.themeMode(), c.expected) << c.mode.toStdString();
        EXPECT_EQ(settings.tipsSeen(), c.expectedTips) << c.tips.toStdString();
    }
}

TEST_F(AppSettingsTest, UnchangedValuesWriteNothingAndNotifyOnce)
{
    AppSettings settings(nullptr);
    settings.init();
    settings.setReduceMotion(false);
    // Motion reduction is already off when nothing is stored, so setting it to false must not
    // create the key.
    EXPECT_FALSE(env.prefs->contains(u"ui_reduce_motion"_s));

    settings.markTourDone(u"7"_s);
    // Removing the key behind the settings' back exposes a needless write: if marking "7" again
    // saved the list, the key would return.
    env.prefs->remove(u"ui_tour_done_v1"_s);
    settings.markTourDone(u"7"_s);
    EXPECT_FALSE(env.prefs->contains(u"ui_tour_done_v1"_s));

    QSignalSpy tips(&settings, &AppSettings::tipsSeenChanged);
    settings.markTipSeen(u"x"_s);
    settings.markTipSeen(u"x"_s);
    EXPECT_EQ(tips.count(), 1);

    QSignalSpy mode(&settings, &AppSettings::themeModeChanged);
    settings.setThemeMode(AppSettings::ThemeMode::Dark);
    EXPECT_EQ(mode.count(), 1);
}

TEST_F(AppSettingsTest, ResetOnboardingForgetsToursAndTipsForGood)
{
    AppSettings settings(nullptr);
    settings.init();
    settings.markTourDone(u"42"_s);
    settings.markTipSeen(u"x"_s);
    settings.resetOnboarding();
    EXPECT_FALSE(settings.tourDone(u"42"_s));
    EXPECT_TRUE(settings.tipsSeen().isEmpty());

    // The checks above read the settings in memory. These show that the reset reached the file,
    // and that the keys are gone rather than stored empty.
    const auto again = restart();
    EXPECT_FALSE(reopened->contains(u"ui_tour_done_v1"_s));
    EXPECT_FALSE(reopened->contains(u"ui_tips_seen_v1"_s));
    EXPECT_FALSE(again->tourDone(u"42"_s));
    EXPECT_TRUE(again->tipsSeen().isEmpty());
}

} // namespace
