/*
 * Checks the office request screens (list, form and detail) by loading their QML over a scripted
 * demo back-end and comparing what is shown with fixed expected texts and figures. The fixture
 * signs in, publishes its CenterApi as the shared instance and installs the demo answers before a
 * test body loads a screen. From then on a test finds items and state objects by name, acts on
 * them by pointer, key or direct call, and polls with waitFor because answers and bindings arrive
 * through the event loop. One test leaves QML out and calls the API classes directly. The palette
 * and the CenterApi instance are global, so the fixture puts both back when it ends, after the QML
 * harness is gone.
 */
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/office_api.h"
#include "features/office/requests/request_detail_state.h"
#include "features/office/requests/request_form_state.h"
#include "features/office/requests/requests_routes.h"
#include "features/office/requests/requests_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_leave.h"
#include "tools/demo_backend/demo_requests.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::QmlSmoke;
using namespace std::chrono_literals;

namespace {

// The request screens over the demo back-end's requests: what the test sees is what a person
// meets in the demo.
class RequestViewTest : public velto::test::ApiTest
{
protected:
    // The shared instance, the request routes and the demo answers are in place when the
    // constructor ends, so a test can load a screen as its first statement. The sign-in answer is
    // registered here on the same backend that later serves the screens.
    RequestViewTest() : center(*client)
    {
        allowSlowAnswers();
        signIn();
        // An unset or non-numeric variable reads as 0, so the light palette is the default and
        // just the value 1 selects the dark one.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        // The instance is a raw pointer to a member of this fixture, which is why the destructor
        // has to clear it before the member dies.
        CenterApi::setInstance(&center);
        velto::office::requests::install();
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        velto::demo::installDemoRequests(backend, velto::test::demoDataDir());
    }
    ~RequestViewTest() override
    {
        // The warnings are read first, since they live in the harness that the next line destroys.
        // The harness then goes before the shared instance is cleared, so no loaded screen is left
        // running while CenterApi's instance is null. A QML warning in a test fails it here even
        // if its own checks passed.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    // Loads a request screen by its QML file name and returns false if the harness could not load
    // it. The window width is taken from the width argument if positive, else from
    // VELTO_SHOT_WIDTH if positive, else it is 1000; the height stays 1000. With
    // VELTO_SHOT_WIDTH=600, a call passing 420 gets 420 and a call passing nothing gets 600.
    bool load(const QString &screen, const QVariantMap &args = {}, int width = 0)
    {
        QmlSmoke::Options options;
        QSize size(1000, 1000);
        if (const int shotWidth = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); shotWidth > 0)
            size.setWidth(shotWidth);
        // Applied after the environment value so that a test about a certain width keeps it even
        // during a screenshot run.
        if (width > 0)
            size.setWidth(width);
        options.windowSize = size;
        // The screen receives its name and arguments as one route map, set as an initial property
        // so that it is there while the component is being created.
        options.initialProperties = {
            {u"route"_s, QVariantMap{{u"screen"_s, screen}, {u"args"_s, args}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Office/Requests/"_s + screen + u".qml"_s),
                         options);
    }
    // Saves a picture of the current window as name.png, but just when VELTO_SHOT_DIR is set.
    // Otherwise it returns at once, so an ordinary run pays no waiting time, and a test must not
    // rely on the delay below.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        // qWait keeps the event loop running, so animations and pending updates go on for 600 ms
        // before the window is grabbed.
        QTest::qWait(600);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    // Gives the text of a named item, or an empty string if the item does not exist yet. That
    // makes it usable inside waitFor while a screen is still loading: the comparison is simply
    // false until the item appears.
    QString shown(const QString &name) const
    {
        QQuickItem *found = qml->item(name);
        return found ? found->property("text").toString() : QString();
    }
    // Finds a state object by name and casts it to its C++ type. The result is null both when
    // nothing has that name and when the object is of another type, so callers check it or wait
    // for it before use.
    template <typename T>
    T *state(const QString &name) const
    {
        return qobject_cast<T *>(qml->find(name));
    }

    // Declared before the harness, so it is destroyed after it; screens that use the API go away
    // first.
    CenterApi center;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(RequestViewTest, TheListShowsTheBalanceTheOwnRequestsAndTheInbox)
{
    ASSERT_TRUE(load(u"RequestsScreen"_s, {{u"tab"_s, u"mine"_s}, {u"new"_s, false}}));
    // The balance and the rows come from back-end answers, so both are waited for before anything
    // is read from them. Row 0 must exist before its title is fetched, or the next lines would
    // dereference null.
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"balanceFigure"_s) == u"9"_s; }));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"mineList_0"_s) != nullptr; }));
    EXPECT_EQ(qml->item(u"mineList_0"_s)->property("title").toString(), u"Cuti · tahunan"_s);
    // Only Agus Pratama's request waits for Dewi: the leave book names her his supervisor.
    EXPECT_EQ(qml->item(u"inboxBadge"_s)->property("count").toInt(), 1);
    shot(u"requests-mine"_s);
    auto *requests = state<velto::office::RequestsScreenState>(u"requestsState"_s);
    ASSERT_NE(requests, nullptr);
    // Switches the tab through the state object rather than by a click; index 1 is the approvals
    // inbox, whose rows are then waited for.
    requests->showTab(1);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"approvalsList_0"_s) != nullptr; }));
    EXPECT_EQ(qml->item(u"approvalsList_0"_s)->property("title").toString(), u"Agus Pratama"_s);
    EXPECT_EQ(shown(u"approvalsNote"_s),
              u"Pengajuan anggota tim yang menunggu persetujuan Anda."_s);
    shot(u"requests-approvals"_s);
}

