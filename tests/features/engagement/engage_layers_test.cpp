/*
 * Loads small QML scenes into a window and checks the badge celebration: which Escape press it
 * takes, how it steps and animates, and how it looks under reduced motion. The first test runs the
 * hub against canned backend answers, so the celebration comes from the unseen badges of
 * /engage/me; the other two call celebrate() on a bare overlay with badges of their own. The
 * fixture registers its EngageApi as the shared instance before any scene loads. The overlay is
 * read through named QML objects and their properties, mostly by waiting until a condition holds.
 */
#include "core/settings/app_settings.h"
#include "features/engagement/engage_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "widgets/back_layers.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// The hub as the window shows it: with the window's back handling beside it.
constexpr const char *kHub = R"(
import QtQuick
import Velto.Engagement
import Velto.Widgets

Item {
    focus: true
    // Escape that nothing in the page took, as the application's root hands it on.
    Keys.onEscapePressed: event => {
        event.accepted = layers.back();
    }

    BackLayers {
        id: layers

        objectName: "backLayers"
    }
    EngageHubScreen {
        anchors.fill: parent
        route: ({})
    }
}
)";

class EngageLayersTest : public velto::test::ApiTest
{
protected:
    EngageLayersTest() : api(*client)
    {
        allowSlowAnswers();
        signIn();
        EngageApi::setInstance(&api);
    }
    // The shared pointer is cleared in the destructor's body, which runs before the member api is
    // destroyed, so the pointer does not outlive its object.
    ~EngageLayersTest() override { EngageApi::setInstance(nullptr); }

    EngageApi api;
};

// Escape over the badge celebration closes the celebration alone: the hub stays, the badges are
// reported seen once, and only the next Escape goes back from the hub.
TEST_F(EngageLayersTest, EscapeClosesTheCelebrationAloneAndReportsItsBadgesSeenOnce)
{
    // Badge b1 stands in both the unseen and the recent list, yet the request checked below must
    // carry its id once.
    backend.onJson("GET", u"/engage/me"_s, 200, Json::parse(R"({"points": {"week": 40},
        "badges": {"earned": 2, "total": 9, "unseen": [{"id": "b1", "name": "Satu", "iconUrl": ""}],
        "recent": [{"id": "b1", "name": "Satu", "iconUrl": ""}]}})"));
    backend.onJson("GET", u"/engage/context"_s, 200, Json::object());
    backend.onJson("POST", u"/engage/badges/seen"_s, 200, Json::object());
    QTemporaryDir dir;
    QFile file(dir.filePath(u"Hub.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHub);
    // Closing flushes the buffered text, so the load below reads the whole scene from disk.
    file.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(1280, 800), {}}));
    qml.window()->requestActivate();
    // The root's Keys handler sees a key only while the root or an item inside it has active
    // focus.
    qobject_cast<QQuickItem *>(qml.root())->forceActiveFocus();
    auto *layers = qobject_cast<velto::core::BackLayers *>(qml.find(u"backLayers"_s));
    ASSERT_NE(layers, nullptr);
    int pageBacks = 0;
    // The count tells an Escape that reached the page's back handling from one that the overlay
    // took itself. It is captured by reference, so the checks below read the live value.
    layers->setBack([&] {
        ++pageBacks;
        return true;
    });
    QObject *overlay = qml.find(u"celebrationOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return overlay->property("opened").toBool(); }));
    EXPECT_EQ(qml.text(u"celebrationName"_s), u"Satu"_s);

    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !overlay->property("visible").toBool(); }));
    EXPECT_EQ(pageBacks, 0);
    // The report is sent asynchronously and may come after the overlay has vanished, so it is
    // waited for before the last request is read.
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("POST", u"/engage/badges/seen"_s) == 1; }));
    EXPECT_EQ(backend.requests().last().json(), Json::parse(R"({"ids": ["b1"]})"));

    // Focus is given back to the root so that the second Escape starts from the page and not from
    // the closed overlay.
    qobject_cast<QQuickItem *>(qml.root())->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_EQ(pageBacks, 1);
    // Still one report: going back from the hub must not send the badges again.
    EXPECT_EQ(backend.count("POST", u"/engage/badges/seen"_s), 1);
    EXPECT_FALSE(overlay->property("visible").toBool());
    EXPECT_TRUE(qml.noWarnings());
}

