/*
 * Loads a small QML scene and drives DesktopDrops directly with dragAt(), drop() and dragLeft(),
 * as a window would during a file drag. A drop ends in one of three places: a zone, which writes
 * its name and file count to the scene's "got" property; DesktopIntake, whose batches the fixture
 * collects in "shared"; or nowhere, when an open popup refuses it. Tests check both records,
 * because a drop must not reach two takers. Intake batches appear only after the test clock has
 * moved past the coalescing span.
 */
#include "core/desktop/desktop_drops.h"

#include "core/desktop/desktop_intake.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DesktopDrops;
using velto::core::DesktopFiles;
using velto::core::DesktopIntake;

namespace {

// A window with the drop host around two overlapping zones of one page, a zone that is switched
// off and a zone on a page covered by another route (hidden, as the router's stack hides it).
constexpr char kScene[] = R"(
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

Item {
    id: scene
    width: 400
    height: 300
    property string got: ""
    // The instance the views use (a test program may carry a second copy of the library).
    readonly property QtObject drops: DesktopDrops

    DesktopDropHost {
        anchors.fill: parent

        Item {
            anchors.fill: parent
            DesktopDropZone {
                objectName: "covered"
                x: 0; y: 200; width: 100; height: 100
                label: "Tertutup"
                visible: false
                onFiles: paths => scene.got = "covered:" + paths.length
            }
        }
        DesktopDropZone {
            objectName: "first"
            x: 0; y: 0; width: 200; height: 200
            label: "Kirim di chat"
            onFiles: paths => scene.got = "first:" + paths.length
        }
        DesktopDropZone {
            objectName: "second"
            x: 100; y: 100; width: 200; height: 100
            label: "Unggah ke Drive"
            onFiles: paths => scene.got = "second:" + paths.length
        }
        DesktopDropZone {
            objectName: "off"
            x: 300; y: 0; width: 100; height: 100
            label: "Mati"
            active: false
            onFiles: paths => scene.got = "off:" + paths.length
        }
    }
    // A modal sheet over the page with a zone of its own in its lower half, and a menu-like
    // popup that is not modal.
    function openSheet() { sheet.open(); }
    function openMenu() { menu.open(); }
    Popup {
        id: sheet
        modal: true
        x: 50; y: 50; width: 300; height: 200
        padding: 0
        DesktopDropZone {
            objectName: "inSheet"
            x: 0; y: 100; width: 300; height: 100
            label: "Lampirkan"
            onFiles: paths => scene.got = "inSheet:" + paths.length
        }
    }
    Popup {
        id: menu
        x: 0; y: 0; width: 60; height: 60
    }
}
)";

