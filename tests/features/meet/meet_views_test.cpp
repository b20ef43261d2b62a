/*
 * Loads the QML views of the meeting module in a smoke harness, against canned backend answers and
 * a test clock, and checks what a user would see. One fixture prepares the meeting list and its
 * past results; a second builds on it, answers the join request and supplies scripted rooms
 * through a factory. Tests set up backend answers before loading a view, then act by key, mouse or
 * direct method call, wait for a property to settle, and read items by object name. Screen state
 * arrives asynchronously, so nearly every check follows a wait. The harness, the palette, the
 * launcher and the room factory have global or shared effects, so they are put back in a fixed
 * order.
 */
#include "core/platform/launcher.h"
#include "core/platform/sfu_room_scripted.h"
#include "core/theme/velto_palette.h"
#include "tests/features/meet/meet_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QColor>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::meet::test {
namespace {

// Base fixture for the views. Its constructor registers the answers that the list and the results
// sheet need, so a test only adds or replaces those it cares about before it calls load().
class MeetViewTest : public MeetTest
{
protected:
    // The wall clock is set first because what the list says of a meeting, such as "Berlangsung"
    // for one under way, depends on the time of day the demo data is read against.
    MeetViewTest()
    {
        allowSlowAnswers();
        // The demo's first meeting started that morning; the second is in January.
        const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        // The shift is the distance from the current test time to noon and may be negative: from
        // 09:00 UTC that day it is 10,800,000 ms forward, from 13:00 it is 3,600,000 ms back.
        env.clock.shiftWallClock(std::chrono::milliseconds(env.clock.now().msecsTo(noon)));
        const QString past = u"/meet/api/meetings/rapat-tahunan-2026"_s;
        backend.onJson("GET", u"/meet/meetings"_s, 200,
                       velto::test::demoData(u"meet_meetings.json"_s));
        backend.onJson("GET", past + u"/minutes"_s, 200,
                       velto::test::demoData(u"meet_minutes.json"_s));
        backend.onJson("GET", past + u"/recordings"_s, 200,
                       velto::test::demoData(u"meet_recordings.json"_s));
        backend.onJson("GET", past + u"/transcription"_s, 200,
                       velto::test::demoData(u"meet_transcription.json"_s));
    }
    // Runs at the end of each test, so a QML warning fails a test that passed its own checks. It
    // reads qml first, so a test that resets the harness must put another in its place before it
    // ends.
    ~MeetViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        // The view goes before the palette is switched back, so no live item is repainted in other
        // colours during teardown.
        qml.reset();
        core::VeltoColors::use(false);
    }

    // Loads one of the module's screens by file name and tells whether it loaded. The arguments
    // reach the screen as route.args, the nesting its navigation uses, so a slug is passed as
    // {slug: ...} and not as a property of its own.
    bool load(const QString &view, const QVariantMap &args = {})
    {
        QmlSmoke::Options options;
        // An unset or non-numeric variable reads as 0, which falls back to 1000; a setting of 420
        // gives a narrow window for the same test.
        const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
        options.windowSize = QSize(width > 0 ? width : 1000, 1100);
        // The palette is global and is chosen before the view is created; the variable only has to
        // be set, its value is not read.
        core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SHOT_DARK"));
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, args}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Meet/"_s + view), options);
    }
    // Gives an empty string both for a missing item and for one without text, so a comparison with
    // real wording also proves that the item is there.
    QString shown(const QString &name)
    {
        QQuickItem *item = qml->item(name);
        return item ? item->property("text").toString() : QString();
    }
    // A missing item counts as not visible, which lets waits poll for items that are created
    // later. isVisible() is the effective state, so a hidden parent makes its children hidden too.
    bool visible(const QString &name)
    {
        QQuickItem *item = qml->item(name);
        return item && item->isVisible();
    }

    // Holds the harness with the loaded view. Tests that load twice replace it, and everything
    // read from the old one, items and dialogs included, is gone with it.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// "Gabung dengan tautan/kode" opens the join dialog inside the window, wide and narrow, with the