// Three badges step through with their labels; each badge pops in past its full size and settles,
// the texts fade in after it, and the halo's turn carries on from one badge to the next.
TEST_F(EngageLayersTest, TheCelebrationStepsThroughItsBadgesWithAnElasticPop)
{
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import Velto.Engagement

Item {
    id: host

    property var seen: null
    CelebrationOverlay {
        objectName: "overlay"
        onFinished: ids => host.seen = ids
        Component.onCompleted: celebrate([
            {"id": "a", "name": "Satu", "description": "", "earnedText": "5 Mei 2025"},
            {"id": "b", "name": "Dua", "description": "Dua kali", "earnedText": ""},
            {"id": "c", "name": "Tiga", "description": "", "earnedText": ""}], false)
    }
}
)",
                               {QSize(900, 1000), {}}));
    QObject *overlay = qml.find(u"overlay"_s);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return overlay->property("opened").toBool(); }));
    QQuickItem *badge = qml.item(u"celebrationBadge"_s);
    ASSERT_NE(badge, nullptr);
    const struct
    {
        const char16_t *label;
        const char16_t *button;
    } steps[] = {{u"LENCANA BARU · 1/3", u"Berikutnya"},
                 {u"LENCANA BARU · 2/3", u"Berikutnya"},
                 {u"LENCANA BARU · 3/3", u"Keren!"}};
    // Starting below zero lets the first badge pass even if the halo still stands at angle 0.
    qreal angle = -1;
    for (const auto &step : steps) {
        EXPECT_EQ(qml.text(u"celebrationLabel"_s), QString::fromUtf16(step.label));
        EXPECT_EQ(qml.text(u"celebrationNext"_s), QString::fromUtf16(step.button));
        // Past full size on the way, then settled at it with the texts shown.
        EXPECT_TRUE(qml.waitFor([&] { return badge->scale() > 1.02; }, 2000ms))
            << QString::fromUtf16(step.label).toStdString();
        // The overshoot is awaited first because the settled state ends the pop: once the scale
        // rests at 1.0, a value above 1.02 would no longer turn up for this badge.
        ASSERT_TRUE(qml.waitFor([&] {
            return qFuzzyCompare(badge->scale(), 1.0) &&
                   qFuzzyCompare(overlay->property("textFade").toReal(), 1.0);
        }));
        const qreal now = overlay->property("spinAngle").toReal();
        // A turn that restarted with each badge would not reliably exceed the angle noted for the
        // badge before.
        EXPECT_GT(now, angle);
        angle = now;
        // The signal is raised directly, without a mouse press. After the first two badges it
        // brings the next one; after the third it ends the celebration.
        QMetaObject::invokeMethod(qml.item(u"celebrationNext"_s), "clicked");
    }
    ASSERT_TRUE(qml.waitFor([&] { return !overlay->property("visible").toBool(); }));
    EXPECT_EQ(qml.root()->property("seen").toStringList(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// With reduced motion the badge and its texts stand at once at full size: no confetti, no turn.
TEST_F(EngageLayersTest, ReducedMotionShowsTheBadgeAtOnceWithoutConfettiOrTurn)
{
    auto &settings = velto::core::AppSettings::instance();
    // The setting belongs to a shared object that later tests use too, so its old value is kept
    // for the end.
    const bool before = settings.reduceMotion();
    settings.setReduceMotion(true);
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import Velto.Engagement

Item {
    CelebrationOverlay {
        objectName: "overlay"
        Component.onCompleted: celebrate([{"id": "a", "name": "Satu"}, {"id": "b", "name": "Dua"}],
                                         false)
    }
}
)",
                                   {QSize(900, 1000), {}}));
        QObject *overlay = qml.find(u"overlay"_s);
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(qml.waitFor([&] { return overlay->property("opened").toBool(); }));
        QQuickItem *badge = qml.item(u"celebrationBadge"_s);
        ASSERT_NE(badge, nullptr);
        for (int step = 0; step < 2; ++step) {
            // Read without waiting, on opening and again right after the click: an animation that
            // had only begun would show a smaller value here.
            EXPECT_DOUBLE_EQ(badge->scale(), 1.0);
            EXPECT_DOUBLE_EQ(overlay->property("textFade").toReal(), 1.0);
            // A pause long enough for a running turn or confetti to move away from zero.
            QTest::qWait(150);
            EXPECT_DOUBLE_EQ(overlay->property("spinAngle").toReal(), 0.0);
            EXPECT_DOUBLE_EQ(qml.item(u"celebrationConfetti"_s)->property("progress").toReal(),
                             0.0);
            QMetaObject::invokeMethod(qml.item(u"celebrationNext"_s), "clicked");
        }
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
    }
    settings.setReduceMotion(before);
}

} // namespace
