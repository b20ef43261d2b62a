// The desk page offscreen over the fake back-end: it loads without a QML warning, greets in the
// caption, answers a typed question with the offer card, lists the history for its sheet, and
// shows the load error with its retry.
#include "features/assistant/assistant_screen_state.h"

#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/avatar/avatar_painter.h"

#include "core/platform/device_tts.h"
#include "core/settings/app_settings.h"
#include "core/theme/velto_palette.h"
#include "tests/features/assistant/assistant_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::assistant {
namespace {

class DeskViewTest : public test::DeskFixture
{
protected:
    DeskViewTest()
    {
        core::TtsEngine::setFactory([] {
            auto engine = std::make_unique<core::FakeTtsEngine>();
            engine->available = false;
            return engine;
        });
    }
    ~DeskViewTest() override { core::TtsEngine::setFactory({}); }

    AssistantScreenState *load(QmlSmoke &qml)
    {
        const QVariantMap route{{u"args"_s, QVariantMap{}}};
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Assistant/AssistantScreen.qml"_s),
                      {QSize(1280, 800), {{u"route"_s, route}}}))
            return nullptr;
        return qobject_cast<AssistantScreenState *>(qml.find(u"assistantState"_s));
    }

    // Opens the settings sheet as its top-bar button does and waits until it stands.
    static QObject *openSettings(QmlSmoke &qml)
    {
        QObject *sheets = qml.find(u"assistantSheets"_s);
        QMetaObject::invokeMethod(sheets, "openSettings");
        // The top bar's button shares the sheet's name.
        QObject *sheet = sheets->findChild<QObject *>(u"assistantSettings"_s);
        if (!sheet || !qml.waitFor([&] { return sheet->property("opened").toBool(); }))
            return nullptr;
        return sheet;
    }
    static void click(QmlSmoke &qml, const QString &name)
    {
        QQuickItem *item = qml.item(name);
        ASSERT_TRUE(item) << name.toStdString();
        ASSERT_TRUE(qml.click(item)) << name.toStdString();
    }
    int profileSaves() const
    {
        int n = 0;
        for (const RecordedRequest &r : backend.requests())
            n += r.method == "PUT" && r.path == u"/assistant/profile"_s;
        return n;
    }
    static QVariantMap prefs(AssistantScreenState *state)
    {
        return state->view().value(u"sheets"_s).toMap().value(u"prefs"_s).toMap();
    }
};

