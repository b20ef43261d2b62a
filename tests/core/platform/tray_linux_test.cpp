// The tray icon as a desktop panel sees it: a StatusNotifierItem with its menu on a private session
// bus (the test runs under dbus-run-session), found through a fake StatusNotifierWatcher, read
// and clicked from another bus connection as a panel would.
#include "core/api/vov_oda.h"
#include "core/desktop/desktop.h"
#include "core/desktop/desktop_intake.h"
#include "core/desktop/desktop_tray.h"
#include "core/notifications/notification_center.h"
#include "core/platform/autostart.h"
#include "core/platform/desktop_window.h"
#include "core/platform/tray.h"
#include "tests/support/test_env.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The bus name a tray item looks for. Owning or releasing it on the panel connection is how the
// tests make a panel appear and vanish.
const QString kWatcher = u"org.kde.StatusNotifierWatcher"_s;

// Records the items that register, as a panel's watcher does.
class FakeWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
public:
    // Holds one entry for each registration, in order, so an item that registers again is counted
    // twice.
    QStringList items;

public Q_SLOTS:
    // Exported under its own C++ name, so renaming this slot would change the D-Bus method the
    // item calls.
    void RegisterStatusNotifierItem(const QString &service) { items.append(service); }
};

struct MenuEntry
{
    int id;
    QVariantMap properties;
};

