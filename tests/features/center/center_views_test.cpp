#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/assets/assets_routes.h"
#include "features/center/center_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/hub/center_hub_state.h"
#include "features/center/letters/letters_routes.h"
#include "features/center/marketing/marketing_routes.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;

namespace {

class CenterViewTest : public velto::test::ApiTest
{
protected:
    CenterViewTest() : center(*client)
    {
        allowSlowAnswers();
        signIn();
        // Pictures in the dark palette when VELTO_SHOT_DARK is set.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
        const std::pair<const char *, const char *> routes[] = {
            {"/auth/me", "center_auth_me.json"},
            {"/notifications/unread-count", "center_unread_count.json"},
            {"/hris/reimbursements", "center_reimbursements_submitted.json"},
            {"/letters/inbox/signing", "center_letters_signing.json"},
            {"/hris/subscriptions/alerts", "center_subscription_alerts.json"},
            {"/notifications", "center_notifications.json"},
            {"/operational/overview", "center_ops_overview.json"},
            {"/hris/overview", "center_hris_overview.json"},
            {"/marketing/overview", "center_marketing_overview.json"},
            {"/hris/departments", "center_departments.json"},
            {"/hris/employees/lookup", "center_employees_lookup.json"},
        };
        for (const auto &[path, file] : routes)
            backend.onJson("GET", u"/center/api/v1"_s + QString::fromLatin1(path), 200,
                           demoData(QString::fromLatin1(file)));
    }
    ~CenterViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        velto::core::VeltoColors::use(false);
        velto::center::setNavigator({});
        CenterApi::setInstance(nullptr);
    }

    bool load(const QString &view, const QVariantMap &route, QSize size = QSize(900, 900))
    {
        QmlSmoke::Options options;
        // Pictures at another width when VELTO_SHOT_WIDTH is set.
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        options.windowSize = size;
        options.initialProperties = {{u"route"_s, route}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/"_s + view), options);
    }
    // A picture for a person to look at, when VELTO_SHOT_DIR names a folder.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(300);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    QString text(const QString &name) { return qml->text(name); }
    // The text of an item of the visual tree (pages, repeated and loaded items).
    QString shown(const QString &name)
    {
        QQuickItem *found = qml->item(name);
        return found ? found->property("text").toString() : QString();
    }

    CenterApi center;
    QStringList opened;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(CenterViewTest, HubGreetsAndListsWhatTheUserMayUse)
{
    ASSERT_TRUE(load(u"CenterHubScreen.qml"_s, {{u"screen"_s, u"CenterHubScreen"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return text(u"hubHeadline"_s) == u"Halo, Dewi"_s; }));
    EXPECT_EQ(text(u"hubRoles"_s), u"Staf Administrasi"_s);
    auto *hub = qobject_cast<velto::center::CenterHubState *>(qml->find(u"hubState"_s));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return hub->lettersToSign() == 1; }));
    EXPECT_NE(qml->item(u"entry_Perlu tanda tangan"_s), nullptr);
    EXPECT_NE(qml->item(u"section_CRM"_s), nullptr);
    shot(u"hub"_s);
    QMetaObject::invokeMethod(qml->item(u"entry_Ringkasan operasional"_s), "activated");
    EXPECT_EQ(opened, QStringList({u"/center/ops-overview"_s}));
}

// A page the hub opens on its own stack brings its own bar: one bar with one back arrow shows,
// whether the page waits for the session, holds a single list or a stack of its own, and its
// arrow leads back to the hub.
TEST_F(CenterViewTest, AHubPageShowsOneBarWithOneBackArrow)
{
    // The bars on screen that offer a way back.
    const auto backArrows = [&] {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->property("canGoBack").toBool())
                found.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(qml->window()->contentItem());
        return found;
    };
    // The feature's own start-up: the pages the hub opens reach the router.
    velto::center::assets::install();
    velto::center::letters::install();
    ASSERT_TRUE(load(u"CenterHubScreen.qml"_s, {{u"screen"_s, u"CenterHubScreen"_s}}));
    for (const auto &[entry, title] : {std::pair{u"entry_Lokasi aset"_s, u"Lokasi aset"_s},
                                       std::pair{u"entry_Pengaturan TTE"_s, u"Pengaturan TTE"_s}}) {
        SCOPED_TRACE(entry.toStdString());
        ASSERT_TRUE(qml->waitFor([&] { return qml->item(entry) != nullptr; }));
        EXPECT_TRUE(backArrows().isEmpty());
        QMetaObject::invokeMethod(qml->item(entry), "activated");
        ASSERT_TRUE(qml->waitFor([&] { return !qml->item(u"hubBar"_s)->isVisible(); }));
        const QList<QQuickItem *> bars = backArrows();
        ASSERT_EQ(bars.size(), 1);
        EXPECT_EQ(QmlSmoke::findItem(bars.first(), u"appBarTitle"_s)->property("text").toString(),
                  title);
        shot(u"hub_page"_s);
        QMetaObject::invokeMethod(bars.first(), "back");
        // Back on the hub once the page has slid away.
        ASSERT_TRUE(qml->waitFor(
            [&] { return qml->item(u"hubBar"_s)->isVisible() && backArrows().isEmpty(); }));
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
    }
}

