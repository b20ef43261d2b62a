#include "tests/features/meet/meet_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::meet::test {
namespace {

const QString kList = u"/meet/meetings"_s;

// The meetings home on the demo's meetings, seen at noon of the day its first meeting started.
class MeetScreensTest : public MeetTest
{
protected:
    MeetScreensTest()
    {
        allowSlowAnswers();
        const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        env.clock.shiftWallClock(std::chrono::milliseconds(env.clock.now().msecsTo(noon)));
    }
    ~MeetScreensTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
    }

    bool loadScreen(const Json &list = velto::test::demoData(u"meet_meetings.json"_s),
                    int status = 200)
    {
        backend.onJson("GET", kList, status, list);
        return loadView(u"qrc:/qt/qml/Velto/Meet/MeetScreen.qml"_s);
    }
    bool loadView(const QString &url)
    {
        QmlSmoke::Options options;
        options.windowSize = QSize(1000, 1000);
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}};
        return qml->load(QUrl(url), options);
    }
    bool visible(const QString &name) const
    {
        QQuickItem *item = qml->item(name);
        return item && item->isVisible();
    }
    QString textIn(const QString &parent, const QString &name) const
    {
        QQuickItem *item = QmlSmoke::findItem(qml->item(parent), name);
        return item ? item->property("text").toString() : QString();
    }
    int listRequests() const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == "GET" && request.path == kList;
        return n;
    }
    bool opened(const QString &popup) const
    {
        QObject *object = qml->find(popup);
        return object && object->property("opened").toBool();
    }
    bool closed(const QString &popup) const
    {
        QObject *object = qml->find(popup);
        return object && !object->property("visible").toBool();
    }
    // The toasts shown so far, oldest first.
    QStringList toasts() const
    {
        QStringList out;
        for (QObject *toast : qml->root()->findChildren<QObject *>())
            if (toast->objectName() == u"toastText"_s)
                out << toast->property("text").toString();
        return out;
    }

    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// Lists that are empty and came from the offline copy: the shared banner with the time in words,
// the instant card, the empty note with its button, and no past section.
TEST_F(MeetScreensTest, AnEmptyOfflineListShowsTheBannerTheEmptyNoteAndNoPastSection)
{
    ASSERT_TRUE(loadScreen(Json{{"upcoming", Json::array()},
                                {"past", nullptr},
                                {"_offline", true},
                                {"_cachedAt", "2026-12-17T11:00:00Z"}}));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"upcomingEmpty"_s); }));
    const QString banner = textIn(u"offlineBanner"_s, u"offlineText"_s);
    EXPECT_TRUE(banner.startsWith(u"Tidak ada koneksi. Menampilkan data tersimpan "_s))
        << banner.toStdString();
    EXPECT_FALSE(banner.contains(u"2026-12-17"_s)) << banner.toStdString();
    EXPECT_TRUE(visible(u"instantCard"_s));
    EXPECT_FALSE(visible(u"past_0"_s));
    qml->keepScreenshot(u"meet_list_offline_empty"_s);
}