// field holding the keyboard from the first key: what is typed at once is not lost to the opening.
TEST_F(MeetViewTest, TheJoinDialogTakesWhatIsTypedAtOnce)
{
    // Builds its options by hand instead of calling load(), because the widths are fixed by the
    // test and must not follow the environment.
    for (const int width : {1280, 420}) {
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = QSize(width, 800);
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}};
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Meet/MeetScreen.qml"_s), options));
        ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
        qml->window()->requestActivate();
        // No wait stands between this click and the keys below: typing while the dialog is still
        // opening is the point of the test. Waiting for "opened" first would hide a field that
        // takes the focus too late.
        ASSERT_TRUE(qml->click(qml->item(u"joinButton"_s)));
        for (const char key : std::string_view("rapat-tahunan"))
            QTest::keyClick(qml->window(), key);
        QObject *dialog = qml->find(u"joinDialog"_s);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(qml->waitFor([&] { return dialog->property("opened").toBool(); }));
        EXPECT_EQ(shown(u"joinField"_s), u"rapat-tahunan"_s) << width;
        QQuickItem *go = qml->item(u"joinGo"_s);
        ASSERT_NE(go, nullptr);
        // Only the size matters here, so the rectangle starts at the origin. In the 420 window the
        // dialog may be at most 380 wide, in the 1280 one at most 1240.
        const QRectF box(0, 0, dialog->property("width").toDouble(),
                         dialog->property("height").toDouble());
        EXPECT_LE(box.width(), width - 40) << width; // its margin of 20 on either side
        // The button's own rectangle is mapped to scene coordinates and must lie wholly within the
        // window; a dialog that is narrow enough could still push its last row out of view.
        EXPECT_TRUE(QRectF(0, 0, width, 800)
                        .contains(go->mapRectToScene(QRectF(0, 0, go->width(), go->height()))))
            << width;
        qml->keepScreenshot(u"meet_join_dialog_%1"_s.arg(width));
        ASSERT_TRUE(qml->click(qml->item(u"joinCancel"_s)));
        ASSERT_TRUE(qml->waitFor([&] { return !dialog->property("visible").toBool(); }));
        // The next turn replaces this harness and the destructor reads only the last one, so each
        // width has its warnings checked before it goes.
        EXPECT_TRUE(qml->noWarnings()) << width;
    }
}

