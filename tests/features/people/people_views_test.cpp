/*
 * Loads the real QML screens and avatar components into a window and checks what a user would see,
 * click, type and hear from assistive technology. The fixtures put API objects and feature
 * settings into process-wide places, serve a JSON directory, and take those settings back
 * afterwards. A test loads a screen, waits until a text or an item shows that data has arrived,
 * acts on items found by object name, and waits again, because loads, sheets and animations finish
 * later. The avatar and row tests need no back-end: they write small QML files to a temporary
 * folder and load those.
 */
#include "core/settings/app_settings.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/departments/department_cache.h"
#include "features/center/form/form_page_state.h"
#include "features/org/org_api.h"
#include "features/people/avatar_flights.h"
#include "features/people/employment_form_state.h"
#include "tests/features/people/people_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"

#include "widgets/nav_state.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::people::test {
namespace {

// A person's "id" and "sub" differ, and the tests open a person by either. Nobody has an
// employeeId here; the manager fixture adds one to the second person. Ayu's version 2 comes back
// as the baseVersion of an employment save, and her missing end date and reason matter to the
// refused save.
const char *const kDirectory = R"({
    "people": [
        {"id": "1", "sub": "u-me", "name": "Dewi Contoh", "position": "Staf", "department": "SDM",
         "employmentType": "internal", "email": "dewi@x.id"},
        {"id": "2", "sub": "u2", "name": "Ayu Lestari", "position": "Kepala SDM",
         "department": "SDM", "employmentType": "internal", "isHead": true, "phone": "0812-3456-789",
         "email": "ayu@x.id", "version": 2, "status": "Siap membantu",
         "projects": [{"id": 5, "name": "Tol"}], "fieldSources": {"jobTitle": "Hadiro"},
         "appRoles": {"hadiro": "admin"}},
        {"id": "3", "sub": "u3", "name": "Budi", "employmentType": "projek",
         "project": {"ref": "P1", "name": "Gedung"}}],
    "departments": [{"name": "SDM", "headId": "u2", "description": "Orang"}],
    "filters": {"departments": [{"name": "SDM", "count": 2}]},
    "counts": {"all": 3, "internal": 2, "projek": 1},
    "viewer": {"role": "hr", "canEdit": true, "canSeeOff": true},
    "sources": {"center": false}, "me": "u-me"
})";

// Serves kDirectory to a QML screen and owns the window it runs in. The instances it sets are
// process-wide, so what the constructor sets the destructor must put back, or the next test starts
// with it.
class PeopleViewsTest : public PeopleTest
{
protected:
    PeopleViewsTest()
    {
        allowSlowAnswers();
        org::OrgApi::setInstance(&orgApi);
        org::orgView().reset();
        org::hrSummary().reset();
        core::VisibleFeatures::instance().setKeys({u"chat"_s, u"meet"_s});
        // A test that needs other data calls serveDirectory again before it loads its screen.
        serveDirectory(Json::parse(kDirectory));
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~PeopleViewsTest() override
    {
        // Runs while the scene is still alive, so a warning raised at any point of the test body
        // fails that test. After this body the members go in reverse order: the window first, then
        // orgApi.
        EXPECT_TRUE(qml.noWarnings());
        core::VeltoColors::use(false);
        core::VisibleFeatures::instance().setKeys({});
        org::orgView().reset();
        org::hrSummary().reset();
        org::OrgApi::setInstance(nullptr);
    }

    // Pictures for looking at: VELTO_SHOT_WIDTH narrows the window, VELTO_SHOT_DARK=1 darkens.
    bool load(const QString &file, const QVariantMap &args = {})
    {
        // An unset or non-numeric variable reads as 0 and keeps the width of 1000. The height
        // stays 1200 here; a test that needs a short window calls qml.load itself.
        QSize size(1000, 1200);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(file), {size, {{u"route"_s, QVariantMap{{u"args"_s, args}}}}});
    }

    // The screen's reload has finished (none may outlive the test's back-end).
    bool settled(const QString &state)
    {
        // Returns true at once if no reload has begun. A test that expects a reload must therefore
        // first wait for a sign of it, such as a higher request count, and call this afterwards.
        return qml.waitFor([&] { return !qml.property(state, "refreshing").toBool(); });
    }

    // Built from the client of PeopleTest, which is constructed earlier. It is declared before qml
    // so that it outlives the scene.
    org::OrgApi orgApi{*client};
    QmlSmoke qml;
};

TEST_F(PeopleViewsTest, DirectoryShowsTheSelectorChipsAndRows)
{
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s));
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"peopleCount"_s) == u"3 karyawan"_s; }));
    qml.keepScreenshot(u"people-directory"_s);
    EXPECT_EQ(qml.text(u"peopleTitle"_s), u"Karyawan"_s);
    EXPECT_NE(qml.item(u"person_2"_s), nullptr);
    EXPECT_NE(qml.item(u"chip_status"_s), nullptr);
    // A query brings the box's clear button, named "Hapus" here.
    QQuickItem *search = qml.item(u"peopleSearch"_s);
    ASSERT_TRUE(search);
    // Setting the property stands in for typing. The button is looked up inside the search box, so
    // a button of the same name elsewhere on the screen would not do.
    search->setProperty("text", u"budi"_s);
    QQuickItem *clear = QmlSmoke::findItem(search, u"searchClear"_s);
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->isVisible());
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(clear);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->text(QAccessible::Name), u"Hapus"_s);
}

// A filter's sheet shows "Semua" above its options.
TEST_F(PeopleViewsTest, AFilterSheetOffersAllAboveItsOptions)
{
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"peopleCount"_s) == u"3 karyawan"_s; }));
    QQuickItem *chip = qml.item(u"chip_department"_s);
    ASSERT_TRUE(chip);
    QMetaObject::invokeMethod(chip, "clicked");
    // The sheet opens over time, so its options are read after it reports itself opened.
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"optionSheet"_s, "opened").toBool(); }));
    // The object name is "option_" followed by the key "__all__", which gives the three
    // underscores in the middle.
    QQuickItem *all = qml.item(u"option___all__"_s);
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->isVisible());
    // An item can be visible and still have no height, which would leave nothing to see or click.
    EXPECT_GT(all->height(), 0);
    EXPECT_NE(qml.item(u"option_SDM"_s), nullptr);
    qml.keepScreenshot(u"people-filter-sheet"_s);
}