// A first load that fails: the instant card over the compact error panel in the server's words;
// "Coba lagi" asks again and shows the list.
TEST_F(MeetScreensTest, AFailedFirstLoadShowsTheErrorPanelAndItsRetryLoads)
{
    ASSERT_TRUE(loadScreen(Json{{"error", "Layanan meeting sedang dirawat."}}, 503));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"listError"_s); }));
    EXPECT_EQ(textIn(u"listError"_s, u"emptyTitle"_s), u"Gagal memuat"_s);
    EXPECT_EQ(textIn(u"listError"_s, u"emptyMessage"_s), u"Layanan meeting sedang dirawat."_s);
    EXPECT_TRUE(visible(u"instantCard"_s));
    backend.onJson("GET", kList, 200, velto::test::demoData(u"meet_meetings.json"_s));
    ASSERT_TRUE(qml->click(QmlSmoke::findItem(qml->item(u"listError"_s), u"emptyAction"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    EXPECT_FALSE(visible(u"listError"_s));
}

// A person at a desk opens a tile's menu with the right button or the menu key, as a long press
// does; the menu offers what the meeting allows.
TEST_F(MeetScreensTest, TheRightButtonAndTheMenuKeyOpenATilesMenu)
{
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    qml->window()->requestActivate();
    struct Case
    {
        const char *tile;
        bool rightButton;
        bool endAndCancel; // upcoming
        bool remove;       // the user hosts it
    };
    for (const Case &c :
         {Case{"upcoming_0", true, true, true}, Case{"upcoming_1", false, true, false},
          Case{"past_1", true, false, false}}) {
        QQuickItem *tile = qml->item(QString::fromLatin1(c.tile));
        ASSERT_TRUE(tile) << c.tile;
        if (c.rightButton) {
            QQuickItem *title = QmlSmoke::findItem(tile, u"tileTitle"_s);
            // The sections above may still be taking their height on a loaded machine: the
            // click goes where the title has come to rest, not to the tile that moves there.
            QPointF middle(-1, -1);
            ASSERT_TRUE(qml->waitFor([&] {
                const QPointF now = title->mapToScene(QPointF(title->width() / 2, 4));
                const bool resting = now == middle;
                middle = now;
                return resting;
            })) << c.tile;
            QTest::mouseClick(qml->window(), Qt::RightButton, {}, middle.toPoint());
        } else {
            tile->forceActiveFocus();
            QTest::keyClick(qml->window(), Qt::Key_Menu);
        }
        ASSERT_TRUE(qml->waitFor([&] { return opened(u"tileMenu"_s); })) << c.tile;
        // The entries are laid out for the tile as the menu opens: a loaded machine may show
        // them a frame after it has opened.
        qml->waitFor(
            [&] { return visible(u"menu_copy"_s) && visible(u"menu_end"_s) == c.endAndCancel; });
        EXPECT_TRUE(visible(u"menu_copy"_s)) << c.tile;
        EXPECT_EQ(visible(u"menu_end"_s), c.endAndCancel) << c.tile;
        EXPECT_EQ(visible(u"menu_cancel"_s), c.endAndCancel) << c.tile;
        EXPECT_EQ(visible(u"menu_delete"_s), c.remove) << c.tile;
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        ASSERT_TRUE(qml->waitFor([&] { return closed(u"tileMenu"_s); })) << c.tile;
    }
}

// Cancelling from the menu asks first ("Kembali" keeps the meeting), then tells the server and
// the list; a change answered while a refresh was out is asked for again once that refresh is
// in, so the list never stays at what it was before the change.
TEST_F(MeetScreensTest, ACancelledMeetingReloadsTheListEvenWhileARefreshIsOut)
{
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    QObject *screen = qml->find(u"meetState"_s);
    ASSERT_TRUE(screen);
    const auto chooseCancel = [&] {
        QMetaObject::invokeMethod(qml->item(u"upcoming_0"_s), "menu");
        ASSERT_TRUE(qml->waitFor([&] { return opened(u"tileMenu"_s); }));
        ASSERT_TRUE(qml->click(qml->item(u"menu_cancel"_s)));
        ASSERT_TRUE(qml->waitFor([&] { return opened(u"meetConfirm"_s); }));
        EXPECT_EQ(qml->text(u"confirmTitle"_s), u"Batalkan meeting?"_s);
        EXPECT_EQ(qml->text(u"confirmCancel"_s), u"Kembali"_s);
        EXPECT_EQ(qml->text(u"confirmOk"_s), u"Batalkan meeting"_s);
    };
    chooseCancel();
    ASSERT_TRUE(qml->click(qml->item(u"confirmCancel"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return closed(u"meetConfirm"_s); }));
    for (const auto &request : backend.requests())
        EXPECT_NE(request.method, "PATCH");

    // A refresh is out (held) when the cancel is answered.
    std::optional<velto::test::Responder> held;
    backend.on("GET", kList,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) { held = r; });
    QMetaObject::invokeMethod(screen, "load");
    ASSERT_TRUE(qml->waitFor([&] { return held.has_value(); }));
    const int before = listRequests();
    Json after = velto::test::demoData(u"meet_meetings.json"_s);
    Json moved = after["upcoming"][0];
    moved["status"] = "cancelled";
    after["upcoming"].erase(after["upcoming"].begin());
    after["past"].insert(after["past"].begin(), moved);
    backend.onJson("PATCH", u"/meet/api/meetings/standup-operasional"_s, 200, Json{{"ok", true}});
    chooseCancel();
    ASSERT_TRUE(qml->click(qml->item(u"confirmOk"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return toasts().contains(u"Meeting dibatalkan."_s); }));
    EXPECT_EQ(bodyOf("PATCH", u"/meet/api/meetings/standup-operasional"_s),
              Json({{"action", "cancel"}}));
    // The refresh that was out answers with the list as it stood before.
    backend.onJson("GET", kList, 200, after);
    held->json(200, velto::test::demoData(u"meet_meetings.json"_s));
    ASSERT_TRUE(qml->waitFor([&] { return listRequests() > before; }));
    ASSERT_TRUE(
        qml->waitFor([&] { return textIn(u"past_0"_s, u"tilePill"_s) == u"Dibatalkan"_s; }));
    EXPECT_EQ(textIn(u"past_0"_s, u"tileTitle"_s), u"Standup operasional harian"_s);
}

// The results, follow-up and chat invitation sheets are their share of the window, also when the
// screen that opens them stands in a smaller item (the room, a split page).
TEST_F(MeetScreensTest, SheetsTakeTheirShareOfTheWindowNotOfTheScreensItem)
{
    const QString past = u"/meet/api/meetings/rapat-tahunan-2026"_s;
    backend.onJson("GET", kList, 200, velto::test::demoData(u"meet_meetings.json"_s));
    for (const char *tail : {"minutes", "recordings", "transcription", "followups"})
        backend.onJson("GET", past + u'/' + QString::fromLatin1(tail), 200,
                       velto::test::demoData(u"meet_"_s + QString::fromLatin1(tail) + u".json"_s));
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1000);
    ASSERT_TRUE(qml->loadSource(R"(
import QtQuick
import Velto.Meet

Item {
    MeetScreen {
        width: parent.width
        height: 400
        route: ({ "args": {} })
    }
}
)",
                                options));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    const auto heightOf = [&](const QString &sheet) {
        return qml->find(sheet)->property("height").toDouble();
    };
    QObject *results = qml->find(u"resultsSheet"_s);
    QMetaObject::invokeMethod(results, "openFor", Q_ARG(QString, u"rapat-tahunan-2026"_s),
                              Q_ARG(QString, u"Rapat tahunan 2026"_s));
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"resultsSheet"_s); }));
    EXPECT_NEAR(heightOf(u"resultsSheet"_s), 860, 1);
    QMetaObject::invokeMethod(results, "close");
    ASSERT_TRUE(qml->waitFor([&] { return closed(u"resultsSheet"_s); }));

    QMetaObject::invokeMethod(qml->find(u"followupsSheet"_s), "openFor",
                              Q_ARG(QString, u"rapat-tahunan-2026"_s),
                              Q_ARG(QString, u"Rapat tahunan 2026"_s));
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"followupsSheet"_s); }));
    EXPECT_NEAR(heightOf(u"followupsSheet"_s), 900, 1);
    // The buttons stand inside the sheet, under the drafts.
    QQuickItem *create = qml->item(u"createTasks"_s);
    ASSERT_TRUE(create);
    EXPECT_LE(create->mapToScene(QPointF(0, create->height())).y(), 1000);
    qml->keepScreenshot(u"meet_followups_sheet"_s);
    QMetaObject::invokeMethod(qml->find(u"followupsSheet"_s), "close");
    ASSERT_TRUE(qml->waitFor([&] { return closed(u"followupsSheet"_s); }));

    const QVariantMap meeting{{u"slug"_s, u"rapat-tahunan-2026"_s},
                              {u"url"_s, u"https://meet.veltoduz.internal/rapat-tahunan-2026"_s}};
    QMetaObject::invokeMethod(qml->find(u"chatInviteSheet"_s), "openFor", Q_ARG(QVariant, meeting));
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"chatInviteSheet"_s); }));
    EXPECT_NEAR(heightOf(u"chatInviteSheet"_s), 800, 1);
    QQuickItem *send = qml->item(u"chatInviteSend"_s);
    ASSERT_TRUE(send);
    EXPECT_LE(send->mapToScene(QPointF(0, send->height())).y(), 1000);
}

