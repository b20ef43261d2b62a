// Runs against a fake desktop portal on a private session bus (the test runs under
// dbus-run-session). Each case is its own process, so the appearance singleton starts fresh.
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

const QString kService = u"org.freedesktop.portal.Desktop"_s;
const QString kPath = u"/org/freedesktop/portal/desktop"_s;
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

void announce(const QString &group, const QString &key, uint value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, u"SettingChanged"_s);
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    ASSERT_TRUE(QDBusConnection::sessionBus().send(signal));
}

} // namespace

TEST(SystemAppearance, ColorSchemeValues)
{
    EXPECT_EQ(darkFromColorScheme(1), true);
    EXPECT_EQ(darkFromColorScheme(2), false);
    EXPECT_EQ(darkFromColorScheme(0), std::nullopt) << "no preference";
    EXPECT_EQ(darkFromColorScheme(7), std::nullopt) << "unknown value";
}

TEST(SystemAppearance, ReadsThePortalThenFollowsItsSignal)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FakePortal portal;
    ASSERT_TRUE(bus.registerObject(kPath, &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kService));

    SystemAppearance &appearance = SystemAppearance::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.prefersDark().has_value(); }));
    EXPECT_EQ(appearance.prefersDark(), true);
    EXPECT_EQ(portal.reads, 1);

    int changes = 0;
    QObject::connect(&appearance, &SystemAppearance::changed, [&] { ++changes; });
    announce(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    EXPECT_EQ(appearance.prefersDark(), false);

    // Other settings are not the colour scheme.
    announce(u"org.gnome.desktop.interface"_s, u"color-scheme"_s, 1);
    announce(u"org.freedesktop.appearance"_s, u"accent-color"_s, 1);
    // "No preference" hands the decision back to the palette.
    announce(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    EXPECT_EQ(appearance.prefersDark(), std::nullopt);
}

#include "system_appearance_test.moc"
