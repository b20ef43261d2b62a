#include "tests/support/qml_smoke.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Notes the path of every request made to it; answers none.
class RequestLog final
{
public:
    RequestLog()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    const QList<QByteArray> line = socket->readLine().split(' ');
                    paths.append(QString::fromLatin1(line.value(1)));
                    socket->disconnectFromHost();
                });
            }
        });
    }
    [[nodiscard]] QString url(const QString &path) const
    {
        return u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path);
    }

    QStringList paths;

private:
    QTcpServer m_server;
};

class PlainToolTipsTest : public velto::test::QmlSmokeTest
{
protected:
    // Loads text as a QML file of the test's own.
    bool loadScratch(const QByteArray &text, const velto::test::QmlSmoke::Options &options = {})
    {
        QFile file(m_dir.filePath(u"Scratch.qml"_s));
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        return qml.load(QUrl::fromLocalFile(file.fileName()), options);
    }
    // The tool tip the item's attached property gives, the one all controls share.
    static QObject *toolTipOf(QQuickItem *item)
    {
        QQmlExpression expression(qmlContext(item), item, u"ToolTip.toolTip"_s);
        return qvariant_cast<QObject *>(expression.evaluate());
    }

    // Waits until the one shared tool tip is open on owner.
    static bool shownOn(velto::test::QmlSmoke &qml, QObject *tip, QQuickItem *owner)
    {
        return qml.waitFor([&] {
            return tip->property("opened").toBool() &&
                   tip->property("parent").value<QQuickItem *>() == owner;
        });
    }

private:
    QTemporaryDir m_dir;
};

// A tool tip bound to another user's text shows the text as written: a tag in it is neither drawn
// nor followed. A rich text beside it, which does fetch its image, shows when the window would
// have fetched the tool tip's.
TEST_F(PlainToolTipsTest, AToolTipStartingWithATagShowsItAsTextAndFetchesNothing)
{
    RequestLog server;
    const QByteArray text = R"(import QtQuick
import QtQuick.Controls
Item {
    id: root
    property string name
    property string picture
    property bool tipShown: false
    property bool pictureShown: false
    width: 320
    height: 240
    Rectangle {
        objectName: "owner"
        anchors.centerIn: parent
        width: 40
        height: 40
        ToolTip.text: root.name
        ToolTip.visible: root.tipShown
        ToolTip.delay: 0
    }
    Text {
        y: 0
        textFormat: Text.RichText
        text: root.pictureShown ? root.picture : ""
    }
}
)";

    const QString name = u"<img src=\"%1\">"_s.arg(server.url(u"/x.png"_s));
    velto::test::QmlSmoke::Options options;
    options.initialProperties = {
        {u"name"_s, name}, {u"picture"_s, u"<img src=\"%1\">"_s.arg(server.url(u"/y.png"_s))}};
    ASSERT_TRUE(loadScratch(text, options));
    QQuickItem *owner = qml.item(u"owner"_s);
    ASSERT_NE(owner, nullptr);
    QObject *tip = toolTipOf(owner);
    ASSERT_NE(tip, nullptr);
    qml.root()->setProperty("tipShown", true);
    ASSERT_TRUE(qml.waitFor([&] { return tip->property("opened").toBool(); }));
    const auto *label = qvariant_cast<QQuickItem *>(tip->property("contentItem"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), name);
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
    // The literal text is a line of characters, not an empty image frame.
    EXPECT_GT(label->property("contentWidth").toReal(), 100.0);

    qml.root()->setProperty("pictureShown", true);
    ASSERT_TRUE(qml.waitFor([&] { return server.paths.contains(u"/y.png"_s); }));
    EXPECT_FALSE(server.paths.contains(u"/x.png"_s)) << server.paths.join(u' ').toStdString();
}

