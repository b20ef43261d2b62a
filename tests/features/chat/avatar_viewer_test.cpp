#include "features/chat/avatar_viewer_state.h"

#include "features/chat/chat_api.h"
#include "features/chat/chat_shell.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::chat::AvatarViewerState;
using velto::chat::ChatShell;
using velto::chat::ChatUserActions;

namespace {

// The name a saved or shared profile photo gets: safe on every file system, never empty, and
// with the extension of the picture's own format.
TEST(AvatarViewer, FileNamesOfSavedPhotos)
{
    struct Case
    {
        QString name;
        QString type;
        QString file;
    };
    const Case cases[] = {
        {u"  Tim HR / Ops  "_s, u"jpeg"_s, u"foto-profil-Tim_HR_Ops.jpg"_s},
        {u"%%% ***"_s, u"png"_s, u"foto-profil-velto.png"_s},
        {u"   "_s, u"png"_s, u"foto-profil-velto.png"_s},
        {u"Ayu_Lestari-2"_s, u"webp"_s, u"foto-profil-Ayu_Lestari-2.webp"_s},
        {u"../../etc/passwd"_s, u""_s, u"foto-profil-_etc_passwd.jpg"_s},
        {u"Dewi Ç"_s, u"gif"_s, u"foto-profil-Dewi_.jpg"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(AvatarViewerState::fileNameFor(c.name, c.type), c.file);
    }
}

class ChatUserActionsTest : public velto::chat::test::ChatFixture
{
protected:
    ChatUserActionsTest()
    {
        ChatUserActions::setApi(api.get());
        ChatShell::instance().open = [this](const QString &location) { shown << location; };
        ChatShell::instance().errorToast = [this](const QString &text) { shown << text; };
    }
    ~ChatUserActionsTest() override
    {
        ChatUserActions::setApi(nullptr);
        ChatShell::instance() = {};
    }

    static QStringList labels(const QString &userId)
    {
        QStringList out;
        for (const QVariant &action : ChatUserActions::forUser(userId))
            out << action.toMap()[u"label"_s].toString();
        return out;
    }

    QStringList shown;
};

TEST_F(ChatUserActionsTest, NoneForNobodyTheUserThemselvesOrTheAssistant)
{
    const QStringList both{u"Kirim pesan"_s, u"Panggil"_s};
    // While the own id is unknown, no id equals it.
    EXPECT_EQ(labels(u"me"_s), both);
    backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
    velto::test::await(api->loadMe());
    for (const QString &id : {u""_s, u"me"_s, u"usr_ai_velto"_s}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(labels(id).isEmpty());
    }
    EXPECT_EQ(labels(u"u2"_s), both);
}

TEST_F(ChatUserActionsTest, TheDirectConversationOpensForItsOpenerOnly)
{
    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 200, {{"conversationId", "d/1"}});
    QObject opener;
    ChatUserActions::run(u"u2"_s, u"message"_s, &opener);
    ChatUserActions::run(u"u2"_s, u"call"_s, &opener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 5000));
    // The id is one path segment, whatever it holds.
    EXPECT_EQ(shown, (QStringList{u"/chat/d%2F1"_s, u"/chat/d%2F1/call?type=audio"_s}));

    // A gone opener: nothing opens, no toast.
    shown.clear();
    auto closing = std::make_unique<QObject>();
    ChatUserActions::run(u"u2"_s, u"message"_s, closing.get());
    closing.reset();
    QTest::qWait(100);
    EXPECT_TRUE(shown.isEmpty());

    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 403, {{"error", "Tidak boleh"}});
    ChatUserActions::run(u"u2"_s, u"call"_s, &opener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
    EXPECT_EQ(shown, QStringList{u"Tidak boleh"_s});
}

// A viewer shown in a window of its own; layer is its photo's layer once it shows.
void showViewer(velto::test::QmlSmoke &qml, QQuickItem *&layer)
{
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import QtQuick.Controls
import Velto.Chat
ApplicationWindow {
    width: 800
    height: 600
    visible: true
    AvatarViewer { name: "Ayu"; Component.onCompleted: show() }
}
)",
                               {QSize(800, 600), {}}));
    ASSERT_TRUE(qml.waitFor([&] {
        layer = qml.item(u"viewerPhotoLayer"_s);
        return layer && layer->isVisible();
    }));
}

// At a desk the wheel zooms the photo as a pinch does: about the point under the pointer, which
// stays where it was, up to five times and back down to where it started.
TEST(AvatarViewerView, TheWheelZoomsAboutThePointer)
{
    velto::test::QmlSmoke qml;
    QQuickItem *layer = nullptr;
    ASSERT_NO_FATAL_FAILURE(showViewer(qml, layer));
    const QPointF at(200, 150);
    const auto turn = [&](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(at, at, {}, QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(qml.window(), &event);
        }
    };
    const auto zoom = [&] { return layer->property("zoom").toDouble(); };
    // The photo's point under the pointer: where it is drawn, before and after.
    const auto shownAt = [&](QPointF q) {
        return QPointF(zoom() * q.x() + layer->property("panX").toDouble(),
                       zoom() * q.y() + layer->property("panY").toDouble());
    };
    const QPointF under = layer->mapFromScene(at);
    turn(3);
    EXPECT_NEAR(zoom(), 1.728, 1e-6);
    const QPointF drawn = shownAt(under);
    EXPECT_NEAR(drawn.x(), under.x(), 1e-6);
    EXPECT_NEAR(drawn.y(), under.y(), 1e-6);
    turn(20);
    EXPECT_DOUBLE_EQ(zoom(), 5);
    turn(-40);
    EXPECT_DOUBLE_EQ(zoom(), 1);
    EXPECT_DOUBLE_EQ(layer->property("panX").toDouble(), 0);
    EXPECT_DOUBLE_EQ(layer->property("panY").toDouble(), 0);
    EXPECT_TRUE(qml.noWarnings());
}

// A pinch (a touch screen's, a touchpad's) zooms about its middle, which stays where it was.
TEST(AvatarViewerView, APinchZoomsAboutItsMiddle)
{
    velto::test::QmlSmoke qml;
    QQuickItem *layer = nullptr;
    ASSERT_NO_FATAL_FAILURE(showViewer(qml, layer));
    const QPointF middle(300, 200);
    const QPointF under = layer->mapFromScene(middle);
    static QPointingDevice *touch = QTest::createTouchDevice();
    QTest::touchEvent(qml.window(), touch)
        .press(0, (middle - QPointF(50, 0)).toPoint())
        .press(1, (middle + QPointF(50, 0)).toPoint());
    for (int step = 1; step <= 10; ++step) {
        const QPointF apart(50 + 5 * step, 0);
        QTest::touchEvent(qml.window(), touch)
            .move(0, (middle - apart).toPoint())
            .move(1, (middle + apart).toPoint());
    }
    QTest::touchEvent(qml.window(), touch)
        .release(0, (middle - QPointF(100, 0)).toPoint())
        .release(1, (middle + QPointF(100, 0)).toPoint());
    const double zoom = layer->property("zoom").toDouble();
    EXPECT_GT(zoom, 1.05);
    const QPointF drawn(zoom * under.x() + layer->property("panX").toDouble(),
                        zoom * under.y() + layer->property("panY").toDouble());
    EXPECT_NEAR(drawn.x(), under.x(), 2);
    EXPECT_NEAR(drawn.y(), under.y(), 2);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