// Walks through one loaded screen in stages: the list, a refresh, the results sheet, then a file
// preview. Each stage starts from what the one before left on screen, so their order cannot be
// changed freely.
TEST_F(MeetViewTest, ListShowsTheDemoMeetingsAndOpensResults)
{
    ASSERT_TRUE(load(u"MeetScreen.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    EXPECT_EQ(qml->item(u"meetBar"_s)->property("title").toString(), u"Velto Meet"_s);
    QQuickItem *first = qml->item(u"upcoming_0"_s);
    ASSERT_TRUE(first);
    // The tiles repeat the same object names, so the search is limited to one tile; a search of
    // the whole view could find another meeting's pill.
    EXPECT_EQ(QmlSmoke::findItem(first, u"tilePill"_s)->property("text").toString(),
              u"Berlangsung"_s);
    EXPECT_EQ(QmlSmoke::findItem(first, u"tileJoin"_s)->property("text").toString(),
              u"Gabung sekarang"_s);
    QQuickItem *cancelled = qml->item(u"past_1"_s);
    EXPECT_EQ(QmlSmoke::findItem(cancelled, u"tilePill"_s)->property("text").toString(),
              u"Dibatalkan"_s);
    EXPECT_EQ(QmlSmoke::findItem(cancelled, u"tileDetails"_s)->property("text").toString(),
              u"Host Sari Puspita · via Center"_s);
    qml->keepScreenshot(u"meet_list"_s);

    // A pull over the shown list: the spinner stays, and the list with it, until the answer is in.
    std::optional<velto::test::Responder> held;
    // Takes over from the canned answer for the same path. The handler keeps the responder and
    // answers nothing, so the request stays open for as long as the test wants to look at the
    // loading state.
    backend.on("GET", u"/meet/meetings"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder answer) {
                   held = answer;
               });
    EXPECT_FALSE(visible(u"meetRefreshing"_s));
    // Starts the reload on the list's state object itself, so no drag has to be simulated.
    QMetaObject::invokeMethod(qml->item(u"meetList"_s)->property("screenState").value<QObject *>(),
                              "load");
    // Waits until the request has reached the backend; from here until held->json() the refresh is
    // certainly under way, and the spinner can be checked without a race.
    ASSERT_TRUE(qml->waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(visible(u"meetRefreshing"_s));
    EXPECT_TRUE(visible(u"past_1"_s));
    held->json(200, velto::test::demoData(u"meet_meetings.json"_s));
    ASSERT_TRUE(qml->waitFor([&] { return !visible(u"meetRefreshing"_s); }));
    EXPECT_TRUE(visible(u"past_1"_s));

    // The past meeting's results: transcript, follow-ups, recordings and the minutes.
    QQuickItem *results = QmlSmoke::findItem(qml->item(u"past_0"_s), u"tileResults"_s);
    ASSERT_TRUE(results);
    QMetaObject::invokeMethod(results, "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"followupsCard"_s); }));
    // The line adds up: 1 item made into a task and 2 still to look at give the 3 items.
    EXPECT_EQ(shown(u"followupsLine"_s), u"3 item · 1 jadi tugas · 2 perlu ditinjau"_s);
    EXPECT_EQ(shown(u"transcriptHeading"_s), u"Transkrip suara · 184 baris"_s);
    EXPECT_TRUE(shown(u"meetMarkdown"_s).contains(u"Notulen Rapat tahunan 2026"_s));
    ASSERT_TRUE(visible(u"minutesDrive"_s) && visible(u"minutesDocx"_s));
    EXPECT_EQ(qml->item(u"minutesDocx"_s)->property("subtitle").toString(),
              u"Termasuk tabel tindak lanjut · dapat diedit di VELTO Office"_s);
    qml->keepScreenshot(u"meet_results"_s);

    // The minutes file opens over the sheet, not on the screen beneath it.
    QMetaObject::invokeMethod(qml->item(u"minutesDrive"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"drivePreviewScreen"_s); }));
    QQuickItem *preview = qml->item(u"drivePreviewScreen"_s);
    // Follows the visual parents: a preview placed inside the screen would be drawn under the open
    // sheet, so the screen must not be among its ancestors.
    EXPECT_FALSE(qml->item(u"meetScreen"_s)->isAncestorOf(preview));
    EXPECT_EQ(preview->property("file").toMap().value(u"name"_s).toString(),
              u"Notulensi-rapat-tahunan-2026.md"_s);
}

// Covers both outcomes of opening a link: a slug that is turned down shows the error message, an
// accepted one shows the room view.
TEST_F(MeetViewTest, JoinPageShowsTheErrorOrTheRoomPlaceholder)
{
    ASSERT_TRUE(load(u"MeetJoinScreen.qml"_s, {{u"slug"_s, u"a"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"joinError"_s); }));
    EXPECT_EQ(qml->item(u"joinError"_s)->property("message").toString(),
              u"Tautan meeting tidak dikenali."_s);
    // The harness goes before the next one comes: harnesses must end in the reverse order of
    // their start, or the message handler is left pointing at the one that ended first.
    qml.reset();
    qml = std::make_unique<QmlSmoke>();
    // The slug carries capitals, although the meeting's addresses in the backend are in lower
    // case, and it must still lead to the room view.
    ASSERT_TRUE(load(u"MeetJoinScreen.qml"_s, {{u"slug"_s, u"Rapat-Tahunan-2026"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"meetRoom"_s); }));
}

// The due-date picker of a follow-up says what it is for, and that cancelling it removes a due
// date the task has; the task's own dialog saves its new wording.
TEST_F(MeetViewTest, FollowupDuePickerNamesWhatCancellingDoes)
{
    backend.onJson("GET", u"/meet/api/meetings/rapat-tahunan-2026/followups"_s, 200,
                   velto::test::demoData(u"meet_followups.json"_s));
    ASSERT_TRUE(load(u"MeetScreen.qml"_s));
    QObject *sheet = qml->find(u"followupsSheet"_s);
    ASSERT_TRUE(sheet);
    // invokeMethod finds the function by name and argument types, so each Q_ARG has to match the
    // declared QML signature or the call is not made.
    QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QString, u"rapat-tahunan-2026"_s),
                              Q_ARG(QString, u"Rapat tahunan 2026"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"followup_2"_s); }));
    QObject *picker = qml->find(u"followupDuePicker"_s);
    ASSERT_TRUE(picker);
    // Looks the chip up anew at each use, so that a card rebuilt after its task changed is not
    // read through an old pointer.
    const auto dueChip = [&](const char *card) {
        return QmlSmoke::findItem(qml->item(QString::fromLatin1(card)), u"dueChip"_s);
    };
    // A task with a due date: cancelling reads "Tanpa tenggat", and clears it.
    QMetaObject::invokeMethod(dueChip("followup_1"), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("title").toString(), u"Tenggat tugas"_s);
    EXPECT_EQ(picker->property("cancelText").toString(), u"Tanpa tenggat"_s);
    qml->keepScreenshot(u"meet_followup_due"_s);
    // Rejecting is the picker's cancel button. For this task it is a change, not a retreat: the
    // chip below must then read as having no due date.
    QMetaObject::invokeMethod(picker, "reject");
    // "opened" already turns false when the closing animation starts, while "visible" stays true
    // until it ends. Waiting for the latter leaves the picker fully closed before it is opened for
    // the next task.
    ASSERT_TRUE(qml->waitFor([&] { return !picker->property("visible").toBool(); }));
    EXPECT_EQ(dueChip("followup_1")->property("text").toString(), u"Tanpa tenggat"_s);
    // A task without one: cancelling is plain "Batal".
    QMetaObject::invokeMethod(dueChip("followup_2"), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("cancelText").toString(), u"Batal"_s);
    QMetaObject::invokeMethod(picker, "reject");
    ASSERT_TRUE(qml->waitFor([&] { return !picker->property("visible").toBool(); }));

    // The task's own dialog: "Simpan" keeps the new wording on the card.
    QMetaObject::invokeMethod(qml->item(u"followup_2"_s), "editTask");
    // The field can be found before the dialog is shown, so finding it proves nothing about the
    // dialog; the wait for the save button does.
    QQuickItem *field = qml->item(u"taskField"_s);
    ASSERT_TRUE(field);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"taskSave"_s); }));
    // Replaces the whole text at once, so the old wording does not have to be selected and deleted
    // by keys.
    field->setProperty("text", u"Kirim notulen ke direksi"_s);
    ASSERT_TRUE(qml->click(qml->item(u"taskSave"_s)));
    // The card is polled rather than read once, because its text changes only after the save has
    // gone through.
    ASSERT_TRUE(qml->waitFor([&] {
        return QmlSmoke::findItem(qml->item(u"followup_2"_s), u"followupTask"_s)
                   ->property("text")
                   .toString() == u"Kirim notulen ke direksi"_s;
    }));
    EXPECT_TRUE(qml->waitFor([&] { return !visible(u"taskSave"_s); }));
}