// Each dashboard in an engine of its own: one engine per test.
class OverviewViewTest : public CenterViewTest,
                         public ::testing::WithParamInterface<std::pair<const char *, const char *>>
{};

TEST_P(OverviewViewTest, ShowsItsTilesUnderItsTitle)
{
    const QString screen = QString::fromLatin1(GetParam().first);
    const QString gate = QString::fromUtf8(GetParam().second);
    ASSERT_TRUE(load(u"OverviewScreen.qml"_s, {{u"screen"_s, screen}, {u"gate"_s, gate}}));
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"overviewTiles"_s) && qml->item(u"overviewTiles"_s)->isVisible();
    }));
    EXPECT_EQ(qml->property(u"overviewBar"_s, "title").toString(), gate);
    shot(screen);
}

INSTANTIATE_TEST_SUITE_P(
    Dashboards, OverviewViewTest,
    ::testing::Values(std::pair{"OperationalOverviewScreen", "Ringkasan operasional"},
                      std::pair{"HrisOverviewScreen", "Ringkasan SDM"},
                      std::pair{"MarketingOverviewScreen", "Ringkasan marketing"}));

TEST_F(CenterViewTest, NotificationsListWithTheirCount)
{
    ASSERT_TRUE(
        load(u"CenterNotificationsScreen.qml"_s,
             {{u"screen"_s, u"CenterNotificationsScreen"_s}, {u"gate"_s, u"Notifikasi Center"_s}}));
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"listCount"_s) && qml->item(u"listCount"_s)->isVisible(); }));
    EXPECT_EQ(text(u"listCount"_s), u"4 dari 4"_s);
    // The rows the count speaks of are shown too.
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"notification_3"_s) != nullptr; }));
    EXPECT_EQ(qml->property(u"readAll"_s, "text").toString(), u"Baca semua"_s);
    shot(u"notifications"_s);
}

// An unread notification carries its dot beside the title; a campaign opened from one takes the
// whole page, its own bar in place of the list's, and coming back shows the list again.
TEST_F(CenterViewTest, ACampaignOpenedFromANotificationReplacesThePage)
{
    backend.onJson("GET", u"/center/api/v1/notifications"_s, 200, Json::parse(R"({"success": true,
        "data": [
          {"id": 1, "title": "Kampanye disetujui", "message": "Promo Lebaran",
           "created_at": "2025-03-01T08:00:00Z", "is_read": true,
           "reference_type": "campaign", "reference_id": "c7"},
          {"id": 2, "title": "Tugas baru", "message": "Survei lokasi",
           "created_at": "2025-03-01T09:00:00Z", "is_read": "true",
           "reference_type": "task", "reference_id": "t1"}],
        "meta": {"page": 1, "per_page": 20, "total": 2}})"));
    velto::center::marketing::install();
    backend.onJson("GET", u"/center/api/v1/marketing/campaigns/c7"_s, 200,
                   {{"success", true}, {"data", {{"id", "c7"}, {"name", "Promo Lebaran"}}}});
    ASSERT_TRUE(
        load(u"CenterNotificationsScreen.qml"_s,
             {{u"screen"_s, u"CenterNotificationsScreen"_s}, {u"gate"_s, u"Notifikasi Center"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"notification_1"_s) != nullptr; }));
    const auto dotShown = [&](const char *row) {
        QQuickItem *dot = QmlSmoke::findItem(qml->item(QString::fromLatin1(row)), u"rowTitleDot"_s);
        return dot && dot->isVisible();
    };
    EXPECT_FALSE(dotShown("notification_0"));
    EXPECT_TRUE(dotShown("notification_1")) << "only the JSON true counts as read";
    QQuickItem *title = QmlSmoke::findItem(qml->item(u"notification_1"_s), u"rowTitle"_s);
    QQuickItem *dot = QmlSmoke::findItem(qml->item(u"notification_1"_s), u"rowTitleDot"_s);
    EXPECT_LT(dot->mapToScene({0, 0}).x() - title->mapToScene({title->width(), 0}).x(),
              title->height())
        << "the dot stands right after the title, not at the card's far end";
    shot(u"notifications_unread_dot"_s);

    QMetaObject::invokeMethod(qml->item(u"notification_0"_s), "tapped");
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *bar = qml->item(u"campaignDetailBar"_s);
        return bar && bar->isVisible();
    }));
    ASSERT_TRUE(qml->waitFor([&] { return !qml->item(u"notificationsBar"_s)->isVisible(); }));
    EXPECT_FALSE(qml->item(u"readAll"_s)->isVisible());
    EXPECT_EQ(qml->item(u"campaignDetailBar"_s)->mapToScene({0, 0}).y(), 0)
        << "the record's bar is the page's only bar";
    shot(u"notifications_campaign"_s);
}