// The tool tip of a control goes with the control: when the panel that holds it closes, or the
// page it stands on is hidden, though the pointer never left it (so its own binding still says
// shown).
TEST_F(PlainToolTipsTest, AToolTipGoesWhenItsControlIsHidden)
{
    ASSERT_TRUE(loadScratch(R"(import QtQuick
import QtQuick.Controls
Item {
    id: root
    property bool pointed: false
    width: 480
    height: 360
    Popup {
        objectName: "panel"
        width: 200
        height: 120
        Rectangle {
            objectName: "inPanel"
            width: 40
            height: 40
            ToolTip.text: "Emoji, GIF & stiker"
            ToolTip.delay: 0
        }
    }
    Item {
        objectName: "page"
        anchors.fill: parent
        Rectangle {
            objectName: "onPage"
            x: 300
            width: 40
            height: 40
            ToolTip.text: "Chat Bagus Pratama"
            ToolTip.visible: root.pointed
            ToolTip.delay: 0
        }
    }
}
)"));
    QQuickItem *onPage = qml.item(u"onPage"_s);
    ASSERT_NE(onPage, nullptr);
    QObject *tip = toolTipOf(onPage);
    ASSERT_NE(tip, nullptr);
    qml.root()->setProperty("pointed", true);
    ASSERT_TRUE(shownOn(qml, tip, onPage));
    qml.find(u"page"_s)->setProperty("visible", false);
    ASSERT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }));

    QObject *panel = qml.find(u"panel"_s);
    QMetaObject::invokeMethod(panel, "open");
    QQuickItem *inPanel = qml.item(u"inPanel"_s);
    ASSERT_NE(inPanel, nullptr);
    // The panel's control shows its tip once the panel is open.
    QQmlExpression show(qmlContext(inPanel), inPanel, u"ToolTip.show(ToolTip.text)"_s);
    show.evaluate();
    ASSERT_TRUE(shownOn(qml, tip, inPanel));
    QMetaObject::invokeMethod(panel, "close");
    ASSERT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }));
}

// The tool tip of a control that is still pointed at goes once a popup, sheet or dialog opens
// over the control (a modal one dims the whole window) or over the tip; a popup elsewhere leaves
// it, and so does a popup the control stands in.
TEST_F(PlainToolTipsTest, AToolTipGoesWhenAPopupCoversItsControl)
{
    ASSERT_TRUE(loadScratch(R"(import QtQuick
import QtQuick.Controls
Item {
    id: root
    property bool pointed: false
    width: 480
    height: 360
    Rectangle {
        objectName: "button"
        x: 20
        y: 20
        width: 40
        height: 40
        ToolTip.text: "Cari"
        ToolTip.visible: root.pointed
        ToolTip.delay: 0
    }
    Popup {
        objectName: "sheet"
        modal: true
        y: 200
        width: 480
        height: 160
    }
    Popup {
        objectName: "menu"
        x: 10
        y: 10
        width: 160
        height: 120
    }
    Popup {
        objectName: "far"
        x: 400
        y: 300
        width: 60
        height: 40
    }
    Popup {
        objectName: "panel"
        x: 200
        y: 20
        width: 200
        height: 120
        Rectangle {
            objectName: "inPanel"
            width: 40
            height: 40
            ToolTip.text: "Emoji, GIF & stiker"
            ToolTip.delay: 0
        }
    }
}
)"));
    QQuickItem *button = qml.item(u"button"_s);
    ASSERT_NE(button, nullptr);
    QObject *tip = toolTipOf(button);
    ASSERT_NE(tip, nullptr);
    // The tip stays while nothing covers it: give a wrong close its chance to happen.
    const auto stays = [&] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return tip->property("visible").toBool();
    };

    for (const char *cover : {"sheet", "menu"}) {
        qml.root()->setProperty("pointed", false);
        ASSERT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }));
        qml.root()->setProperty("pointed", true);
        ASSERT_TRUE(shownOn(qml, tip, button)) << cover;
        QObject *popup = qml.find(QString::fromLatin1(cover));
        QMetaObject::invokeMethod(popup, "open");
        EXPECT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); })) << cover;
        QMetaObject::invokeMethod(popup, "close");
        ASSERT_TRUE(qml.waitFor([&] { return !popup->property("visible").toBool(); }));
    }

    qml.root()->setProperty("pointed", false);
    ASSERT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }));
    qml.root()->setProperty("pointed", true);
    ASSERT_TRUE(shownOn(qml, tip, button));
    QObject *far = qml.find(u"far"_s);
    QMetaObject::invokeMethod(far, "open");
    ASSERT_TRUE(qml.waitFor([&] { return far->property("opened").toBool(); }));
    EXPECT_TRUE(stays());
    QMetaObject::invokeMethod(far, "close");

    QObject *panel = qml.find(u"panel"_s);
    QMetaObject::invokeMethod(panel, "open");
    ASSERT_TRUE(qml.waitFor([&] { return panel->property("opened").toBool(); }));
    QQuickItem *inPanel = qml.item(u"inPanel"_s);
    ASSERT_NE(inPanel, nullptr);
    QQmlExpression show(qmlContext(inPanel), inPanel, u"ToolTip.show(ToolTip.text)"_s);
    show.evaluate();
    ASSERT_TRUE(shownOn(qml, tip, inPanel));
    EXPECT_TRUE(stays());
}