// A search that matches nobody: the list's panel says so, with the reset as its action, and the
// reset brings everybody back.
TEST_F(PeopleViewsTest, ASearchMatchingNobodyOffersTheResetInThePanel)
{
    // The query arrives as a route argument, so the screen starts filtered, without typing. The
    // reset must then empty the search box as well as the list's filter, which the last line
    // checks.
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s, {{u"q"_s, u"zzqq"_s}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"peopleCount"_s) == u"0 hasil"_s; }));
    QQuickItem *empty = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        empty = qml.item(u"peopleEmpty"_s);
        return empty && empty->isVisible();
    }));
    EXPECT_EQ(empty->property("title").toString(), u"Tidak ada yang cocok"_s);
    EXPECT_EQ(empty->property("message").toString(), u"Coba kata kunci lain atau reset filter."_s);
    EXPECT_TRUE(empty->property("hasAction").toBool());
    EXPECT_EQ(empty->property("actionLabel").toString(), u"Reset filter"_s);
    QMetaObject::invokeMethod(empty, "action");
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"peopleCount"_s) == u"3 karyawan"_s; }));
    EXPECT_EQ(qml.property(u"peopleSearch"_s, "text").toString(), u""_s);
}

// A letter of the index: the list goes to the first person of that letter and settles with the
// letter's header just below the list's top (2 % of its height).
TEST_F(PeopleViewsTest, TheLetterIndexJumpsToTheLettersHeader)
{
    Json directory = Json::parse(kDirectory);
    // Forty people, four to a letter, are enough for the index, which needs thirty, and make the
    // list longer than its viewport. The ids begin at 11 because the counter is raised before use:
    // Andi has 11 to 14, Dimas 23 to 26, Eka 27 to 30.
    directory["people"] = Json::array();
    const char *const surnames[] = {"Andi",  "Bayu", "Citra", "Dimas", "Eka",
                                    "Fajar", "Gita", "Hadi",  "Indah", "Joko"};
    int id = 10;
    for (const char *first : surnames)
        for (int i = 0; i < 4; ++i)
            directory["people"].push_back({{"id", std::to_string(++id)},
                                           {"sub", "u" + std::to_string(id)},
                                           {"name", std::string(first) + " " + std::to_string(i)},
                                           {"employmentType", "internal"}});
    directory["counts"] = {{"all", 40}, {"internal", 40}};
    serveDirectory(directory);
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"peopleCount"_s) == u"40 karyawan"_s; }));
    // A reload still under way could change the rows while their positions are being measured.
    ASSERT_TRUE(settled(u"peopleState"_s));
    QQuickItem *index = qml.item(u"peopleIndex"_s);
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(index->isVisible());
    QMetaObject::invokeMethod(index, "letterChosen", Q_ARG(QString, u"D"_s));
    QQuickItem *list = qml.item(u"peopleList"_s);
    ASSERT_NE(list, nullptr);
    // "Dimas 0" is the 13th row; the header over it stands at 2 % of the list's height.
    QQuickItem *header = qml.item(u"letterHeader_D"_s);
    ASSERT_NE(header, nullptr);
    // Mapping to the list item itself gives the place in the viewport, whatever contentY is. For a
    // list 900 high the header belongs at 18, give or take 2. There is no waitFor, so the jump
    // must take effect without an animation.
    EXPECT_NEAR(header->mapToItem(list, QPointF()).y(), 0.02 * list->height(), 2.0);
    EXPECT_NE(qml.item(u"person_23"_s), nullptr);
    // At a desk the strip, focused, takes a typed letter and the arrows.
    index->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(index->hasActiveFocus());
    // Looks the header up anew on each poll, because a list view creates and drops its delegates
    // while it scrolls and an old pointer could dangle.
    const auto headerAtTop = [&](const QString &letter) {
        return qml.waitFor([&] {
            QQuickItem *shown = qml.item(u"letterHeader_"_s + letter);
            return shown && shown->isVisible() &&
                   std::abs(shown->mapToItem(list, QPointF()).y() - 0.02 * list->height()) < 2.0;
        });
    };
    QTest::keyClick(qml.window(), 'f');
    EXPECT_TRUE(headerAtTop(u"F"_s));
    // The arrow steps from the letter reached last, so F becomes E. A lower-case "f" was enough to
    // choose F.
    QTest::keyClick(qml.window(), Qt::Key_Up);
    EXPECT_TRUE(headerAtTop(u"E"_s));
    // To assistive technology a row the list scrolled three quarters above its top, under the
    // filters, lies inside the list and outside its place: it is not offered where the filters
    // stand.
    QAccessible::setActive(true);
    // The row of "Eka 0", the first under E, which the arrow key has just brought near the top.
    QQuickItem *above = qml.item(u"person_27"_s);
    ASSERT_NE(above, nullptr);
    // Adding the row's present y would bring its top to the list's top; three quarters of its
    // height more pushes it past. For a height of 60 the top ends at -45, the centre at -15 and
    // the bottom at 15. The two asserts confirm this before accessibility is asked.
    list->setProperty("contentY", list->property("contentY").toReal() +
                                      above->mapToItem(list, QPointF()).y() +
                                      0.75 * above->height());
    ASSERT_LT(above->mapToItem(list, QPointF(0, above->height() / 2)).y(), 0);
    ASSERT_GT(above->mapToItem(list, QPointF(0, above->height())).y(), 0);
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(above);
    ASSERT_TRUE(element);
    QAccessibleInterface *holder = element->parent();
    // Climbs until an element with the List role is met. Running out of parents leaves null, which
    // the next assert reports.
    while (holder && holder->role() != QAccessible::List)
        holder = holder->parent();
    ASSERT_TRUE(holder) << "the rows lie in no list element";
    EXPECT_EQ(holder->text(QAccessible::Name), u"Karyawan"_s);
    // The centre is the point tested: the row's lower quarter still lies inside the list, so a
    // mere overlap of the two rectangles would prove nothing.
    EXPECT_FALSE(holder->rect().contains(element->rect().center()));
    QAccessible::setActive(false);
}