// Minutes made with items still to review open the follow-ups by themselves; once those close,
// the results are read again.
TEST_F(MeetScreensTest, MinutesThatLeaveItemsToReviewOpenTheFollowupsWhoseCloseReloads)
{
    const QString past = u"/meet/api/meetings/rapat-tahunan-2026"_s;
    for (const char *tail : {"recordings", "transcription", "followups"})
        backend.onJson("GET", past + u'/' + QString::fromLatin1(tail), 200,
                       velto::test::demoData(u"meet_"_s + QString::fromLatin1(tail) + u".json"_s));
    backend.onJson("GET", past + u"/minutes"_s, 200, Json{{"minutes", nullptr}});
    backend.onJson("POST", past + u"/minutes"_s, 200,
                   Json{{"minutes",
                         {{"markdown", "# Notulen"},
                          {"actionItems",
                           {{{"id", "a1"}, {"task", "Kirim laporan"}, {"status", "pending"}}}}}},
                        {"savedToVelDrive", true},
                        {"provider", "Velto AI"}});
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    QMetaObject::invokeMethod(qml->find(u"resultsSheet"_s), "openFor",
                              Q_ARG(QString, u"rapat-tahunan-2026"_s),
                              Q_ARG(QString, u"Rapat tahunan 2026"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"noMinutes"_s) && opened(u"resultsSheet"_s); }));
    // The recordings' count reads as part of their heading: no button that does nothing.
    QQuickItem *count = qml->item(u"recordingsCount"_s);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->property("text").toString(), u"2 hasil"_s);
    QQuickItem *body = count->parentItem()->parentItem();
    EXPECT_EQ(QmlSmoke::findItem(body, u"sectionAction"_s), nullptr);
    const auto minutesAsked = [&] {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == "GET" && request.path == past + u"/minutes"_s;
        return n;
    };
    ASSERT_TRUE(qml->click(qml->item(u"generateMinutes"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"followupsSheet"_s); }));
    EXPECT_EQ(qml->text(u"resultsNotice"_s),
              u"Notulensi AI selesai melalui Velto AI dan tersimpan di VelDrive."_s);
    const int before = minutesAsked();
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return closed(u"followupsSheet"_s); }));
    EXPECT_TRUE(opened(u"resultsSheet"_s));
    EXPECT_TRUE(qml->waitFor([&] { return minutesAsked() > before; }));
}

