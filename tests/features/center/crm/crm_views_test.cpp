/*
 * Loads the CRM's QML pages through a smoke harness and checks what they show and which requests
 * they send, with scripted HTTP answers in place of a server. The fixture registers the answers,
 * installs the routes and publishes a process-wide CenterApi before a test loads its page. A test
 * then acts through the keyboard, through methods invoked by name or through the page's state
 * objects, and polls for the effect, because answers and page changes arrive later. Request counts
 * accumulate over a test, so each expected count includes the loads made before it.
 */
#include "features/center/center_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/crm/crm_routes.h"
#include "features/center/crm/crm_screen_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hub/hub_registry.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;

namespace crm = velto::center::crm;

namespace {

class CrmViewTest : public velto::test::ApiTest
{
protected:
    // client belongs to the base fixture, which is fully built before this member, so the
    // reference is good here.
    CrmViewTest() : center(*client)
    {
        allowSlowAnswers();
        signIn();
        // The global instance points at a member of this fixture, so the destructor has to clear
        // it before that member goes away.
        CenterApi::setInstance(&center);
        velto::center::install();
        crm::install();
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, demoData(u"center_auth_me.json"_s));
        // These are defaults for every test. A test may register the same method and path again
        // and gets its own answer, as the 403 for this list further down does.
        backend.onJson(
            "GET", u"/center/api/v1/crm/clients"_s, 200,
            {{"success", true},
             {"data", Json::parse(R"([{"id": "c1", "name": "Dinas Contoh", "tags": ["tender"]}])")},
             {"meta", {{"total", 1}}}});
        backend.onJson("GET", u"/center/api/v1/crm/activities"_s, 200,
                       {{"success", true},
                        {"data", Json::parse(R"([{"id": "a7", "activity_type": "visit",
                            "note": "Survei lokasi", "client_id": "c1",
                            "client_name": "Dinas Contoh"}])")},
                        {"meta", {{"total", 1}}}});
        backend.onJson("GET", u"/center/api/v1/crm/contacts"_s, 200,
                       {{"success", true}, {"data", Json::array()}});
        // Both ids get the same client apart from the id itself: c1 is the client in the lists, c9
        // the one the creation test gets back from its POST. Notes, contact and activity carry
        // tags on purpose, as material for markupDrawn() and shownTexts().
        for (const char *id : {"c1", "c9"})
            backend.onJson(
                "GET", u"/center/api/v1/crm/clients/"_s + QString::fromUtf8(id), 200,
                {{"success", true},
                 {"data",
                  {{"client",
                    {{"id", id}, {"name", "Dinas Contoh"}, {"notes", "Anggaran <b>tahunan</b>"}}},
                   {"contacts", Json::parse(R"([{"id": "k1", "name": "Ani <i>PIC</i>",
                                "title": "<u>Kabag</u>", "phone": "<a href='x'>0812</a>"}])")},
                   {"activities", Json::parse(R"([{"id": "a1", "activity_type": "call",
                                "note": "Telepon <b>awal</b>", "client_id": "c1"}])")},
                   {"leads", Json::array()}}}});
        // The client's own activity list has a separate path from the team-wide one above. It
        // holds a1, the entry the deletion test removes through the DELETE answer below.
        backend.onJson("GET", u"/center/api/v1/crm/clients/c1/activities"_s, 200,
                       {{"success", true},
                        {"data", Json::parse(R"([{"id": "a1", "activity_type": "call",
                            "note": "Telepon awal", "client_id": "c1"}])")},
                        {"meta", {{"total", 1}}}});
        backend.onJson("DELETE", u"/center/api/v1/crm/clients/c1/activities/a1"_s, 200,
                       {{"success", true}});
        backend.onJson("POST", u"/center/api/v1/crm/clients/c1/activities"_s, 201,
                       {{"success", true}, {"data", Json::object()}});
    }
    ~CrmViewTest() override
    {
        // Runs for each test, so a QML warning fails a case whose own checks all passed. It has to
        // come before the reset, which destroys the object holding the messages.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        // The pages go first, while the API instance they work with is still set. Left to member
        // destruction, they would go only after the instance had been cleared.
        qml.reset();
        CenterApi::setInstance(nullptr);
        // A refusal of the blocked-note case closes the CRM for the whole process.
        velto::center::HubRegistry::setCrmInternalOnly(false);
    }

    // Takes the bare file name of a page in the CRM module and hands it the route as an initial
    // property. The map has the form {screen, args}; args may be left out, and then the CRM screen
    // starts on its clients tab.
    bool load(const QString &view, const QVariantMap &route)
    {
        QmlSmoke::Options options;
        options.windowSize = QSize(900, 900);
        options.initialProperties = {{u"route"_s, route}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Crm/"_s + view), options);
    }
    // Polls until the item both exists and is visible, and gives false if that does not happen in
    // time. The lookup is repeated on each try, so it also finds items created after the call.
    bool shows(const QString &name)
    {
        return qml->waitFor([&] { return qml->item(name) && qml->item(name)->isVisible(); });
    }
    // The newest page of that name (pages pushed over the first one hold the same names).
    QQuickItem *page(const QString &name)
    {
        // The walk goes depth first and overwrites the result at each match, so the last one in
        // child order wins. A page pushed later comes later among its siblings, which makes it the
        // newest. isVisible() also takes the parents into account, so items on a covered page that
        // was hidden do not match. Null means no match or no window.
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *from) {
            if (from->objectName() == name && from->isVisible())
                found = from;
            for (QQuickItem *child : from->childItems())
                walk(child);
        };
        if (qml->window())
            walk(qml->window()->contentItem());
        return found;
    }

    // Texts holding markup that a text item would draw as markup rather than as typed.
    QStringList markupDrawn() const
    {
        // Format 0 is plain text; rich, automatic, Markdown and styled text have other values.
        // "Ani <i>PIC</i>" in an item with automatic format (2) is therefore listed, and with
        // format 0 it is not. Items lacking either property are passed over, and hidden items are
        // examined too.
        QStringList out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *from) {
            const QVariant text = from->property("text");
            const QVariant format = from->property("textFormat");
            if (text.isValid() && format.isValid() && text.toString().contains(u'<') &&
                format.toInt() != 0)
                out.append(text.toString());
            for (QQuickItem *child : from->childItems())
                walk(child);
        };
        if (qml->window())
            walk(qml->window()->contentItem());
        return out;
    }

    // Collects the text property of each item below the window's content, whether the item is
    // visible or not. Finding a string here proves it is in the item tree; use shows() where
    // visibility matters.
    QStringList shownTexts() const
    {
        QStringList out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *from) {
            if (const QVariant text = from->property("text"); text.isValid())
                out.append(text.toString());
            for (QQuickItem *child : from->childItems())
                walk(child);
        };
        if (qml->window())
            walk(qml->window()->contentItem());
        return out;
    }

    // Declared ahead of qml, so it is built before it and destroyed after it.
    CenterApi center;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// The route's tab picks the first tab shown; the export belongs to the clients tab alone and