TEST_F(DeskViewTest, TheDeskGreetsAnswersAndOffersItsSheets)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200,
                   Json::parse(R"({"welcome": {"tirsa": "Selamat datang di meja."},
                       "quick": [{"label": "VelDrive", "route": "/drive", "icon": "cloud"}]})"));
    backend.onJson("GET", u"/assistant/threads"_s, 200,
                   {{"threads", {{{"id", "t1"}, {"title", "Tanya SOP"}, {"panel", {"a"}}}}}});
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("event: delta\ndata: {\"text\":\"SOP ada di **VelDrive**.\"}\n\n"
                "event: file\ndata: {\"id\":\"f1\",\"name\":\"SOP Cuti.pdf\"}\n\n"
                "event: approval\ndata: {\"id\":\"a1\",\"title\":\"Ajukan cuti\"}\n\n"
                "event: navigate\ndata: {\"label\":\"VelDrive\",\"route\":\"/drive\","
                "\"reason\":\"folder Kebijakan\"}\n\n");
        r.end();
    });
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->caption() == u"Selamat datang di meja."_s; }));
    EXPECT_EQ(qml.item(u"assistantMode"_s)->property("text").toString(), u"Berbicara"_s);
    EXPECT_TRUE(qml.item(u"assistantQuick-0"_s));
    // The caption's name and words keep an inner margin to its border on every side.
    QQuickItem *caption = qml.item(u"assistantCaption"_s);
    ASSERT_TRUE(caption);
    auto *words = caption->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(words);
    EXPECT_GE(words->x(), 8);
    EXPECT_GE(words->y(), 8);
    EXPECT_LE(words->x() + words->width(), caption->width() - 8);
    EXPECT_LE(words->y() + words->height(), caption->height() - 8);
    // The title's pill holds both of its lines with a margin.
    QQuickItem *titleLines = qml.item(u"assistantTitleColumn"_s);
    QQuickItem *pill = qml.item(u"assistantTitlePill"_s);
    ASSERT_TRUE(titleLines && pill);
    EXPECT_LE(pill->y(), titleLines->y() - 2);
    EXPECT_GE(pill->y() + pill->height(), titleLines->y() + titleLines->height() + 2);
    EXPECT_LE(pill->x(), titleLines->x() - 4);
    qml.keepScreenshot(u"assistant_desk"_s);

    state->setTyped(u"di mana SOP?"_s);
    state->sendTyped();
    ASSERT_TRUE(qml.waitFor([&] { return state->dest().has_value() && !state->busy(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"assistantDestCard"_s)->isVisible(); }));
    EXPECT_EQ(qml.item(u"assistantDestStatus"_s)->property("text").toString(),
              u"Ucapkan \"ya\" atau ketuk Buka"_s);
    // The card slides in once for its destination, not again on every later change of the desk.
    QObject *entrance = qml.find(u"assistantDestEntrance"_s);
    ASSERT_TRUE(entrance);
    ASSERT_TRUE(qml.waitFor([&] { return !entrance->property("running").toBool(); }));
    state->loadThreads();
    ASSERT_TRUE(qml.waitFor([&] {
        return state->view().value(u"sheets"_s).toMap().value(u"threadsState"_s) == u"ready"_s;
    }));
    QTest::qWait(50);
    EXPECT_FALSE(entrance->property("running").toBool());
    qml.keepScreenshot(u"assistant_offer"_s);
    // The caption holds the live line as it streamed, and shows it as it reads: the marks of its
    // formatting stay out of the bubble and out of what a screen reader says.
    EXPECT_EQ(state->caption(), u"SOP ada di **VelDrive**."_s);
    EXPECT_EQ(qml.item(u"assistantCaptionText"_s)->property("text").toString(),
              u"SOP ada di VelDrive."_s);
    QAccessibleInterface *bubble =
        QAccessible::queryAccessibleInterface(qml.item(u"assistantCaption"_s));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->text(QAccessible::Name), u"Tirsa: SOP ada di VelDrive."_s);

    // The transcript shows the answer as formatted text, with the cards of its file and its
    // approval.
    QMetaObject::invokeMethod(qml.find(u"assistantSheets"_s), "openTranscript");
    QObject *transcript = qml.find(u"assistantTranscript"_s);
    ASSERT_TRUE(qml.waitFor([&] { return transcript->property("opened").toBool(); }));
    const QVariantList lines = transcript->property("lines").toList();
    ASSERT_FALSE(lines.isEmpty());
    const QVariantList blocks = lines.back().toMap().value(u"blocks"_s).toList();
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_TRUE(blocks.front().toMap().value(u"html"_s).toString().contains(u"<b>VelDrive</b>"_s));
    EXPECT_TRUE(qml.item(u"assistantTranscriptText"_s));
    ASSERT_TRUE(qml.item(u"aiFileCard"_s));
    EXPECT_EQ(qml.item(u"aiFileCard"_s)->property("file").toMap().value(u"name"_s),
              u"SOP Cuti.pdf"_s);
    EXPECT_TRUE(qml.item(u"approveApproval"_s));
    qml.keepScreenshot(u"assistant_transcript"_s);
    QMetaObject::invokeMethod(transcript, "close");

    // The picker's pages are narrower than the sheet, so the next character shows at the side.
    QMetaObject::invokeMethod(qml.find(u"assistantSheets"_s), "openSpecialists");
    // The top bar's button carries the sheet's name too: the sheet is the one with the looks.
    QObject *picker = nullptr;
    for (QObject *o :
         qml.find(u"assistantSheets"_s)->findChildren<QObject *>(u"assistantSpecialists"_s)) {
        if (o->property("looks").isValid())
            picker = o;
    }
    ASSERT_TRUE(picker);
    ASSERT_TRUE(qml.waitFor([&] { return picker->property("opened").toBool(); }));
    const QVariantList looks = picker->property("looks").toList();
    ASSERT_GE(looks.size(), 2);
    const auto faceLeft = [&](int i) {
        QQuickItem *face =
            qml.item(u"assistantSpecialistFace-"_s + looks[i].toMap().value(u"id"_s).toString());
        return face ? face->mapToScene(QPointF(0, 0)).x() : -1.0;
    };
    QQuickItem *pager = qml.item(u"assistantSpecialistPager"_s);
    ASSERT_TRUE(pager);
    const qreal pagerRight = pager->mapToScene(QPointF(pager->width(), 0)).x();
    EXPECT_NEAR(faceLeft(1) - faceLeft(0), 0.82 * pager->width(), 1.0);
    EXPECT_LT(faceLeft(1), pagerRight) << "the next page peeks in";
    qml.keepScreenshot(u"assistant_specialists"_s);
    QMetaObject::invokeMethod(picker, "close");

    // The heard-text sheet offers each other reading as a row with its icon; a tap answers with
    // that reading and closes the sheet.
    QObject *heard = qml.find(u"assistantHeardSheet"_s);
    ASSERT_TRUE(heard);
    QMetaObject::invokeMethod(heard, "load", Q_ARG(QString, u"buka imel"_s),
                              Q_ARG(QVariant, QVariantList{u"buka email"_s}));
    QMetaObject::invokeMethod(heard, "open");
    ASSERT_TRUE(qml.waitFor([&] { return heard->property("opened").toBool(); }));
    QQuickItem *reading = qml.item(u"assistantHeardReading-0"_s);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->property("title").toString(), u"buka email"_s);
    EXPECT_EQ(reading->property("glyph").toString(), u"record_voice_over"_s);
    qml.keepScreenshot(u"assistant_heard"_s);
    QMetaObject::invokeMethod(reading, "activated");
    ASSERT_TRUE(qml.waitFor([&] { return !heard->property("opened").toBool(); }));

    state->loadThreads();
    ASSERT_TRUE(qml.waitFor([&] {
        return state->view().value(u"sheets"_s).toMap().value(u"threadsState"_s) == u"ready"_s;
    }));
    EXPECT_TRUE(qml.noWarnings());
}

