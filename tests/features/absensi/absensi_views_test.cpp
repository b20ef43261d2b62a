/*
 * Loads the attendance QML screens against canned HTTP answers and checks the texts, dialogs and
 * sheets that result. The fixture signs in, points the feature's global API at the test client and
 * registers default answers; a test then loads one view, waits for an item, triggers it by signal
 * or key press and waits for the next state. To change what the server says midway, a test
 * registers the same method and path again before the action that fetches it. Items are looked up
 * by the names set in the QML, so a rename there breaks the checks here.
 */
#include "core/theme/velto_palette.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/clock_guard.h"
#include "tests/features/absensi/absensi_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::test {
namespace {

class AbsensiViewTest : public QueueTest
{
protected:
    // Everything here happens before a view is loaded, so a screen's first requests already find a
    // session, an API and an answer.
    AbsensiViewTest()
    {
        allowSlowAnswers();
        signIn();
        absensi::setAbsensiApi(client.get());
        const std::pair<const char *, const char *> routes[] = {
            {"/absensi/status", "absensi_status.json"},
            {"/absensi/window", "absensi_window.json"},
            {"/absensi/history", "absensi_history.json"},
            {"/absensi/profile", "absensi_profile.json"},
        };
        for (const auto &[path, file] : routes)
            backend.onJson("GET", QString::fromLatin1(path), 200,
                           demoData(QString::fromLatin1(file)));
    }
    // The order matters: the messages are read while the QML object still exists, and the scene is
    // destroyed before the API pointer is cleared, so no live item meets a null API. The client
    // belongs to the base class and outlives this body.
    ~AbsensiViewTest() override
    {
        // Fails a test on a QML warning even when its own checks passed, and prints the collected
        // messages.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        // The palette is shared by the whole process and load may have made it dark, so it is put
        // back for the next test.
        core::VeltoColors::use(false);
        absensi::setAbsensiApi(nullptr);
    }