TEST_F(PeopleViewsTest, PersonScreenShowsTheHeaderActionsAndDetails)
{
    // Opens the person by "sub", where other tests below pass the "id".
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PersonScreen.qml"_s, {{u"id"_s, u"u2"_s}}));
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"personName"_s) == u"Ayu Lestari"_s; }));
    qml.keepScreenshot(u"people-person"_s);
    EXPECT_NE(qml.item(u"contact_chat"_s), nullptr);
    EXPECT_NE(qml.item(u"contact_meeting"_s), nullptr);
    EXPECT_NE(qml.item(u"info_Email"_s), nullptr);

    // "Meeting" asks first, naming whom the invitation goes to; dismissed, it starts nothing.
    const int requests = backend.count("POST", u"/meet/api/meetings/instant"_s);
    ASSERT_TRUE(qml.click(qml.item(u"contact_meeting"_s)));
    QQuickItem *sheet = qml.item(u"meetingCreate"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->isVisible(); }));
    // Being visible is not enough: the sheet must have finished opening before its texts are read
    // and Escape is sent. It is fetched with find, which hands back a plain object, and not with
    // item.
    EXPECT_TRUE(
        qml.waitFor([&] { return qml.find(u"meetingSheet"_s)->property("opened").toBool(); }));
    EXPECT_EQ(qml.text(u"meetingCreate"_s), u"Buat & gabung"_s);
    EXPECT_EQ(qml.text(u"meetingNote"_s),
              u"Ruang Velto Meet dibuat untuk 1 jam dan undangan dikirim ke ayu@x.id."_s);
    qml.keepScreenshot(u"people-meeting-sheet"_s);
    QTest::keyClick(sheet->window(), Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return !sheet->isVisible(); }));
    EXPECT_EQ(backend.count("POST", u"/meet/api/meetings/instant"_s), requests);
}

TEST_F(PeopleViewsTest, PersonNotFoundAndDepartmentChart)
{
    // The department in the route opens its card from the start, so the member rows are there
    // without a click. The line counts Dewi and Ayu; Budi is project staff.
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/OrgChartScreen.qml"_s, {{u"dept"_s, u"SDM"_s}}));
    EXPECT_TRUE(qml.waitFor(
        [&] { return qml.text(u"orgChartLine"_s) == u"2 karyawan internal · 1 departemen"_s; }));
    qml.keepScreenshot(u"people-chart"_s);
    EXPECT_NE(qml.item(u"member_1"_s), nullptr);

    // Closing the card keeps the same card, which slides shut: its member rows go and its height
    // ends at the closed card's.
    QQuickItem *card = qml.item(u"dept_SDM"_s);
    ASSERT_NE(card, nullptr);
    const qreal openHeight = card->height();
    ASSERT_TRUE(qml.click(qml.item(u"deptHeader_SDM"_s)));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"member_1"_s) == nullptr; }));
    // Comparing pointers shows that the card was not rebuilt. A rebuilt card would jump to its
    // closed height and have nothing to slide.
    EXPECT_EQ(qml.item(u"dept_SDM"_s), card);
    // Smaller than before alone would also hold half way through. Equality with the implicit
    // height marks the end of the slide.
    EXPECT_TRUE(qml.waitFor(
        [&] { return card->height() < openHeight && card->height() == card->implicitHeight(); }));

    // At a desk: Return opens the card it holds, Tab walks to a member's row and Return opens
    // that person.
    QQuickItem *header = qml.item(u"deptHeader_SDM"_s);
    header->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"member_1"_s) != nullptr; }));
    QQuickItem *member = qml.item(u"member_1"_s);
    // The condition itself has a side effect: each poll that finds the row without focus sends one
    // more Tab. The number of stops between header and row is thus left open, and a row that Tab
    // cannot reach ends in a timeout.
    ASSERT_TRUE(qml.waitFor([&] {
        if (member->hasActiveFocus())
            return true;
        QTest::keyClick(qml.window(), Qt::Key_Tab);
        return false;
    }));
    // Key_Enter is the keypad's key, while the header above was opened with Key_Return, so both
    // are covered.
    QTest::keyClick(qml.window(), Qt::Key_Enter);
    EXPECT_EQ(pushed, (std::vector<QString>{u"/people/1"_s}));
}

TEST_F(PeopleViewsTest, StructureScreenShowsTheChartAndTheSummary)
{
    // Three positions in a chain: a above b, b above c. The viewer holds c, and the "me" block
    // names no manager, which is what the note about the top of the structure reflects even though
    // c hangs under b.
    backend.onJson("GET", u"/org"_s, 200, Json::parse(R"({
        "units": [{"id": "u", "name": "SDM"}],
        "positions": [{"id": "a", "title": "Direktur"},
                      {"id": "b", "title": "Kepala SDM", "parentId": "a", "unitId": "u",
                       "holders": [{"card": {"name": "Ayu Lestari"}}]},
                      {"id": "c", "title": "Staf", "parentId": "b", "unitId": "u", "dotted": true}],
        "me": {"positions": [{"positionId": "c", "title": "Staf", "primary": true}]},
        "canSeeHrSummary": true})"));
    // With the lines of the ending projects and of the requests: the rows that draw in the
    // theme's type styles (a missing import made every one of them warn).
    backend.onJson("GET", u"/org/hr-summary"_s, 200, Json::parse(R"({
        "headcount": {"active": 3}, "today": "1 Mar 2026",
        "projectEnding": [{"days": 30, "projects": 2, "people": 9}],
        "leave": {"kinds": [{"kind": "cuti", "approved": 3, "pending": 1}]}})"));
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Org/OrgStructureScreen.qml"_s),
                         {QSize(1000, 1200), {{u"route"_s, QVariantMap()}}}));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"node_c"_s) != nullptr; }));
    qml.keepScreenshot(u"org-structure"_s);
    EXPECT_EQ(qml.text(u"mineTitle"_s), u"Staf"_s);
    EXPECT_EQ(qml.text(u"mineManagerNote"_s), u"Tidak ada (puncak struktur)"_s);
    // Return folds a card's positions away as Space and a click do.
    QQuickItem *fold = qml.item(u"nodeToggle_b"_s);
    ASSERT_NE(fold, nullptr);
    fold->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"node_c"_s) == nullptr; }));
    // Fetched again after the fold, since the earlier pointer may not have survived the change.
    // One position is hidden under b, namely c, hence the 1 in the accessible name.
    fold = qml.item(u"nodeToggle_b"_s);
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fold)->text(QAccessible::Name),
              u"Bentangkan, 1 jabatan tersembunyi"_s);
    fold->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Enter);
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"node_c"_s) != nullptr; }));

    // In the list the header is the list's first item, so it scrolls with the rows; back in the
    // chart it stands above the canvas again.
    const auto insideList = [&] {
        QQuickItem *list = qml.item(u"orgList"_s);
        for (QQuickItem *up = qml.item(u"orgHeader"_s); up != nullptr; up = up->parentItem())
            if (up == list)
                return true;
        return false;
    };
    EXPECT_FALSE(insideList());
    ASSERT_TRUE(qml.click(qml.item(u"orgViewSwitch"_s)));
    // Both conditions share one wait, because the rows may appear before the header has moved, or
    // the other way round.
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"row_c"_s) != nullptr && insideList(); }));
    qml.keepScreenshot(u"org-structure-list"_s);
    ASSERT_TRUE(qml.click(qml.item(u"orgViewSwitch"_s)));
    EXPECT_TRUE(qml.waitFor([&] { return !insideList(); }));
    auto *card = qml.item(u"hrSummaryCard"_s);
    ASSERT_NE(card, nullptr);
    QMetaObject::invokeMethod(card, "tapped");
    // The date is the "today" text of the answer, shown as sent. The kind "cuti" becomes the line
    // "Cuti" and the 30 days become "≤ 30 hari", and the object names are built from those labels.
    EXPECT_TRUE(
        qml.waitFor([&] { return qml.text(u"hrFootnote"_s).endsWith(u"Per 1 Mar 2026."_s); }));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"hrLine_Cuti"_s) != nullptr; }));
    EXPECT_NE(qml.item(u"hrLine_≤ 30 hari"_s), nullptr);
    qml.keepScreenshot(u"org-hr-summary"_s);
}