// The kit's tool button under a pointer that never moves: its tip goes when a sheet or a menu
// opened from the keyboard covers the button, and when a dialog opens over the panel the button
// stands in (the panel's button still counts as hovered there).
TEST_F(PlainToolTipsTest, AToolButtonsTipGoesUnderAPopupOpenedOverIt)
{
    ASSERT_TRUE(loadScratch(R"(import QtQuick
import QtQuick.Controls
import Velto.Widgets
ApplicationWindow {
    width: 480
    height: 360
    visible: true
    IconToolButton {
        objectName: "button"
        x: 20
        y: 20
        glyph: "search"
        tooltip: "Cari"
    }
    Popup {
        id: panel
        objectName: "panel"
        x: 200
        y: 20
        width: 200
        height: 120
        IconToolButton {
            objectName: "inPanel"
            glyph: "close"
            tooltip: "Tutup"
        }
    }
    Popup {
        id: dialog
        objectName: "dialog"
        modal: true
        x: 100
        y: 100
        width: 200
        height: 100
    }
    Shortcut {
        sequence: "Ctrl+K"
        onActivated: sheet.open()
    }
    Shortcut {
        sequence: "Ctrl+M"
        onActivated: menu.open()
    }
    Popup {
        id: sheet
        objectName: "sheet"
        modal: true
        y: 200
        width: 480
        height: 160
    }
    Popup {
        id: menu
        objectName: "menu"
        x: 10
        y: 10
        width: 160
        height: 120
    }
}
)"));
    QQuickItem *button = qml.item(u"button"_s);
    ASSERT_NE(button, nullptr);
    QObject *tip = toolTipOf(button);
    ASSERT_NE(tip, nullptr);
    const QPoint centre = button->mapToScene(button->boundingRect().center()).toPoint();
    for (const auto &[key, cover] :
         {std::pair{Qt::Key_K, u"sheet"_s}, std::pair{Qt::Key_M, u"menu"_s}}) {
        QTest::mouseMove(qml.window(), QPoint(400, 100));
        ASSERT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }));
        QTest::mouseMove(qml.window(), centre);
        ASSERT_TRUE(shownOn(qml, tip, button)) << cover.toStdString();
        QTest::keyClick(qml.window(), key, Qt::ControlModifier);
        QObject *popup = qml.find(cover);
        ASSERT_TRUE(qml.waitFor([&] { return popup->property("opened").toBool(); }));
        EXPECT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }))
            << cover.toStdString();
        QMetaObject::invokeMethod(popup, "close");
        ASSERT_TRUE(qml.waitFor([&] { return !popup->property("visible").toBool(); }));
    }
    // A button in an open panel, under a dialog that the panel's action opens over it.
    QObject *panel = qml.find(u"panel"_s);
    QMetaObject::invokeMethod(panel, "open");
    ASSERT_TRUE(qml.waitFor([&] { return panel->property("opened").toBool(); }));
    QQuickItem *inPanel = qml.item(u"inPanel"_s);
    ASSERT_NE(inPanel, nullptr);
    QTest::mouseMove(qml.window(), inPanel->mapToScene(inPanel->boundingRect().center()).toPoint());
    ASSERT_TRUE(shownOn(qml, tip, inPanel));
    QObject *dialog = qml.find(u"dialog"_s);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(qml.waitFor([&] { return !tip->property("visible").toBool(); }));
}

} // namespace