    // Pictures for a person to look at: VELTO_SHOT_DIR names their folder, VELTO_SHOT_DARK and
    // VELTO_SHOT_WIDTH choose the theme and the window's width.
    bool load(const QString &view, bool routed = true)
    {
        QmlSmoke::Options options;
        // Gives 0 when the variable is unset or not a number, and then the width falls back to
        // 1000; a value of 400 gives a 400 by 1000 window.
        const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
        options.windowSize = QSize(width > 0 ? width : 1000, 1000);
        // Only the variable's presence counts, so VELTO_SHOT_DARK=0 also selects dark. The theme
        // is chosen before loading so that the view starts out in it.
        core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SHOT_DARK"));
        if (routed)
            options.initialProperties = {{u"route"_s, QVariantMap{}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Absensi/"_s + view), options);
    }
    // A missing item counts as not visible, which lets waitFor poll for items that are created
    // later. A false result therefore does not prove that the item exists.
    bool visible(const QString &name)
    {
        QQuickItem *item = qml->item(name);
        return item && item->isVisible();
    }
    // Gives an empty string both for a missing item and for one without a text property.
    QString shown(const QString &name)
    {
        QQuickItem *item = qml->item(name);
        return item ? item->property("text").toString() : QString();
    }
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        // Without a folder the method returns before the wait below, so ordinary runs lose no time
        // on pictures.
        if (dir.isEmpty() || !qml->window())
            return;
        // Keeps the event loop running, so transitions can move on before the window is grabbed.
        QTest::qWait(300);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }

    // Held by pointer so that the destructor can end the scene at a chosen point instead of after
    // its body.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(AbsensiViewTest, HubShowsTodayThePanelAndTheMonth)
{
    // Queued before the view loads; this one entry is what the panel counts in "1 presensi
    // menunggu sinkron".
    auto pending = entry(u"cap1"_s, u""_s);
    await(queue->add(pending));
    ASSERT_TRUE(load(u"AbsensiScreen.qml"_s));
    // The texts below are read once without waiting, so this wait has to come first.
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"clockButton"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(qml->property(u"hubBar"_s, "title").toString(), u"Diradiv"_s);
    EXPECT_EQ(shown(u"todayBadge"_s), u"Sedang bekerja"_s);
    EXPECT_EQ(shown(u"clockButton"_s), u"Absen pulang"_s);
    EXPECT_EQ(shown(u"todaySentence"_s), u"Sudah absen masuk. Jangan lupa absen pulang."_s);
    EXPECT_TRUE(visible(u"offlinePanel"_s));
    EXPECT_EQ(shown(u"panelTitle"_s), u"1 presensi menunggu sinkron"_s);
    EXPECT_EQ(shown(u"entryBadge"_s), u"Menunggu sinyal"_s);
    EXPECT_FALSE(visible(u"manageRow"_s));
    shot(u"hub"_s);

    // The guard: the window says nothing stands in the way, so the clock screen opens.
    auto *guard = qobject_cast<absensi::ClockGuard *>(qml->find(u"clockGuard"_s));
    ASSERT_NE(guard, nullptr);
    QStringList opened;
    QObject::connect(guard, &absensi::ClockGuard::navigated,
                     [&](const QString &location) { opened.append(location); });
    // Emits the signal directly, so no mouse position or hit test is involved.
    QMetaObject::invokeMethod(qml->item(u"clockButton"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return !opened.isEmpty(); }, std::chrono::seconds(15)));
    EXPECT_EQ(opened, QStringList{u"/absensi/clock"_s});

    // "Belum waktunya absen pulang" with the early-leave choice.
    backend.onJson("GET", u"/absensi/window"_s, 200,
                   Json::parse(R"({"done":true,"phase":"masuk","jadwal":{"jam_keluar":"17:00"},
                                   "early_leave":{"allowed":true}})"));
    // The same click now gets the new window answer, so a dialog opens instead of the clock
    // screen. Its jam_keluar of 17:00 appears in the message, and early_leave.allowed turns on
    // offerEarlyLeave.
    QMetaObject::invokeMethod(qml->item(u"clockButton"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->property(u"dayDialog"_s, "opened").toBool(); },
                             std::chrono::seconds(15)));
    EXPECT_EQ(qml->property(u"dayDialog"_s, "heading").toString(),
              u"Belum waktunya absen pulang"_s);
    EXPECT_TRUE(qml->property(u"dayDialog"_s, "offerEarlyLeave").toBool());
    EXPECT_EQ(qml->property(u"dayDialog"_s, "message").toString(),
              u"Anda sudah absen masuk. Jadwal pulang pukul 17:00. Perlu pulang sekarang? Pilih "
              u"\"Pulang lebih awal\", isi alasan, dan setujui pernyataan — catatan ditinjau "
              u"atasan/HR."_s);
    shot(u"hub_early_leave"_s);
}

TEST_F(AbsensiViewTest, HistoryListsTheMonthAndOpensADay)
{
    ASSERT_TRUE(load(u"AttendanceHistoryScreen.qml"_s, false));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"historyTile"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(qml->property(u"historyBar"_s, "title").toString(), u"Riwayat kehadiran"_s);
    EXPECT_EQ(shown(u"totalLine"_s), u"12 catatan kehadiran"_s);
    EXPECT_TRUE(visible(u"listCount"_s));
    shot(u"history"_s);

    // A day opens from the keyboard; Escape closes it.
    qml->item(u"historyTile"_s)->forceActiveFocus(Qt::TabFocusReason);
    // The window hands keys to the item with active focus, so the tile must be focused first.
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return qml->property(u"recordSheet"_s, "opened").toBool(); },
                             std::chrono::seconds(15)));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !qml->property(u"recordSheet"_s, "opened").toBool(); },
                             std::chrono::seconds(15)));

    // The export asks for the period first, its presets offered as chips.
    QMetaObject::invokeMethod(qml->item(u"historyExport"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->property(u"rangeSheet"_s, "opened").toBool(); },
                             std::chrono::seconds(15)));
    const QVariantList presets = qml->property(u"rangeSheet"_s, "presets").toList();
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_EQ(presets.size(), 5);
    EXPECT_EQ(presets.front().toMap().value(u"label"_s).toString(), u"Bulan ini"_s);
    shot(u"history_export"_s);
}

