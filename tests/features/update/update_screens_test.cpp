/*
 * Checks the app update from the wording of its notes to the finished screens. The first fixture
 * wires its own client, downloader and service to a fake back-end and follows a panel from offer
 * through download to the installer. The second loads the QML screens, which use the process-wide
 * client and so need the fake back-end put behind it. Both set the application version, which is
 * global to the process, and clear it again afterwards.
 */
#include "core/api/vov_oda.h"
#include "core/theme/fonts.h"
#include "core/update/app_update_service.h"
#include "core/update/windows_updater.h"
#include "features/update/update_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppUpdateInfo;
using velto::core::AppUpdateService;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;
using velto::update::AppUpdateScreenState;
using velto::update::UpdatePanelState;

namespace {

// Bullets are stripped with or without a space after them ("*Rapi" gives "Rapi"), indentation is
// trimmed, and blank lines or a lone "-" yield no entry.
TEST(UpdateNotesTest, NotesBecomeBulletLinesAndEntriesNameTheirVersionsWhenThereAreSeveral)
{
    EXPECT_EQ(velto::update::noteLines(u"- Cepat\n\n  • Stabil  \n*Rapi\n-"_s),
              (QStringList{u"Cepat"_s, u"Stabil"_s, u"Rapi"_s}));

    const auto lines = [](const QVariant &entry) {
        return entry.toMap().value(u"lines"_s).toStringList();
    };
    const QVariantList plain = velto::update::changeEntries(AppUpdateInfo::from(
        Json{{"update", true}, {"latest", {{"version", "1.5.0"}, {"notes", ""}}}}, {}));
    // A single entry gets no heading, since there is nothing to tell it apart from; its empty
    // notes are replaced by a standard sentence.
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].toMap().value(u"heading"_s).toString(), QString());
    EXPECT_EQ(lines(plain[0]), QStringList{u"Perbaikan dan peningkatan stabilitas."_s});

    const QVariantList two = velto::update::changeEntries(AppUpdateInfo::from(
        Json{{"changes",
              {Json{{"version", "1.5.0"}, {"notes", "- A"}}, Json{{"version", "1.4.9"}}}}},
        {}));
    // With two entries each is headed by its version. The second has no "notes" key at all, which
    // gives the same standard sentence as empty notes.
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].toMap().value(u"heading"_s).toString(), u"Versi 1.5.0"_s);
    EXPECT_EQ(two[1].toMap().value(u"heading"_s).toString(), u"Versi 1.4.9"_s);
    EXPECT_EQ(lines(two[0]), QStringList{u"A"_s});
    EXPECT_EQ(lines(two[1]), QStringList{u"Perbaikan dan peningkatan stabilitas."_s});
}

