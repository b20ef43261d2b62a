#include "features/assessment/assessment_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/features/assessment/asm_pull.h"
#include "tests/support/qml_smoke.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

class AsmHubViewsTest : public velto::test::ApiTest
{
protected:
    AsmHubViewsTest()
    {
        signIn();
        allowSlowAnswers();
        AssessmentApi::setInstance(&api);
    }
    ~AsmHubViewsTest() override { AssessmentApi::setInstance(nullptr); }

    static Json history(int size)
    {
        Json out = Json::array();
        for (int i = 0; i < size; ++i)
            out.push_back({{"id", "h" + std::to_string(i)},
                           {"title", "Tes " + std::to_string(i)},
                           {"status", "submitted"},
                           {"score", 60 + i}});
        return out;
    }

    AssessmentApi api{*client};
};

// What the hub's controls open, and which returns load it again: every page it opened but a
// certificate. Pulling the page down loads it too, with the mouse as with a finger; a badge tile
// replays its celebration from the keyboard and reports nothing.
TEST_F(AsmHubViewsTest, PressedControlsOpenTheirPagesAndReturnsReloadTheHub)
{
    Json hub = Json::parse(R"({
      "tracks": [{"id": "DASAR", "name": "Kearsipan Dasar", "units": [{"id": "u1"}],
                  "blueprints": [{"id": "b1", "title": "Latihan", "mode": "practice"}]}],
      "badges": [{"id": "g1", "title": "Penata", "tier": 2, "iconUrl": "", "track": "DASAR",
                  "trackName": "Kearsipan", "levelLabel": "Dasar", "seen": true}],
      "certificates": [{"code": "C 1", "trackName": "Arsip", "levelLabel": "Dasar"}],
      "stats": {"attempts": 6}})");
    hub["history"] = history(6);
    backend.onJson("GET", u"/assessment/hub"_s, 200, hub);
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmHubScreen.qml"_s), {QSize(900, 1600), {}}));
    QObject *page = qml.root();
    QSignalSpy opened(page, SIGNAL(openRequested(QString)));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"blueprintTile"_s) != nullptr; }));
    const auto hubLoads = [&] { return backend.count("GET", u"/assessment/hub"_s); };
    // The page it opened closes again: the router's top moves away and back.
    const auto returnFromOpened = [&] {
        page->setProperty("onTop", false);
        page->setProperty("onTop", true);
    };

    ASSERT_TRUE(qml.click(qml.item(u"blueprintTile"_s)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last().at(0).toString(), u"/assessment/test/b1"_s);
    returnFromOpened();
    ASSERT_TRUE(qml.waitFor([&] { return hubLoads() == 2; }));

    ASSERT_TRUE(qml.click(qml.item(u"asmCertTile"_s)));
    EXPECT_EQ(opened.last().at(0).toString(), u"/assessment/certificate/C%201"_s);
    returnFromOpened();
    // Any reload would have been asked at once; a later one (the next return) still counts.
    QTest::qWait(0);
    EXPECT_EQ(hubLoads(), 2);

    QQuickItem *all =
        velto::test::QmlSmoke::findItem(qml.item(u"asmHistoryHeader"_s), u"sectionAction"_s);
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(qml.click(all));
    EXPECT_EQ(opened.last().at(0).toString(), u"/assessment/history"_s);
    returnFromOpened();
    ASSERT_TRUE(qml.waitFor([&] { return hubLoads() == 3; }));
    ASSERT_TRUE(qml.click(qml.item(u"attemptRow"_s)));
    EXPECT_EQ(opened.last().at(0).toString(), u"/assessment/result/h0"_s);
    // Enter on a row that took the focus opens it too.
    const auto openings = opened.size();
    qml.item(u"attemptRow"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_EQ(opened.size(), openings + 1);

    ASSERT_NE(qml.item(u"asmHubPull"_s), nullptr);
    velto::test::pullDown(qml.window(),
                          qml.item(u"asmHubPull"_s)->property("target").value<QQuickItem *>());
    ASSERT_TRUE(qml.waitFor([&] { return hubLoads() == 4; }));
    EXPECT_TRUE(qml.waitFor([&] { return !qml.property(u"asmHubPull"_s, "running").toBool(); }));

    QQuickItem *badge = qml.item(u"asmBadgeTile"_s);
    badge->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"celebrationName"_s) != QString(); }));
    EXPECT_EQ(qml.text(u"celebrationName"_s), u"Penata · Perak"_s);
    QObject *overlay = qml.find(u"celebrationOverlay"_s);
    if (!overlay)
        overlay = qml.item(u"celebrationOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    QMetaObject::invokeMethod(overlay, "close");
    QTest::qWait(0);
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 0);
    EXPECT_TRUE(qml.noWarnings());
}