// On a narrow window the three tabs keep their own widths and the bar scrolls; from 430 px on
// they share the width.
TEST_F(RequestViewTest, TheTabBarScrollsOnlyBelowItsWidth)
{
    // 429 and 430 sit on either side of the limit, so a limit moved by a single pixel fails the
    // test. 420 and 1000 check that the behaviour holds further out.
    for (const int width : {420, 429, 430, 1000}) {
        SCOPED_TRACE(width);
        // One harness at a time: the old one goes before the next takes the messages.
        qml.reset();
        // Assigning the new harness without the reset above would construct it while the old one
        // was still alive, because make_unique runs before the assignment frees the old object.
        qml = std::make_unique<QmlSmoke>();
        ASSERT_TRUE(load(u"RequestsScreen"_s, {{u"tab"_s, u"mine"_s}}, width));
        ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"requestTab2"_s) != nullptr; }));
        QQuickItem *bar = qml->item(u"requestTabs"_s);
        // At 429 the bar scrolls and each tab has its implicit width; at 430 it does not, and each
        // tab is a third of the bar.
        EXPECT_EQ(bar->property("scrolls").toBool(), width < 430);
        for (const QString &name : {u"requestTab0"_s, u"requestTab1"_s, u"requestTab2"_s}) {
            QQuickItem *tab = qml->item(name);
            if (width < 430)
                EXPECT_DOUBLE_EQ(tab->width(), tab->implicitWidth()) << name.toStdString();
            else
                EXPECT_DOUBLE_EQ(tab->width(), bar->width() / 3) << name.toStdString();
        }
        // Checked in every round because the next reset drops these messages; the destructor sees
        // just the last harness.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    }
}

TEST_F(RequestViewTest, TheLeaveFormShowsItsBalancePreviewAndRoute)
{
    ASSERT_TRUE(load(u"RequestFormScreen"_s, {{u"kind"_s, u"cuti"_s}}));
    // A typed null pointer that the waiting lambda fills in by reference. The lambda tolerates a
    // null result, so it can run before the form object exists, and after a successful wait the
    // pointer is known to be set.
    auto *form = static_cast<velto::office::RequestFormState *>(nullptr);
    ASSERT_TRUE(qml->waitFor([&] {
        form = state<velto::office::RequestFormState>(u"requestForm"_s);
        return form && form->phase() == u"ready"_s;
    }));
    EXPECT_EQ(qml->item(u"formBar"_s)->property("title").toString(), u"Ajukan cuti"_s);
    // 16 to 20 March 2026 runs from Monday to Friday. Five weekdays less the two holidays make
    // three days, and 9 − 3 leaves the 6 expected in the balance text.
    form->setDates(u"2026-03-16"_s, u"2026-03-20"_s);
    // Two holidays in that week: three days.
    EXPECT_EQ(shown(u"balanceText"_s),
              u"Saldo tersedia 9 hari → sisa 6 hari setelah pengajuan ini"_s);
    EXPECT_EQ(shown(u"approvalRoute"_s), u"Alur persetujuan: Eka Putri (atasan) → HR"_s);
    EXPECT_EQ(shown(u"sendRequest"_s), u"Kirim pengajuan"_s);
    shot(u"request-form"_s);
    // Emits the button's clicked signal directly, without pointer input. No reason has been
    // entered, so the form answers with the minimum-length message instead of sending.
    QMetaObject::invokeMethod(qml->item(u"sendRequest"_s), "clicked");
    ASSERT_TRUE(
        qml->waitFor([&] { return shown(u"toastText"_s) == u"Alasan minimal 3 karakter"_s; }));
}