// The directory as a manager of employees sees it: the add button and "Data HRIS Center" for a
// person with a Center employee id.
class PeopleManagerViewsTest : public PeopleViewsTest
{
protected:
    PeopleManagerViewsTest()
    {
        Json directory = Json::parse(kDirectory);
        directory["canManage"] = {{"create", true}, {"edit", true}};
        // Index 1 is Ayu, id "2". Her Center record is then asked for as "e-2", so a mix-up of the
        // two ids would show in the request path.
        directory["people"][1]["employeeId"] = "e-2";
        serveDirectory(directory);
        center::CenterApi::setInstance(&center);
        // The cache is shared by the whole process. Without a reset here and in the destructor,
        // departments from one test could answer another.
        center::DepartmentCache::instance().reset();
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true},
                        {"data", {{"user", {{"id", 101}}}, {"permissions", Json::array()}}}});
        backend.onJson("GET", u"/center/api/v1/hris/departments"_s, 200,
                       {{"success", true}, {"data", {{{"id", 1}, {"name", "SDM"}}}}});
    }
    ~PeopleManagerViewsTest() override
    {
        // The scene belongs to the base class and is still alive when the center member goes. The
        // shared pointer is cleared first, so that nothing reaches a destroyed API through it.
        center::DepartmentCache::instance().reset();
        center::CenterApi::setInstance(nullptr);
    }

    // The employee form laid over the screen, once it shows.
    center::FormPageState *shownForm()
    {
        QQuickItem *page = nullptr;
        if (!qml.waitFor([&] { return (page = qml.item(u"employeeFormPage"_s)) != nullptr; }))
            return nullptr;
        return qvariant_cast<center::FormPageState *>(page->property("form"));
    }

    // Searches the whole record and not just the last entry, because toasts of earlier steps stay
    // in it. Text and kind must both match.
    bool toasted(const QString &text, bool bad)
    {
        return qml.waitFor([&] {
            return std::find(toasts.begin(), toasts.end(), std::pair(text, bad)) != toasts.end();
        });
    }

    // Shares its name with the namespace. In center::CenterApi the name before the colons is
    // looked up as a namespace or type, so the member does not get in the way.
    center::CenterApi center{*client};
};

TEST_F(PeopleManagerViewsTest, TheAddButtonOpensTheCenterFormAndTheDirectoryReloads)
{
    backend.onJson("POST", u"/center/api/v1/hris/employees"_s, 200,
                   {{"success", true}, {"data", {{"id", "e-9"}, {"full_name", "Nina Putri"}}}});
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s));
    QQuickItem *add = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        add = qml.item(u"peopleAdd"_s);
        return add && add->isVisible();
    }));
    EXPECT_EQ(add->property("text").toString(), u"Karyawan"_s);
    // Taken once the button shows, which needs the rights from the first load. A higher count
    // later therefore means a new load, caused by the save.
    const int loads = backend.count("GET", u"/people"_s);
    QMetaObject::invokeMethod(add, "clicked");
    center::FormPageState *form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), u"Karyawan baru"_s);
    qml.keepScreenshot(u"people-add-employee"_s);
    form->edit(u"full_name"_s, u"Nina Putri"_s);
    form->edit(u"email"_s, u"nina@x.id"_s);
    form->submit();
    // The order of the waits follows the save: toast, page gone, a new request counted, then the
    // reload finished. Asking settled before the new request was counted could succeed too early.
    EXPECT_TRUE(toasted(u"Karyawan ditambahkan"_s, false));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"employeeFormPage"_s) == nullptr; }));
    EXPECT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/people"_s) > loads; }));
    EXPECT_TRUE(settled(u"peopleState"_s));
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/employees"_s), 1);
}

TEST_F(PeopleManagerViewsTest, DataHrisCenterEditsTheEmployeeRecordOrReportsTheFailure)
{
    // The record is missing at first. The click must lead to a bad toast with the app's own text,
    // not the server's message, and to no form.
    backend.onJson("GET", u"/center/api/v1/hris/employees/e-2"_s, 404,
                   {{"success", false}, {"message", "Karyawan tidak ditemukan"}});
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PersonScreen.qml"_s, {{u"id"_s, u"2"_s}}));
    QQuickItem *button = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        button = qml.item(u"personHrisRecord"_s);
        return button && button->isVisible();
    }));
    EXPECT_EQ(button->property("tooltip").toString(), u"Data HRIS Center"_s);
    QMetaObject::invokeMethod(button, "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return !toasts.empty(); }));
    EXPECT_TRUE(toasts.back().second);
    EXPECT_EQ(toasts.back().first, QString::fromUtf16(center::CenterText::kNotAvailable));
    EXPECT_EQ(qml.item(u"employeeFormPage"_s), nullptr);

    // Registering the same path again changes the answer, so the second click on the same button
    // finds the record.
    backend.onJson("GET", u"/center/api/v1/hris/employees/e-2"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"id", "e-2"},
                      {"full_name", "Ayu Lestari"},
                      {"email", "ayu@x.id"},
                      {"position", "Full Time"},
                      {"date_joined", "2024-01-02"},
                      {"employment_status", "active"}}}});
    backend.onJson("PUT", u"/center/api/v1/hris/employees/e-2"_s, 200,
                   {{"success", true}, {"data", {{"id", "e-2"}}}});
    QMetaObject::invokeMethod(button, "clicked");
    center::FormPageState *form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), u"Ubah karyawan"_s);
    qml.keepScreenshot(u"people-hris-record"_s);
    EXPECT_EQ(form->textOf(u"full_name"_s), u"Ayu Lestari"_s);
    // Submitted without an edit, and a PUT is still expected.
    form->submit();
    EXPECT_TRUE(toasted(u"Data pegawai diperbarui"_s, false));
    EXPECT_TRUE(settled(u"personState"_s));
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/hris/employees/e-2"_s), 1);
}