// The invite sheet's sixth channel, "Lainnya", hands the invitation on as the desktop shares
// files: its folder is shown.
TEST_F(MeetViewTest, InviteSheetOffersLainnya)
{
    core::FakeLauncher launcher;
    // Installed before the view is loaded, so that whatever the sheet opens is recorded by the
    // fake and nothing is started on the desktop.
    core::Launcher::setInstance(&launcher);
    ASSERT_TRUE(load(u"MeetScreen.qml"_s));
    QObject *sheet = qml->find(u"inviteSheet"_s);
    ASSERT_TRUE(sheet);
    const QVariantMap meeting{{u"title"_s, u"Standup operasional"_s},
                              {u"slug"_s, u"standup-operasional"_s},
                              {u"url"_s, u"https://meet.veltoduz.internal/standup-operasional"_s}};
    // The meeting travels as a QVariant holding a map, the form in which an untyped QML parameter
    // takes an object.
    QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, meeting), Q_ARG(bool, true),
                              Q_ARG(QString, QString()), Q_ARG(QString, QString()));
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *other = qml->item(u"channel_other"_s);
    ASSERT_TRUE(other && other->isVisible());
    qml->keepScreenshot(u"meet_invite_sheet"_s);
    QMetaObject::invokeMethod(other, "clicked");
    // The result is kept instead of asserted at once, so the global launcher is cleared whether
    // the wait succeeds or not; the fake is a local and must not stay installed beyond this
    // function.
    const bool shown = qml->waitFor([&] { return !launcher.opened.empty(); });
    core::Launcher::setInstance(nullptr);
    EXPECT_TRUE(shown);
}

// A member's room with Budi in it, joined directly on the scripted room.
class MeetRoomViewTest : public MeetViewTest
{
protected:
    // Adds the answers for one meeting and the room factory to what the base fixture has set up.
    // The join answer admits the user as a member at once; a test that needs another role
    // registers the path again before loadRoom().
    MeetRoomViewTest()
    {
        backend.onJson("GET", kRoom, 200, Json{{"title", "Rapat Q3"}});
        backend.onJson("GET", kRoom + u"/join"_s, 200,
                       Json{{"status", "admitted"},
                            {"token", "t"},
                            {"serverUrl", "wss://sfu.test"},
                            {"name", "Dewi Contoh"},
                            {"role", "member"}});
        // Called each time the screen makes a room, also when it makes another after a lost
        // connection. It captures the fixture, which is why the destructor clears it.
        core::SfuRoom::setFactory([this](const core::SfuRoomOptions &options) {
            auto scripted = std::make_unique<core::ScriptedSfuRoom>(options, u"me"_s);
            scripted->setLocalName(u"Dewi Contoh"_s);
            scripted->addParticipant(u"budi"_s, u"Budi Santoso"_s);
            // This poor quality is what the participant menu later reports as a weak network; the
            // user's own quality is left unset and reads as unknown.
            scripted->setQuality(u"budi"_s, core::SfuConnectionQuality::Poor);
            // The raw pointer is taken before ownership moves to the caller. It stays valid only
            // as long as the screen keeps that room.
            lastRoom = scripted.get();
            // Converted to the base type in a named variable, so that the lambda's deduced return
            // type is the one the factory hands out.
            std::unique_ptr<core::SfuRoom> made = std::move(scripted);
            return made;
        });
    }
    // Runs before the base destructor takes the view down, so from here on nothing can call back
    // into this half-destroyed fixture through the factory.
    ~MeetRoomViewTest() override { core::SfuRoom::setFactory({}); }