TEST_F(CenterViewTest, TheGateExplainsAMissingCenterUserUnderThePageTitle)
{
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 401,
                   {{"error", {{"code", "ONE_USER_NOT_LINKED"}, {"message", "x"}}}});
    ASSERT_TRUE(
        load(u"CenterNotificationsScreen.qml"_s,
             {{u"screen"_s, u"CenterNotificationsScreen"_s}, {u"gate"_s, u"Notifikasi Center"_s}}));
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"centerErrorNote"_s) && qml->item(u"centerErrorNote"_s)->isVisible();
    }));
    EXPECT_EQ(qml->property(u"gateBar"_s, "title").toString(), u"Notifikasi Center"_s);
    shot(u"gate_not_linked"_s);
}

// A person adds a department: the list, the "Departemen" button, the form with its required
// name, a head picked among employees (one without an HR record gets one first), and "Simpan".
// On a window too short for the whole form a refused submit brings its reason into view: the
// first field the checks refused, then the server's refusal in the note at the form's end.
TEST_F(CenterViewTest, ARefusedSubmitTurnsTheFormToItsReason)
{
    backend.onJson("POST", u"/center/api/v1/hris/departments"_s, 422,
                   {{"success", false}, {"message", "Nama departemen sudah dipakai"}});
    ASSERT_TRUE(load(u"DepartmentsScreen.qml"_s,
                     {{u"screen"_s, u"DepartmentsScreen"_s}, {u"gate"_s, u"Departemen"_s}},
                     QSize(700, 380)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"department_Keuangan"_s) != nullptr; }));
    QMetaObject::invokeMethod(qml->item(u"departmentsAdd"_s), "clicked");
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"formSubmit"_s) && qml->item(u"formSubmit"_s)->isVisible(); }));
    QQuickItem *scroll = qml->item(u"formScroll"_s);
    // Whether item shows whole inside the form's scrolling part.
    const auto inView = [&](const QString &name) {
        const QQuickItem *item = qml->item(name);
        if (!item || !item->isVisible())
            return false;
        const QRectF at = item->mapRectToItem(scroll, QRectF(0, 0, item->width(), item->height()));
        return at.top() >= 0 && at.bottom() <= scroll->height();
    };

    scroll->setProperty("contentY", scroll->property("contentHeight").toReal());
    QMetaObject::invokeMethod(qml->item(u"formSubmit"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return inView(u"error_name"_s); }));

    qml->item(u"field_name"_s)->forceActiveFocus();
    for (const char c : {'U', 'm', 'u', 'm'})
        QTest::keyClick(qml->window(), c);
    scroll->setProperty("contentY", 0);
    QMetaObject::invokeMethod(qml->item(u"formSubmit"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return inView(u"formError"_s); }));
    EXPECT_FALSE(qml->item(u"formError"_s)->property("error").toString().isEmpty());
    shot(u"department_form_refused"_s);
}