TEST_F(PeopleManagerViewsTest, APersonWithoutAnEmployeeIdHasNoCenterRecord)
{
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PersonScreen.qml"_s, {{u"id"_s, u"3"_s}}));
    // Waiting for the name matters: on a page still loading, the button would be missing for
    // everybody and the check would prove nothing. A missing button and a hidden one both count as
    // absent.
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"personName"_s) == u"Budi"_s; }));
    QQuickItem *button = qml.item(u"personHrisRecord"_s);
    EXPECT_TRUE(button == nullptr || !button->isVisible());
}

// The department field offers every department of the directory while it has the focus; a
// suggestion clicked with the mouse fills the field. Escape closes the sheet while its save is
// on its way: the save completes on the server, and the person screen hears of none.
TEST_F(PeopleViewsTest, TheEmploymentSheetTakesAClickedSuggestionAndClosesWhileItSaves)
{
    Json directory = Json::parse(kDirectory);
    Json departments = Json::array();
    // Keeps the ten names beside the JSON, so that the loop below looks for exactly what was
    // served.
    QStringList names;
    for (const char *name : {"SDM", "Keuangan", "Operasional", "Pemasaran", "Hukum", "Gudang",
                             "Pengadaan", "Teknologi Informasi", "Umum", "Proyek Gedung"}) {
        departments.push_back({{"name", name}, {"count", 1}});
        names << QString::fromUtf8(name);
    }
    directory["filters"]["departments"] = departments;
    serveDirectory(directory);
    // Keeps the responder instead of answering, which leaves the save hanging until the test
    // decides. The handler refers to this local variable, so it must not run after the test body
    // ends.
    std::optional<velto::test::Responder> held;
    backend.on("PATCH", u"/people/2/employment"_s,
               [&held](const auto &, velto::test::Responder r) { held = r; });
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PersonScreen.qml"_s, {{u"id"_s, u"2"_s}}));
    QQuickItem *edit = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        edit = qml.item(u"personEditEmployment"_s);
        return edit && edit->isVisible();
    }));
    QMetaObject::invokeMethod(edit, "clicked");
    QObject *sheet = qml.find(u"employmentForm"_s);
    ASSERT_NE(sheet, nullptr);
    // The sheet slides in. A mouse click aimed at a field before the slide ends could miss it.
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("position").toDouble() == 1.0; }));
    auto *state = sheet->findChild<EmploymentFormState *>();
    ASSERT_NE(state, nullptr);

    QQuickItem *input = qml.item(u"fieldDepartmentInput"_s);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(qml.click(input));
    ASSERT_TRUE(qml.waitFor([&] { return input->hasActiveFocus(); }));
    // The stored "SDM" narrows nothing but itself: emptied, the field offers all ten.
    QTest::keyClick(qml.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    ASSERT_TRUE(qml.waitFor([&] { return state->department().isEmpty(); }));
    // Waits for each chip in turn, and the message names the department that never came.
    for (const QString &name : names) {
        QQuickItem *chip = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            chip = qml.item(u"suggestion_"_s + name);
            return chip && chip->isVisible();
        })) << name.toStdString();
    }
    qml.keepScreenshot(u"people-employment-suggestions"_s);
    ASSERT_TRUE(qml.click(qml.item(u"suggestion_Teknologi Informasi"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return state->department() == u"Teknologi Informasi"_s; }));
    EXPECT_EQ(input->property("text").toString(), u"Teknologi Informasi"_s);
    // A mouse click would normally be able to move the focus, and with it the suggestions would
    // go. The field has to keep it.
    EXPECT_TRUE(input->hasActiveFocus()) << "typing goes on in the field";

    // Taken before the save, to show at the end that no directory load followed.
    const int directoryLoads = backend.count("GET", u"/people"_s);
    QMetaObject::invokeMethod(qml.item(u"employmentSave"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return held.has_value(); }));
    // The body carries the changed field alone, together with version 2 from the directory. Since
    // it is the last request recorded, nothing else has been sent after it.
    EXPECT_EQ(backend.requests().back().json(),
              (Json{{"fields", {{"department", "Teknologi Informasi"}}}, {"baseVersion", 2}}));
    EXPECT_TRUE(state->isSaving());
    EXPECT_FALSE(qml.property(u"employmentSave"_s, "enabled").toBool());
    qml.keepScreenshot(u"people-employment-saving"_s);
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));

    // The answer is released only now, with the sheet already closed, so it reaches a form nobody
    // is looking at.
    held->json(200, {{"person", {{"id", "2"}}}});
    // Nothing follows the answer: no toast, no reload of the directory.
    qml.waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(std::none_of(toasts.begin(), toasts.end(), [](const auto &t) {
        return t.first == u"Data karyawan diperbarui"_s;
    }));
    EXPECT_EQ(backend.count("GET", u"/people"_s), directoryLoads) << "no reload after no save";
    EXPECT_FALSE(sheet->property("visible").toBool());
    EXPECT_TRUE(settled(u"personState"_s));
}

