#include "features/chat/status_strip_state.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::Literals::StringLiterals;
using velto::chat::StatusStripState;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

// The viewer is a popup over a window: a small host page holds it and the strip it opens on.
constexpr const char *kViewerHost = R"(import QtQuick
import Velto.Chat
Item {
    width: 420
    height: 760
    StatusStripState {
        objectName: "strip"
    }
    StoryViewer {
        objectName: "viewer"
    }
}
)";

// Ayu's three text stories, none seen yet, opened from her bubble at the first.
class StoryViewerViewTest : public velto::chat::test::ChatFixture
{
protected:
    StoryViewerViewTest()
    {
        backend.serveProcessClient();
        StatusStripState::setApi(api.get());
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Saya"}}}});
        Json stories = Json::array();
        for (const char *id : {"s1", "s2", "s3"})
            stories.push_back({{"id", id},
                               {"userId", "u1"},
                               {"name", "Ayu Lestari"},
                               {"type", "text"},
                               {"body", std::string("Cerita ") + id},
                               {"createdAt", "2026-03-02T08:00:00Z"}});
        backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", stories}});
        backend.onPrefix("POST", u"/chat/api/stories/"_s,
                         [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                             r.json(200, Json::object());
                         });
    }
    ~StoryViewerViewTest() override { StatusStripState::setApi(nullptr); }

    // Loads the host and opens the viewer on Ayu's bubble; false when it did not show.
    bool openOnAyu()
    {
        if (!qml.loadSource(kViewerHost, {QSize(420, 760), {}}))
            return false;
        QObject *strip = qml.find(u"strip"_s);
        QMetaObject::invokeMethod(strip, "reload");
        if (!qml.waitFor([&] { return strip->property("bubbles").toList().size() == 2; })) {
            ADD_FAILURE() << "the strip did not load: " << qml.messages().join(u'\n').toStdString();
            return false;
        }
        viewer = qml.find(u"viewer"_s);
        QMetaObject::invokeMethod(viewer, "openFor", Q_ARG(QVariant, QVariant::fromValue(strip)),
                                  Q_ARG(QVariant, 1));
        const bool shown = qml.waitFor([&] {
            state = viewer->findChild<QObject *>(u"storyViewerState"_s);
            return viewer->property("opened").toBool() && state && ready();
        });
        if (!shown)
            ADD_FAILURE() << "opened " << viewer->property("opened").toBool() << " state "
                          << bool(state) << " " << qml.messages().join(u'\n').toStdString();
        return shown;
    }
    bool ready() const { return state->property("ready").toBool(); }
    int index() const { return state->property("storyIndex").toInt(); }
    bool holding() const { return state->property("holding").toBool(); }

    QmlSmoke qml;
    QObject *viewer = nullptr;
    QObject *state = nullptr;
};

// At a desk: the arrows step through the stories, Space holds the story and lets it go, a
// click on either side steps as a tap does, and Escape closes.
TEST_F(StoryViewerViewTest, ArrowsSpaceClicksAndEscape)
{
    ASSERT_TRUE(openOnAyu());
    QQuickWindow *window = qml.window();
    ASSERT_EQ(index(), 0);

    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_EQ(index(), 1);
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_EQ(index(), 2);
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_EQ(index(), 1);

    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(holding());
    EXPECT_TRUE(state->property("paused").toBool());
    // Held, the chrome is out of the way and disabled; the keys still reach the page.
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(holding());
    // A held story stays held through the keyboard's repeats of Space.
    QTest::keyClick(window, Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s, true);
    QCoreApplication::sendEvent(window, &repeat);
    EXPECT_TRUE(holding());
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(holding());

    // Under a sheet or a dialog the keys leave the story where it is.
    state->setProperty("sheetOpen", true);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(index(), 1);
    EXPECT_FALSE(holding());
    state->setProperty("sheetOpen", false);

    // Clicks: the left 30% goes back, the rest goes on.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(40, 380));
    EXPECT_TRUE(qml.waitFor([&] { return index() == 0; }));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(330, 380));
    EXPECT_TRUE(qml.waitFor([&] { return index() == 1; }));

    // While typing a reply the arrows and Space are the field's: the story stays put.
    QQuickItem *reply = qml.item(u"storyReply"_s);
    ASSERT_NE(reply, nullptr);
    reply->forceActiveFocus();
    ASSERT_TRUE(qml.waitFor([&] { return state->property("replyFocused").toBool(); }));
    for (const char key : std::string_view("ok siap"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_EQ(index(), 1);
    EXPECT_FALSE(holding());
    EXPECT_EQ(reply->property("text").toString(), u"ok siap"_s);

    // The keypad's Enter sends the reply as the main one does.
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(qml.waitFor([&] {
        return backend.count("POST", u"/chat/api/stories/s2/reply"_s) == 1 &&
               reply->property("text").toString().isEmpty();
    }));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return !viewer->property("visible").toBool(); }));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