// The desk beside a stand-in for the window's sidebar, with nothing around the page that clips
// it: after an answer with its offer, and while a panel of three stands at the desk (on its way
// there too), every figure and name tag stands inside the page, nothing of the page is drawn over
// the sidebar, and a click on the sidebar reaches the sidebar. Wide and light, and a 420-wide
// page beside the narrow sidebar in the dark, where the companions' places at a fixed share of
// the width would reach past the page's edges.
TEST_F(DeskViewTest, TheSceneStaysInsideItsPageAfterAnAnswerAndDuringAPanel)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    backend.onJson("GET", u"/assistant/threads"_s, 200, {{"threads", Json::array()}});
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("event: delta\ndata: {\"text\":\"SOP ada di VelDrive.\"}\n\n"
                "event: navigate\ndata: {\"label\":\"VelDrive\",\"route\":\"/drive\","
                "\"reason\":\"folder Kebijakan\"}\n\n");
        r.end();
    });
    backend.on("POST", u"/assistant/panel/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("event: panel\ndata: {\"characters\":[\"tirsa\",\"lenai\",\"ekdan\"]}\n\n"
                "event: panel_turn\ndata: {\"character\":\"lenai\",\"text\":\"Mulailah dari "
                "arsip yang paling sering dipakai, lalu ukur hasilnya.\"}\n\n"
                "event: sentence\ndata: {\"index\":0,\"character\":\"lenai\",\"text\":\"Mulailah "
                "dari arsip yang paling sering dipakai, lalu ukur hasilnya.\"}\n\n");
        r.end();
    });
    struct Case
    {
        QSize window;
        int sidebar;
        bool dark;
    };
    for (const Case &c : {Case{{1280, 800}, 232, false}, Case{{496, 800}, 76, true}}) {
        SCOPED_TRACE(c.window.width());
        core::VeltoColors::use(c.dark);
        QmlSmoke qml;
        const QByteArray source = QStringLiteral(R"(import QtQuick
import Velto.Assistant

Item {
    width: %1
    height: %2

    Rectangle {
        objectName: "sidebarStandIn"
        property int taps: 0
        width: %3
        height: parent.height
        color: "#123456"
        TapHandler { onTapped: parent.taps += 1 }
    }
    AssistantScreen {
        x: %3
        width: parent.width - %3
        height: parent.height
        route: ({ "args": {} })
    }
}
)")
                                      .arg(c.window.width())
                                      .arg(c.window.height())
                                      .arg(c.sidebar)
                                      .toUtf8();
        ASSERT_TRUE(qml.loadSource(source, {c.window, {}}));
        auto *state = qobject_cast<AssistantScreenState *>(qml.find(u"assistantState"_s));
        QQuickItem *scene = qml.item(u"receptionScene"_s);
        QQuickItem *sidebar = qml.item(u"sidebarStandIn"_s);
        ASSERT_TRUE(state && scene && sidebar);
        ASSERT_TRUE(qml.waitFor([&] { return state->deskInfo().has_value(); }));
        const QRectF pane(c.sidebar, 0, c.window.width() - c.sidebar, c.window.height());

        // The figures and tags, moved by the sway and on their way to a new place; and what
        // the page shows where the sidebar is.
        const auto strays = [&] {
            QStringList out;
            for (QQuickItem *item : scene->childItems()) {
                if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
                    continue;
                const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (r.left() < pane.left() - 0.5 || r.right() > pane.right() + 0.5)
                    out.append(u"%1 %2..%3"_s.arg(item->objectName()).arg(r.left()).arg(r.right()));
            }
            const QImage shown = qml.window()->grabWindow();
            const qreal dpr = shown.devicePixelRatio();
            for (int y = 0; y < shown.height(); y += 3) {
                for (int x = 0; x < int(c.sidebar * dpr); x += 3) {
                    if (shown.pixel(x, y) != qRgb(0x12, 0x34, 0x56)) {
                        out.append(u"sidebar covered at %1,%2 (%3)"_s.arg(x / dpr).arg(y / dpr).arg(
                            shown.pixel(x, y), 8, 16));
                        return out;
                    }
                }
            }
            return out;
        };
        // Through the glide of whoever walks, then standing.
        const auto watch = [&](const char *road) {
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(strays().join(u", "_s).toStdString(), "")
                    << road << " at " << i * 200 << " ms";
                qml.waitFor([] { return false; }, std::chrono::milliseconds(200));
            }
        };
        const auto clickSidebar = [&](const char *road) {
            const int taps = sidebar->property("taps").toInt();
            const QString active = state->desk()->activeId();
            // Beside the page's edge at the height of the companions, and high in the back
            // office.
            for (const QPoint at : {QPoint(c.sidebar - 3, int(0.55 * c.window.height())),
                                    QPoint(c.sidebar - 3, int(0.25 * c.window.height()))})
                QTest::mouseClick(qml.window(), Qt::LeftButton, {}, at);
            EXPECT_EQ(sidebar->property("taps").toInt(), taps + 2) << road;
            EXPECT_EQ(state->desk()->activeId(), active) << road;
        };

        state->setTyped(u"di mana SOP?"_s);
        state->sendTyped();
        ASSERT_TRUE(qml.waitFor([&] { return state->dest().has_value() && !state->busy(); }));
        watch("the answer");
        clickSidebar("the answer");
        qml.keepScreenshot(u"assistant_in_pane_answer_%1"_s.arg(c.window.width()));

        state->panelReset();
        state->panelToggle(u"lenai"_s);
        state->panelToggle(u"ekdan"_s);
        state->startPanel(u"Bagaimana memulai digitalisasi arsip?"_s);
        ASSERT_TRUE(qml.waitFor([&] { return state->desk()->companionIds().size() == 2; }));
        watch("the panel");
        ASSERT_EQ(state->desk()->companionIds().size(), 2) << "the panel still stands";
        clickSidebar("the panel");
        qml.keepScreenshot(u"assistant_in_pane_panel_%1"_s.arg(c.window.width()));
        EXPECT_TRUE(qml.noWarnings());
    }
    core::VeltoColors::use(false);
}

