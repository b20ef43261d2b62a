/*
 * Loads the calendar's QML screens against a demo back-end and checks both what they display and
 * what they send. The fixture signs in, installs the demo calendar and lends its client to
 * CalendarApi; a test then loads a view through `qml`, waits until an item or property is ready
 * and asserts after that. Screens are steered through their state objects' properties and methods,
 * or with key and mouse events. Answers a test sets with `backend.onJson` go in before its `load`.
 * The client and the palette are set through static calls, so the destructor resets both for the
 * next test.
 */
#include "core/format/dates.h"
#include "core/theme/velto_palette.h"
#include "features/calendar/calendar_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/zone_guard.h"
#include "tools/demo_backend/demo_calendar.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace velto::calendar {
namespace {

// The calendar over the demo back-end's calendar: each view loads without a QML warning and
// shows what a person looks for first.
class CalendarViewsTest : public velto::test::ApiTest
{
protected:
    CalendarViewsTest()
    {
        signIn();
        allowSlowAnswers();
        // Dark when VELTO_SHOT_DARK is the number 1; an unset or non-numeric variable reads as 0
        // and gives the light palette.
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        demo::installDemoCalendar(backend, velto::test::demoDataDir(), nullptr);
        // CalendarApi gets a raw pointer while the base fixture keeps ownership, so the destructor
        // has to take it back before the base part is destroyed.
        CalendarApi::setClient(client.get());
    }
    ~CalendarViewsTest() override
    {
        // Checked here so that a test that returned early from an ASSERT is covered too. The body
        // runs before the members are destroyed, so `qml` still holds its messages.
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        CalendarApi::setClient(nullptr);
        core::VeltoColors::use(false);
    }

    // `view` is a file name inside the Velto/Calendar module. VELTO_SHOT_WIDTH changes the width
    // alone: 400 gives a 400 x 1000 window, while unset, zero, negative or non-numeric values keep
    // 1000 x 1000.
    bool load(const QString &view, const QVariantMap &properties)
    {
        QSize size(1000, 1000);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Calendar/"_s + view), {size, properties});
    }
    // Looks the item up again on each poll, because it may be created only after data arrives.
    // Qt's isVisible() also takes the parents into account, so an item inside a hidden parent
    // doesn't count as shown.
    bool shows(const QString &objectName)
    {
        return qml.waitFor([&] {
            QQuickItem *item = qml.item(objectName);
            return item && item->isVisible();
        });
    }

    // Declared before `qml`, hence built before it and destroyed after it: the zone holds for as
    // long as the QML lives, and the expected days don't depend on the machine's own zone.
    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    QmlSmoke qml;
};

TEST_F(CalendarViewsTest, MonthAgendaAndDay)
{
    ASSERT_TRUE(load(u"CalendarScreen.qml"_s, {{u"date"_s, u"2026-03-02"_s}}));
    // The title is read once, without waiting, so a day cell has to be up first.
    ASSERT_TRUE(shows(u"calendarDay_2026-03-11"_s));
    EXPECT_EQ(qml.text(u"calendarTitle"_s), u"Maret 2026"_s);
    qml.keepScreenshot(u"calendar-month"_s);
    QObject *state = qml.find(u"calendarState"_s);
    ASSERT_TRUE(state);
    // View 1 is the agenda and 2 the day; the screen starts in the month grid.
    state->setProperty("view", 1);
    ASSERT_TRUE(qml.waitFor([&] { return state->property("agenda").toList().size() >= 4; }));
    qml.keepScreenshot(u"calendar-agenda"_s);
    state->setProperty("view", 2);
    QMetaObject::invokeMethod(state, "selectKey", Q_ARG(QString, u"2026-03-11"_s));
    // The title going from month to full date is the sign that both the view and the selected day
    // have changed; the note below is read without a wait of its own.
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"calendarTitle"_s) == u"11 Maret 2026"_s; }));
    EXPECT_EQ(state->property("dayNote").toMap()[u"text"_s].toString(),
              u"Hari libur: Hari Raya Nyepi"_s);
    qml.keepScreenshot(u"calendar-day"_s);
    QMetaObject::invokeMethod(state, "open", Q_ARG(int, 1));
    QObject *sheet = qml.find(u"calendarEventSheet"_s);
    ASSERT_TRUE(sheet);
    // A Qt Quick Controls popup reports `opened` once its enter transition is over, so the
    // screenshot catches the sheet at rest.
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    qml.keepScreenshot(u"calendar-detail"_s);
}

