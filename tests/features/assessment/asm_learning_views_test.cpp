/*
 * Loads the assessment screens and their parts in a window and checks what a user meets: items,
 * texts, enabled buttons, keyboard and mouse, and how long the window stalls. The screen tests use
 * a fixture that installs the shared API object and script the replies before loading, since a
 * screen fetches as it opens. The bar and radar tests instead write a small QML host into a
 * temporary directory and need no backend. Replies and animations run in the event loop, so most
 * results are waited for, and each test also requires that QML gave no warnings.
 */
#include "core/theme/fonts.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/assessment_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/features/assessment/asm_pull.h"
#include "tests/support/qml_smoke.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// Each test gets its own API object. The QML window is a local of the test body, so it is torn
// down before the fixture clears the shared instance.
class AsmLearningViewsTest : public velto::test::ApiTest
{
protected:
    AsmLearningViewsTest()
    {
        signIn();
        allowSlowAnswers();
        // The screens make their state objects themselves and are handed no API, so this must be
        // set before a screen is loaded.
        AssessmentApi::setInstance(&api);
    }
    // Runs before api is destroyed, so the shared instance never points at a dead object.
    ~AsmLearningViewsTest() override { AssessmentApi::setInstance(nullptr); }

    AssessmentApi api{*client};
};