// "Setengah hari" with the pointer: a click on the switch flips it once, and so does a click on
// the row's words beside it; the balance follows.
TEST_F(RequestViewTest, TheHalfDayRowFlipsOnceWhereverItIsClicked)
{
    ASSERT_TRUE(load(u"RequestFormScreen"_s, {{u"kind"_s, u"cuti"_s}}));
    auto *form = static_cast<velto::office::RequestFormState *>(nullptr);
    ASSERT_TRUE(qml->waitFor([&] {
        form = state<velto::office::RequestFormState>(u"requestForm"_s);
        return form && form->phase() == u"ready"_s;
    }));
    // First and last day are the same. One working day counted as half costs 0.5, so the balance
    // goes from 9 to 8.5, shown with a decimal comma as 8,5.
    form->setDates(u"2026-03-17"_s, u"2026-03-17"_s);
    QQuickItem *row = qml->item(u"halfDay"_s);
    QQuickItem *control = qml->item(u"halfDaySwitch"_s);
    ASSERT_TRUE(row && control);
    // The row has to be visible before the pointer can hit it or its switch.
    ASSERT_TRUE(qml->waitFor([&] { return row->isVisible(); }));
    // Fetches the form map anew on each call, so it reports the state's present value and not a
    // copy taken before the click.
    const auto half = [&] { return form->form()[u"dates"_s].toMap()[u"halfDay"_s].toBool(); };
    ASSERT_TRUE(qml->click(control));
    ASSERT_TRUE(qml->waitFor([&] { return half(); }));
    // The wait above ends at the first moment the value is true. A second flip from the same click
    // could still follow, so the value is read again after 50 ms of event processing; a double
    // flip would show up as false here.
    QTest::qWait(50);
    EXPECT_TRUE(half());
    EXPECT_TRUE(control->property("checked").toBool());
    EXPECT_EQ(shown(u"balanceText"_s),
              u"Saldo tersedia 9 hari → sisa 8,5 hari setelah pengajuan ini"_s);
    // The row's words, left of the switch.
    QQuickWindow *window = qml->window();
    // Takes a point 30% from the left edge at half height and converts it to window coordinates,
    // which mouseClick expects. For a row 600 wide and 60 high, that is (180, 30) inside the row.
    const QPointF words = row->mapToScene(QPointF(row->width() * 0.3, row->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, words.toPoint());
    ASSERT_TRUE(qml->waitFor([&] { return !half(); }));
    QTest::qWait(50);
    EXPECT_FALSE(half());
    EXPECT_FALSE(control->property("checked").toBool());
}

// The payslip form's first period is chosen from the month chips of the picker: a year back,
// every month can be chosen, and the chosen one names the first period.
TEST_F(RequestViewTest, ThePayslipPeriodIsPickedFromTheMonthChips)
{
    // Here the first period starts out unset, which the prompt text on its row shows.
    ASSERT_TRUE(load(u"RequestFormScreen"_s, {{u"kind"_s, u"slip_gaji"_s}}));
    ASSERT_TRUE(qml->waitFor([&] {
        auto *form = state<velto::office::RequestFormState>(u"requestForm"_s);
        return form && form->phase() == u"ready"_s;
    }));
    EXPECT_EQ(qml->item(u"firstPeriod"_s)->property("title").toString(), u"Pilih periode awal"_s);
    ASSERT_TRUE(qml->click(qml->item(u"firstPeriod"_s)));
    QObject *picker = qml->find(u"monthPicker"_s);
    ASSERT_NE(picker, nullptr);
    // The picker object can be found before it is open, so its opened property is awaited before
    // anything in it is clicked.
    ASSERT_TRUE(qml->waitFor([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("title").toString(), u"Periode awal"_s);
    ASSERT_TRUE(qml->click(qml->item(u"previousYear"_s)));
    // Read after stepping back a year and reused in the expected title, so the test does not
    // depend on the date it runs on.
    const int year = picker->property("year").toInt();
    // No period has been picked yet, so besides being enabled, no chip may be marked as chosen.
    for (int month = 1; month <= 12; ++month) {
        QQuickItem *chip = qml->item(u"month_%1"_s.arg(month));
        ASSERT_NE(chip, nullptr) << month;
        EXPECT_TRUE(chip->isEnabled()) << month;
        EXPECT_EQ(chip->property("chosen").toBool(), false) << month;
    }
    shot(u"request-month-picker"_s);
    ASSERT_TRUE(qml->click(qml->item(u"month_5"_s)));
    // Choosing a month closes the picker by itself. The wait also keeps the closing popup from
    // standing in the way of the next click.
    ASSERT_TRUE(qml->waitFor([&] { return !picker->property("visible").toBool(); }));
    EXPECT_EQ(qml->item(u"firstPeriod"_s)->property("title").toString(), u"Mei %1"_s.arg(year));
    // The last period's picker starts on the first period; "Batal" leaves both as they were.
    ASSERT_TRUE(qml->click(qml->item(u"lastPeriod"_s)));
    // The same picker object serves both periods; its title tells which one is being chosen.
    ASSERT_TRUE(qml->waitFor([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("title").toString(), u"Periode akhir"_s);
    EXPECT_TRUE(qml->item(u"month_5"_s)->property("chosen").toBool());
    ASSERT_TRUE(qml->click(qml->item(u"monthCancel"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return !picker->property("visible").toBool(); }));
    // Cancelling must not turn the preselected May into a chosen last period, so the row still
    // says it equals the first.
    EXPECT_EQ(qml->item(u"lastPeriod"_s)->property("title").toString(),
              u"Sama dengan periode awal"_s);
}

TEST_F(RequestViewTest, ASupervisorApprovesAndTheRequestGoesOnToHr)
{
    ASSERT_TRUE(load(u"RequestDetailScreen"_s, {{u"id"_s, u"r-201"_s}}));
    // The button's wording depends on the loaded request and the approver's step, so waiting for
    // this exact text also proves that the detail has arrived.
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"approveRequest"_s) == u"Setujui (atasan)"_s; }));
    EXPECT_EQ(shown(u"detailHeading"_s), u"Cuti · tahunan"_s);
    EXPECT_EQ(shown(u"detailStatus"_s), u"Menunggu atasan"_s);
    shot(u"request-detail"_s);
    auto *detail = state<velto::office::RequestDetailState>(u"requestDetail"_s);
    ASSERT_NE(detail, nullptr);
    // Approves with a note through the state object, bypassing the button and any input for the
    // note.
    detail->approve(u"Selamat berlibur"_s);
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"toastText"_s) == u"Pengajuan disetujui"_s; }));
    // Read without a further wait, so the new status has to be in place by the time the toast
    // appears.
    EXPECT_EQ(shown(u"detailStatus"_s), u"Menunggu HR"_s);
    // The button item still exists after the approval and is merely hidden, as the supervisor's
    // step is done.
    EXPECT_FALSE(qml->item(u"approveRequest"_s)->isVisible());
}