TEST_F(CenterViewTest, DepartmentFormIsFilledAndSent)
{
    backend.onJson("POST", u"/center/api/v1/hris/departments"_s, 200,
                   demoData(u"center_department_created.json"_s));
    backend.onJson("POST", u"/center/api/v1/hris/employees/ensure"_s, 200,
                   demoData(u"center_employee_ensured.json"_s));
    ASSERT_TRUE(load(u"DepartmentsScreen.qml"_s,
                     {{u"screen"_s, u"DepartmentsScreen"_s}, {u"gate"_s, u"Departemen"_s}},
                     QSize(700, 900)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"department_Keuangan"_s) != nullptr; }));
    EXPECT_EQ(qml->item(u"department_Operasional"_s)->property("meta").toString(),
              u"Belum ada kepala"_s);
    shot(u"departments"_s);
    QMetaObject::invokeMethod(qml->item(u"departmentsAdd"_s), "clicked");
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"formSubmit"_s) && qml->item(u"formSubmit"_s)->isVisible(); }));
    EXPECT_EQ(qml->item(u"formBar"_s)->property("title").toString(), u"Departemen baru"_s);
    EXPECT_EQ(shown(u"label_name"_s), u"Nama departemen *"_s);
    EXPECT_EQ(shown(u"tapText_head_id"_s), u"Pilih"_s);

    // Sent empty: the name is required, nothing goes out.
    QMetaObject::invokeMethod(qml->item(u"formSubmit"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"error_name"_s)->isVisible(); }));
    EXPECT_EQ(shown(u"error_name"_s), u"Wajib diisi"_s);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/departments"_s), 0);

    qml->item(u"field_name"_s)->forceActiveFocus();
    for (const char c : {'U', 'm', 'u', 'm'})
        QTest::keyClick(qml->window(), c);
    EXPECT_FALSE(qml->item(u"error_name"_s)->isVisible());
    QMetaObject::invokeMethod(qml->item(u"tap_head_id"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"pickerRow_Budi Santoso"_s) != nullptr; }));
    EXPECT_EQ(shown(u"pickerTitle"_s), u"Kepala departemen"_s);
    shot(u"department_picker"_s);
    QMetaObject::invokeMethod(qml->item(u"pickerRow_Budi Santoso"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"tapText_head_id"_s) == u"Budi Santoso"_s; }));
    EXPECT_EQ(backend.requests().back().json(), Json({{"sub", "demo-user-0042"}}));
    shot(u"department_form"_s);

    QMetaObject::invokeMethod(qml->item(u"formSubmit"_s), "clicked");
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("POST", u"/center/api/v1/hris/departments"_s) == 1; }));
    EXPECT_EQ(backend.requests().back().json(),
              Json({{"name", "Umum"}, {"description", nullptr}, {"head_id", "42"}}));
    // The form closes and the list loads again.
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("GET", u"/center/api/v1/hris/departments"_s) == 2; }));
    ASSERT_TRUE(qml->waitFor(
        [&] { return !qml->item(u"formSubmit"_s) || !qml->item(u"formSubmit"_s)->isVisible(); }));
}