// The figures' frames reach the screen painted off the window's thread, and nothing is painted
// while the page is hidden (another page over it).
TEST_F(DeskViewTest, TheFiguresPaintTheirFramesAndRestWhileThePageIsHidden)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    backend.onJson("GET", u"/assistant/threads"_s, 200, {{"threads", Json::array()}});
    QmlSmoke qml;
    ASSERT_TRUE(load(qml));
    QQuickItem *figure = qml.item(u"avatar-tirsa"_s);
    ASSERT_TRUE(figure);
    AvatarView *view = nullptr;
    for (QQuickItem *child : figure->childItems()) {
        if (auto *found = qobject_cast<AvatarView *>(child))
            view = found;
    }
    ASSERT_TRUE(view);
    ASSERT_TRUE(qml.waitFor([&] { return view->framesShown() >= 2; }));

    auto *page = qobject_cast<QQuickItem *>(qml.root());
    ASSERT_TRUE(page);
    page->setVisible(false);
    qml.waitFor([] { return false; }, std::chrono::milliseconds(50));
    const int asked = view->framesAsked();
    // A few hundred milliseconds of the page's clock: at 60 frames a second it would have asked
    // for a dozen frames.
    qml.waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(view->framesAsked(), asked);
    page->setVisible(true);
    EXPECT_TRUE(qml.waitFor([&] { return view->framesAsked() > asked + 2; }));
}