// The demo a person files in: the upload of a new request's file is taken, the request shows on
// the team calendar, and the own list is the requests world's while HR's list of all stays the
// leave world's.
TEST_F(RequestViewTest, TheDemoShowsAFiledRequestOnTheCalendar)
{
    // The inner call runs first and its result is handed to the leave installer. That link is what
    // lets a request filed through the office API turn up in the calendar answered below.
    velto::demo::installDemoLeave(
        backend, velto::test::demoDataDir(),
        velto::demo::installDemoRequests(backend, velto::test::demoDataDir()));
    velto::office::OfficeApi office(center);
    // A single day in March 2031, far from the other demo dates used here, so the calendar month
    // queried below can be expected to hold exactly this entry.
    const Json created = velto::test::await(office.createRequest(
        {{"kind", "cuti"}, {"start_date", "2031-03-03"}, {"end_date", "2031-03-03"}}));
    // A missing id falls back to an empty string, which the next line stops on before the upload
    // could be addressed to no request.
    const QString id = QString::fromStdString(created.value("id", ""));
    ASSERT_FALSE(id.isEmpty());
    // The directory is deleted when this object goes out of scope, so it has to stay alive until
    // the upload has been awaited.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"surat.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    // Closing flushes the buffered bytes to disk, so the upload finds the complete file.
    file.close();
    const Json uploaded =
        velto::test::await(office.uploadAttachments(id, {dir.filePath(u"surat.pdf"_s)}));
    EXPECT_EQ(uploaded["attachments"].size(), 1u);

    velto::office::OfficeHrApi hr(center);
    const Json month = velto::test::await(hr.calendar(u"2031-03-01"_s, u"2031-03-31"_s, u"mine"_s));
    ASSERT_EQ(month["items"].size(), 1u);
    EXPECT_EQ(month["items"][0]["request_id"], created["id"]);
    const auto mine = velto::test::await(office.requests(u"mine"_s));
    EXPECT_EQ(mine.rows.at(0)["id"], created["id"]);
    const auto all = velto::test::await(hr.requests(u"all"_s, {}, {}, 1));
    for (const Json &row : all.rows)
        EXPECT_NE(row["id"], created["id"]);
}