// A hub without tracks but with more badges than the page is wide: a mouse wheel over the row
// turns the row, not the page, and every tile is made at once, so Tab reaches each in the row's
// order; the curriculum's note stands in for the tracks and "Materi" opens all the material.
TEST_F(AsmHubViewsTest, WithoutTracksAWideBadgeRowTakesTheWheelAndEveryTileIsOnTheTabChain)
{
    Json hub = Json::parse(R"({"tracks": [], "stats": {}})");
    hub["badges"] = Json::array();
    for (int i = 0; i < 12; ++i)
        hub["badges"].push_back(
            {{"id", "g" + std::to_string(i)}, {"title", "B"}, {"iconUrl", ""}, {"seen", true}});
    hub["history"] = history(6);
    backend.onJson("GET", u"/assessment/hub"_s, 200, hub);
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmHubScreen.qml"_s), {QSize(700, 700), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"asmBadgeTile"_s) != nullptr; }));
    QQuickItem *row = qml.item(u"asmBadgeRow"_s);
    QQuickItem *page = qml.item(u"asmHubPull"_s)->property("target").value<QQuickItem *>();
    const auto tiles = [&] {
        int n = 0;
        for (QQuickItem *tile : row->property("contentItem").value<QQuickItem *>()->childItems())
            n += tile->objectName() == u"asmBadgeTile"_s ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(qml.waitFor([&] { return tiles() == 12; }));

    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    ASSERT_LT(at.y(), 700);
    QWheelEvent wheel(at, qml.window()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qml.window(), &wheel);
    EXPECT_TRUE(qml.waitFor([&] { return row->property("contentX").toReal() > 0; }));
    EXPECT_EQ(page->property("contentY").toReal(), 0);

    // Without tracks: the curriculum's note, no tests, and "Materi" opens the whole material.
    QStringList notes;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == u"noteTitle"_s && item->isVisible())
            notes.append(item->property("text").toString());
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(qml.window()->contentItem());
    EXPECT_EQ(notes, QStringList{u"Kurikulum belum tersedia"_s});
    EXPECT_EQ(qml.item(u"blueprintTile"_s), nullptr);
    QSignalSpy opened(qml.root(), SIGNAL(openRequested(QString)));
    ASSERT_TRUE(qml.click(qml.item(u"asmHubMateri"_s)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), u"/assessment/materi"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Opened without a connection, the hub shows the offline panel; its "Coba lagi", clicked, shows
// the placeholder rows again while the second fetch runs, and then the hub.
TEST_F(AsmHubViewsTest, OfflineFirstLoadRetriesThroughThePlaceholder)
{
    backend.on("GET", u"/assessment/hub"_s,
               [](const auto &, velto::test::Responder r) { r.drop(); });
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmHubScreen.qml"_s), {QSize(700, 900), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"emptyTitle"_s) == u"Anda sedang offline"_s; }));
    EXPECT_EQ(qml.text(u"emptyMessage"_s),
              u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
    EXPECT_EQ(qml.item(u"blueprintTile"_s), nullptr);

    const auto before = backend.count("GET", u"/assessment/hub"_s);
    std::optional<velto::test::Responder> held;
    backend.on("GET", u"/assessment/hub"_s,
               [&](const auto &, velto::test::Responder r) { held = r; });
    ASSERT_TRUE(qml.click(qml.item(u"emptyAction"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"skeletonFirstBar"_s) != nullptr; }));
    held->json(200, Json::parse(R"({"tracks": [{"id": "DASAR", "name": "Dasar",
        "blueprints": [{"id": "b1", "title": "Latihan"}]}]})"));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"blueprintTile"_s) != nullptr; }));
    EXPECT_EQ(backend.count("GET", u"/assessment/hub"_s), before + 1);
    EXPECT_TRUE(qml.noWarnings());
}

// The history page: its own empty text, every attempt without a limit, a row opening the runner
// while the attempt runs, a reload on return and on a pull.
TEST_F(AsmHubViewsTest, HistoryListsEveryAttemptAndReloads)
{
    backend.onJson("GET", u"/assessment/attempts"_s, 200, Json{{"attempts", Json::array()}});
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmHistoryScreen.qml"_s),
                             {QSize(700, 900), {}}));
        ASSERT_TRUE(
            qml.waitFor([&] { return qml.text(u"emptyTitle"_s) == u"Belum ada riwayat"_s; }));
        EXPECT_EQ(qml.text(u"emptyMessage"_s), u"Tes yang Anda ikuti akan tercatat di sini."_s);
        EXPECT_TRUE(qml.noWarnings());
    }

    Json attempts = history(7);
    attempts[2]["status"] = "active";
    backend.onJson("GET", u"/assessment/attempts"_s, 200, Json{{"attempts", attempts}});
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmHistoryScreen.qml"_s),
                         {QSize(700, 1400), {}}));
    QObject *page = qml.root();
    QSignalSpy opened(page, SIGNAL(openRequested(QString)));
    const auto loads = [&] { return backend.count("GET", u"/assessment/attempts"_s); };
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"attemptRow"_s) != nullptr; }));
    QList<QQuickItem *> rows;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == u"attemptRow"_s)
            rows.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(qml.window()->contentItem());
    ASSERT_EQ(rows.size(), 7);
    ASSERT_TRUE(qml.click(rows[2]));
    EXPECT_EQ(opened.last().at(0).toString(), u"/assessment/attempt/h2"_s);
    page->setProperty("onTop", false);
    page->setProperty("onTop", true);
    ASSERT_TRUE(qml.waitFor([&] { return loads() == 3; }));

    ASSERT_NE(qml.item(u"asmHistoryPull"_s), nullptr);
    velto::test::pullDown(qml.window(),
                          qml.item(u"asmHistoryPull"_s)->property("target").value<QQuickItem *>());
    ASSERT_TRUE(qml.waitFor([&] { return loads() == 4; }));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