// Offers a real download of known bytes, so that the size and hash checks run in earnest and not
// against a stub.
class UpdateScreensTest : public velto::test::EnvTest
{
protected:
    UpdateScreensTest()
    {
        // The part after "+" is the build number; 41 is below the offered 50.
        QCoreApplication::setApplicationVersion(u"1.4.0+41"_s);
        // The bytes follow a repeating pattern, so the file is the same on each run. Its 100,000
        // bytes divided by 1024 make the "98 KB" the panel shows.
        for (int i = 0; i < 100'000; ++i)
            body.append(static_cast<char>(i % 239));
        sha =
            QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        // The server has to listen before its address is handed to the client.
        backend.listen();
        backend.on("GET", u"/files/setup.exe"_s,
                   [this](const RecordedRequest &, Responder r) { r.bytes(200, body); });
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        service = std::make_unique<AppUpdateService>(api.get(), &updater);
    }
    ~UpdateScreensTest() override { QCoreApplication::setApplicationVersion({}); }

    // Hash and size are taken from the served body, so the download passes verification. Changing
    // one without the other would make it fail.
    [[nodiscard]] Json offer(bool mandatory = false) const
    {
        return {{"update", true},
                {"mandatory", mandatory},
                {"latest",
                 {{"version", "1.5.0"},
                  {"buildNumber", 50},
                  {"sha256", sha.toStdString()},
                  {"size", body.size()},
                  {"downloadUrl", (backend.baseUrl() + u"/files/setup.exe"_s).toStdString()},
                  {"notes", "- Lebih cepat"}}}};
    }
    // Feeds the panel the same map form of the offer that the QML screens receive.
    void panelFor(UpdatePanelState &panel, const Json &answer)
    {
        panel.setService(service.get());
        panel.setInfo(velto::update::infoToMap(AppUpdateInfo::from(answer, u"1.4.0+41"_s)));
    }

    velto::test::FakeBackend backend;
    QByteArray body;
    QString sha;
    // The service is given plain pointers to this updater and to the client. It is declared last
    // and therefore destroyed first, while both still exist.
    velto::core::WindowsUpdater updater{env.path(u"updates"_s)};
    std::unique_ptr<velto::core::VovOda> api;
    std::unique_ptr<AppUpdateService> service;
};

// The download belongs to the service and not to the panel, so a second panel on the same service
// can pick up the result.
TEST_F(UpdateScreensTest, ThePanelDownloadsToReadyAndRejoinsTheFinishedDownloadLater)
{
    UpdatePanelState panel;
    panelFor(panel, offer());
    panel.resume(); // no job: no progress
    EXPECT_EQ(panel.stage(), QString());
    EXPECT_EQ(panel.buttonText(), u"Perbarui sekarang"_s);
    // The version is shown without its build part.
    EXPECT_EQ(panel.currentLine(), u"Saat ini 1.4.0 · 98 KB"_s);

    panel.start();
    // The stage changes inside start() itself, so it can be checked without waiting, and the
    // progress still reads 0%.
    EXPECT_EQ(panel.stage(), u"downloading"_s);
    EXPECT_TRUE(panel.statusText().startsWith(u"Mengunduh 0% · "_s))
        << panel.statusText().toStdString();
    EXPECT_EQ(panel.buttonText(), u"Mengunduh…"_s);
    EXPECT_TRUE(panel.isBusy());
    // Reaching "ready" means the bytes arrived and matched the offered hash.
    ASSERT_EVENTUALLY_EQ(panel.stage(), u"ready"_s);
    EXPECT_EQ(panel.statusText(), u"Unduhan selesai dan terverifikasi. Siap dipasang."_s);
    EXPECT_EQ(panel.buttonText(), u"Pasang sekarang"_s);
    EXPECT_FALSE(panel.isBusy());

    // A new panel (the sheet opened again) shows the finished download at once.
    UpdatePanelState again;
    panelFor(again, offer());
    again.resume();
    ASSERT_EVENTUALLY_EQ(again.stage(), u"ready"_s);
    // Here the installer cannot start: the tap says so and offers to try again.
    again.start();
    ASSERT_EVENTUALLY_EQ(again.stage(), u"failed"_s);
    EXPECT_EQ(again.errorText(), u"Pemasang tidak bisa dibuka. Ketuk Coba lagi."_s);
    EXPECT_EQ(again.buttonText(), u"Coba lagi"_s);
}

// An old failure is worth showing on opening only if the user can act on it: reason 1006 brings up
// the storage message, while 404 leaves the panel as if no download had been tried.
TEST_F(UpdateScreensTest, AFailedDownloadShowsOnlyTheStorageMessageOnOpening)
{
    for (const int reason : {1006, 404}) {
        QDir().mkpath(updater.folder());
        // Written by hand in place of a real failed download. Build, hash and size equal those of
        // the offer, so the saved job belongs to it; opening for writing also empties the file
        // left by the previous pass.
        QFile state(updater.folder() + u"/state.json"_s);
        ASSERT_TRUE(state.open(QIODevice::WriteOnly));
        state.write(Json{{"build", 50},
                         {"sha256", sha.toStdString()},
                         {"size", body.size()},
                         {"status", "failed"},
                         {"reason", reason}}
                        .dump()
                        .c_str());
        state.close();
        // A new updater on the same folder remembers nothing, so the failure can come only from
        // the saved file.
        velto::core::WindowsUpdater fresh(updater.folder());
        AppUpdateService reader(api.get(), &fresh);
        UpdatePanelState panel;
        panel.setService(&reader);
        panel.setInfo(velto::update::infoToMap(AppUpdateInfo::from(offer(), {})));
        panel.resume();
        if (reason == 1006) {
            ASSERT_EVENTUALLY_EQ(panel.stage(), u"failed"_s);
            EXPECT_TRUE(panel.errorText().startsWith(u"Ruang penyimpanan tidak cukup."_s));
        } else {
            EXPECT_EQ(panel.stage(), QString());
        }
    }
}

// The screens as the program shows them, on the process client and downloader, in the program's
// own faces and icons.
class UpdateViewsTest : public velto::test::EnvTest
{
protected:
    // A fatal assertion cannot be used in a constructor, so the font check sits here; if it fails,
    // the test body is not run.
    void SetUp() override { ASSERT_TRUE(velto::core::loadBundledFonts()); }

    UpdateViewsTest()
    {
        QCoreApplication::setApplicationVersion(u"1.4.0+41"_s);
        backend.listen();
        // The screens build no client of their own that a test could replace, so the process
        // client is directed to this back-end.
        backend.serveProcessClient();
    }
    ~UpdateViewsTest() override { QCoreApplication::setApplicationVersion({}); }