// The shared parts in one window: the search box's pause, the filter chips, the export sheet,
// the text prompt's checks and the board's columns.
TEST_F(CenterViewTest, SharedPartsBehaveAsTheyShould)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(QStringLiteral(VELTO_SOURCE_DIR) +
                                              u"/tests/features/center/CenterPartsHarness.qml"_s),
                          options));
    QObject *root = qml->root();

    // Two edits inside the pause report once, trimmed.
    qml->item(u"search"_s)->forceActiveFocus();
    for (const char c : {' ', 'a', 'b'})
        QTest::keyClick(qml->window(), c);
    ASSERT_TRUE(qml->waitFor([&] { return root->property("queries").toList().size() == 1; }));
    EXPECT_EQ(root->property("queries").toList(), QVariantList{u"ab"_s});
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_EQ(root->property("queries").toList().size(), 2);

    // The all chip is selected for ""; tapping a selected chip reports it again.
    EXPECT_TRUE(qml->item(u"chip_Semua"_s)->property("chosen").toBool());
    EXPECT_FALSE(qml->item(u"chip_Draf"_s)->property("chosen").toBool());
    QMetaObject::invokeMethod(qml->item(u"chip_Semua"_s), "clicked");
    QMetaObject::invokeMethod(qml->item(u"chip_Draf"_s), "clicked");
    EXPECT_EQ(root->property("chipsPicked").toList(), (QVariantList{QString(), u"draft"_s}));
    // Too narrow for its chips, the row offers the ones behind its end with the arrow there.
    QQuickItem *chips = qml->item(u"chips"_s);
    EXPECT_FALSE(chips->property("overflows").toBool());
    chips->setWidth(120);
    ASSERT_TRUE(qml->waitFor([&] { return chips->property("moreAfter").toBool(); }));
    EXPECT_FALSE(chips->property("moreBefore").toBool());
    QQuickItem *next = qml->item(u"chipRowNext"_s);
    ASSERT_NE(next, nullptr);
    QMetaObject::invokeMethod(next, "clicked");
    EXPECT_TRUE(chips->property("moreBefore").toBool());
    chips->setWidth(600);

    // Several formats: a sheet with their labels in order.
    QMetaObject::invokeMethod(qml->item(u"export"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"sheetRow_Excel (.xlsx)"_s) != nullptr; }));
    EXPECT_NE(qml->item(u"sheetRow_PDF"_s), nullptr);
    EXPECT_NE(qml->item(u"sheetRow_CSV"_s), nullptr);

    // The prompt keeps itself open with the reason, then closes with the trimmed text.
    QObject *prompt = qml->find(u"prompt"_s);
    QMetaObject::invokeMethod(prompt, "open");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"promptField"_s) != nullptr; }));
    qml->item(u"promptField"_s)->setProperty("text", u"  enamhu  "_s);
    QMetaObject::invokeMethod(prompt, "confirm");
    EXPECT_EQ(prompt->property("error").toString(), u"Minimal 10 karakter"_s);
    qml->item(u"promptField"_s)->setProperty("text", u" alasan yang cukup "_s);
    QMetaObject::invokeMethod(prompt, "confirm");
    EXPECT_EQ(root->property("prompted").toString(), u"alasan yang cukup"_s);

    // The board: both columns with their counts; an empty column shows 0.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"boardCount_done"_s) != nullptr; }));
    EXPECT_EQ(qml->item(u"boardCount_todo"_s)->property("text").toString(), u"2"_s);
    EXPECT_EQ(qml->item(u"boardCount_done"_s)->property("text").toString(), u"0"_s);

    // Label and value rows: a copyable value goes to the clipboard on a right click (and a long
    // press); an empty value shows "—" and copies the empty text; no value, or a row that is not
    // copyable, copies nothing.
    const auto rightClick = [&](const QString &name) {
        QQuickItem *row = qml->item(name);
        ASSERT_NE(row, nullptr);
        QMetaObject::invokeMethod(row, "copy");
    };
    QGuiApplication::clipboard()->setText(u"sebelumnya"_s);
    rightClick(u"infoNumber"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"INV-001"_s);
    EXPECT_EQ(QmlSmoke::findItem(qml->item(u"infoNote"_s), u"infoValue"_s)->property("text"),
              u"—"_s);
    rightClick(u"infoNote"_s);
    rightClick(u"infoPlain"_s);
    rightClick(u"infoMissing"_s);
    EXPECT_EQ(root->property("copies").toList(), (QVariantList{u"INV-001"_s, QString()}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    // At the keyboard a copyable row with a value is reached with Tab and copies with the copy
    // keys; the others are passed over.
    for (const auto &[name, reached] :
         {std::pair{u"infoNumber"_s, true}, {u"infoPlain"_s, false}, {u"infoMissing"_s, false}})
        EXPECT_EQ(qml->item(name)->activeFocusOnTab(), reached) << name.toStdString();
    qml->item(u"infoNumber"_s)->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QmlSmoke::findItem(qml->item(u"infoNumber"_s), u"infoFocusRing"_s)->isVisible());
    QTest::keySequence(qml->window(), QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"INV-001"_s);
    EXPECT_EQ(qml->item(u"sectionTitle"_s)->property("text").toString(), u"RINCIAN"_s);
    shot(u"parts"_s);
}