// The whole demo, with the leave screens' meta served in place of the requests' own: the form
// still knows each kind's subtypes, date mode, description and attendance note, and the days off.
TEST_F(RequestViewTest, TheFormOverTheWholeDemoKnowsEachKind)
{
    velto::demo::installDemoLeave(
        backend, velto::test::demoDataDir(),
        velto::demo::installDemoRequests(backend, velto::test::demoDataDir()));
    ASSERT_TRUE(load(u"RequestFormScreen"_s, {{u"kind"_s, u"izin"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->find(u"requestForm"_s) != nullptr; }));
    auto *form = state<velto::office::RequestFormState>(u"requestForm"_s);
    // The state object exists before its data does; date mode, subtypes and notes are checked
    // after the phase becomes ready.
    ASSERT_TRUE(qml->waitFor([&] { return form->phase() == u"ready"_s; }));
    EXPECT_EQ(form->dateMode(), u"single"_s);
    const QVariantMap shape = form->form();
    EXPECT_EQ(shape.value(u"description"_s), u"Izin sehari penuh atau beberapa jam."_s);
    EXPECT_EQ(shape.value(u"subtypes"_s).toList().size(), 2);
    EXPECT_EQ(shape.value(u"attendanceNote"_s),
              u"Setelah disetujui, tanggal izin otomatis tercatat di Hadiro."_s);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"subtype_keperluan_pribadi"_s) != nullptr; }));
    // A subtype is already chosen without any input.
    EXPECT_TRUE(qml->item(u"subtype_keperluan_pribadi"_s)->property("chosen").toBool());
    // The demo's days off count: a holiday 17 days ahead is no working day.
    const QDate holiday = velto::demo::demoToday().addDays(17);
    // This kind uses a single date, so the end is left empty. The date is counted from the demo's
    // own today, so it keeps matching the demo holiday whatever day the test runs.
    form->setDates(holiday.toString(u"yyyy-MM-dd"_s), {});
    EXPECT_EQ(form->days(), 0) << holiday.toString(Qt::ISODate).toStdString();
    shot(u"request-form-izin"_s);
}