// A first page that fails shows the whole panel with its retry; a month without records, the
// empty note that points at the chips.
TEST_F(AbsensiViewTest, HistoryFailureRetriesIntoAnEmptyMonth)
{
    // Replaces the fixture's answer before loading, so the very first page fails; the body's error
    // text becomes the panel's message.
    backend.onJson("GET", u"/absensi/history"_s, 500, {{"error", "Server sibuk"}});
    ASSERT_TRUE(load(u"AttendanceHistoryScreen.qml"_s, false));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"historyError"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(qml->property(u"historyError"_s, "title").toString(), u"Gagal memuat"_s);
    EXPECT_EQ(qml->property(u"historyError"_s, "message").toString(), u"Server sibuk"_s);
    shot(u"history_error"_s);

    // Must be registered before retry is emitted, or the retry would meet the 500 again. The total
    // of 0 gives "0 catatan kehadiran".
    backend.onJson("GET", u"/absensi/history"_s, 200, {{"total", 0}, {"has_more", false}});
    QMetaObject::invokeMethod(qml->item(u"historyError"_s), "retry");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"listEmpty"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(qml->property(u"listEmpty"_s, "title").toString(), u"Belum ada catatan"_s);
    EXPECT_EQ(qml->property(u"listEmpty"_s, "message").toString(),
              u"Tidak ada absensi pada periode ini. Pilih bulan lain di atas."_s);
    EXPECT_FALSE(visible(u"historyError"_s));
    EXPECT_EQ(shown(u"totalLine"_s), u"0 catatan kehadiran"_s);
    shot(u"history_empty"_s);
}

TEST_F(AbsensiViewTest, ProfileShowsTheEmployeeAndItsEditor)
{
    ASSERT_TRUE(load(u"AbsensiScreen.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"quickProfile"_s); }, std::chrono::seconds(15)));
    QMetaObject::invokeMethod(qml->item(u"quickProfile"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"profileEdit"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(shown(u"profileName"_s), u"Dewi Contoh"_s);
    EXPECT_EQ(shown(u"profileStatus"_s), u"Aktif"_s);
    shot(u"profile"_s);
    QMetaObject::invokeMethod(qml->item(u"profileEdit"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"saveProfile"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(qml->property(u"editBar"_s, "title").toString(), u"Ubah profil"_s);
    EXPECT_EQ(shown(u"fieldTanggal"_s), u"17 Mei 1994"_s);
    shot(u"profile_edit"_s);
    // The photo opens its sheet from the keyboard too.
    qml->item(u"photoButton"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return qml->property(u"photoSheet"_s, "opened").toBool(); },
                             std::chrono::seconds(15)));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !qml->property(u"photoSheet"_s, "opened").toBool(); },
                             std::chrono::seconds(15)));

    // A save closes the editor and the hub's placement card shows the new name without a pull.
    Json status = demoData(u"absensi_status.json"_s);
    // The POST below answers only with ok, so the new name can reach the card only through a fresh
    // status answer.
    status["pegawai"]["nama"] = "Dewi Baru";
    backend.onJson("GET", u"/absensi/status"_s, 200, status);
    backend.onJson("POST", u"/absensi/profile"_s, 200, {{"ok", true}});
    QMetaObject::invokeMethod(qml->item(u"saveProfile"_s), "clicked");
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"placementName"_s)->property("title") == u"Dewi Baru"_s; },
        std::chrono::seconds(15)));
    // Waited for separately, since the card may change before the editor has closed.
    EXPECT_TRUE(qml->waitFor([&] { return !visible(u"saveProfile"_s); }, std::chrono::seconds(15)));
    EXPECT_TRUE(visible(u"profileEdit"_s));
}

TEST_F(AbsensiViewTest, ClockScreenSendsClockingToThePhone)
{
    // The title and notice are checked straight after loading, so they must not depend on a later
    // answer.
    ASSERT_TRUE(load(u"ClockScreen.qml"_s));
    EXPECT_EQ(qml->property(u"clockBar"_s, "title").toString(), u"Absen"_s);
    EXPECT_EQ(qml->property(u"clockNotice"_s, "title").toString(), u"Absen dari ponsel"_s);
}

} // namespace
} // namespace velto::test