// On a short window the status lies below the sheet's scrolled part: a save refused for the
// missing end fields brings its message into view, and nothing is sent.
TEST_F(PeopleViewsTest, ARefusedEmploymentSaveShowsItsMessage)
{
    // Calls qml.load directly because the fixture's load would make the window 1200 high, and the
    // status would then be in view from the start.
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/People/PersonScreen.qml"_s),
                 {QSize(1000, 620),
                  {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"2"_s}}}}}}}));
    QQuickItem *edit = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        edit = qml.item(u"personEditEmployment"_s);
        return edit && edit->isVisible();
    }));
    QMetaObject::invokeMethod(edit, "clicked");
    QObject *sheet = qml.find(u"employmentForm"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("position").toDouble() == 1.0; }));
    auto *state = sheet->findChild<EmploymentFormState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_FALSE(state->isLinked());
    QQuickItem *scroller = qml.item(u"employmentScroll"_s);
    QQuickItem *status = qml.item(u"fieldStatus"_s);
    ASSERT_TRUE(scroller && status);
    // True when the whole status field lies inside the scrolled area. The extra 1 at the bottom
    // absorbs rounding.
    const auto inView = [&] {
        const double top = status->mapToItem(scroller, QPointF()).y();
        return top >= 0 && top + status->height() <= scroller->height() + 1;
    };
    // Without this the later wait for inView could pass although nothing had scrolled.
    ASSERT_FALSE(inView()) << "the window is meant to hide the status below the fold";
    // Marks the person as gone without giving the end date or reason, which is what the save must
    // refuse.
    state->setStatus(u"off"_s);
    const int patches = backend.count("PATCH", u"/people/2/employment"_s);
    QMetaObject::invokeMethod(qml.item(u"employmentSave"_s), "clicked");
    // Read straight after the click: the refusal is decided locally and waits for no answer.
    EXPECT_EQ(status->property("error").toString(), u"Isi tanggal berhenti dan alasan."_s);
    EXPECT_TRUE(qml.waitFor(inView));
    EXPECT_EQ(backend.count("PATCH", u"/people/2/employment"_s), patches);
    qml.keepScreenshot(u"people-employment-refused"_s);
}

// Two avatars of one person, the second shown later, as a view opened from the first would be.
const char *const kFlightFixture = R"(
import QtQuick
import Velto.People
Item {
    width: 400
    height: 400
    PersonAvatar { objectName: "from"; x: 10; y: 10; size: 40; personId: "2"; initials: "AL" }
    PersonAvatar { objectName: "to"; x: 200; y: 200; size: 120; personId: "2"; initials: "AL"; visible: false }
    PersonAvatar { objectName: "other"; x: 200; y: 10; size: 40; personId: "3"; initials: "BU"; visible: false }
}
)";

// Plays out the rules of one launch with bare items and a clock set by hand. A take that fails for
// the wrong tag or for the starting avatar leaves the launch waiting; a take that succeeds uses it
// up.
TEST(AvatarFlightsTest, ALaunchLandsOnceOnAnotherAvatarOfItsTagWhileItWaits)
{
    velto::test::ManualClock clock;
    core::Clock::setInstance(&clock);
    auto &flights = AvatarFlights::instance();
    QQuickItem from;
    // The item has no parent, so its own position is also its position in the scene, and the
    // flight starts from the rectangle at 10, 20 with sides of 40.
    from.setSize({40, 40});
    from.setPosition({10, 20});
    QQuickItem to;
    QQuickItem empty;
    flights.launch(u"person-2"_s, &from);
    EXPECT_TRUE(flights.take(u"person-3"_s, &to).isEmpty()) << "another person's avatar";
    EXPECT_TRUE(flights.take(u"person-2"_s, &from).isEmpty()) << "where it started";
    const QVariantMap flight = flights.take(u"person-2"_s, &to);
    EXPECT_EQ(flight.value(u"from"_s).toRectF(), QRectF(10, 20, 40, 40));
    EXPECT_EQ(flight.value(u"source"_s).value<QObject *>(), &from);
    EXPECT_TRUE(flights.take(u"person-2"_s, &to).isEmpty()) << "lands once";

    flights.launch(u"person-2"_s, &from);
    // One millisecond past the window, so a launch is refused right after the limit. The clock
    // stands still otherwise, which keeps the result independent of the machine's speed.
    clock.advance(std::chrono::milliseconds(AvatarFlights::kLandingWindowMs + 1));
    EXPECT_TRUE(flights.take(u"person-2"_s, &to).isEmpty()) << "waited too long";
    flights.launch(u"person-2"_s, &empty);
    EXPECT_TRUE(flights.take(u"person-2"_s, &to).isEmpty()) << "an avatar without a size";
    // The clock is a local object; the shared pointer to it must be cleared before it goes.
    core::Clock::setInstance(nullptr);
}

TEST(AvatarFlightsTest, ThePhotoFliesAboveBothAvatarsHiddenAndNotWithReducedMotion)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"Flight.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFlightFixture);
    // Closing writes the buffered text out, so the engine reads a complete file.
    file.close();
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        // A process-wide setting, put back to false after the loop. Each pass loads a fresh scene
        // under its own value.
        core::AppSettings::instance().setReduceMotion(reduced);
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {{400, 400}, {}}));
        QQuickItem *from = qml.item(u"from"_s);
        QQuickItem *to = qml.item(u"to"_s);
        ASSERT_TRUE(from && to);
        QMetaObject::invokeMethod(from, "launch");
        // Another person's avatar appears first and must not take the flight; its opacity is
        // checked at the end.
        qml.item(u"other"_s)->setVisible(true);
        to->setVisible(true);
        // A flight can be awaited for long, but its absence can only be waited out, hence the
        // short limit with reduced motion.
        const bool flew = qml.waitFor([&] { return qml.item(u"avatarFlight"_s) != nullptr; },
                                      std::chrono::milliseconds(reduced ? 300 : 10000));
        EXPECT_EQ(flew, !reduced);
        if (flew) {
            // Both avatars are transparent while the flying photo stands in for them, so the face
            // is not seen twice. They must be opaque again once it has gone, and with reduced
            // motion they never change.
            EXPECT_EQ(from->opacity(), 0);
            EXPECT_EQ(to->opacity(), 0);
            EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"avatarFlight"_s) == nullptr; }));
        }
        EXPECT_EQ(from->opacity(), 1);
        EXPECT_EQ(to->opacity(), 1);
        EXPECT_EQ(qml.item(u"other"_s)->opacity(), 1);
        EXPECT_TRUE(qml.noWarnings());
        // The launch store outlives the scene, so it is emptied before this pass's avatars are
        // destroyed.
        AvatarFlights::instance().clear();
    }
    core::AppSettings::instance().setReduceMotion(false);
}

// The photo is scaled by the smaller of the two side ratios and centred. For 200 x 400 in 800 x
// 600 the ratios are 4 and 1.5, so it becomes 300 x 600 with x at (800 - 300) / 2 = 250. A photo
// without a size gets a centred square on the shorter side, here 600 at x 100.
TEST(AvatarFlightsTest, APhotoIsFittedWholeIntoTheViewerAndCentred)
{
    const struct
    {
        QRectF bounds;
        QSizeF photo;
        QRectF fitted;
    } cases[] = {
        {{0, 0, 800, 600}, {300, 200}, {0, 600.0 / 2 - 800.0 / 3, 800, 1600.0 / 3}}, // wide
        {{0, 0, 800, 600}, {200, 400}, {250, 0, 300, 600}},                          // tall
        {{10, 20, 400, 400}, {50, 50}, {10, 20, 400, 400}},                          // square
        {{0, 0, 800, 600}, {0, 0}, {100, 0, 600, 600}}, // not loaded yet: a square
    };
    for (const auto &c : cases) {
        const QRectF got = AvatarFlights::fitted(c.bounds, c.photo);
        EXPECT_NEAR(got.x(), c.fitted.x(), 0.01);
        EXPECT_NEAR(got.y(), c.fitted.y(), 0.01);
        EXPECT_NEAR(got.width(), c.fitted.width(), 0.01);
        EXPECT_NEAR(got.height(), c.fitted.height(), 0.01);
    }
}