// Leaving the form from the keyboard: Escape leaves a clean form at once; with a typed reason it
// asks "Buang pengajuan?", where "Lanjut mengisi" keeps the form and "Buang" leaves it unsent.
TEST_F(RequestViewTest, EscapeLeavesACleanFormAndAsksBeforeDroppingATypedOne)
{
    // Built by hand because load() sets just the route, and this test also needs the embedded
    // property.
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1000);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"screen"_s, u"RequestFormScreen"_s},
                                 {u"args"_s, QVariantMap{{u"kind"_s, u"wfh"_s}}}}},
        {u"embedded"_s, true}};
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Office/Requests/RequestFormScreen.qml"_s), options));
    // The root is handled as a plain QQuickItem or QObject, so its closed signal is named by
    // string. The spy is attached before any key is sent, so no emission is missed.
    QSignalSpy closed(qml->root(), SIGNAL(closed(bool)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->find(u"requestForm"_s) != nullptr; }));
    auto *form = state<velto::office::RequestFormState>(u"requestForm"_s);
    ASSERT_TRUE(qml->waitFor([&] { return form->phase() == u"ready"_s; }));
    QObject *dialog = qml->find(u"leaveDialog"_s);
    ASSERT_NE(dialog, nullptr);
    const auto escape = [&] { QTest::keyClick(qml->window(), Qt::Key_Escape); };

    // Typed into the reason field, as a person does: Escape in the field reaches the page.
    QQuickItem *reason = qml->item(u"reason"_s);
    ASSERT_TRUE(qml->click(reason));
    ASSERT_TRUE(qml->waitFor([&] { return reason->hasActiveFocus(); }));
    // The string_view leaves out the terminating zero that a range loop over the bare literal
    // would include, so exactly the eight characters of the text are typed.
    for (const char key : std::string_view("Di rumah"))
        QTest::keyClick(qml->window(), key);
    // Keys are handled through the event loop; Escape is sent once the form knows it has been
    // changed, or it would leave as a clean one.
    ASSERT_TRUE(qml->waitFor([&] { return form->dirty(); }));
    escape();
    ASSERT_TRUE(qml->waitFor([&] { return dialog->property("visible").toBool(); }));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(qml->text(u"confirmTitle"_s), u"Buang pengajuan?"_s);
    ASSERT_TRUE(qml->click(qml->item(u"confirmCancel"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(form->dirty());

    // The dialog has been open in between, so the field is clicked again to be sure that Escape
    // starts from it as it did the first time.
    ASSERT_TRUE(qml->click(reason));
    ASSERT_TRUE(qml->waitFor([&] { return reason->hasActiveFocus(); }));
    escape();
    ASSERT_TRUE(qml->waitFor([&] { return dialog->property("visible").toBool(); }));
    ASSERT_TRUE(qml->click(qml->item(u"confirmOk"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return closed.count() == 1; }));
    // The first argument of the first emission; false goes with a form left without sending.
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    EXPECT_FALSE(form->dirty());
    // Nothing was sent.
    for (const velto::test::RecordedRequest &request : backend.requests())
        EXPECT_NE(request.method, QByteArray("POST")) << request.path.toStdString();
}

// A form nothing was typed into leaves at once by its back arrow, without asking.
TEST_F(RequestViewTest, TheBackArrowLeavesAnUntouchedFormWithoutAsking)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1000);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"screen"_s, u"RequestFormScreen"_s},
                                 {u"args"_s, QVariantMap{{u"kind"_s, u"lembur"_s}}}}},
        {u"embedded"_s, true}};
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Office/Requests/RequestFormScreen.qml"_s), options));
    // Attached before the click, so that the count of 1 below covers every closing since the
    // screen was loaded.
    QSignalSpy closed(qml->root(), SIGNAL(closed(bool)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->find(u"requestForm"_s) != nullptr; }));
    auto *form = state<velto::office::RequestFormState>(u"requestForm"_s);
    ASSERT_TRUE(qml->waitFor([&] { return form->phase() == u"ready"_s; }));
    // The back arrow, clicked: the app bar's button that a person reads as "Kembali".
    QQuickItem *back = nullptr;
    // A std::function, since the walk calls itself by name. It visits the whole item tree below
    // its start without stopping at a match, so with several matches the last one visited would
    // win, and with none the pointer stays null.
    std::function<void(QQuickItem *)> look = [&](QQuickItem *at) {
        if (at->property("tooltip").toString() == u"Kembali"_s)
            back = at;
        for (QQuickItem *child : at->childItems())
            look(child);
    };
    look(qml->item(u"formBar"_s));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(qml->click(back));
    ASSERT_TRUE(qml->waitFor([&] { return closed.count() == 1; }));
    // The dialog object exists in the form from the start, so its visible property is checked and
    // not its absence.
    EXPECT_FALSE(qml->find(u"leaveDialog"_s)->property("visible").toBool());
}

} // namespace