class DesktopDropsTest : public velto::test::EnvTest
{
protected:
    DesktopDropsTest()
    {
        // The scene goes through a real file because the loader takes a URL, and it must be closed
        // before loading so that its full text is on disk.
        const QString file = env.path(u"scene.qml"_s);
        QFile qml(file);
        EXPECT_TRUE(qml.open(QIODevice::WriteOnly));
        qml.write(kScene);
        qml.close();
        EXPECT_TRUE(smoke.load(QUrl::fromLocalFile(file), {QSize(400, 300), {}}));
        drops = qobject_cast<DesktopDrops *>(smoke.root()->property("drops").value<QObject *>());
        EXPECT_NE(drops, nullptr);
        // The scene's drops use these entries: a folder, which must be filtered out, and two files
        // that count.
        QDir().mkpath(env.path(u"folder"_s));
        for (const char *name : {"a.pdf", "b.jpg"}) {
            QFile f(env.path(QString::fromLatin1(name)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // The intake is one instance for the whole process and outlives the fixture. The lambda
        // holds this, so the destructor has to disconnect it or a later batch would write into a
        // dead object.
        connection =
            QObject::connect(&DesktopIntake::instance(), &DesktopIntake::filesReceived,
                             [this](const DesktopFiles &batch) { shared.push_back(batch); });
    }
    ~DesktopDropsTest() override
    {
        QObject::disconnect(connection);
        // Ends a drag that a test left open, while the scene still exists: members are destroyed
        // only after this body. The pointer is null if the scene did not load.
        if (drops)
            drops->dragLeft();
    }

    // Names are not checked for existence, so a test can also pass a file that is missing.
    [[nodiscard]] QList<QUrl> urls(const QStringList &names) const
    {
        QList<QUrl> out;
        for (const QString &name : names)
            out.append(QUrl::fromLocalFile(env.path(name)));
        return out;
    }
    [[nodiscard]] QString got() const { return smoke.root()->property("got").toString(); }
    [[nodiscard]] QString zoneName() const
    {
        // No active zone gives an empty string, which matches the empty zone in the table of
        // cases.
        return drops->activeZone() ? drops->activeZone()->objectName() : QString();
    }
    [[nodiscard]] bool shows(const QString &zone) const
    {
        QQuickItem *highlight =
            velto::test::QmlSmoke::findItem(smoke.item(zone), u"dropHighlight"_s);
        // A highlight that cannot be found counts as not shown.
        return highlight && highlight->isVisible();
    }
    [[nodiscard]] bool windowHighlight() const { return smoke.item(u"dropOverlay"_s)->isVisible(); }

    velto::test::QmlSmoke smoke;
    DesktopDrops *drops = nullptr;
    std::vector<DesktopFiles> shared;
    QMetaObject::Connection connection;
};

TEST_F(DesktopDropsTest, TheZoneUnderThePointerIsHighlightedAndTakesTheDrop)
{
    struct Case
    {
        QPointF at;
        QString zone; // empty: the whole window
    };
    // "first" covers x and y from 0 to 200, "second" covers x 100 to 300 and y 100 to 200. So
    // (100, 100) and (150, 150) lie in both, while x = 300 is just past the right edge of
    // "second".
    const std::vector<Case> cases = {
        {{10, 10}, u"first"_s},    {{150, 150}, u"second"_s}, // overlapping: the zone mounted later
        {{100, 100}, u"second"_s}, // left and top edges belong to the zone
        {{300, 150}, QString()},   // right edge does not
        {{50, 250}, QString()},    // its page is covered
        {{350, 50}, QString()},    // switched off
    };
    for (const Case &c : cases) {
        // The points follow each other without dragLeft(), so each step also proves that the
        // previous highlight goes out.
        drops->dragAt(c.at);
        EXPECT_TRUE(drops->isDragging());
        EXPECT_EQ(zoneName(), c.zone) << c.at.x() << "," << c.at.y();
        // The window highlight and a zone highlight exclude each other; the window one stands for
        // a drop that no zone would take.
        EXPECT_EQ(windowHighlight(), c.zone.isEmpty());
        for (const QString &zone : {u"first"_s, u"second"_s, u"off"_s})
            EXPECT_EQ(shows(zone), zone == c.zone) << zone.toStdString();
    }
    drops->dragAt({150, 150});
    smoke.keepScreenshot(u"drop-zone"_s);

    // Three entries are dropped but the folder does not count, so the zone receives two paths.
    drops->drop(urls({u"a.pdf"_s, u"folder"_s, u"b.jpg"_s}), {150, 150});
    EXPECT_EQ(got(), u"second:2"_s);
    EXPECT_FALSE(drops->isDragging());
    EXPECT_FALSE(shows(u"second"_s));
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(DesktopDropsTest, FilesDroppedOutsideEveryZoneAreShared)
{
    // This point is right of "second", which ends at x = 300, and below "off", which ends at y =
    // 100.
    drops->dragAt({350, 250});
    EXPECT_TRUE(windowHighlight());
    smoke.keepScreenshot(u"drop-window"_s);
    EXPECT_EQ(velto::test::QmlSmoke::findItem(smoke.item(u"dropOverlay"_s), u"dropLabel"_s)
                  ->property("text")
                  .toString(),
              u"Lepas untuk membuka di Velto Duz"_s);
    drops->drop(urls({u"folder"_s, u"a.pdf"_s, u"b.jpg"_s, u"hilang.txt"_s}), {350, 250});
    // The intake holds files back for further launches; without moving the clock the batch would
    // still be pending.
    env.clock.advance(DesktopIntake::kCoalesce + 1ms);
    ASSERT_EQ(shared.size(), 1U);
    EXPECT_EQ(shared[0], (DesktopFiles{u"share"_s, {env.path(u"a.pdf"_s), env.path(u"b.jpg"_s)}}));
    EXPECT_EQ(got(), QString());
}

TEST_F(DesktopDropsTest, DroppingOnlyFoldersOrLeavingDoesNothing)
{
    drops->dragAt({10, 10});
    drops->drop(urls({u"folder"_s}), {10, 10});
    // The clock moves here too, since an empty list would prove nothing while a batch could still
    // be waiting.
    env.clock.advance(DesktopIntake::kCoalesce + 1ms);
    EXPECT_TRUE(shared.empty());
    EXPECT_EQ(got(), QString());
    EXPECT_FALSE(shows(u"first"_s));

    drops->dragAt({10, 10});
    drops->dragLeft();
    EXPECT_FALSE(drops->isDragging());
    EXPECT_FALSE(shows(u"first"_s));
    EXPECT_FALSE(windowHighlight());
}

// A sheet standing over a conversation: the page's zones beneath it take nothing, and neither does
// the share intake; a zone on the sheet itself takes the files. A popup that is not modal covers
// only its own rectangle.
TEST_F(DesktopDropsTest, OnlyTheTopSurfaceTakesADrop)
{
    QMetaObject::invokeMethod(smoke.root(), "openSheet");
    // The sheet spans (50, 50) to (350, 250) and its own zone starts at y = 150. This point is on
    // the sheet above that zone, yet over both page zones beneath.
    drops->dragAt({150, 120});
    EXPECT_EQ(drops->activeZone(), nullptr);
    // Refused differs from merely having no zone: the window highlight stays off, drop() returns
    // false and the intake gets nothing.
    EXPECT_TRUE(drops->isRefused());
    EXPECT_FALSE(windowHighlight());
    EXPECT_FALSE(drops->drop(urls({u"a.pdf"_s}), {150, 120}));
    EXPECT_EQ(got(), QString());
    // Outside the sheet's rectangle the modal sheet still blocks the page.
    EXPECT_FALSE(drops->drop(urls({u"a.pdf"_s}), {20, 20}));
    EXPECT_EQ(got(), QString());
    EXPECT_TRUE(shared.empty());

    // At y = 200 the point is inside the sheet's zone, which runs from 150 to 250 in window
    // coordinates.
    drops->dragAt({150, 200});
    EXPECT_EQ(zoneName(), u"inSheet"_s);
    EXPECT_TRUE(drops->drop(urls({u"a.pdf"_s, u"b.jpg"_s}), {150, 200}));
    EXPECT_EQ(got(), u"inSheet:2"_s);
}

TEST_F(DesktopDropsTest, APopupThatIsNotModalCoversOnlyItself)
{
    QMetaObject::invokeMethod(smoke.root(), "openMenu");
    // The menu covers (0, 0) to (60, 60), so it hides this part of "first" although the rest of
    // the page stays usable.
    drops->dragAt({30, 30});
    EXPECT_TRUE(drops->isRefused());
    EXPECT_FALSE(drops->drop(urls({u"a.pdf"_s}), {30, 30}));
    EXPECT_EQ(got(), QString());
    // Outside the menu the page's zones answer again, without the test closing the menu.
    drops->dragAt({150, 150});
    EXPECT_EQ(zoneName(), u"second"_s);
    EXPECT_TRUE(drops->drop(urls({u"a.pdf"_s}), {150, 150}));
    EXPECT_EQ(got(), u"second:1"_s);
}

TEST_F(DesktopDropsTest, AnUnmountedZoneIsForgotten)
{
    QQuickItem *second = smoke.item(u"second"_s);
    drops->dragAt({150, 150});
    EXPECT_EQ(zoneName(), u"second"_s);
    // A plain delete destroys the item at once, in the middle of the drag, so the active zone must
    // be cleared by the item's own end and not by the next dragAt().
    delete second;
    EXPECT_EQ(drops->activeZone(), nullptr);
    // The drop looks up its target afresh from the position, and (150, 150) also lies in "first",
    // which now takes the file.
    drops->drop(urls({u"a.pdf"_s}), {150, 150});
    EXPECT_EQ(got(), u"first:1"_s);
}

} // namespace