    // Unlike load(), passes args directly to the screen, which is not wrapped in a route here, and
    // leaves the palette alone. "direct" takes the user into the room without a stop in between.
    bool loadRoom()
    {
        QmlSmoke::Options options;
        const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
        options.windowSize = QSize(width > 0 ? width : 1000, 900);
        options.initialProperties = {
            {u"args"_s, QVariantMap{{u"slug"_s, u"rapat-q3"_s}, {u"direct"_s, true}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Meet/room/MeetRoomScreen.qml"_s), options);
    }
    // The object that holds the room's state; tests read its phase, participants and waiting
    // count, and call its methods without going through buttons.
    QObject *session() const { return qml->find(u"roomState"_s); }
    bool leaveAsked() const { return qml->find(u"roomLeaveDialog"_s)->property("opened").toBool(); }
    // Presses "confirmCancel" or "confirmOk" of the leave question.
    void answerLeave(const QString &button) const
    {
        // The buttons live in the dialog's footer, so the search starts there. A failed assertion
        // ends only this helper; the calling test goes on to its own wait.
        auto *footer = qml->find(u"roomLeaveDialog"_s)->property("footer").value<QQuickItem *>();
        QQuickItem *pressed = footer ? QmlSmoke::findItem(footer, button) : nullptr;
        ASSERT_TRUE(pressed);
        QMetaObject::invokeMethod(pressed, "clicked");
    }

    // Initialised before the constructor's body runs, which already builds the backend paths from
    // it.
    const QString kRoom = u"/meet/api/meetings/rapat-q3"_s;
    // The room made last (the screen's own once it has connected).
    core::ScriptedSfuRoom *lastRoom = nullptr;
};

// Each way back must end in the same question. The loop cancels every time and checks that the
// room is still connected, so the next round starts from the same state; only after the loop is
// the question confirmed.
TEST_F(MeetRoomViewTest, BackInTheRoomAsksToLeaveInsteadOfLeaving)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomConnected"_s); }));
    QObject *dialog = qml->find(u"roomLeaveDialog"_s);
    const QPoint middle(qml->window()->width() / 2, qml->window()->height() / 2);
    // The three ways back a user may have: the Escape key, the Back key and the mouse's back
    // button, the last pressed in the middle of the window.
    const std::function<void()> backs[] = {
        [&] { QTest::keyClick(qml->window(), Qt::Key_Escape); },
        [&] { QTest::keyClick(qml->window(), Qt::Key_Back); },
        [&] { QTest::mouseClick(qml->window(), Qt::BackButton, {}, middle); },
    };
    for (const auto &back : backs) {
        back();
        ASSERT_TRUE(qml->waitFor([&] { return leaveAsked(); }))
            << qml->messages().join(u'\n').toStdString();
        EXPECT_EQ(dialog->property("message").toString(),
                  u"Anda dapat bergabung kembali selama meeting berlangsung."_s);
        // "Batal" keeps the room.
        answerLeave(u"confirmCancel"_s);
        // The dialog has to be gone entirely before the next way back is tried, or that press
        // would fall on the old dialog.
        ASSERT_TRUE(qml->waitFor([&] { return !dialog->property("visible").toBool(); }));
        EXPECT_EQ(session()->property("phase").toString(), u"connected"_s);
    }
    // "Tinggalkan" with nowhere to go back to: the room shows that the user has left.
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return leaveAsked(); }));
    answerLeave(u"confirmOk"_s);
    ASSERT_TRUE(qml->waitFor([&] { return session()->property("phase") == u"ended"_s; }));
    EXPECT_TRUE(visible(u"roomRejoin"_s));
    EXPECT_TRUE(visible(u"roomBack"_s));
    EXPECT_FALSE(visible(u"roomResults"_s)) << "a member is not offered the meeting's results";
    EXPECT_EQ(qml->item(u"roomStatusMessage"_s)->property("text").toString(),
              u"Anda telah meninggalkan meeting."_s);
    qml->keepScreenshot(u"meet_room_ended"_s);
    // A window too short for the page scrolls it instead of cutting off its buttons.
    qml->window()->resize(420, 260);
    // Window and root item are both given the new size, and the wait reads 260 from the scroll
    // area, so the layout has caught up before its content is compared with it.
    qml->root()->setProperty("width", 420);
    qml->root()->setProperty("height", 260);
    QQuickItem *scroll = qml->item(u"roomStatusScroll"_s);
    ASSERT_TRUE(qml->waitFor([&] { return scroll->height() == 260; }));
    EXPECT_GT(scroll->property("contentHeight").toReal(), scroll->height());
    qml->keepScreenshot(u"meet_room_ended_short"_s);
}