// the floating button never shows on the contacts tab.
TEST_F(CrmViewTest, RouteTabExportAndButtonFollowTheTab)
{
    // Tabs count from 0: clients, contacts, activities. Starting at 2 leaves the other two lists
    // unloaded, which the zero counts below rely on.
    ASSERT_TRUE(load(u"CrmScreen.qml"_s,
                     {{u"screen"_s, u"CrmScreen"_s}, {u"args"_s, QVariantMap{{u"tab"_s, 2}}}}));
    ASSERT_TRUE(shows(u"crmActivities"_s));
    QObject *state = qml->find(u"crmState"_s);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->property("tab").toInt(), 2);
    // A tab loads when it is first shown.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/crm/clients"_s), 0);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/crm/contacts"_s), 0);
    // The export item exists on this tab and is merely hidden; item() is dereferenced here without
    // a null check.
    EXPECT_FALSE(qml->item(u"crmExport"_s)->isVisible());
    EXPECT_EQ(qml->text(u"crmFab"_s), u"Catat"_s);
    state->setProperty("tab", 1);
    // Waiting is needed for the button, since its visibility may follow the tab with a delay. Once
    // it is gone, the export can be checked directly.
    ASSERT_TRUE(qml->waitFor([&] { return !qml->item(u"crmFab"_s)->isVisible(); }));
    EXPECT_FALSE(qml->item(u"crmExport"_s)->isVisible());
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/contacts"_s) == 1; }));
    // Last comes the tab that was never shown, so its count goes from 0 to exactly 1. The button's
    // label changes with the tab as well: "Catat" on activities, "Klien" here.
    state->setProperty("tab", 0);
    ASSERT_TRUE(shows(u"crmExport"_s));
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/clients"_s) == 1; }));
    EXPECT_EQ(qml->text(u"crmFab"_s), u"Klien"_s);
}