// The figure in front offers a press only while it speaks, as the press stops its voice;
// silent, it is a picture with its name and role.
TEST_F(DeskViewTest, TheFrontFigureIsPressedOnlyWhileItSpeaks)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    backend.onJson("GET", u"/assistant/threads"_s, 200, {{"threads", Json::array()}});
    QmlSmoke qml;
    ASSERT_TRUE(load(qml));
    QAccessible::setActive(true);
    QQuickItem *figure = qml.item(u"avatar-tirsa"_s);
    ASSERT_TRUE(figure);
    ASSERT_FALSE(figure->property("back").toBool());
    auto *controller = figure->property("controller").value<AvatarController *>();
    ASSERT_TRUE(controller);
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(figure);
    ASSERT_TRUE(element);
    controller->setIdle();
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), u"Tirsa, Arsiparis"_s);
    controller->setMode(AvatarMode::speaking);
    EXPECT_EQ(element->role(), QAccessible::Button);
    EXPECT_EQ(element->text(QAccessible::Name), u"Tirsa — ketuk untuk menghentikan suara"_s);
    controller->setIdle();
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DeskViewTest, ADeskThatCannotLoadShowsItsErrorAndRetries)
{
    backend.onJson("GET", u"/assistant/desk"_s, 500, {{"error", "Server sibuk"}});
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"assistantError"_s)->isVisible(); }));
    EXPECT_EQ(state->view().value(u"loadError"_s).toString(), u"Server sibuk"_s);
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    state->retry();
    ASSERT_TRUE(qml.waitFor([&] { return state->deskInfo().has_value(); }));
    EXPECT_FALSE(qml.item(u"assistantError"_s)->isVisible());
    EXPECT_TRUE(qml.noWarnings());
}