// A host sees a newcomer without a name as "Tamu", with the others counted and a refusal named.
TEST_F(MeetRoomViewTest, WaitingBannerNamesANamelessGuestAndCountsTheOthers)
{
    // Registered again before the room is loaded, so the join now answers with the host role; the
    // list of those waiting is something a host sees.
    backend.onJson("GET", kRoom + u"/join"_s, 200,
                   Json{{"status", "admitted"},
                        {"token", "t"},
                        {"serverUrl", "wss://sfu.test"},
                        {"name", "Dewi Contoh"},
                        {"role", "host"}});
    Json guests = Json::array({{{"id", "g1"}, {"name", "Ani"}}});
    // The handler reads guests by reference at each request, so entries added later in the test
    // appear in the next answer without registering it again.
    backend.on("GET", kRoom + u"/waiting"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   r.json(200, {{"guests", guests}});
               });
    ASSERT_TRUE(loadRoom());
    QObject *state = session();
    ASSERT_TRUE(qml->waitFor([&] { return state->property("waitingCount").toInt() == 1; }));
    EXPECT_FALSE(visible(u"roomWaitingBanner"_s)) << "who waited before the join is no newcomer";
    // No name is given here, which is what makes the banner fall back to "Tamu", with the initial
    // "T".
    guests.push_back({{"id", "g2"}});
    guests.push_back({{"id", "g3"}, {"name", "Tiga"}});
    // Moves the test clock instead of sleeping, far enough for the waiting list to be fetched
    // again with its two new entries.
    env.clock.advance(std::chrono::milliseconds(2200));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomWaitingBanner"_s); }));
    QQuickItem *banner = qml->item(u"roomWaitingBanner"_s);
    const auto inBanner = [&](const char *name) {
        return QmlSmoke::findItem(banner, QString::fromLatin1(name));
    };
    EXPECT_EQ(inBanner("bannerTitle")->property("text").toString(), u"Tamu"_s);
    // Three are waiting and the banner names one of them, the first newcomer, so 3 - 1 = 2 others;
    // the guest who waited from the start is counted although no banner announced him.
    EXPECT_EQ(banner->property("subtitle").toString(), u"Menunggu untuk bergabung · +2 lainnya"_s);
    EXPECT_EQ(inBanner("bannerInitials")->property("text").toString(), u"T"_s);
    EXPECT_TRUE(inBanner("bannerDeny")->isVisible());
    EXPECT_FALSE(inBanner("bannerReject")->isVisible()) << "a guest is refused by the close icon";
    EXPECT_EQ(banner->property("rejectTip").toString(), u"Tolak Tamu"_s);

    // The people sheet lists each waiting guest once, in its own section above the room's
    // people: a guest is not yet in the meeting.
    // A click on the banner's card, away from its buttons, opens the people sheet.
    QObject *people = qml->find(u"roomPeople"_s);
    ASSERT_NE(people, nullptr);
    QQuickItem *title = inBanner("bannerTitle");
    // mouseClick takes window coordinates, so the point is mapped from the title: 4 pixels from
    // its left edge and half way down, well away from the buttons.
    QTest::mouseClick(qml->window(), Qt::LeftButton, {},
                      title->mapToScene(QPointF(4, title->height() / 2)).toPoint());
    ASSERT_TRUE(qml->waitFor([&] { return people->property("opened").toBool(); }));
    // Counts visible items of one name over the whole visual tree, which also reaches open sheets.
    // Looking up a single item would not notice a guest listed twice.
    const auto countShown = [&](const QString &name) {
        int count = 0;
        // Held in a std::function because the lambda has to call itself.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                ++count;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(qml->window()->contentItem());
        return count;
    };
    // One row for each of g1, g2 and g3. The next check compares the other rows with the
    // participants alone, so a guest listed among them would make the numbers differ.
    EXPECT_EQ(countShown(u"waitingGuest"_s), 3);
    EXPECT_EQ(countShown(u"participantRow"_s), state->property("participants").toList().size());
    qml->keepScreenshot(u"meet_room_people_waiting"_s);
}