// A list refused as internal-only puts the blocked note in place of the whole screen: no tabs,
// no export, no floating button.
TEST_F(CrmViewTest, InternalOnlyRefusalShowsTheBlockedNote)
{
    // Replaces the fixture's 200 for the clients list, and must do so before the load, because the
    // screen asks for that list as soon as it opens.
    backend.onJson("GET", u"/center/api/v1/crm/clients"_s, 403,
                   {{"success", false}, {"code", "INTERNAL_ONLY"}, {"message", "Khusus internal"}});
    ASSERT_TRUE(load(u"CrmScreen.qml"_s, {{u"screen"_s, u"CrmScreen"_s}}));
    ASSERT_TRUE(shows(u"crmBlocked"_s));
    // The title bar stays in place with its usual title; only what lies below it gives way to the
    // note.
    EXPECT_EQ(qml->property(u"crmBar"_s, "title").toString(), u"CRM Klien"_s);
    EXPECT_EQ(qml->property(u"crmBlocked"_s, "title").toString(), u"Khusus akun internal VELTO"_s);
    // These items have to remain in the tree, hidden by themselves or by a parent, as each is
    // dereferenced.
    for (const QString &hidden : {u"crmTabs"_s, u"crmExport"_s, u"crmFab"_s, u"crmClients"_s})
        EXPECT_FALSE(qml->item(hidden)->isVisible()) << hidden.toStdString();
}

// Typing on in the clients' search box while the list reloads for what was typed first: the
// box keeps the keyboard and every letter.
TEST_F(CrmViewTest, ClientSearchKeepsTheKeyboardWhileTheListReloads)
{
    ASSERT_TRUE(load(u"CrmScreen.qml"_s, {{u"screen"_s, u"CrmScreen"_s}}));
    ASSERT_TRUE(shows(u"crmClientSearch"_s));
    // The opening load must be counted first. Otherwise the second request awaited below could not
    // be told apart as the one the typing caused.
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/clients"_s) == 1; }));
    QQuickItem *search = qml->item(u"crmClientSearch"_s);
    // Keys sent to the window go to whichever item has the focus, so the box needs it before the
    // first letter.
    search->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), 'd');
    QTest::keyClick(qml->window(), 'i');
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/clients"_s) == 2; }));
    // The answer is in: the rows are back.
    ASSERT_TRUE(qml->waitFor([&] { return qml->property(u"crmClients"_s, "count").toInt() > 0; }));
    // A box rebuilt together with the list would have lost the focus here, and the pointer would
    // no longer be the one on screen.
    EXPECT_TRUE(search->hasActiveFocus());
    // The third letter is again sent to the window, not to the box. "din" therefore shows both
    // that "di" survived the reload and that the box still receives keys.
    QTest::keyClick(qml->window(), 'n');
    EXPECT_EQ(search->property("text").toString(), u"din"_s);
}

// A row of the team's activities opens its client's page from the keyboard as from the pointer.
TEST_F(CrmViewTest, ActivityRowOpensItsClientFromTheKeyboard)
{
    ASSERT_TRUE(load(u"CrmScreen.qml"_s,
                     {{u"screen"_s, u"CrmScreen"_s}, {u"args"_s, QVariantMap{{u"tab"_s, 2}}}}));
    ASSERT_TRUE(shows(u"crmActivity_a7"_s));
    QQuickItem *row = qml->item(u"crmActivity_a7"_s);
    // StrongFocus means the row can be reached by Tab as well as by click.
    EXPECT_EQ(row->property("focusPolicy").toInt(), int(Qt::StrongFocus));
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasActiveFocus());
    // A filter chip pressed at the keyboard keeps the keyboard while the list reloads.
    QQuickItem *mine = qml->item(u"crmActivityMine"_s);
    // Space presses the chip that has the focus, which triggers the second activities request.
    mine->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    // The rows the reload brings replace the old ones: the row is taken once they are in.
    const auto *state = qobject_cast<crm::CrmScreenState *>(qml->find(u"crmState"_s));
    ASSERT_NE(state, nullptr);
    // Both conditions are needed. The count rises when the request goes out, possibly with the old
    // rows still in place, while isLoading() is also false before the reload has begun.
    ASSERT_TRUE(qml->waitFor([&] {
        return backend.count("GET", u"/center/api/v1/crm/activities"_s) >= 2 &&
               !state->activities()->isLoading();
    }));
    ASSERT_TRUE(shows(u"crmActivity_a7"_s));
    // The same pointer means the chip itself was kept and not rebuilt with the rows.
    EXPECT_EQ(qml->item(u"crmActivityMine"_s), mine);
    EXPECT_TRUE(qml->item(u"crmActivityMine"_s)->hasActiveFocus());
    // The row fetched at the start may have been destroyed by the reload, so the old pointer must
    // not be used again.
    row = qml->item(u"crmActivity_a7"_s);
    row->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    // The client comes from the row's client_id: a7 belongs to c1, so c1's detail is requested.
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("GET", u"/center/api/v1/crm/clients/c1"_s) == 1; }));
    ASSERT_TRUE(shows(u"crmClientName"_s));
}