// A card held for a long press follows the pointer: dropped over a card it goes before that
// card, anywhere else in a column (its end zone, the empty space below, its heading) at its end,
// and over itself nowhere.
// One sheet serves several lists of a screen: given fewer rows while it shows, it drops the rows
// past the new end without reading them (a QML fault fails the test).
TEST_F(CenterViewTest, AnActionSheetGivenFewerRowsShowsOnlyThose)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(QStringLiteral(VELTO_SOURCE_DIR) +
                                              u"/tests/features/center/CenterPartsHarness.qml"_s),
                          options));
    QObject *sheet = qml->find(u"actions"_s);
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"sheetRow_Salin tautan"_s) != nullptr; }));
    sheet->setProperty("rows",
                       QVariantList{QVariantMap{{u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah"_s}}});
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"sheetRow_Ubah"_s) != nullptr; }));
    EXPECT_FALSE(qml->item(u"sheetRow_Salin tautan"_s));
    EXPECT_FALSE(qml->item(u"sheetRow_Bagikan / simpan"_s));
}

// A picker that may be left empty closes with the empty row from its "Kosongkan".
TEST_F(CenterViewTest, APickersKosongkanClosesWithTheEmptyRow)
{
    auto spec = std::make_shared<velto::center::PickerSpec>();
    spec->title = u"Kampanye"_s;
    spec->allowClear = true;
    spec->search = [](QString) -> QCoro::Task<std::vector<velto::center::PickItem>> {
        co_return std::vector<velto::center::PickItem>{};
    };
    velto::center::SearchPickerState picker(spec);
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(QStringLiteral(VELTO_SOURCE_DIR) +
                                              u"/tests/features/center/CenterPartsHarness.qml"_s),
                          options));
    QObject *sheet = qml->find(u"picker"_s);
    ASSERT_TRUE(sheet);
    sheet->setProperty("picker", QVariant::fromValue(&picker));
    QMetaObject::invokeMethod(sheet, "open");
    QQuickItem *clear = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        clear = qml->item(u"pickerClear"_s);
        return clear && clear->isVisible() && sheet->property("opened").toBool();
    }));
    ASSERT_TRUE(qml->click(clear));
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("picked").isValid(); }));
    EXPECT_EQ(sheet->property("picked").toMap(), velto::center::SearchPickerState::clearItem());
}

// The charts' labels set their figures in the tabular face: every digit advances alike.
TEST_F(CenterViewTest, ChartLabelsHaveTabularFigures)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    QTemporaryDir dir;
    QFile view(dir.filePath(u"Labels.qml"_s));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write("import QtQuick\nimport Velto.Center\n"
               "Item { property font label: ChartStyle.label;"
               " property font bar: ChartStyle.labelAt(10) }\n");
    view.close();
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(view.fileName()), {}));
    for (const char *name : {"label", "bar"}) {
        SCOPED_TRACE(name);
        QFont font = qml->root()->property(name).value<QFont>();
        EXPECT_EQ(QFontInfo(font).family(), u"Velto Tabular"_s);
        EXPECT_EQ(font.weight(), QFont::DemiBold);
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(u"1"_s), metrics.horizontalAdvance(u"0"_s));
    }
}