// The sheet edits a copy: dismissing it keeps the desk and the server as they were; "Simpan"
// applies the copy to the desk and to the whole program's reduced motion and stores it; a
// failed store keeps the new values in force and says so.
// At a desk with a keyboard: Tab leaves the typing box for the send button without typing a tab,
// and Enter sends. The history stands at 65% of the window and asks again when its list is pulled
// down; the transcript opens at 70%.
TEST_F(DeskViewTest, TheKeyboardMovesOnAndTheSheetsStandAtTheirHeights)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    backend.onJson("GET", u"/assistant/threads"_s, 200,
                   {{"threads", {{{"id", "t1"}, {"title", "Tanya SOP"}}}}});
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("event: delta\ndata: {\"text\":\"Baik.\"}\n\n");
        r.end();
    });
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->deskInfo().has_value(); }));

    QQuickItem *field = qml.item(u"assistantInput"_s);
    ASSERT_TRUE(field);
    field->forceActiveFocus();
    for (const char c : {'h', 'a', 'l', 'o'})
        QTest::keyClick(qml.window(), c);
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    EXPECT_EQ(state->typed(), u"halo"_s);
    EXPECT_EQ(qml.window()->activeFocusItem(), qml.item(u"assistantSend"_s));
    QTest::keyClick(qml.window(), Qt::Key_Backtab);
    EXPECT_TRUE(field->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("POST", u"/assistant/chat/stream"_s) == 1; }));
    EXPECT_EQ(backend.requests().back().json()["message"], "halo");
    EXPECT_TRUE(state->typed().isEmpty());

    QObject *sheets = qml.find(u"assistantSheets"_s);
    QObject *history = nullptr;
    for (QObject *o : sheets->findChildren<QObject *>(u"assistantHistory"_s)) {
        if (o->property("phase").isValid())
            history = o;
    }
    ASSERT_TRUE(history);
    QMetaObject::invokeMethod(sheets, "openHistory");
    ASSERT_TRUE(qml.waitFor([&] { return history->property("opened").toBool(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"assistantThread-t1"_s) != nullptr; }));
    EXPECT_NEAR(history->property("height").toReal(), 0.65 * 800, 1);
    qml.keepScreenshot(u"assistant_history"_s);
    QMetaObject::invokeMethod(qml.item(u"assistantThreads"_s), "refreshRequested");
    EXPECT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/assistant/threads"_s) == 2; }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !history->property("visible").toBool(); }));

    QMetaObject::invokeMethod(sheets, "openTranscript");
    QObject *transcript = qml.find(u"assistantTranscript"_s);
    ASSERT_TRUE(qml.waitFor([&] { return transcript->property("opened").toBool(); }));
    EXPECT_NEAR(transcript->property("height").toReal(), 0.7 * 800, 1);
    EXPECT_EQ(transcript->property("title").toString(), u"Percakapan · 3 pesan"_s);
    qml.keepScreenshot(u"assistant_transcript_height"_s);
    // With the pointer resting on the heading (which drags the sheet), Escape still closes it.
    QQuickItem *heading = nullptr;
    for (QQuickItem *title : transcript->findChildren<QQuickItem *>(u"sheetTitle"_s)) {
        if (title->isVisible())
            heading = title;
    }
    ASSERT_TRUE(heading);
    QTest::mouseMove(
        qml.window(),
        heading->mapToScene(QPointF(heading->width() / 2, heading->height() / 2)).toPoint());
    QTest::qWait(50);
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !transcript->property("visible").toBool(); }));
    EXPECT_TRUE(qml.noWarnings());
}