// Registers the transcription state before the room is loaded, so the server's mark is there
// without a click, and neither the device's own mark nor the prompt to start one may appear beside
// it.
TEST_F(MeetRoomViewTest, RoomShowsTheServerTranscriptionMarkAndTheMinutesTile)
{
    backend.onJson("GET", kRoom + u"/transcription"_s, 200,
                   Json{{"transcription",
                         {{"configured", true},
                          {"available", true},
                          {"enabled", true},
                          {"active", true},
                          {"lines", 12}}}});
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomServerTx"_s); }));
    EXPECT_FALSE(visible(u"roomDeviceTx"_s)) << "the server's mark stands alone";
    EXPECT_FALSE(visible(u"roomTxPrompt"_s));
    // Two people share the stage as a duo: both tiles are made.
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"stageDuo"_s); }));
    // The tiles may be made after the stage itself shows, so the count is polled: one quality mark
    // for the user and one for the other participant.
    ASSERT_TRUE(qml->waitFor([&] {
        const auto tiles = qml->item(u"stageDuo"_s)->findChildren<QQuickItem *>(u"tileQuality"_s);
        return tiles.size() == 2;
    }));
    qml->keepScreenshot(u"meet_room_transcription"_s);
}

// A lost connection keeps the room on screen under its notice until the room is joined again.
// A reaction on its way keeps rising while the room repaints and others arrive: it is not
// started again from the bottom.
TEST_F(MeetRoomViewTest, AFloatingReactionKeepsItsFlightWhenAnotherArrives)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomConnected"_s); }));
    QObject *state = session();
    // Collects the floating reactions afresh at each call, whether visible or not, so that a
    // second one can be told from a replaced first one.
    const auto floating = [&] {
        QList<QQuickItem *> found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == u"floatingReaction"_s)
                found << item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(qml->window()->contentItem());
        return found;
    };
    QMetaObject::invokeMethod(state, "react", Q_ARG(QString, u"👍"_s));
    ASSERT_TRUE(qml->waitFor([&] { return floating().size() == 1; }));
    // A QPointer turns null when its item is destroyed. That is how the test tells the same
    // reaction still in flight from a new one that merely looks like it.
    QPointer<QQuickItem> first = floating().front();
    // Waits until the flight has begun; at t = 0 a later check for progress would have nothing to
    // compare with.
    ASSERT_TRUE(qml->waitFor([&] { return first && first->property("t").toReal() > 0; }));
    env.clock.advance(std::chrono::seconds(1));
    QMetaObject::invokeMethod(state, "react", Q_ARG(QString, u"🎉"_s));
    ASSERT_TRUE(qml->waitFor([&] { return floating().size() == 2; }));
    ASSERT_FALSE(first.isNull()) << "the first reaction was made again";
    EXPECT_TRUE(floating().contains(first.data()));
    EXPECT_GT(first->property("t").toReal(), 0);
    // The first reaction keeps lane 0, so the second one's arrival has not moved it sideways
    // either.
    EXPECT_EQ(first->property("lane").toInt(), 0);
}

// A toast in the room stands above the control bar, never over its buttons.
TEST_F(MeetRoomViewTest, ARoomToastStandsAboveTheControlBar)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomConnected"_s); }));
    QMetaObject::invokeMethod(qml->item(u"roomToasts"_s), "show", Q_ARG(QVariant, u"Tersalin"_s),
                              Q_ARG(bool, false), Q_ARG(QString, QString()),
                              Q_ARG(QVariant, QVariant()));
    QQuickItem *bar = qml->item(u"roomBar"_s);
    const qreal barTop = bar->mapToScene({0, 0}).y();
    // Scene y grows downwards, so the toast's lower edge must be at or above the bar's top edge.
    // It is polled because the toast may still be on its way to its place.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *toast = qml->item(u"toast"_s);
        return toast && toast->isVisible() && toast->mapToScene({0, toast->height()}).y() <= barTop;
    }));
    qml->keepScreenshot(u"meet_room_toast"_s);
}

TEST_F(MeetRoomViewTest, ALostConnectionShowsTheNoticeOverTheRoom)
{
    ASSERT_TRUE(loadRoom());
    // Also waits for lastRoom, because the next step acts on the scripted room directly.
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomConnected"_s) && lastRoom; }));
    EXPECT_FALSE(visible(u"roomReconnecting"_s));
    lastRoom->dropConnection(core::SfuDisconnectReason::SignalClosed);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomReconnecting"_s); }));
    EXPECT_TRUE(visible(u"roomConnected"_s));
    qml->keepScreenshot(u"meet_room_reconnecting"_s);
    // Moves the clock on so that the new attempt to connect comes due; the notice then goes and
    // the room is still on screen, with no reload by the test.
    env.clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(qml->waitFor([&] { return !visible(u"roomReconnecting"_s); }));
    EXPECT_TRUE(visible(u"roomConnected"_s));
}