// A new client opens its page; coming back from it reloads the list even when nothing changed
// there, and the toast said the client was added.
TEST_F(CrmViewTest, NewClientPageReloadsTheListWhenItCloses)
{
    // The answer carries just the new id, nested under data.client. It is enough to open the page,
    // which loads the rest from clients/c9.
    backend.onJson("POST", u"/center/api/v1/crm/clients"_s, 201,
                   {{"success", true}, {"data", {{"client", {{"id", "c9"}}}}}});
    ASSERT_TRUE(load(u"CrmScreen.qml"_s, {{u"screen"_s, u"CrmScreen"_s}}));
    crm::CrmScreenState *state = nullptr;
    // The predicate also stores the pointer, so state is set once the wait succeeds.
    ASSERT_TRUE(qml->waitFor([&] {
        return (state = qobject_cast<crm::CrmScreenState *>(qml->find(u"crmState"_s))) != nullptr;
    }));
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/clients"_s) == 1; }));
    velto::center::FormPageState *form = nullptr;
    // The form is caught from the signal and filled in directly, without going through a form
    // page's controls.
    QObject::connect(state, &crm::CrmScreenState::formRequested, state,
                     [&form](velto::center::FormPageState *shown) { form = shown; });
    state->createClient();
    // Checked with no wait in between: createClient() has to emit formRequested before it returns.
    ASSERT_NE(form, nullptr);
    form->edit(u"name"_s, u"Dinas Baru"_s);
    form->submit();
    ASSERT_TRUE(shows(u"crmClientName"_s));
    // Count so far: 1 for opening the screen, 1 for the reload after the creation. The third
    // request below can then come only after the client page was left.
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/clients"_s) == 2; }));
    // The newest visible bar is wanted, hence page(), as pages stacked over each other may share
    // object names.
    QQuickItem *bar = page(u"crmClientBar"_s);
    ASSERT_NE(bar, nullptr);
    QMetaObject::invokeMethod(bar, "back");
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/crm/clients"_s) == 3; }));
}

// An activity deleted in the client's full list counts as a change of the client: the page
// reloads and hands the change on to the CRM screen when it closes.
TEST_F(CrmViewTest, DeletionInTheFullListMarksTheClientChanged)
{
    // Opened as the first page rather than from the CRM screen, so the change flag is read
    // straight from the page's state.
    ASSERT_TRUE(
        load(u"CrmClientDetailScreen.qml"_s, {{u"screen"_s, u"CrmClientDetailScreen"_s},
                                              {u"args"_s, QVariantMap{{u"id"_s, u"c1"_s}}}}));
    ASSERT_TRUE(shows(u"crmClientName"_s));
    QObject *detail = qml->find(u"crmClientState"_s);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->property("changedFlag").toBool());
    // Notes, names, numbers and activity texts from outside show as typed, markup and all.
    EXPECT_EQ(markupDrawn(), QStringList());
    // The text property holds the string as it was set, tags included. The match shows that the
    // marked-up texts really reached the page, which an empty markupDrawn() alone would not.
    EXPECT_TRUE(qml->waitFor([&] {
        const QStringList texts = shownTexts();
        return texts.contains(u"Telepon <b>awal</b>"_s) && texts.contains(u"Ani <i>PIC</i>"_s);
    }));
    QMetaObject::invokeMethod(qml->item(u"crmAllActivities"_s), "action");
    QQuickItem *list = nullptr;
    ASSERT_TRUE(qml->waitFor([&] { return (list = page(u"clientActivitiesPage"_s)) != nullptr; }));
    // Searched below the list page, so the state found is the one that belongs to this page.
    QObject *activities = list->findChild<QObject *>(u"clientActivitiesState"_s);
    ASSERT_NE(activities, nullptr);
    QMetaObject::invokeMethod(activities, "deleteActivity", Q_ARG(QString, u"a1"_s));
    // The flag passes through two states: first the list's own, once the deletion is answered,
    // then the client page's after the list is left. Leaving before the first is set would hand on
    // no change.
    ASSERT_TRUE(qml->waitFor([&] { return activities->property("changedFlag").toBool(); }));
    QMetaObject::invokeMethod(list, "leave");
    ASSERT_TRUE(qml->waitFor([&] { return detail->property("changedFlag").toBool(); }));
    // One request for opening the page and one for the reload after the deletion.
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("GET", u"/center/api/v1/crm/clients/c1"_s) == 2; }));
}