// From the keyboard the arrows walk the grid day by day and week by week, across into the next
// and back into the previous month with the focus on the new day's cell, and Enter opens the
// focused event of the day's list.
TEST_F(CalendarViewsTest, TheKeyboardWalksTheGridAndOpensAnEvent)
{
    ASSERT_TRUE(load(u"CalendarScreen.qml"_s, {{u"date"_s, u"2026-03-02"_s}}));
    ASSERT_TRUE(shows(u"calendarDay_2026-03-30"_s));
    QObject *state = qml.find(u"calendarState"_s);
    ASSERT_TRUE(state);
    QQuickWindow *window = qml.window();
    ASSERT_TRUE(qml.click(qml.item(u"calendarDay_2026-03-30"_s)));
    // Requires the focus and the selected day to agree. The header is compared by its ending, "7
    // April" for 2026-04-07; that alone would also fit "17 April", but the cell is found by its
    // full key, which settles the day.
    const auto focusedOn = [&](const QString &key) {
        return qml.waitFor([&] {
            QQuickItem *cell = qml.item(u"calendarDay_"_s + key);
            return cell && cell->hasActiveFocus() &&
                   state->property("dayHeader")
                       .toString()
                       .endsWith(core::Dates::indonesian().toString(
                           QDate::fromString(key, Qt::ISODate), u"d MMMM"_s));
        });
    };
    ASSERT_TRUE(focusedOn(u"2026-03-30"_s));
    // Each row starts where the one before it ended, so their order matters. From 30 March: right
    // is +1 day to the 31st, down +7 to 7 April, left -1 to the 6th, up -7 back to 30 March, and
    // up again to the 23rd. Both month borders are crossed, and the title has to follow.
    const struct
    {
        Qt::Key key;
        const char *day;
        const char *title;
    } steps[] = {
        {Qt::Key_Right, "2026-03-31", "Maret 2026"}, {Qt::Key_Down, "2026-04-07", "April 2026"},
        {Qt::Key_Left, "2026-04-06", "April 2026"},  {Qt::Key_Up, "2026-03-30", "Maret 2026"},
        {Qt::Key_Up, "2026-03-23", "Maret 2026"},
    };
    for (const auto &step : steps) {
        QTest::keyClick(window, step.key);
        EXPECT_TRUE(focusedOn(QString::fromLatin1(step.day))) << step.day;
        // Read after `focusedOn` has waited, when the month has had time to change.
        EXPECT_EQ(qml.text(u"calendarTitle"_s), QString::fromLatin1(step.title)) << step.day;
    }
    // A key with a modifier is left to the window.
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    // Had the grid taken the key, the focus would be on the 24th.
    EXPECT_TRUE(focusedOn(u"2026-03-23"_s));

    // Enter on another cell selects it; Enter on an event opens its detail.
    qml.item(u"calendarDay_2026-03-11"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(focusedOn(u"2026-03-11"_s));
    QQuickItem *tile = nullptr;
    // The assignment inside the lambda is intended: it leaves the found tile in `tile` for the
    // lines below.
    ASSERT_TRUE(qml.waitFor([&] { return (tile = qml.item(u"calendarDayTile_0"_s)) != nullptr; }));
    tile->forceActiveFocus(Qt::TabFocusReason);
    // Qt has separate codes for the main key (Key_Return) and the keypad's (Key_Enter); the cell
    // above is tried with one and the event with the other.
    QTest::keyClick(window, Qt::Key_Enter);
    QObject *sheet = qml.find(u"calendarEventSheet"_s);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
}

// A page opened from the calendar may change its events: the span is loaded again when that page
// closes, so a company holiday HR just added shows on its day.
TEST_F(CalendarViewsTest, ADayOffAddedOnAPageAboveShowsWhenItCloses)
{
    ASSERT_TRUE(load(u"CalendarScreen.qml"_s, {{u"date"_s, u"2026-03-02"_s}}));
    ASSERT_TRUE(shows(u"calendarDay_2026-03-20"_s));
    QObject *state = qml.find(u"calendarState"_s);
    ASSERT_TRUE(state);
    QMetaObject::invokeMethod(state, "selectKey", Q_ARG(QString, u"2026-03-20"_s));
    // Reads the present state without waiting, so it serves both as an immediate check and as the
    // condition for `waitFor`.
    const auto listed = [&] {
        for (const QVariant &tile : state->property("dayTiles").toList())
            if (tile.toMap()[u"label"_s].toString().contains(u"Libur kantor"_s))
                return true;
        return false;
    };
    ASSERT_FALSE(listed());
    QObject *screen = qml.find(u"calendarScreen"_s);
    ASSERT_TRUE(screen);
    // These two properties play the part of a page opening above the screen: the first asks for a
    // reload on return, the second says the screen is covered.
    screen->setProperty("reloadOnReturn", true);
    screen->setProperty("onTop", false);
    // Waits for the answer, so the holiday is already stored when the next line checks that the
    // covered screen hasn't picked it up.
    velto::test::await(CalendarApi::createHoliday(
        {{"name", "Libur kantor"}, {"date", "2026-03-20"}, {"type", "perusahaan"}}));
    EXPECT_FALSE(listed()) << "nothing loads while the page above is open";
    screen->setProperty("onTop", true);
    EXPECT_TRUE(qml.waitFor(listed));
    // The request is used up by the reload, so a later return doesn't repeat it unless a page asks
    // again.
    EXPECT_FALSE(screen->property("reloadOnReturn").toBool());
}

// "Semua" shows every category: it is off while the sheet's copy hides none, so that a press is
// never one that changes nothing.
TEST_F(CalendarViewsTest, TheFilterAllButtonIsOffWhileNothingIsHidden)
{
    ASSERT_TRUE(load(u"CalendarScreen.qml"_s, {{u"date"_s, u"2026-03-02"_s}}));
    QObject *state = qml.find(u"calendarState"_s);
    ASSERT_TRUE(state);
    // The categories arrive with the loaded data; taking element 0 before that would index an
    // empty list.
    ASSERT_TRUE(
        qml.waitFor([&] { return !state->property("filterCategories").toList().isEmpty(); }));
    const QString key =
        state->property("filterCategories").toList()[0].toMap()[u"key"_s].toString();
    // Invoking the signal runs the button's handler without a mouse event, so the item's position
    // in the window doesn't matter.
    QMetaObject::invokeMethod(qml.item(u"calendarFilterButton"_s), "clicked");
    QObject *sheet = qml.find(u"calendarFilter"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *all = qml.item(u"calendarFilterAll"_s);
    ASSERT_TRUE(all);
    EXPECT_FALSE(all->isEnabled());
    // The category starts ticked, so one click hides it; the "Semua" press further down has to
    // tick it again.
    QMetaObject::invokeMethod(qml.item(u"calendarFilter_"_s + key), "clicked");
    EXPECT_TRUE(all->isEnabled()) << "a category unticked";
    QMetaObject::invokeMethod(all, "clicked");
    EXPECT_FALSE(all->isEnabled());
    EXPECT_TRUE(qml.item(u"calendarFilter_"_s + key)->property("checked").toBool());
}

// The route group opens a page for its own paths only; another path under "/calendar" is the
// unavailable page, not a page whose name it merely starts with.
TEST_F(CalendarViewsTest, TheRouteGroupOpensWholePathsOnly)
{
    // The query is not part of the path that is matched, so "?x=1" must still lead to the
    // subscribe page.
    ASSERT_TRUE(load(u"CalendarRoutes.qml"_s,
                     {{u"route"_s, QVariantMap{{u"location"_s, u"/calendar/subscribe?x=1"_s}}}}));
    EXPECT_TRUE(shows(u"calendarSubscribeScreen"_s));
    // The second load replaces the first view; the last check relies on that, since a subscribe
    // screen left over from the first load would be found.
    ASSERT_TRUE(load(u"CalendarRoutes.qml"_s,
                     {{u"route"_s, QVariantMap{{u"location"_s, u"/calendar/subscribeX"_s}}}}));
    EXPECT_TRUE(shows(u"featureUnavailable"_s));
    EXPECT_FALSE(qml.item(u"calendarSubscribeScreen"_s));
}

// Follows one link from creation to revocation; each step builds on the state the one before it
// left.
TEST_F(CalendarViewsTest, FeedLinksAndTheFreshLink)
{
    ASSERT_TRUE(load(u"CalendarSubscribeScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"feedCategory_libur"_s));
    qml.keepScreenshot(u"calendar-subscribe"_s);
    QObject *state = qml.find(u"calendarSubscribeState"_s);
    ASSERT_TRUE(state);
    ASSERT_TRUE(shows(u"feedCreate"_s));
    QMetaObject::invokeMethod(state, "createFeed");
    ASSERT_TRUE(shows(u"feedUrl"_s));
    EXPECT_TRUE(qml.item(u"feedUrl"_s)->property("text").toString().endsWith(u".ics"_s));
    // The button is hidden rather than removed, so the item can still be looked up.
    EXPECT_FALSE(qml.item(u"feedCreate"_s)->isVisible()) << "the link stands in the button's place";
    for (const QString &button : {u"freshGoogle"_s, u"freshWebcal"_s}) {
        ASSERT_TRUE(shows(button));
        EXPECT_EQ(qml.item(button)->height(), 48) << button.toStdString();
    }
    // The demo's user has one link already; the new one comes last.
    ASSERT_TRUE(qml.waitFor([&] { return state->property("feeds").toList().size() == 2; }));
    const QVariantMap fresh = state->property("feeds").toList()[1].toMap();
    EXPECT_TRUE(fresh[u"subtitle"_s].toString().endsWith(u" · belum dipakai"_s));
    // The id is part of the object name of the row's revoke button, which is how the right row is
    // found below.
    const QString id = fresh[u"id"_s].toString();
    ASSERT_TRUE(shows(u"feedRevoke_"_s + id));
    qml.keepScreenshot(u"calendar-fresh-link"_s);

    // "Batal" in the question sends nothing; "Cabut" revokes and brings the button back.
    const auto deletes = [&] {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == "DELETE" ? 1 : 0;
        return n;
    };
    QMetaObject::invokeMethod(qml.item(u"feedRevoke_"_s + id), "clicked");
    QObject *dialog = qml.find(u"feedRevokeDialog"_s);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    QMetaObject::invokeMethod(dialog, "reject");
    // Waits for `visible`, because a closing popup gives up `opened` as its exit transition
    // begins; the same dialog is opened again next and must be fully gone first.
    ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(deletes(), 0);
    QMetaObject::invokeMethod(qml.item(u"feedRevoke_"_s + id), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    // Confirming is this flag followed by the close; the first round closed without it and no
    // DELETE was sent.
    dialog->setProperty("confirmed", true);
    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(shows(u"feedCreate"_s));
    EXPECT_EQ(deletes(), 1);
    ASSERT_TRUE(qml.waitFor([&] { return state->property("feeds").toList().size() == 1; }));
}

// The panel's title is the fixed "Gagal memuat", not the message in the answer's body.
TEST_F(CalendarViewsTest, FeedListFailureShowsTheErrorPanel)
{
    backend.onJson("GET", u"/calendar/feeds"_s, 503, {{"error", "Kalender sedang dirawat"}});
    ASSERT_TRUE(load(u"CalendarSubscribeScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"feedsError"_s));
    EXPECT_EQ(qml.property(u"feedsError"_s, "title").toString(), u"Gagal memuat"_s);
    EXPECT_FALSE(qml.item(u"feedCreate"_s)->isVisible());
    qml.keepScreenshot(u"calendar-subscribe-error"_s);
}

// A failure whose body carries no message still leaves the placeholder for the error panel.
TEST_F(CalendarViewsTest, HolidayFailureWithoutAMessageShowsTheErrorPanel)
{
    backend.onJson("GET", u"/calendar/admin/holidays"_s, 500, {{"error", ""}});
    ASSERT_TRUE(load(u"HolidayAdminScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"holidayError"_s));
    EXPECT_EQ(qml.property(u"holidayError"_s, "title").toString(), u"Gagal memuat"_s);
    qml.keepScreenshot(u"calendar-holiday-error"_s);
}

// The home screen's line to the next holiday reads the demo's summary; the holiday form shows its
// day on the date button and the holiday's own type in "Jenis".
TEST_F(CalendarViewsTest, TheNextHolidayLineAndTheHolidayForm)
{
    ASSERT_TRUE(load(u"NextHolidayLine.qml"_s, {}));
    // The line stays empty until the summary arrives. The count runs from the clock's 2 March: 2 +
    // 9 = 11 March.
    ASSERT_TRUE(qml.waitFor([&] { return !qml.text(u"nextHolidayText"_s).isEmpty(); }));
    EXPECT_EQ(qml.text(u"nextHolidayText"_s),
              u"Libur berikutnya: Hari Raya Nyepi · 11 Mar (9 hari lagi)"_s);

    // A second view next to the one in `qml`. The fixture's destructor looks at `qml` alone, so
    // this one's warnings are checked at the end of the test.
    QmlSmoke screen;
    ASSERT_TRUE(screen.load(QUrl(u"qrc:/qt/qml/Velto/Calendar/HolidayAdminScreen.qml"_s),
                            {QSize(1000, 1000), {}}));
    QObject *admin = screen.find(u"holidayAdminState"_s);
    ASSERT_TRUE(admin);
    ASSERT_TRUE(screen.waitFor([&] { return admin->property("loaded").toBool(); }));
    // An administrator's change carries its lock mark.
    ASSERT_TRUE(screen.waitFor([&] {
        QQuickItem *row = screen.item(u"holiday_adm_3"_s);
        QQuickItem *mark = row ? QmlSmoke::findItem(row, u"menuRowTrailing"_s) : nullptr;
        return mark && mark->isVisible() && !mark->childItems().isEmpty();
    }));
    QObject *form = screen.find(u"holidayForm"_s);
    ASSERT_TRUE(form);
    // One opening of the form and what it must show; an empty `id` stands for a new holiday.
    struct Case
    {
        QString id;
        QString day; // the form's day, "yyyy-MM-dd"
        QString type;
    };
    // A new company holiday starts on this year's today (the clock's 2 March 2026).
    const std::vector<Case> cases{{QString(), u"2026-03-02"_s, u"Libur perusahaan"_s},
                                  {u"adm_1"_s, u"2026-03-11"_s, u"Libur nasional"_s},
                                  {u"adm_2"_s, u"2026-03-12"_s, u"Cuti bersama"_s},
                                  {u"adm_3"_s, u"2026-03-19"_s, u"Libur perusahaan"_s},
                                  {QString(), u"2026-03-02"_s, u"Libur perusahaan"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        QMetaObject::invokeMethod(form, "edit", Q_ARG(QString, c.id));
        ASSERT_TRUE(screen.waitFor([&] { return form->property("opened").toBool(); }));
        // For adm_1 the button reads "Rabu, 11 Maret 2026".
        EXPECT_EQ(screen.text(u"holidayDay"_s),
                  core::Dates::indonesian().toString(QDate::fromString(c.day, Qt::ISODate),
                                                     u"dddd, d MMMM yyyy"_s));
        EXPECT_EQ(screen.property(u"holidayType"_s, "displayText").toString(), c.type);
        // Saved with its name only: a new one's button waits for a name, blanks are none.
        QQuickItem *save = screen.item(u"holidaySave"_s);
        ASSERT_TRUE(save);
        // A stored holiday brings its name along, so it can be saved at once.
        EXPECT_EQ(save->isEnabled(), !c.id.isEmpty());
        if (c.id.isEmpty()) {
            QQuickItem *name = screen.item(u"holidayName"_s);
            ASSERT_TRUE(name);
            name->setProperty("text", u"  "_s);
            EXPECT_FALSE(save->isEnabled());
            name->setProperty("text", u"Ulang tahun kantor"_s);
            EXPECT_TRUE(save->isEnabled());
        }
        if (c.id == u"adm_3")
            screen.keepScreenshot(u"calendar-holiday-form"_s);
        QMetaObject::invokeMethod(form, "close");
        // The form is reused, so it has to be gone before the next round; otherwise that round's
        // wait for `opened` could be met by this one.
        ASSERT_TRUE(screen.waitFor([&] { return !form->property("visible").toBool(); }));
    }
    EXPECT_TRUE(screen.noWarnings()) << screen.messages().join(u'\n').toStdString();
}

TEST_F(CalendarViewsTest, AHiddenHolidaysNameIsMutedAndStruckThrough)
{
    // h1 is marked hidden; h2 leaves the key out, which must count as shown.
    backend.onJson("GET", u"/calendar/admin/holidays"_s, 200, core::Json::parse(R"({"holidays": [
        {"id": "h1", "name": "Cuti bersama", "type": "cuti_bersama", "status": "",
         "source": "skb", "date": "2026-03-20", "hidden": true},
        {"id": "h2", "name": "Isra Mikraj", "type": "libur_nasional", "status": "",
         "source": "skb", "date": "2026-04-10"}], "reviews": []})"));
    ASSERT_TRUE(load(u"HolidayAdminScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"holiday_h2"_s));
    // Searches inside one row, because the title item has the same object name in both.
    const auto title = [&](const QString &row) {
        return QmlSmoke::findItem(qml.item(row), u"menuRowTitle"_s);
    };
    // Both titles must exist before they are dereferenced below; the wait above was for h2 alone.
    ASSERT_TRUE(title(u"holiday_h1"_s) && title(u"holiday_h2"_s));
    const QFont hidden = title(u"holiday_h1"_s)->property("font").value<QFont>();
    const QFont shown = title(u"holiday_h2"_s)->property("font").value<QFont>();
    EXPECT_TRUE(hidden.strikeOut());
    // Compared with the palette in use rather than a fixed colour, so the test also holds in a
    // dark run.
    EXPECT_EQ(title(u"holiday_h1"_s)->property("color").value<QColor>(),
              core::VeltoColors::muted());
    EXPECT_FALSE(shown.strikeOut());
    EXPECT_EQ(title(u"holiday_h2"_s)->property("color").value<QColor>(), core::VeltoColors::text());
    // Only the look differs: the same face and size.
    EXPECT_EQ(hidden.family(), shown.family());
    EXPECT_EQ(hidden.pointSizeF(), shown.pointSizeF());
    EXPECT_EQ(hidden.weight(), shown.weight());
    qml.keepScreenshot(u"calendar-holiday-hidden"_s);
}

} // namespace
} // namespace velto::calendar
