// Runs against a fake screen saver on a private session bus (the test runs under
// dbus-run-session).
#include "core/platform/keep_awake.h"

#include <QDBusConnection>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::KeepAwake;

namespace {

const QString kService = u"org.freedesktop.ScreenSaver"_s;
const QString kPath = u"/org/freedesktop/ScreenSaver"_s;

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<QString> calls; // "Inhibit <reason>" / "UnInhibit <cookie>"
    uint nextCookie = 7;

public Q_SLOTS:
    uint Inhibit(const QString &, const QString &reason)
    {
        calls.push_back(u"Inhibit "_s + reason);
        return nextCookie++;
    }
    void UnInhibit(uint cookie) { calls.push_back(u"UnInhibit "_s + QString::number(cookie)); }
};

// On and off in turn, repeated requests ignored, and an off that comes before the screen
// saver's answer still lifts the inhibition once the cookie is known.
TEST(KeepAwakeTest, InhibitsAndReleasesTheScreenSaver)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-screensaver"_s);
    FakeScreenSaver fake;
    ASSERT_TRUE(service.registerObject(kPath, &fake, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(kService));

    KeepAwake &keepAwake = KeepAwake::instance();
    keepAwake.setOn(true);
    keepAwake.setOn(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 1; }, 5000));
    keepAwake.setOn(false);
    keepAwake.setOn(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 2; }, 5000));

    keepAwake.setOn(true);
    keepAwake.setOn(false); // before the cookie came back
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 4; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(fake.calls,
              (std::vector<QString>{u"Inhibit Panggilan sedang berlangsung"_s, u"UnInhibit 7"_s,
                                    u"Inhibit Panggilan sedang berlangsung"_s, u"UnInhibit 8"_s}));
    service.unregisterService(kService);
    QDBusConnection::disconnectFromBus(u"fake-screensaver"_s);
}

} // namespace

#include "keep_awake_test.moc"