// A flight into the photo viewer, held at chosen points of its way.
const char *const kViewerFlightFixture = R"(
import QtQuick
import Velto.People
Rectangle {
    width: 800
    height: 600
    color: "black"
    AvatarFlight {
        from: Qt.rect(10, 10, 40, 40)
        to: Qt.rect(0, 0, 800, 600)
        toPhoto: true
        photoSize: Qt.size(300, 200)
        source: Qt.resolvedUrl("photo.png")
        initials: "AL"
    }
}
)";

TEST(AvatarFlightsTest, TheCircleOpensIntoThePhotosRectangleInTheViewer)
{
    QTemporaryDir dir;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(QColor(0x2F, 0x5A, 0x9E));
    // The painter is a temporary and ends with this statement, so the image is free to be saved on
    // the next line. The file name and folder must match the fixture, which resolves "photo.png"
    // next to the QML file.
    QPainter(&photo).fillRect(150, 0, 150, 200, QColor(0xE0, 0x7A, 0x2F));
    ASSERT_TRUE(photo.save(dir.filePath(u"photo.png"_s)));
    QFile file(dir.filePath(u"ViewerFlight.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kViewerFlightFixture);
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {{800, 600}, {}}));
    QQuickItem *flight = qml.item(u"avatarFlight"_s);
    ASSERT_TRUE(flight);
    QObject *motion = flight->findChild<QObject *>(u"avatarFlightMotion"_s);
    ASSERT_TRUE(motion);
    // Stops the animation, which would otherwise keep writing progress over the values set below.
    QMetaObject::invokeMethod(motion, "pause");
    // The photo fitted to the width of 800 is 533.33 high, so its top lies at 300 - 266.67 =
    // 33.33.
    const double top = 300 - 800.0 / 3;
    const struct
    {
        double progress;
        QRectF shown;
        double roundness;
    } path[] = {
        {0, {10, 10, 40, 40}, 1},
        {0.5, {5, (10 + top) / 2, 420, (40 + 1600.0 / 3) / 2}, 0.5},
        {1, {0, top, 800, 1600.0 / 3}, 0},
    };
    // Place, size and roundness all move in a straight line. Half way, x is (10 + 0) / 2 = 5, the
    // width (40 + 800) / 2 = 420, the height (40 + 533.33) / 2 = 286.67 and the roundness 0.5.
    for (const auto &p : path) {
        SCOPED_TRACE(p.progress);
        flight->setProperty("progress", p.progress);
        EXPECT_NEAR(flight->x(), p.shown.x(), 0.01);
        EXPECT_NEAR(flight->y(), p.shown.y(), 0.01);
        EXPECT_NEAR(flight->width(), p.shown.width(), 0.01);
        EXPECT_NEAR(flight->height(), p.shown.height(), 0.01);
        EXPECT_NEAR(flight->property("roundness").toDouble(), p.roundness, 0.001);
    }
    // The loop ended at 1, so the half-way point is set again for the picture. Either the shader
    // item or the plain one may draw the photo; one of them being visible is enough.
    flight->setProperty("progress", 0.5);
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *shader = qml.item(u"avatarFlightPhoto"_s);
        const QQuickItem *plain = qml.item(u"avatarFlightPlainPhoto"_s);
        return (shader && shader->isVisible()) || (plain && plain->isVisible());
    }));
    qml.keepScreenshot(u"avatar_flight_half_way"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// An avatar with a photo and the viewer it opens.
const char *const kViewerFixture = R"(
import QtQuick
import QtQuick.Controls
import Velto.People
ApplicationWindow {
    width: 800
    height: 600
    visible: true
    PersonAvatar { id: avatar; objectName: "avatar"; x: 20; y: 20; size: 60; personId: "2"; initials: "AL"; source: Qt.resolvedUrl("photo.png") }
    PersonPhotoViewer { id: viewer; objectName: "viewer" }
    function openViewer() { viewer.showFrom(avatar, { url: "", name: "Ayu", subtitle: "", actions: [] }) }
}
)";

// A row of the directory placed by hand: the letter header above the card, the name cut short
// of its badges, the badges short of the shortcuts and everything inside the row, at a narrow and
// a wide width, for a long and a short name.
TEST(PersonRowView, TheNameItsBadgesAndTheShortcutsKeepTheirPlaces)
{
    // One row to lay out; "cut" says whether the name is expected to be shortened at that width.
    struct Case
    {
        int width;
        const char *name;
        bool cut;
    };
    const Case cases[] = {{360, "Bayu dengan nama yang panjang sekali sampai terpotong", true},
                          {900, "Bayu dengan nama yang panjang sekali sampai terpotong", false},
                          {360, "Ayu", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + c.name);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"Row.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first arg fills %1 with the width, the second %2 with the name. A phone number and
        // chat are switched on so that both shortcuts are present to measure against.
        file.write(QStringLiteral(
                       "import QtQuick\nimport Velto.People\n"
                       "PersonRow { width: %1; personId: \"7\"; name: \"%2\"; subtitle: \"Staf "
                       "· SDM\"; initials: \"BD\"; avatarUrl: \"\"; letter: \"B\"; header: true; "
                       "first: true; last: false; isMe: false; badges: [\"Kepala\"]; "
                       "hasPhone: true; chatOn: true }\n")
                       .arg(c.width)
                       .arg(QString::fromUtf8(c.name))
                       .toUtf8());
        file.close();
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(c.width, 200), {}}));
        auto *root = qobject_cast<QQuickItem *>(qml.root());
        QQuickItem *header = qml.item(u"letterHeader_B"_s);
        QQuickItem *row = qml.item(u"person_7"_s);
        QQuickItem *name = qml.item(u"personName"_s);
        QQuickItem *badges = qml.item(u"personBadges"_s);
        QQuickItem *chat = qml.item(u"chatWith_7"_s);
        QQuickItem *call = qml.item(u"callTo_7"_s);
        ASSERT_TRUE(root && header && row && name && badges && chat && call);
        // Brings rectangles of items with different parents into the root's coordinates; their own
        // x and y could not be compared.
        const auto in = [&](QQuickItem *item) {
            return item->mapRectToItem(root, QRectF(QPointF(), item->size()));
        };
        EXPECT_TRUE(header->isVisible());
        EXPECT_GE(in(row).top(), in(header).bottom());
        // The row's implicit height reaches exactly to the card's bottom, so a list stacking such
        // rows neither overlaps them nor leaves a gap.
        EXPECT_EQ(root->implicitHeight(), in(row).bottom());
        EXPECT_EQ(name->property("truncated").toBool(), c.cut);
        // Strictly less, so the name, the badges and the two shortcuts may not even touch. The
        // last shortcut may reach the card's edge.
        EXPECT_LT(in(name).right(), in(badges).left());
        EXPECT_LT(in(badges).right(), in(chat).left());
        EXPECT_LT(in(chat).right(), in(call).left());
        EXPECT_LE(in(call).right(), in(row).right());
        for (QQuickItem *item : {name, badges, chat, call}) {
            EXPECT_GE(in(item).top(), in(row).top());
            EXPECT_LE(in(item).bottom(), in(row).bottom());
        }
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
    }
}