// At a desk a draft's text is reached with Tab and opened with Enter; a created draft is not
// reached at all. The dialog counts the characters of both texts against their limits.
TEST_F(MeetScreensTest, ADraftsTextOpensItsDialogFromTheKeyboard)
{
    backend.onJson("GET", u"/meet/api/meetings/rapat-tahunan-2026/followups"_s, 200,
                   velto::test::demoData(u"meet_followups.json"_s));
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    qml->window()->requestActivate();
    QMetaObject::invokeMethod(qml->find(u"followupsSheet"_s), "openFor",
                              Q_ARG(QString, u"rapat-tahunan-2026"_s),
                              Q_ARG(QString, u"Rapat tahunan 2026"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"followup_2"_s); }));
    const auto taskButton = [&](const char *card) {
        return QmlSmoke::findItem(qml->item(QString::fromLatin1(card)), u"followupTaskButton"_s);
    };
    EXPECT_EQ(taskButton("followup_0")->property("focusPolicy").toInt(), int(Qt::NoFocus));
    QQuickItem *open = taskButton("followup_2");
    EXPECT_EQ(open->property("focusPolicy").toInt(), int(Qt::StrongFocus));
    open->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"taskDialog"_s); }));
    const QString task = qml->text(u"taskField"_s);
    EXPECT_EQ(qml->text(u"taskCount"_s), QString::number(task.size()) + u"/300"_s);
    EXPECT_TRUE(qml->text(u"notesCount"_s).endsWith(u"/1500"_s));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return closed(u"taskDialog"_s); }));
    EXPECT_TRUE(opened(u"followupsSheet"_s));
}