// Plays both ends in one process: the tray under test uses its own connection, while the fixture
// acts as the panel through a second one, so calls really cross the bus.
class TrayBusTest : public velto::test::EnvTest
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        panel = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"panel"_s));
        // The object is registered before the name is claimed, so an item that reacts to the name
        // finds the watcher already able to answer.
        ASSERT_TRUE(panel->registerObject(u"/StatusNotifierWatcher"_s, &watcher,
                                          QDBusConnection::ExportAllSlots));
        if (!panel->registerService(kWatcher))
            GTEST_SKIP() << "the watcher name is taken on this bus";
        // Exit codes are recorded instead of ending the process, which lets a test click the quit
        // entry and carry on.
        desktop.setExitHandler([this](int code) { exits.push_back(code); });
        tray.setOnNavigate([this](const QString &route) { navigated.append(route); });
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, and without a session bus the panel connection
        // was never made.
        if (panel) {
            panel->unregisterService(kWatcher);
            QDBusConnection::disconnectFromBus(u"panel"_s);
        }
    }

    QDBusMessage callItem(const QString &path, const QString &iface, const QString &method,
                          const QVariantList &args)
    {
        // Addresses the first item that registered. With no registration yet, value(0) gives an
        // empty service name instead of reading past the end.
        QDBusMessage call =
            QDBusMessage::createMethodCall(watcher.items.value(0), path, iface, method);
        call.setArguments(args);
        // Answered from the item's own thread: the call must not block this one.
        QDBusPendingCall pending = panel->asyncCall(call, 10000);
        // Waiting this way keeps the event loop turning so the reply can arrive. The call gives up
        // after 10 seconds and the wait after 15, so a silent item ends in an error reply before
        // the wait runs out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 15000));
        return pending.reply();
    }

    QVariant itemProperty(const QString &name)
    {
        const QDBusMessage reply =
            callItem(u"/StatusNotifierItem"_s, u"org.freedesktop.DBus.Properties"_s, u"Get"_s,
                     {u"org.kde.StatusNotifierItem"_s, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // Get wraps its answer in a D-Bus variant, which is unwrapped here. After an error reply
        // the result is an invalid QVariant, and the check above has already recorded the failure.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The menu's entries below the root, as GetLayout gives them.
    std::vector<MenuEntry> layout()
    {
        // Asks for the tree from the root, id 0, at full depth (-1) and with no filter on
        // properties. The reply carries a revision and then the root node, hence the two arguments
        // expected below.
        const QDBusMessage reply = callItem(u"/MenuBar"_s, u"com.canonical.dbusmenu"_s,
                                            u"GetLayout"_s, {0, -1, QStringList()});
        std::vector<MenuEntry> out;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
            ADD_FAILURE() << "GetLayout failed: " << reply.errorMessage().toStdString();
            return out;
        }
        const QDBusArgument root = reply.arguments().at(1).value<QDBusArgument>();
        int rootId = -1;
        QVariantMap rootProperties;
        // A QDBusArgument is read strictly in sequence: id, properties, then the array of
        // children, with each begin matched by its end.
        root.beginStructure();
        root >> rootId >> rootProperties;
        root.beginArray();
        while (!root.atEnd()) {
            QDBusVariant child;
            root >> child;
            // Children arrive wrapped in variants, each holding a structure of the same shape as
            // the root.
            const QDBusArgument node = child.variant().value<QDBusArgument>();
            MenuEntry entry{};
            node.beginStructure();
            node >> entry.id >> entry.properties;
            node.beginArray();
            // Deeper entries are read and dropped, only to bring the reader to the end of the
            // array; the returned list is one level deep.
            while (!node.atEnd()) {
                QDBusVariant grandChild;
                node >> grandChild;
            }
            node.endArray();
            node.endStructure();
            out.push_back(entry);
        }
        root.endArray();
        root.endStructure();
        EXPECT_EQ(rootId, 0);
        return out;
    }

    // Flattens the menu into text that can be compared in one go: a separator becomes "-", and a
    // checkable entry gets "[x] " or "[ ] " before its label. A missing toggle-state reads as 0,
    // so it shows as unchecked.
    QStringList labels()
    {
        QStringList out;
        for (const MenuEntry &e : layout()) {
            if (e.properties.value(u"type"_s).toString() == u"separator")
                out.append(u"-"_s);
            else if (e.properties.contains(u"toggle-type"_s))
                out.append(
                    (e.properties.value(u"toggle-state"_s).toInt() == 1 ? u"[x] "_s : u"[ ] "_s) +
                    e.properties.value(u"label"_s).toString());
            else
                out.append(e.properties.value(u"label"_s).toString());
        }
        return out;
    }

    void click(int id)
    {
        // The argument types have to match the method's signature, which is why the data is
        // wrapped in a variant and the timestamp is unsigned.
        const QDBusMessage reply =
            callItem(u"/MenuBar"_s, u"com.canonical.dbusmenu"_s, u"Event"_s,
                     {id, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0U});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // The click reaches the program on its next turn.
        QCoreApplication::processEvents();
    }

    FakeWatcher watcher;
    std::unique_ptr<QDBusConnection> panel;
    velto::core::FakeDesktopWindow window;
    velto::core::FakeAutostart autostart;
    velto::core::DesktopIntake intake;
    // Declaration order matters from here on: desktop refers to the window, autostart and intake
    // above it, and tray to desktop and facility. Destruction runs in reverse, so each user goes
    // before what it uses.
    velto::core::Desktop desktop{window, &autostart, &intake};
    velto::core::VovOda api{u"http://127.0.0.1:9/v1"_s};
    velto::core::NotificationCenter center{api};
    std::unique_ptr<velto::core::Tray> facility = velto::core::Tray::createSystem();
    velto::core::DesktopTray tray{desktop, facility.get()};
    QStringList navigated;
    std::vector<int> exits;
};

TEST_F(TrayBusTest, PanelSeesCountAndMenuAndItsClicksReachTheProgram)
{
    // Set before tray.init(), so the first tooltip and menu already carry the 7.
    center.setUnread(7);
    desktop.init({u"--tray"_s});
    window.shown = false;
    tray.init(center);
    ASSERT_TRUE(QTest::qWaitFor([this] { return facility->isAvailable(); }, 15000));
    ASSERT_EQ(watcher.items.size(), 1);
    EXPECT_TRUE(watcher.items.at(0).startsWith(u"org.kde.StatusNotifierItem-"_s));

    // The tooltip's title carries the count; the icon comes as pixmaps; the menu is exported.
    const QDBusArgument toolTip = itemProperty(u"ToolTip"_s).value<QDBusArgument>();
    QString iconName;
    QString title;
    toolTip.beginStructure();
    toolTip >> iconName;
    // The pixmaps sit between the icon name and the title, so they must be read through, even
    // though unused, before the title can be reached.
    toolTip.beginArray();
    while (!toolTip.atEnd()) {
        int w = 0;
        int h = 0;
        QByteArray data;
        toolTip.beginStructure();
        toolTip >> w >> h >> data;
        toolTip.endStructure();
    }
    toolTip.endArray();
    toolTip >> title;
    EXPECT_EQ(title, u"Velto Duz — 7 notifikasi belum dibaca"_s);
    const QDBusArgument pixmaps = itemProperty(u"IconPixmap"_s).value<QDBusArgument>();
    int count = 0;
    pixmaps.beginArray();
    while (!pixmaps.atEnd()) {
        int w = 0;
        int h = 0;
        QByteArray data;
        pixmaps.beginStructure();
        pixmaps >> w >> h >> data;
        pixmaps.endStructure();
        // Four bytes for each pixel: a 22 by 22 icon, for example, must carry 1936 bytes.
        EXPECT_EQ(data.size(), qsizetype(w) * h * 4);
        ++count;
    }
    pixmaps.endArray();
    EXPECT_GT(count, 0);
    EXPECT_EQ(itemProperty(u"Menu"_s).value<QDBusObjectPath>().path(), u"/MenuBar"_s);

    EXPECT_EQ(labels(), (QStringList{u"Buka Velto Duz"_s, u"Notifikasi (7)"_s, u"-"_s,
                                     u"[ ] Mulai bersama Windows"_s,
                                     u"[x] Tetap berjalan saat jendela ditutup"_s, u"-"_s,
                                     u"Keluar dari Velto Duz"_s}));

    // A new count reaches the panel after the rebuild delay.
    center.setUnread(120);
    // The test clock is moved instead of waiting, so the delayed rebuild falls due at once. The
    // count of 120 then shows as "99+".
    env.clock.advance(velto::core::DesktopTray::kRebuildDelay);
    EXPECT_EQ(labels().at(1), u"Notifikasi (99+)"_s);

    // Menu clicks: "Notifikasi" shows the window and opens the route; the box switches close to
    // tray off; "Keluar" quits.
    const std::vector<MenuEntry> entries = layout();
    ASSERT_EQ(entries.size(), 7u);
    click(entries.at(1).id);
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(navigated, QStringList{u"/notifications"_s});
    click(entries.at(4).id);
    // The box was checked in the menu above, so one click has to turn the setting off.
    EXPECT_FALSE(desktop.closeToTray());

    // The notifications click left the window shown, so it is hidden again to prove that Activate
    // alone brings it back.
    window.shown = false;
    callItem(u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s, {0, 0});
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.shown);

    click(entries.at(6).id);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !exits.empty(); }, 15000));
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_FALSE(facility->isAvailable()) << "the quit hook takes the icon away";
}

TEST_F(TrayBusTest, IconFollowsThePanelsWatcherComingAndGoing)
{
    desktop.init({});
    tray.init(center);
    ASSERT_TRUE(QTest::qWaitFor([this] { return facility->isAvailable(); }, 15000));
    // Only the name is released; the connection and the watcher object stay, so the same watcher
    // can return below and its list keeps growing.
    panel->unregisterService(kWatcher);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !facility->isAvailable(); }, 15000));

    // A panel that comes back picks the item up again.
    ASSERT_TRUE(panel->registerService(kWatcher));
    ASSERT_TRUE(QTest::qWaitFor([this] { return facility->isAvailable(); }, 15000));
    // One registration from the first appearance and one from the return.
    EXPECT_EQ(watcher.items.size(), 2);

    // Without a panel the close button quits instead of hiding to an icon nobody shows.
    panel->unregisterService(kWatcher);
    // The close must come after the tray has noticed the loss, because its availability decides
    // between hiding and quitting.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !facility->isAvailable(); }, 15000));
    desktop.onWindowClose();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !exits.empty(); }, 15000));
}

} // namespace

#include "tray_linux_test.moc"
