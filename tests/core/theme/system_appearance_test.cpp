// Runs against a fake desktop portal on a private session bus (the test runs under
// dbus-run-session). The appearance is the process's one, made by the first case that asks.
#include "core/theme/system_appearance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::darkFromColorScheme;
using velto::core::SystemAppearance;

namespace {

const QString kPortalService = u"org.freedesktop.portal.Desktop"_s;
const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.Settings"_s;

// The portal's settings interface with one setting, the colour scheme.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 1;
    int reads = 0;

public Q_SLOTS:
    // Like the real portal, the value comes wrapped in a second variant.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        ++reads;
        if (group != u"org.freedesktop.appearance"_s || key != u"color-scheme"_s)
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

// The portal's own connection to the bus, as another process would have.
QDBusConnection portalBus()
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s);
}

} // namespace

TEST(SystemAppearance, ColorSchemeValues)
{
    EXPECT_EQ(darkFromColorScheme(1), true);
    EXPECT_EQ(darkFromColorScheme(2), false);
    EXPECT_EQ(darkFromColorScheme(0), std::nullopt) << "no preference";
    EXPECT_EQ(darkFromColorScheme(7), std::nullopt) << "unknown value";
}

TEST(SystemAppearance, ReadsThePortalAndAsksAgain)
{
    QDBusConnection bus = portalBus();
    ASSERT_TRUE(bus.isConnected());
    FakePortal portal;
    ASSERT_TRUE(bus.registerObject(kPortalPath, &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kPortalService));

    SystemAppearance &appearance = SystemAppearance::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.prefersDark().has_value(); }));
    EXPECT_EQ(appearance.prefersDark(), true);
    EXPECT_EQ(portal.reads, 1);

    // Asked again (the program came forward, the desktop's theme changed): the new answer.
    int changes = 0;
    QObject::connect(&appearance, &SystemAppearance::changed, [&] { ++changes; });
    portal.scheme = 2;
    appearance.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    EXPECT_EQ(appearance.prefersDark(), false);
    // "No preference" hands the decision back to the palette.
    portal.scheme = 0;
    appearance.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    EXPECT_EQ(appearance.prefersDark(), std::nullopt);
    EXPECT_EQ(portal.reads, 3);
}

TEST(SystemAppearance, FollowsThePortalsSettingChangedSignal)
{
    QDBusConnection bus = portalBus();
    ASSERT_TRUE(bus.isConnected());
    FakePortal portal;
    portal.scheme = 0; // no preference at start
    ASSERT_TRUE(bus.registerObject(kPortalPath, &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kPortalService));
    SystemAppearance &appearance = SystemAppearance::instance();
    appearance.refresh(); // made by an earlier case, it has asked another portal
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.reads >= 1; }));
    QTest::qWait(50); // the answer of the read arrives before any signal below
    ASSERT_EQ(appearance.prefersDark(), std::nullopt);
    const int reads = portal.reads;

    int changes = 0;
    QObject::connect(&appearance, &SystemAppearance::changed, [&] { ++changes; });
    // The signal carries the value in one variant (the read wraps it in two).
    const auto emitSetting = [&](const QString &group, const QString &key, uint value) {
        QDBusMessage signal =
            QDBusMessage::createSignal(kPortalPath, kInterface, u"SettingChanged"_s);
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(bus.send(signal));
    };

    emitSetting(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    EXPECT_EQ(appearance.prefersDark(), true);

    // Other settings of the portal change nothing; "no preference" hands back to the palette.
    emitSetting(u"org.freedesktop.appearance"_s, u"accent-color"_s, 2);
    emitSetting(u"org.gnome.desktop.interface"_s, u"color-scheme"_s, 2);
    emitSetting(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    EXPECT_EQ(appearance.prefersDark(), std::nullopt);
    QTest::qWait(50);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(portal.reads, reads) << "a signal needs no second read";
}

#include "system_appearance_test.moc"