// The quick-log chip opens the sheet for its kind with the client's contacts; Escape dismisses
// it without a word, and a typed note saved closes it, says so and marks the client changed.
TEST_F(CrmViewTest, QuickLogSheetDismissedThenSaved)
{
    ASSERT_TRUE(
        load(u"CrmClientDetailScreen.qml"_s, {{u"screen"_s, u"CrmClientDetailScreen"_s},
                                              {u"args"_s, QVariantMap{{u"id"_s, u"c1"_s}}}}));
    ASSERT_TRUE(shows(u"quickLog_visit"_s));
    QObject *detail = qml->find(u"crmClientState"_s);
    QObject *sheet = qml->find(u"activitySheet"_s);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(qml->item(u"quickLog_visit"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(qml->text(u"activitySheetTitle"_s), u"Catat kunjungan"_s);
    QQuickItem *note = qml->item(u"activityNote"_s);
    // The sheet moves the focus to the note by itself. Waiting for it makes sure the Escape key
    // goes to the sheet and not to the page behind it.
    ASSERT_TRUE(qml->waitFor([&] { return note->hasActiveFocus(); }));
    EXPECT_TRUE(shownTexts().contains(u"DENGAN KONTAK"_s));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    // The sheet is hidden and not destroyed, so the sheet and note pointers stay in use for the
    // second round.
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_FALSE(shownTexts().contains(u"Aktivitas dicatat"_s));
    EXPECT_FALSE(detail->property("changedFlag").toBool());

    // A different chip on purpose: the title must change from the visit to the call, which shows
    // the reused sheet takes on the new kind.
    QMetaObject::invokeMethod(qml->item(u"quickLog_call"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return note->hasActiveFocus(); }));
    EXPECT_EQ(qml->text(u"activitySheetTitle"_s), u"Catat telepon"_s);
    // A string_view leaves out the literal's closing zero character, which a loop over the literal
    // itself would send as a key. The blanks at both ends are there to be trimmed before sending.
    for (const char key : std::string_view(" Minta jadwal survei "))
        QTest::keyClick(qml->window(), key);
    QMetaObject::invokeMethod(qml->item(u"activitySave"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    // One POST over the whole test, so the sheet dismissed with Escape sent nothing.
    ASSERT_EQ(backend.count("POST", u"/center/api/v1/crm/clients/c1/activities"_s), 1);
    const auto &requests = backend.requests();
    // Takes the first POST recorded for any path. A POST added earlier in this test would be
    // compared in its place.
    const auto sent = std::find_if(requests.begin(), requests.end(),
                                   [](const auto &r) { return r.method == "POST"; });
    ASSERT_NE(sent, requests.end());
    // The body is compared as a whole: the note arrives trimmed, the kind is that of the second
    // chip, and with no contact picked there is no contact key at all.
    EXPECT_EQ(sent->json(),
              Json::parse(R"({"activity_type": "call", "note": "Minta jadwal survei"})"));
    ASSERT_TRUE(qml->waitFor([&] { return shownTexts().contains(u"Aktivitas dicatat"_s); }));
    ASSERT_TRUE(qml->waitFor([&] { return detail->property("changedFlag").toBool(); }));
}

} // namespace