// The scheduling page at the keyboard: the title has the keyboard at once, Enter moves on from
// the title and the PIN, and a refused form says why under the cards without losing what was
// typed.
TEST_F(MeetScreensTest, TheSchedulingPageIsFilledFromTheKeyboard)
{
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    qml->window()->requestActivate();
    ASSERT_TRUE(qml->click(qml->item(u"newMeeting"_s)));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *title = qml->item(u"titleField"_s);
        return title && title->hasActiveFocus();
    }));
    const auto type = [&](std::string_view text) {
        for (const char key : text)
            QTest::keyClick(qml->window(), key);
    };
    type("Ra");
    QTest::keyClick(qml->window(), Qt::Key_Return);
    const auto focusedIn = [&](const QString &name) {
        QQuickItem *focused = qml->window()->activeFocusItem();
        QQuickItem *field = qml->item(name);
        return focused && field && (focused == field || field->isAncestorOf(focused));
    };
    EXPECT_TRUE(focusedIn(u"descriptionField"_s));
    qml->item(u"pinField"_s)->forceActiveFocus();
    type("123");
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_TRUE(focusedIn(u"moderatorsField"_s));
    // The page stack takes no press while the page still slides in.
    QQuickItem *stack = nullptr;
    for (QQuickItem *item : qml->root()->findChildren<QQuickItem *>())
        if (item->inherits("QQuickStackView"))
            stack = item;
    ASSERT_TRUE(stack);
    ASSERT_TRUE(qml->waitFor([&] { return !stack->property("busy").toBool(); }));
    ASSERT_TRUE(qml->click(qml->item(u"createSubmit"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"createError"_s); }));
    EXPECT_EQ(qml->item(u"createError"_s)->property("error").toString(),
              u"Judul minimal 3 karakter."_s);
    EXPECT_EQ(qml->text(u"titleField"_s), u"Ra"_s);
    EXPECT_EQ(qml->text(u"pinField"_s), u"123"_s);
    for (const auto &request : backend.requests())
        EXPECT_NE(request.method, "POST");
}

// The server decides who may end a meeting: its refusal is told in its own words and the list
// stays as it was, not asked again.
TEST_F(MeetScreensTest, ARefusedEndIsToldInTheServersWordsAndTheListStays)
{
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"past_1"_s); }));
    backend.onJson("PATCH", u"/meet/api/meetings/review-anggaran-2027"_s, 403,
                   Json{{"error", "Hanya host yang dapat mengakhiri rapat."}});
    const int lists = listRequests();
    QMetaObject::invokeMethod(qml->item(u"upcoming_1"_s), "menu");
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"tileMenu"_s); }));
    ASSERT_TRUE(qml->click(qml->item(u"menu_end"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"meetConfirm"_s); }));
    EXPECT_EQ(qml->text(u"confirmTitle"_s), u"Akhiri meeting?"_s);
    EXPECT_EQ(qml->text(u"confirmOk"_s), u"Akhiri"_s);
    ASSERT_TRUE(qml->click(qml->item(u"confirmOk"_s)));
    ASSERT_TRUE(qml->waitFor(
        [&] { return toasts().contains(u"Hanya host yang dapat mengakhiri rapat."_s); }));
    EXPECT_EQ(bodyOf("PATCH", u"/meet/api/meetings/review-anggaran-2027"_s),
              Json({{"action", "end"}}));
    EXPECT_EQ(listRequests(), lists);
    EXPECT_EQ(textIn(u"upcoming_1"_s, u"tileTitle"_s),
              u"Review anggaran 2027 & rencana kerja Q1"_s);
}

// An instant meeting for a chat without a name: the waiting page names "anggota"; a refusal ends
// on the error page in the server's words, and "Coba lagi" asks again.
TEST_F(MeetScreensTest, AnInstantMeetingWaitsThenShowsItsFailureAndRetries)
{
    std::optional<velto::test::Responder> held;
    backend.on("POST", u"/meet/api/meetings/instant"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) { held = r; });
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1000);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"conversation"_s, u"g_proyek"_s}}}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Meet/MeetInstantScreen.qml"_s), options));
    ASSERT_TRUE(qml->waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(visible(u"instantWaiting"_s));
    EXPECT_EQ(qml->text(u"instantWaiting"_s), u"Menyiapkan meeting & mengundang anggota…"_s);
    EXPECT_EQ(bodyOf("POST", u"/meet/api/meetings/instant"_s),
              Json({{"conversationId", "g_proyek"}}));
    held->json(503, Json{{"error", "Layanan meeting sedang dirawat."}});
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"instantError"_s); }));
    EXPECT_EQ(textIn(u"instantError"_s, u"emptyTitle"_s), u"Meeting belum bisa dibuat"_s);
    EXPECT_EQ(textIn(u"instantError"_s, u"emptyMessage"_s), u"Layanan meeting sedang dirawat."_s);
    held.reset();
    ASSERT_TRUE(qml->click(QmlSmoke::findItem(qml->item(u"instantError"_s), u"emptyAction"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(visible(u"instantWaiting"_s));
    EXPECT_FALSE(visible(u"instantError"_s));
}

} // namespace
} // namespace velto::meet::test