TEST_F(CenterViewTest, BoardDropsAHeldCardBeforeACardOrAtAColumnsEnd)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(QStringLiteral(VELTO_SOURCE_DIR) +
                                              u"/tests/features/center/CenterPartsHarness.qml"_s),
                          options));
    QObject *root = qml->root();
    const auto centre = [&](const QString &name) {
        const QQuickItem *item = qml->item(name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    // Into the item named `to`, at its centre or, with `fromBottom`, that far above its foot.
    // `whileHeld` looks at the board before the card is let go.
    const auto carry = [&](const QString &from, const QString &to, int fromBottom = 0,
                           const std::function<void()> &whileHeld = {}) {
        ASSERT_TRUE(qml->waitFor([&] { return qml->item(from) && qml->item(to); }));
        const QPoint start = centre(from);
        QPoint end = centre(to);
        if (fromBottom > 0) {
            const QQuickItem *target = qml->item(to);
            end = target->mapToScene(QPointF(target->width() / 2, target->height() - fromBottom))
                      .toPoint();
        }
        QTest::mousePress(qml->window(), Qt::LeftButton, {}, start);
        ASSERT_TRUE(
            qml->waitFor([&] { return qml->find(u"boardLifted"_s)->property("active").toBool(); }));
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(qml->window(), start + (end - start) * step / 8);
        if (whileHeld)
            whileHeld();
        QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, end);
        ASSERT_TRUE(qml->waitFor(
            [&] { return !qml->find(u"boardLifted"_s)->property("active").toBool(); }));
    };
    carry(u"boardCard_2"_s, u"boardEnd_done"_s);
    // The room that opens above the card it would go before is outlined there, at full height
    // once it has opened; the outline goes with the room once the card is let go.
    const auto room = [&] { return qml->item(u"boardRoom_todo"_s); };
    carry(u"boardCard_2"_s, u"boardCard_1"_s, 0, [&] {
        ASSERT_TRUE(qml->waitFor([&] {
            return room()->isVisible() && room()->height() >= 40 &&
                   room()->parentItem() == qml->item(u"boardCard_1"_s);
        }));
    });
    ASSERT_TRUE(qml->waitFor([&] { return !room()->isVisible(); }));
    carry(u"boardCard_1"_s, u"boardCard_1"_s);
    carry(u"boardCard_1"_s, u"boardColumn_done"_s, 40);
    carry(u"boardCard_1"_s, u"boardColumn_todo"_s, 40);
    carry(u"boardCard_2"_s, u"boardCount_done"_s);
    EXPECT_EQ(root->property("moves").toList(),
              (QVariantList{u"done:0"_s, u"todo:0"_s, u"done:0"_s, u"todo:1"_s, u"done:0"_s}));
}

// At a desk the board goes by keyboard too: Tab reaches the cards, Enter opens one, Ctrl with an
// arrow asks for the same moves as a drop, and a card the owner shows again in its new place keeps
// the focus. Escape lets go of a card held with the mouse, and nothing moves.
TEST_F(CenterViewTest, BoardMovesAFocusedCardFromTheKeyboard)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(QStringLiteral(VELTO_SOURCE_DIR) +
                                              u"/tests/features/center/CenterPartsHarness.qml"_s),
                          options));
    QObject *root = qml->root();
    QWindow *window = qml->window();
    const auto area = [&](int id) { return qml->item(u"boardCardArea_%1"_s.arg(id)); };
    ASSERT_TRUE(qml->waitFor([&] { return area(1) && area(2); }));
    area(1)->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(qml->item(u"boardFocus_1"_s)->isVisible());
    qml->keepScreenshot(u"board-keyboard-focus"_s);
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_TRUE(area(2)->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(root->property("taps").toList(), (QVariantList{2, 2}));

    struct Case
    {
        int card;
        Qt::Key key;
        const char *move; // none: the key asks for nothing
    };
    const std::vector<Case> cases{
        {1, Qt::Key_Up, nullptr},   {1, Qt::Key_Down, "todo:1"}, {2, Qt::Key_Up, "todo:0"},
        {2, Qt::Key_Down, nullptr}, {1, Qt::Key_Left, nullptr},  {2, Qt::Key_Right, "done:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.card);
        SCOPED_TRACE(int(c.key));
        root->setProperty("moves", QVariantList{});
        area(c.card)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, c.key, Qt::ControlModifier);
        EXPECT_EQ(root->property("moves").toList(),
                  c.move ? QVariantList{QString::fromLatin1(c.move)} : QVariantList{});
    }

    // The owner shows card 2 above card 1, then in the other column: it keeps the focus.
    QObject *board = qml->find(u"board"_s);
    QVariantList columns = board->property("columns").toList();
    QVariantMap todo = columns[0].toMap();
    QVariantMap done = columns[1].toMap();
    QVariantList cards = todo[u"cards"_s].toList();
    area(2)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Up, Qt::ControlModifier);
    todo[u"cards"_s] = QVariantList{cards[1], cards[0]};
    board->setProperty("columns", QVariantList{todo, done});
    ASSERT_TRUE(qml->waitFor([&] { return area(2) && area(2)->hasActiveFocus(); }));
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    done[u"cards"_s] = QVariantList{cards.takeLast()};
    todo[u"cards"_s] = cards;
    board->setProperty("columns", QVariantList{todo, done});
    ASSERT_TRUE(qml->waitFor([&] {
        return area(2) && area(2)->hasActiveFocus() &&
               qml->item(u"boardColumn_done"_s)->isAncestorOf(area(2));
    }));
    EXPECT_EQ(qml->item(u"boardCount_done"_s)->property("text").toString(), u"1"_s);
    EXPECT_EQ(qml->item(u"boardCount_todo"_s)->property("text").toString(), u"1"_s);

    // Held with the mouse, let go with Escape: the release drops nothing.
    root->setProperty("moves", QVariantList{});
    const QQuickItem *held = area(1);
    const QPoint start = held->mapToScene(QPointF(held->width() / 2, held->height() / 2)).toPoint();
    const QPoint end = qml->item(u"boardEnd_done"_s)->mapToScene(QPointF(20, 20)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    ASSERT_TRUE(
        qml->waitFor([&] { return qml->find(u"boardLifted"_s)->property("active").toBool(); }));
    QTest::mouseMove(window, (start + end) / 2);
    QTest::mouseMove(window, end);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(qml->find(u"boardLifted"_s)->property("active").toBool());
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    EXPECT_EQ(root->property("moves").toList(), QVariantList{});
}

} // namespace