// The participant menu starts with whom it is for: the name (the user's own marked "(Anda)") and
// the network; the chat says who reads it while it is empty.
TEST_F(MeetRoomViewTest, ParticipantMenuHeaderAndTheEmptyChat)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"roomConnected"_s); }));
    QObject *state = session();
    QObject *people = qml->find(u"roomPeople"_s);
    ASSERT_TRUE(state && people);
    const QVariantList everyone = state->property("participants").toList();
    // The cases below address this list by index: 0 is the user, 1 the other participant.
    ASSERT_EQ(everyone.size(), 2);
    const struct
    {
        int index;
        QString name;
        QString network;
    } cases[] = {
        {0, u"Dewi Contoh (Anda)"_s, u"Kualitas jaringan belum diketahui"_s},
        {1, u"Budi Santoso"_s, u"Jaringan lemah"_s},
    };
    for (const auto &c : cases) {
        QMetaObject::invokeMethod(people, "openMenu", Q_ARG(QVariant, everyone[c.index]));
        // Waits for the expected name and not merely for a visible menu, so that the first
        // participant's header is not taken for the second's.
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *name = qml->item(u"participantMenuName"_s);
            return name && name->isVisible() && shown(u"participantMenuName"_s) == c.name;
        }));
        EXPECT_EQ(shown(u"participantMenuNetwork"_s), c.network);
        QObject *menu = qml->find(u"participantMenu"_s);
        // The rows are checked for visibility further down, and that is reliable only once the
        // menu is fully open.
        ASSERT_TRUE(qml->waitFor([&] { return menu->property("opened").toBool(); }));
        // The room's own dark sheet: a row with its icon per action, removal last in the
        // room's warning colour.
        auto *sheet = qobject_cast<QQuickItem *>(menu->property("background").value<QObject *>());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->property("color").value<QColor>(), QColor(0x24, 0x24, 0x24));
        const bool moderator = state->property("isModerator").toBool();
        // Which rows to expect follows from whom the menu is for. For the user only "pin" shows;
        // for the other participant "dm" shows as well, and "remove" only if the user is a
        // moderator. A hidden row must still exist.
        const struct
        {
            const char *key;
            QString glyph;
            bool shown;
        } rows[] = {{"pin", u"push_pin"_s, true},
                    {"dm", u"lock_outline"_s, c.index == 1},
                    {"remove", u"person_remove"_s, moderator && c.index == 1}};
        for (const auto &row : rows) {
            QQuickItem *action = qml->item(u"participantAction_"_s + QLatin1String(row.key));
            ASSERT_NE(action, nullptr) << row.key;
            EXPECT_EQ(action->isVisible(), row.shown) << row.key;
            QStringList glyphs;
            // The icon is a text item whose text is the glyph's name. The texts of all items in
            // the row's first child are gathered, so the check does not depend on where in the row
            // the icon stands.
            for (QQuickItem *child : action->childItems().front()->childItems())
                glyphs << child->property("text").toString();
            EXPECT_TRUE(glyphs.contains(row.glyph)) << row.key;
        }
        if (moderator) {
            EXPECT_EQ(qml->item(u"participantAction_remove"_s)->property("tone").value<QColor>(),
                      QColor(0xF5, 0x82, 0x6F));
        }
        if (c.index == 1)
            qml->keepScreenshot(u"meet_room_participant_menu"_s);
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        // The menu must be gone before the next turn opens it for another participant.
        ASSERT_TRUE(qml->waitFor([&] { return !visible(u"participantMenuName"_s); }));
    }

    QObject *chat = qml->find(u"roomChat"_s);
    QMetaObject::invokeMethod(chat, "open");
    ASSERT_TRUE(qml->waitFor([&] { return chat->property("opened").toBool(); }));
    EXPECT_TRUE(visible(u"roomChatEmpty"_s));
    qml->keepScreenshot(u"meet_room_chat_empty"_s);
    // On a wide window the room's sheets stand in a centred column, not across the window.
    const qreal windowWidth = qml->window()->width();
    // The centred column is 560 wide, so the check needs a wider window; a VELTO_SHOT_WIDTH of 560
    // or less ends the test here.
    ASSERT_GT(windowWidth, 560);
    // The chat is still open from the step above, and opening it again changes nothing. Each sheet
    // is closed before the next is measured.
    for (QObject *sheet : {chat, people}) {
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
        EXPECT_EQ(sheet->property("width").toReal(), 560);
        // With the default width of 1000 the sheet starts at (1000 - 560) / 2 = 220.
        EXPECT_EQ(sheet->property("x").toReal(), (windowWidth - 560) / 2);
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    }
}

} // namespace
} // namespace velto::meet::test