    velto::test::FakeBackend backend;
};

// Loads the screen twice: first with a failing check, then with an offer, in a narrow and a wide
// window.
TEST_F(UpdateViewsTest, TheUpdateScreenShowsTheOfferOrSaysItCouldNotCheck)
{
    backend.onJson("GET", u"/app/latest"_s, 500, {{"error", "down"}});
    {
        // The inner scope closes this screen before the answer changes, so the second screen
        // starts with a check of its own.
        velto::test::QmlSmoke smoke;
        ASSERT_TRUE(smoke.load(QUrl(u"qrc:/qt/qml/Velto/Update/UpdateRoute.qml"_s),
                               {QSize(420, 900), {{u"route"_s, QVariantMap{}}}}));
        EXPECT_EQ(smoke.text(u"updateInstalledVersion"_s), u"Versi 1.4.0 (build 41)"_s);
        ASSERT_TRUE(smoke.waitFor(
            [&] { return smoke.property(u"updateUnreachable"_s, "visible").toBool(); }));
        EXPECT_TRUE(smoke.noWarnings());
    }
    // Takes the place of the 500 registered above.
    backend.onJson("GET", u"/app/latest"_s, 200,
                   {{"update", true},
                    {"mandatory", true},
                    {"latest", {{"version", "1.5.0"}, {"buildNumber", 50}, {"size", 2048}}}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(QUrl(u"qrc:/qt/qml/Velto/Update/UpdateRoute.qml"_s),
                           {QSize(1280, 900), {{u"route"_s, QVariantMap{}}}}));
    ASSERT_TRUE(smoke.waitFor(
        [&] { return smoke.text(u"updateOfferTitle"_s) == u"Velto Duz 1.5.0 tersedia"_s; }));
    EXPECT_TRUE(
        smoke.waitFor([&] { return smoke.text(u"updateMainButton"_s) == u"Perbarui sekarang"_s; }));
    EXPECT_FALSE(smoke.property(u"updateUnreachable"_s, "visible").toBool());
    smoke.keepScreenshot(u"update-offer"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// The check keeps failing throughout, which shows that the channel can be changed even when no
// update information is available.
TEST_F(UpdateViewsTest, TheBetaSwitchAndItsRowChangeTheChannelAndAskAgain)
{
    backend.onJson("GET", u"/app/latest"_s, 500, {{"error", "down"}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(QUrl(u"qrc:/qt/qml/Velto/Update/UpdateRoute.qml"_s),
                           {QSize(420, 900), {{u"route"_s, QVariantMap{}}}}));
    QQuickItem *toggle = smoke.item(u"updateBetaSwitch"_s);
    QQuickItem *row = smoke.item(u"updateBetaRow"_s);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(row, nullptr);
    // The first check must be over before requests are counted, or it could be taken for the one
    // the switch causes.
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.property(u"updateUnreachable"_s, "visible").toBool(); }));
    const int asked = backend.count("GET", u"/app/latest"_s);
    EXPECT_FALSE(toggle->property("checked").toBool());

    // The switch, then the row: each turns the channel over, and the switch shows where it is.
    ASSERT_TRUE(smoke.click(toggle));
    ASSERT_TRUE(smoke.waitFor([&] { return AppUpdateService::channel() == u"beta"_s; }));
    EXPECT_TRUE(toggle->property("checked").toBool());
    // Changing the channel has to ask the server again, since the other channel may offer another
    // version.
    ASSERT_TRUE(smoke.waitFor([&] { return backend.count("GET", u"/app/latest"_s) > asked; }));
    ASSERT_TRUE(smoke.click(row));
    ASSERT_TRUE(smoke.waitFor([&] { return AppUpdateService::channel() == u"stable"_s; }));
    EXPECT_FALSE(toggle->property("checked").toBool());
    // A second click on the row turns the channel back, so the row works in both directions.
    ASSERT_TRUE(smoke.click(row));
    ASSERT_TRUE(smoke.waitFor([&] { return AppUpdateService::channel() == u"beta"_s; }));
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(UpdateViewsTest, TheBlockingScreenSaysTheUpdateIsRequiredAndOffersNoWayOut)
{
    const AppUpdateInfo info = AppUpdateInfo::from(
        Json{{"update", true},
             {"mandatory", true},
             {"latest", {{"version", "2.0.0"}, {"buildNumber", 60}, {"size", 1024}}}},
        u"1.4.0+41"_s);
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(QUrl(u"qrc:/qt/qml/Velto/Update/UpdateRequiredScreen.qml"_s),
                           {QSize(420, 800), {{u"info"_s, velto::update::infoToMap(info)}}}));
    EXPECT_EQ(smoke.text(u"updateTitle"_s), u"Velto Duz 2.0.0"_s);
    EXPECT_FALSE(smoke.property(u"updateSkip"_s, "visible").toBool());
    EXPECT_FALSE(smoke.property(u"updateLater"_s, "visible").toBool());
    // The keyboard still reaches its one way on: Tab takes the focus to the update button.
    QQuickItem *button = smoke.item(u"updateMainButton"_s);
    ASSERT_NE(button, nullptr);
    // Other controls may take the focus first, so up to four Tabs are allowed; the limit ends the
    // loop if the button is never reached.
    for (int i = 0; i < 4 && !button->hasActiveFocus(); ++i)
        QTest::keyClick(smoke.window(), Qt::Key_Tab);
    EXPECT_TRUE(button->hasActiveFocus());
    smoke.keepScreenshot(u"update-required-narrow"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