// The desk's view is made anew on every change (a sample that starts, a new default, a chip
// chosen): the specialist picker stays on its page and the panel composer's chip keeps the
// keyboard.
TEST_F(DeskViewTest, TheSheetsKeepTheirPlaceWhileTheDeskChanges)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    backend.onJson("GET", u"/assistant/threads"_s, 200, {{"threads", Json::array()}});
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->deskInfo().has_value(); }));
    QObject *sheets = qml.find(u"assistantSheets"_s);
    backend.onJson("PUT", u"/assistant/profile"_s, 200, {{"prefs", Json::object()}});
    // A change that reaches the pages: another default character.
    const auto desk_changes = [&] {
        state->setDefaultCharacter(u"riwe"_s);
        return qml.waitFor([&] { return backend.count("PUT", u"/assistant/profile"_s) == 1; });
    };

    QMetaObject::invokeMethod(sheets, "openSpecialists");
    QQuickItem *pager = qml.item(u"assistantSpecialistPager"_s);
    ASSERT_TRUE(pager);
    ASSERT_TRUE(qml.waitFor([&] { return pager->hasActiveFocus(); }));
    QTest::keyClick(qml.window(), Qt::Key_Right);
    QTest::keyClick(qml.window(), Qt::Key_Right);
    ASSERT_EQ(pager->property("currentIndex").toInt(), 2);
    // A mark on the page's figure: a page made anew comes without it.
    qml.item(u"assistantSpecialistFace-lenai"_s)->setProperty("marked", true);
    ASSERT_TRUE(desk_changes());
    QTest::qWait(50);
    EXPECT_EQ(pager->property("currentIndex").toInt(), 2);
    EXPECT_TRUE(qml.item(u"assistantSpecialistFace-lenai"_s)->property("marked").toBool())
        << "the page was made anew";
    QTest::keyClick(qml.window(), Qt::Key_Escape);

    QMetaObject::invokeMethod(sheets, "openPanel");
    QQuickItem *chip = qml.item(u"assistantPanelChip-bramu"_s);
    ASSERT_TRUE(chip);
    ASSERT_TRUE(qml.waitFor([&] { return chip->isVisible(); }));
    chip->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Space);
    ASSERT_TRUE(qml.waitFor(
        [&] { return qml.text(u"assistantPanelStatus"_s) == u"2 dari 3 petugas dipilih."_s; }));
    EXPECT_EQ(qml.window()->activeFocusItem(), chip);
    EXPECT_TRUE(chip->property("chosen").toBool());
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DeskViewTest, TheSettingsSheetAppliesItsEditsOnlyWhenSaved)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    backend.onJson("PUT", u"/assistant/profile"_s, 200, {{"prefs", Json::object()}});
    core::AppSettings::instance().setReduceMotion(false);
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->deskInfo().has_value(); }));

    QObject *sheet = openSettings(qml);
    ASSERT_TRUE(sheet);
    // Each switch stands at its row's end, beside the title and subtitle, never over them.
    for (const char16_t *key :
         {u"voice", u"captions", u"handsFree", u"autoOpen", u"reducedMotion", u"debugTiming"}) {
        QQuickItem *row = qml.item(u"assistantSetting-"_s + QString::fromUtf16(key));
        ASSERT_TRUE(row);
        auto *indicator = row->property("indicator").value<QQuickItem *>();
        auto *content = row->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(indicator && content);
        const qreal textEnd =
            content
                ->mapToItem(
                    row, QPointF(content->width() - content->property("rightPadding").toReal(), 0))
                .x();
        EXPECT_LE(textEnd, indicator->x()) << QString::fromUtf16(key).toStdString();
        EXPECT_NEAR(indicator->x() + indicator->width(),
                    row->width() - row->property("rightPadding").toReal(), 1)
            << QString::fromUtf16(key).toStdString();
    }
    qml.keepScreenshot(u"assistant_settings"_s);
    click(qml, u"assistantSetting-reducedMotion"_s);
    EXPECT_TRUE(qml.item(u"assistantSetting-reducedMotion"_s)->property("checked").toBool());
    // The rate moves in tenths and stops at its ends.
    qml.item(u"assistantRate"_s)->forceActiveFocus();
    const std::pair<Qt::Key, QString> steps[] = {{Qt::Key_Right, u"1.1×"_s},
                                                 {Qt::Key_Right, u"1.2×"_s},
                                                 {Qt::Key_Right, u"1.3×"_s},
                                                 {Qt::Key_Right, u"1.3×"_s}};
    for (const auto &[key, shown] : steps) {
        QTest::keyClick(qml.window(), key);
        EXPECT_EQ(qml.text(u"assistantRateValue"_s), shown);
    }
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(profileSaves(), 0);
    EXPECT_FALSE(prefs(state).value(u"reducedMotion"_s).toBool());
    EXPECT_DOUBLE_EQ(prefs(state).value(u"speechRate"_s).toDouble(), 1.0);
    EXPECT_FALSE(core::AppSettings::instance().reduceMotion());

    // Opened again it starts from the values in force, not from the dismissed edits.
    sheet = openSettings(qml);
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(qml.item(u"assistantSetting-reducedMotion"_s)->property("checked").toBool());
    click(qml, u"assistantSetting-reducedMotion"_s);
    click(qml, u"assistantSettingsSave"_s);
    ASSERT_TRUE(qml.waitFor([&] { return profileSaves() == 1; }));
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent["prefs"]["reducedMotion"], true);
    EXPECT_EQ(sent.contains("defaultCharacter"), false);
    EXPECT_TRUE(prefs(state).value(u"reducedMotion"_s).toBool());
    EXPECT_TRUE(core::AppSettings::instance().reduceMotion());

    backend.onJson("PUT", u"/assistant/profile"_s, 500, {{"error", "Server sibuk"}});
    QSignalSpy toasts(state, &AssistantScreenState::toast);
    sheet = openSettings(qml);
    ASSERT_TRUE(sheet);
    click(qml, u"assistantSetting-debugTiming"_s);
    click(qml, u"assistantSettingsSave"_s);
    // A failed save says nothing: the preferences stay in force on the desk all the same.
    ASSERT_TRUE(qml.waitFor([&] { return profileSaves() == 2; }));
    QTest::qWait(100);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_TRUE(prefs(state).value(u"debugTiming"_s).toBool());
    EXPECT_TRUE(prefs(state).value(u"reducedMotion"_s).toBool());
    core::AppSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
} // namespace velto::assistant