// One reply fills all the sections, so after waiting for the radar the other items can be looked
// up directly. The radar entry has three units, which makes it a chart instead of a column of
// bars.
TEST_F(AsmLearningViewsTest, HubShowsStandingTracksRadarBadgesAndCertificates)
{
    backend.onJson("GET", u"/assessment/hub"_s, 200, Json::parse(R"({
      "tracks": [{"id": "DASAR", "name": "Kearsipan Dasar", "description": "Dasar",
                  "levels": ["dasar"], "units": [{"id": "u1"}],
                  "blueprints": [{"id": "b1", "title": "Latihan", "mode": "practice",
                                  "itemCount": 20, "durationMin": 90, "passScore": 70,
                                  "attempts": {"used": 1, "limit": 3},
                                  "best": {"score": 82.5, "passed": true, "tier": 3}}]},
                 {"id": "PAD", "name": "Arsip Dinamis"}],
      "radar": [{"track": "DASAR", "units": [{"title": "A", "score": 80}, {"title": "B"},
                                             {"title": "C", "score": 50}]}],
      "badges": [{"id": "g1", "title": "Penata", "tier": 2, "iconUrl": "", "track": "DASAR"}],
      "certificates": [{"code": "C1", "trackName": "Arsip", "levelLabel": "Dasar", "tier": 2}],
      "active": {"id": "a1", "title": "Tes berjalan", "status": "active"},
      "history": [{"id": "h1", "title": "Tes Arsip", "status": "submitted", "score": 82.5,
                   "passed": true, "tier": 3, "flagged": true, "autoSubmitted": true,
                   "submittedAt": "2026-11-03T04:00:00Z"}],
      "stats": {"attempts": 3, "best": 91}})"));
    // The pictures show the program's faces and icons.
    (void)velto::core::loadBundledFonts();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmHubScreen.qml"_s),
                         {QSize(900, 2200), {{u"initialTrack"_s, u"DASAR"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"asmRadar"_s) != nullptr; }));
    EXPECT_NE(qml.item(u"asmActiveBanner"_s), nullptr);
    EXPECT_NE(qml.item(u"asmTrackSwitcher"_s), nullptr);
    EXPECT_NE(qml.item(u"asmBadgeTile"_s), nullptr);
    EXPECT_NE(qml.item(u"asmCertTile"_s), nullptr);
    // B has no score but still takes a place in the list, so the chart keeps an axis for it.
    EXPECT_EQ(qml.property(u"asmRadar"_s, "scores").toList().size(), 3);
    // The chart grows in by animation; without this wait the screenshot could catch it half drawn.
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.property(u"asmRadar"_s, "progress").toReal() == 1.0; }));
    qml.keepScreenshot(u"asm-hub"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(AsmLearningViewsTest, ReaderRendersEveryBlockOfTheMaterial)
{
    // The markdown holds four heading levels, inline marks, a bare address, a list with a numbered
    // one inside, a quote, fenced code, a table and a rule, so a fault in rendering one kind can
    // show up as a QML warning.
    backend.onJson("GET", u"/assessment/units/u1"_s, 200, Json::parse(R"({"unit": {"id": "u1",
        "track": "PAD", "trackName": "Arsip Dinamis", "title": "Retensi", "level": "dasar",
        "estimasiMenit": 10, "competencies": ["Menyusun jadwal"],
        "references": [{"title": "UU 43/2009", "url": "https://a.id", "note": "Pasal 1"}]},
        "markdown": "# Judul\n\nTeks **tebal** dan `kode` serta [unit](unit:u2) ~~lama~~ *miring* https://a.id.\n\n## Bagian\n\n### Sub\n\n#### Kecil\n\n- satu\n  1. dua\n  2. tiga\n- empat\n\n> kutipan\n\n```\nx = 1\n```\n\n| a | b |\n|--|--:|\n| 1 | 2 |\n\n---\n\nakhir",
        "next": "u2"})"));
    (void)velto::core::loadBundledFonts();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmMateriReaderScreen.qml"_s),
                         {QSize(420, 1800), {{u"unitId"_s, u"u1"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"asmMarkdownCode"_s) != nullptr; }));
    // The block's text comes without its fences and without the closing line break.
    EXPECT_EQ(qml.item(u"asmMarkdownCode"_s)->property("text").toString(), u"x = 1"_s);
    EXPECT_EQ(qml.text(u"asmReadButton"_s), u"Tandai sudah dibaca"_s);
    // The reply names a next unit and no previous one. The button for the previous unit stays on
    // the page but is disabled.
    EXPECT_FALSE(qml.item(u"asmUnitPrev"_s)->isEnabled());
    EXPECT_TRUE(qml.item(u"asmUnitNext"_s)->isEnabled());
    qml.keepScreenshot(u"asm-reader"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// The peak resident memory of this process in MiB since resetPeak() (the kernel's high-water
// mark), and its reset to what is resident now.
qint64 peakMiB()
{
    // The kernel offers the figure as text in this file; where it cannot be opened, the result is
    // 0.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of 0, so the content is read in one go instead of looping
    // until atEnd().
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line looks like "VmHWM:   204800 kB": dropping the six characters of the label and
        // trimming leaves the number as the first word, and 204800 / 1024 gives 200 MiB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return 0;
}
void resetPeak()
{
    // Writing 5 makes the kernel lower the high-water mark to the present resident size; other
    // values act on page flags instead. If the file cannot be opened, the earlier peak simply
    // stays.
    QFile refs(u"/proc/self/clear_refs"_s);
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Material the server sends as one huge block of any kind, or as very many blocks, is laid out
// a piece at a time as the list shows it: opening it and scrolling to its end keep the window
// drawing, and take no more memory than a few screens' worth.
TEST_F(AsmLearningViewsTest, HugeMaterialOfAnyBlockKindNeverHoldsTheWindow)
{
    // About 375 KB each, of words with marks among them.
    const QString words = u"kata **tebal** dan *miring* `kode` "_s.repeated(375'000 / 35);
    // Most counts are 375,000 divided by the length of the repeated piece, so those cases are
    // about equally large: "`kode` " has 7 characters and is repeated 53,571 times. The rest vary
    // the number of blocks instead. In the nested quotes each sign is one more level, so a parser
    // that recursed for each would go 375,000 calls deep.
    const std::pair<const char *, QString> cases[] = {
        {"code spans", u"`kode` "_s.repeated(375'000 / 7)},
        {"unclosed bold", u"**a"_s.repeated(375'000 / 3)},
        {"heading", u"# "_s + words},
        {"list item", u"- "_s + words},
        {"quote", u"> "_s + words},
        {"table cell", u"| a | b |\n|---|---|\n| "_s + words + u" | b |"_s},
        {"table rows", u"| a | b |\n|---|---|\n"_s + u"| sel | sel |\n"_s.repeated(20'000)},
        {"code lines", u"```\n"_s + u"x = 1;\n"_s.repeated(375'000 / 7) + u"```"_s},
        {"code line", u"```\n"_s + u"x"_s.repeated(375'000) + u"\n```"_s},
        {"2,000 list items", u"- butir daftar yang pendek\n"_s.repeated(2'000)},
        {"20,000 list items", u"- butir\n"_s.repeated(20'000)},
        {"20,000 paragraphs", u"paragraf\n\n"_s.repeated(20'000)},
        {"nested quotes", u">"_s.repeated(375'000) + u" a"_s},
    };
    for (const auto &[name, material] : cases) {
        SCOPED_TRACE(name);
        // The backend keeps this handler and runs it later, so it captures the material by value.
        // Each pass replaces the handler of the one before.
        backend.on("GET", u"/assessment/units/u1"_s,
                   [material](const auto &, velto::test::Responder r) {
                       r.json(200, {{"unit", {{"id", "u1"}, {"title", "Panjang"}}},
                                    {"markdown", material.toStdString()}});
                   });
        velto::test::QmlSmoke qml;
        // The order matters: the window's engine already exists, so it is part of the baseline,
        // and the peak is reset before the screen loads. Without the reset, the peak of an earlier
        // case would count against this one.
        const qint64 before = velto::test::residentMiB();
        resetPeak();
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmMateriReaderScreen.qml"_s),
                             {QSize(420, 900), {{u"unitId"_s, u"u1"_s}}}));
        // Started after load() returns, so the probe times the reply, the layout and the
        // scrolling, but not the loading of the QML itself.
        const velto::test::LoopProbe probe;
        // When the loop last ran: each scroll step waits for the loop to have come round.
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(5);
        // Each tick notes when the loop last came round. While a long layout blocks the loop no
        // tick runs, and the noted time falls behind the clock.
        QObject::connect(&tick, &QTimer::timeout, [&] { last = clock.elapsed(); });
        clock.start();
        tick.start();
        // The first block made depends on the case: fenced material gives a code item, the others
        // a text item.
        ASSERT_TRUE(qml.waitFor([&] {
            return qml.item(u"asmMarkdownText"_s) != nullptr ||
                   qml.item(u"asmMarkdownCode"_s) != nullptr;
        }));
        auto *list = qml.item(u"asmReaderList"_s);
        ASSERT_NE(list, nullptr);
        // Ten steps of 5000 pixels jump several screens each in a window 900 high, so new rows
        // have to be laid out at every stop. The position is read afresh each time because the
        // list may have shifted it.
        for (int step = 0; step < 10; ++step) {
            const double y = list->property("contentY").toDouble() + 5000;
            list->setProperty("contentY", y);
            // The condition holds only within 5 ms of a tick, so the next jump waits until the
            // loop has dealt with this one.
            ASSERT_TRUE(qml.waitFor([&] { return clock.elapsed() - last < 5; }));
        }
        // Rows not made yet have an estimated height: the end moves as they are made, and is
        // asked for again until the list stands at it.
        ASSERT_TRUE(qml.waitFor([&] {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            return list->property("atYEnd").toBool();
        }));
        tick.stop();
        const qint64 longest = probe.longestGapMs();
        // This is the peak and not the present size, so memory that was taken during layout and
        // given back still counts.
        const qint64 grown = peakMiB() - before;
        // The figures are printed for passing cases too, which shows how near each one comes to
        // the limits below.
        std::printf("%s: longest gap %lld ms, peak %lld MiB above the %lld MiB before\n", name,
                    static_cast<long long>(longest), static_cast<long long>(grown),
                    static_cast<long long>(before));
        // Both limits apply to each case by itself: no stall of 250 ms or longer, and less than
        // 300 MiB above the baseline.
        EXPECT_LT(longest, 250);
        EXPECT_LT(grown, 300);
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(AsmLearningViewsTest, MateriListAndCertificateLoad)
{
    backend.onJson("GET", u"/assessment/curriculum"_s, 200, Json::parse(R"({"version": "1",
        "tracks": [{"id": "DASAR", "name": "Dasar"}, {"id": "PAD", "name": "Dinamis"}],
        "units": [{"id": "u1", "track": "DASAR",
        "title": "Satu", "summary": "Ringkas", "level": "dasar"}]})"));
    {
        // The braces end this window's life before the certificate screen is loaded, so the two
        // never exist side by side.
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmMateriListScreen.qml"_s),
                             {QSize(420, 900), {}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"asmUnitTile"_s) != nullptr; }));
        EXPECT_NE(qml.item(u"asmMateriNext"_s), nullptr);
        qml.keepScreenshot(u"asm-materi"_s);
        // A track's page, short as it is, is pulled down with the mouse: the curriculum loads
        // again and the spinner stops with it.
        ASSERT_NE(qml.item(u"asmMateriPull"_s), nullptr);
        // The first request came from opening the screen, so the pull must bring the count to 2.
        velto::test::pullDown(qml.window(), qml.item(u"asmTrackUnits"_s));
        ASSERT_TRUE(
            qml.waitFor([&] { return backend.count("GET", u"/assessment/curriculum"_s) == 2; }));
        EXPECT_TRUE(
            qml.waitFor([&] { return !qml.property(u"asmMateriPull"_s, "running").toBool(); }));
        // Enter on the focused second tab shows that track.
        QQuickItem *second = nullptr;
        // The tabs share one object name, so looking it up yields a single cell. The second is
        // found among the siblings by its index.
        for (QQuickItem *cell : qml.item(u"asmMateriTab"_s)->parentItem()->childItems())
            if (cell->objectName() == u"asmMateriTab"_s && cell->property("index").toInt() == 1)
                second = cell;
        ASSERT_NE(second, nullptr);
        // The window passes a key to the item that has the focus, so the focus must be set before
        // Enter is sent.
        second->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), Qt::Key_Return);
        EXPECT_EQ(qml.root()->property("tab").toInt(), 1);
        EXPECT_TRUE(qml.noWarnings());
    }
    // Handed over before the screen opens, the certificate is shown without asking the server,
    // which the count of 0 at the end confirms.
    handCertificate(CertSummary::fromJson(Json::parse(R"({"code": "VDZ-9", "name": "Rani",
        "trackName": "Arsip", "levelLabel": "Dasar", "tier": 3, "score": 88, "revoked": true})")));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmCertificateScreen.qml"_s),
                         {QSize(900, 1400), {{u"code"_s, u"VDZ-9"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"asmCertificateFace"_s) != nullptr; }));
    // A revoked certificate cannot be viewed as a document, yet its copy button still works and
    // its verification link is still shown.
    EXPECT_FALSE(qml.item(u"asmCertView"_s)->isEnabled());
    EXPECT_TRUE(qml.item(u"asmCertCopy"_s)->isEnabled());
    EXPECT_TRUE(qml.text(u"asmCertLink"_s).endsWith(u"/v/sertifikat/VDZ-9"_s));
    EXPECT_EQ(backend.count("GET", u"/assessment/certificates"_s), 0);
    qml.keepScreenshot(u"asm-certificate"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// With one or two units the map is a column of unit bars; the hub's reload hands it a new list
// of the same units, and each bar stays to move to its changed score.
TEST(AsmUnitBarTest, RadarBarsStayAcrossANewListOfTheSameUnits)
{
    // Declared before the QML window and so destroyed after it: the host file lasts as long as the
    // engine that loaded it.
    QTemporaryDir dir;
    QFile host(dir.filePath(u"RadarHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(R"(import QtQuick
import Velto.Assessment
Item {
    width: 400
    height: 300
    AsmCompetencyRadar {
        objectName: "radar"
        width: 400
        trackColor: "teal"
        units: [{"title": "A", "score": 40, "passed": false}, {"title": "B", "score": null}]
    }
})");
    // Closing writes out what is still buffered; the engine could otherwise read an incomplete
    // file.
    host.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName())));
    QQuickItem *first = qml.item(u"asmRadarBar"_s);
    ASSERT_NE(first, nullptr);
    // The fill is the score over 100 and gets there by animation, so it is waited for and compared
    // with a small tolerance.
    ASSERT_TRUE(qml.waitFor([&] { return qAbs(first->property("fill").toReal() - 0.4) < 1e-6; }));
    EXPECT_EQ(first->property("title"), u"A"_s);
    qml.find(u"radar"_s)
        ->setProperty(
            "units",
            QVariantList{QVariantMap{{u"title"_s, u"A"_s}, {u"score"_s, 80}, {u"passed"_s, true}},
                         QVariantMap{{u"title"_s, u"B"_s}, {u"score"_s, QVariant()}}});
    // Comparing pointers proves that the bar itself was kept. A rebuilt one would be another
    // object and would grow from empty, instead of moving from 0.4 to 0.8.
    EXPECT_EQ(qml.item(u"asmRadarBar"_s), first);
    EXPECT_TRUE(qml.waitFor([&] { return qAbs(first->property("fill").toReal() - 0.8) < 1e-6; }));
    EXPECT_TRUE(first->property("passed").toBool());
    EXPECT_TRUE(qml.noWarnings());
}

// A map made while hidden grows its chart in when it first comes on screen, not unseen before.
TEST(AsmUnitBarTest, TheChartGrowsInWhenFirstShown)
{
    QTemporaryDir dir;
    QFile host(dir.filePath(u"ChartHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    // Three units are enough for the chart, and the holder around it starts out invisible.
    host.write(R"(import QtQuick
import Velto.Assessment
Item {
    width: 400
    height: 500
    Item {
        objectName: "holder"
        visible: false
        anchors.fill: parent
        AsmCompetencyRadar {
            width: 400
            trackColor: "teal"
            units: [{"title": "A", "score": 40, "scoreText": "40"},
                    {"title": "B", "score": 90, "scoreText": "90"},
                    {"title": "C", "score": null, "scoreText": "—"}]
        }
    }
})");
    host.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName())));
    QObject *chart = qml.find(u"asmRadar"_s);
    ASSERT_NE(chart, nullptr);
    // This gives an animation that had wrongly started time to move, so the 0 below means that it
    // did not run.
    QTest::qWait(50);
    EXPECT_EQ(chart->property("progress").toReal(), 0);
    qml.find(u"holder"_s)->setProperty("visible", true);
    // Read straight after showing, before the event loop runs again: the chart must still be short
    // of its full size, so a jump to the end would fail here.
    EXPECT_LT(chart->property("progress").toReal(), 1);
    EXPECT_TRUE(qml.waitFor([&] { return chart->property("progress").toReal() == 1.0; }));
    EXPECT_TRUE(qml.noWarnings());
}

// A unit bar grows to its score once shown, and follows a later score from where it stands;
// losing the score empties it.
TEST(AsmUnitBarTest, TheFillFollowsTheScoreAfterItGrewIn)
{
    // Must outlive the window declared below, which loads its host file from this directory.
    QTemporaryDir dir;
    QFile host(dir.filePath(u"BarHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(R"(import QtQuick
import Velto.Assessment
Item {
    width: 400
    height: 100
    UnitBar {
        objectName: "bar"
        width: 400
        title: "Unit"
        score: 40
        passed: false
    }
})");
    host.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName())));
    QObject *bar = qml.find(u"bar"_s);
    ASSERT_NE(bar, nullptr);
    // Each change of score is animated, so the helper polls until the fill arrives, with a
    // tolerance for rounding.
    const auto fillIs = [&](double value) {
        return qml.waitFor([&] { return qAbs(bar->property("fill").toReal() - value) < 1e-6; });
    };
    EXPECT_TRUE(fillIs(0.4));
    // A score above 100 fills the bar and no more: 130 gives 1.0, not 1.3.
    bar->setProperty("score", 130);
    EXPECT_TRUE(fillIs(1.0));
    // An invalid QVariant stands for having no score, and the bar then runs back to empty instead
    // of keeping its last fill.
    bar->setProperty("score", QVariant());
    EXPECT_TRUE(fillIs(0.0));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