namespace {

// One Center list against the server, in each of its states: the skeleton while the first page
// is on its way, the failure panel with its retry, the empty note and the rows; never two at once.
TEST_F(CenterViewTest, ListShowsOneStateFromTheServersAnswer)
{
    using velto::test::Responder;
    struct Case
    {
        const char *name;
        std::function<void(Responder)> answer; // none: the answer never comes
        const char *shown;                     // the placeholder's item, or the first row
    };
    const QString path = u"/center/api/v1/hris/departments"_s;
    const std::vector<Case> cases{
        {"pending", {}, "listSkeleton"},
        {"server error",
         [](Responder r) {
             r.json(500, Json{{"error", "rusak"}});
         },
         "listError"},
        {"dropped", [](Responder r) { r.drop(); }, "listError"},
        {"empty",
         [](Responder r) {
             r.json(200, Json{{"success", true}, {"data", Json::array()}});
         },
         "listEmpty"},
        {"rows", [](Responder r) { r.json(200, demoData(u"center_departments.json"_s)); },
         "department_Keuangan"},
    };
    const QStringList placeholders = {u"listSkeleton"_s, u"listError"_s, u"listEmpty"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", path, [&c](const auto &, Responder r) {
            if (c.answer)
                c.answer(r);
        });
        qml.reset();
        qml = std::make_unique<QmlSmoke>();
        ASSERT_TRUE(load(u"DepartmentsScreen.qml"_s,
                         {{u"screen"_s, u"DepartmentsScreen"_s}, {u"gate"_s, u"Departemen"_s}}));
        const QString wanted = QString::fromLatin1(c.shown);
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *item = qml->item(wanted);
            return item && item->isVisible();
        }));
        for (const QString &other : placeholders) {
            if (other != wanted) {
                EXPECT_FALSE(qml->item(other) && qml->item(other)->isVisible())
                    << other.toStdString();
            }
        }
    }
    // The failure panel's retry asks again and shows what comes.
    const int asked = backend.count("GET", path);
    backend.on("GET", path, [](const auto &, Responder r) { r.json(500, Json::object()); });
    // The old harness goes first: one made while it lives would hand the message handler back
    // to it after it is gone.
    qml.reset();
    qml = std::make_unique<QmlSmoke>();
    ASSERT_TRUE(load(u"DepartmentsScreen.qml"_s,
                     {{u"screen"_s, u"DepartmentsScreen"_s}, {u"gate"_s, u"Departemen"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"listError"_s)->isVisible(); }));
    backend.onJson("GET", path, 200, demoData(u"center_departments.json"_s));
    QQuickItem *retry = nullptr;
    for (QQuickItem *item : qml->item(u"listError"_s)->findChildren<QQuickItem *>()) {
        if (item->property("text").toString() == u"Coba lagi"_s &&
            item->metaObject()->indexOfSignal("clicked()") >= 0)
            retry = item;
    }
    ASSERT_NE(retry, nullptr);
    QMetaObject::invokeMethod(retry, "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"department_Keuangan"_s) != nullptr; }));
    EXPECT_EQ(backend.count("GET", path), asked + 2);
    EXPECT_FALSE(qml->item(u"listError"_s)->isVisible());
}

} // namespace