// A lone row through what a long session does to it: narrower, down to nothing, and wide again,
// badges and a subtitle coming and going, a long name cut short and whole again, and the theme
// changing, for a colleague's row and the own one without shortcuts. Its heights come from the
// fonts, so no width and no name changes them, and no binding loop is reported on the way.
TEST(PersonRowView, KeepsItsHeightsThroughWidthBadgeSubtitleAndThemeChanges)
{
    for (const bool me : {false, true}) {
        SCOPED_TRACE(me ? "own row" : "colleague");
        QTemporaryDir dir;
        QFile file(dir.filePath(u"Row.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // %1 is isMe, and %2 fills both hasPhone and chatOn: the own row has no shortcuts, the
        // colleague's has both.
        file.write(
            QStringLiteral(
                "import QtQuick\nimport Velto.People\n"
                "PersonRow { width: 1280; personId: \"7\"; name: \"Ayu\"; subtitle: \"\"; "
                "initials: \"AY\"; avatarUrl: \"\"; letter: \"A\"; header: true; first: true; "
                "last: true; isMe: %1; badges: []; hasPhone: %2; chatOn: %2 }\n")
                .arg(me ? u"true"_s : u"false"_s, me ? u"false"_s : u"true"_s)
                .toUtf8());
        file.close();
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(1280, 200), {}}));
        auto *root = qobject_cast<QQuickItem *>(qml.root());
        ASSERT_TRUE(root);
        const QString longName = u"Bayu dengan nama yang panjang sekali sampai terpotong"_s;
        // Holds up to four heights, one for each mix of badges and subtitle, since those two are
        // allowed to change the height.
        std::map<std::pair<bool, bool>, qreal> heights; // by (badges, subtitle)
        // The first width comes back at the end, to show that shrinking to 0 leaves no trace. Six
        // widths, two names and four mixes make 48 measurements for a row.
        for (const int width : {1280, 420, 300, 120, 0, 1280}) {
            for (const QString &name : {u"Ayu"_s, longName}) {
                for (const bool badges : {true, false}) {
                    for (const bool subtitle : {true, false}) {
                        root->setProperty("width", width);
                        root->setProperty("name", name);
                        root->setProperty("badges", badges ? QStringList{u"Kepala"_s, u"Off"_s}
                                                           : QStringList{});
                        root->setProperty("subtitle", subtitle ? u"Staf · SDM"_s : QString());
                        // Lets the event loop run, so that pending layout work is done before the
                        // height is read.
                        QTest::qWait(1);
                        const qreal first =
                            heights.try_emplace({badges, subtitle}, root->implicitHeight())
                                .first->second;
                        EXPECT_EQ(root->implicitHeight(), first)
                            << width << " " << badges << subtitle;
                    }
                }
            }
            // Switches to dark and back after each width, so the next round of measurements
            // follows a theme change.
            core::VeltoColors::use(true);
            QTest::qWait(1);
            core::VeltoColors::use(false);
        }
        // The badges stand on the name's line, centred with the name.
        QQuickItem *name = qml.item(u"personName"_s);
        QQuickItem *badges = qml.item(u"personBadges"_s);
        ASSERT_TRUE(name && badges);
        // The loops end with neither badges nor a subtitle, so both are set again before the lines
        // are compared.
        root->setProperty("badges", QStringList{u"Kepala"_s});
        root->setProperty("subtitle", u"Staf · SDM"_s);
        ASSERT_TRUE(qml.waitFor([&] { return badges->height() > 0; }));
        const auto in = [&](QQuickItem *item) {
            return item->mapRectToItem(root, QRectF(QPointF(), item->size()));
        };
        EXPECT_NEAR(in(name).center().y(), in(badges).center().y(), 1);
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
    }
}

TEST(AvatarFlightsTest, TheViewerGrowsItsPhotoOutOfTheAvatarAndBack)
{
    QTemporaryDir dir;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(QColor(0x2F, 0x5A, 0x9E));
    ASSERT_TRUE(photo.save(dir.filePath(u"photo.png"_s)));
    QFile file(dir.filePath(u"Viewer.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kViewerFixture);
    file.close();
    QmlSmoke qml;
    // No size is passed: the fixture is a window of its own, 800 by 600.
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    QMetaObject::invokeMethod(qml.root(), "openViewer");
    // Follows one round trip: a flight towards the photo, its end, then close and a flight back.
    // The flight item exists just for the time of the motion, so its coming and going mark the
    // stages.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"avatarFlight"_s) != nullptr; }));
    QQuickItem *flight = qml.item(u"avatarFlight"_s);
    EXPECT_TRUE(flight->property("toPhoto").toBool());
    // The avatar is transparent while its photo is on the way and shows again as soon as the first
    // flight has ended, even with the viewer still open.
    EXPECT_EQ(qml.item(u"avatar"_s)->opacity(), 0);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"avatarFlight"_s) == nullptr; }));
    EXPECT_EQ(qml.item(u"avatar"_s)->opacity(), 1);
    QMetaObject::invokeMethod(qml.find(u"viewer"_s), "close");
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"avatarFlight"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"avatarFlight"_s)->property("fromPhoto").toBool());
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"avatarFlight"_s) == nullptr; }));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
} // namespace velto::people::test
