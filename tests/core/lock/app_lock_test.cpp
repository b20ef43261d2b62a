/*
 * Drives AppLock through PIN checks, lockouts, lifecycle changes, device prompts and sign-out,
 * with fakes for the device and the screen and a clock the tests move by hand. The fixture
 * installs its objects as the process-wide instances, so each test must leave those as it found
 * them. Stored entries and preferences outlive a lock object, which lets restart() imitate a new
 * start of the program by loading a second lock from them. Coroutines are run to their end with
 * QCoro::waitFor, except where a test looks at a task that is still waiting.
 */
#include "core/lock/app_lock.h"

#include "core/platform/device_auth.h"
#include "core/platform/secure_screen.h"
#include "core/platform/secure_store.h"
#include "tests/support/test_env.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppLock;
using velto::core::DeviceAuth;
using velto::core::FakeDeviceAuth;
using velto::core::FakeSecureScreen;
using velto::core::SecureScreen;

namespace {

const QString kPin = u"246810"_s;
const QString kWrong = u"111111"_s;

class AppLockTest : public velto::test::EnvTest
{
protected:
    AppLockTest()
    {
        DeviceAuth::setInstance(&auth);
        SecureScreen::setInstance(&screen);
        AppLock::setInstance(lock.get());
    }
    ~AppLockTest() override
    {
        // This body runs before the members are destroyed, so the global pointers are cleared
        // while the lock and both fakes still exist.
        AppLock::setInstance(nullptr);
        SecureScreen::setInstance(nullptr);
        DeviceAuth::setInstance(nullptr);
    }

    // The next start of the program: a new lock loaded from the same stores.
    void restart()
    {
        // The assignment below destroys the old lock, so the instance is cleared first and never
        // points to a deleted object.
        AppLock::setInstance(nullptr);
        lock = std::make_unique<AppLock>(nullptr);
        AppLock::setInstance(lock.get());
        QCoro::waitFor(lock->init());
    }
    std::optional<QString> check(const QString &pin) { return QCoro::waitFor(lock->checkPin(pin)); }
    // The PIN comes first: without one, and with a fake device that refuses by default,
    // setEnabled(true) would be refused. The restart then leaves the lock closed, since a start
    // with the lock on begins locked.
    void enableWithPin()
    {
        QCoro::waitFor(lock->setPin(kPin));
        QCoro::waitFor(lock->setEnabled(true));
        restart();
    }
    // Five wrong PINs; returns the last message.
    QString fiveWrong()
    {
        // Ends in a new lockout only when it starts with no failures counted and no lockout
        // running; during a lockout the answers would be the waiting message instead.
        std::optional<QString> last;
        for (int i = 0; i < 5; ++i)
            last = check(kWrong);
        return last.value_or(QString());
    }

    // Members are destroyed in reverse order, so the lock declared last goes before the fakes it
    // may use.
    FakeDeviceAuth auth;
    FakeSecureScreen screen;
    std::unique_ptr<AppLock> lock = std::make_unique<AppLock>(nullptr);
};

TEST_F(AppLockTest, PinIsStoredAsASlowSaltedPepperedDigestAndUnlocks)
{
    enableWithPin();
    ASSERT_TRUE(lock->isLocked());
    EXPECT_TRUE(lock->hasPin());
    EXPECT_TRUE(screen.isProtected());

    const QString record = env.secure.entries().at(u"app_pin"_s);
    const QStringList parts = record.split(u'$');
    // The record reads scheme$rounds$salt$digest. Base64 has no "$" in its alphabet, so the split
    // cannot cut through the salt or the digest.
    ASSERT_EQ(parts.size(), 4) << record.toStdString();
    EXPECT_EQ(parts[0], u"pbkdf2-sha256"_s);
    EXPECT_GE(parts[1].toInt(), 100000);
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_FALSE(record.contains(kPin));
    EXPECT_EQ(
        QByteArray::fromBase64(env.secure.entries().at(u"app_pin_pepper"_s).toLatin1()).size(), 32);
    EXPECT_TRUE(velto::core::SecureStore::knownKeys().contains(u"app_pin_pepper"_s));

    // The same PIN set again gets a new salt, so equal PINs never give equal records.
    QCoro::waitFor(lock->setPin(kPin));
    EXPECT_NE(env.secure.entries().at(u"app_pin"_s), record);

    // No value means the PIN was accepted; any refusal comes back as the text to show.
    EXPECT_EQ(check(kPin), std::nullopt);
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(screen.isProtected());
}

// A record and pepper as an earlier version stored them, the digest made by an independent
// PBKDF2-HMAC-SHA256 (150000 rounds over the PIN followed by the pepper, salt 00 01 .. 0f).
TEST_F(AppLockTest, APinStoredBeforeStillUnlocks)
{
    env.secure.set(u"app_pin_pepper"_s, u"WlpaWlpaWlpaWlpaWlpaWlpaWlpaWlpaWlpaWlpaWlo="_s);
    env.secure.set(u"app_pin"_s, u"pbkdf2-sha256$150000$AAECAwQFBgcICQoLDA0ODw==$"
                                 u"2vhjYNew2WI9CmB1r598CDZgILiCwyLktdueFybD3Jo="_s);
    // The entries were put into the store directly, so a new lock has to load them.
    restart();
    ASSERT_TRUE(lock->hasPin());
    EXPECT_EQ(check(kWrong), u"PIN salah (4 kesempatan lagi)."_s);
    EXPECT_EQ(check(kPin), std::nullopt);
}

TEST_F(AppLockTest, LockoutLadderWithItsExactTexts)
{
    enableWithPin();
    for (int left = 4; left >= 1; --left)
        EXPECT_EQ(check(kWrong), u"PIN salah (%1 kesempatan lagi)."_s.arg(left));
    EXPECT_EQ(check(kWrong), u"PIN salah 5 kali. Tunggu 30 dtk."_s);

    // During the lockout even the right PIN is refused and not counted.
    EXPECT_EQ(check(kPin), u"Terlalu banyak percobaan. Coba lagi 30 dtk lagi."_s);
    // The wait is worked out anew at each call: 30 s less the 12 s gone by leaves 18.
    env.clock.advance(12s);
    EXPECT_EQ(check(kPin), u"Terlalu banyak percobaan. Coba lagi 18 dtk lagi."_s);
    EXPECT_TRUE(lock->isLocked());
    // The fifth failure turned the count into a lockout and set it back to zero, and the refused
    // tries since then added nothing.
    EXPECT_EQ(lock->failedAttempts(), 0);

    // These are the second to sixth lockouts, after the first of 30 s. The wait grows up to one
    // hour and then stays there.
    for (const QString &label : {u"1 mnt"_s, u"5 mnt"_s, u"15 mnt"_s, u"1 jam"_s, u"1 jam"_s}) {
        // Two hours is longer than the longest wait, so every round begins with the previous
        // lockout over.
        env.clock.advance(2h);
        EXPECT_EQ(fiveWrong(), u"PIN salah 5 kali. Tunggu %1."_s.arg(label));
    }
    // The level goes on counting where the wait no longer grows: one lockout above plus five in
    // the loop.
    EXPECT_EQ(lock->lockoutLevel(), 6);

    env.clock.advance(2h);
    EXPECT_EQ(check(kPin), std::nullopt);
    // Success removes the stored attempts, so the next wrong PIN starts again at four tries left.
    EXPECT_EQ(env.secure.entries().count(u"app_pin_attempts"_s), 0u);
    EXPECT_EQ(check(kWrong), u"PIN salah (4 kesempatan lagi)."_s);
}

TEST_F(AppLockTest, LockoutSurvivesARestartAndOddRecordsReadSafely)
{
    enableWithPin();
    fiveWrong();
    env.clock.advance(10s);
    restart();
    EXPECT_TRUE(lock->isLocked());
    // The time between the two locks counts: 10 of the 30 s passed before the restart, so 20
    // remain.
    EXPECT_EQ(check(kPin), u"Terlalu banyak percobaan. Coba lagi 20 dtk lagi."_s);

    // A record of two parts is ignored; three parts that are not numbers read as zeros.
    env.secure.set(u"app_pin_attempts"_s, u"3:9999999999999"_s);
    restart();
    EXPECT_EQ(lock->failedAttempts(), 0);
    EXPECT_EQ(lock->lockedUntil(), std::nullopt);
    env.secure.set(u"app_pin_attempts"_s, u"x:y:z"_s);
    restart();
    EXPECT_EQ(lock->failedAttempts(), 0);
    EXPECT_EQ(lock->lockoutLevel(), 0);
    EXPECT_EQ(check(kPin), std::nullopt);
}

TEST_F(AppLockTest, AnOldFormatRecordOrAMissingPepperCountsAsNoPin)
{
    QCoro::waitFor(lock->setEnabled(true)); // refused: no PIN and no device authentication
    EXPECT_FALSE(lock->isEnabled());
    env.secure.set(u"app_pin"_s,
                   u"1767225600000000:"_s + QString(64, u'a')); // a fast digest of the old kind
    restart();
    EXPECT_FALSE(lock->hasPin());
    EXPECT_EQ(check(kPin), u"PIN belum diatur."_s);
    EXPECT_EQ(lock->failedAttempts(), 0);

    QCoro::waitFor(lock->setPin(kPin));
    // No restart follows, yet the check already fails, so a check uses the pepper now in the store
    // and not one remembered from setPin.
    env.secure.set(u"app_pin_pepper"_s, QString::fromLatin1(QByteArray(32, 'p').toBase64()));
    EXPECT_EQ(check(kPin), u"PIN salah (4 kesempatan lagi)."_s); // another pepper: no match
    // The app_pin entry is still there, but without its pepper no PIN could ever match it, so it
    // counts as no PIN.
    env.secure.remove(u"app_pin_pepper"_s);
    restart();
    EXPECT_FALSE(lock->hasPin());
}

TEST_F(AppLockTest, RelocksOnlyAfterMoreThan120SecondsAway)
{
    enableWithPin();
    ASSERT_EQ(check(kPin), std::nullopt);

    lock->onLifecycle(Qt::ApplicationInactive);
    EXPECT_TRUE(lock->isObscured());
    EXPECT_TRUE(screen.isProtected());
    // Exactly 120 s is still short enough; the lock closes only beyond that.
    env.clock.advance(120s);
    lock->onLifecycle(Qt::ApplicationActive);
    EXPECT_FALSE(lock->isObscured());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(screen.isProtected());

    lock->onLifecycle(Qt::ApplicationInactive);
    env.clock.advance(60s);
    lock->onLifecycle(Qt::ApplicationSuspended); // the first departure counts
    // Counted from the first departure this makes 60 + 61 = 121 s, which locks. Counted from the
    // suspension it would be 61 s and the lock would stay open.
    env.clock.advance(61s);
    lock->onLifecycle(Qt::ApplicationActive);
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(screen.isProtected());

    // With the lock off nothing is covered.
    QCoro::waitFor(lock->setEnabled(false));
    lock->onLifecycle(Qt::ApplicationInactive);
    EXPECT_FALSE(lock->isObscured());
}

TEST_F(AppLockTest, DeviceAuthenticationFailsClosed)
{
    // The test double and the Linux facility both refuse unless told otherwise.
    EXPECT_FALSE(QCoro::waitFor(lock->unlock()));
    EXPECT_FALSE(QCoro::waitFor(lock->deviceCanAuthenticate()));
    const auto system = DeviceAuth::createSystem();
    EXPECT_FALSE(QCoro::waitFor(system->authenticate(u"Buka Velto Duz"_s)));
    EXPECT_FALSE(QCoro::waitFor(system->isSupported()));

    auth.setSupported(true);
    auth.setAccept(false);
    // The device is able but the person declines, so switching on fails and the stored state must
    // not change.
    QCoro::waitFor(lock->setEnabled(true));
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_EQ(auth.lastReason(), u"Konfirmasi untuk mengaktifkan kunci aplikasi"_s);

    auth.setAccept(true);
    QCoro::waitFor(lock->setEnabled(true));
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_EQ(env.prefs->boolean(u"app_lock"_s), true);
    restart();
    ASSERT_TRUE(lock->isLocked());

    // One prompt at a time: a second unlock while the first is open gives false at once.
    auth.setHoldPrompts(true);
    // Enabling the lock has already prompted, so the test compares with the count so far instead
    // of a fixed number.
    const int before = auth.prompts();
    // A QCoro task starts running when it is created, so the first prompt is already open when the
    // second unlock is tried.
    auto first = lock->unlock();
    EXPECT_FALSE(QCoro::waitFor(lock->unlock()));
    EXPECT_EQ(auth.prompts(), before + 1);
    auth.answerPrompt(true);
    EXPECT_TRUE(QCoro::waitFor(std::move(first)));
    EXPECT_FALSE(lock->isLocked());
}

TEST_F(AppLockTest, RemovingTheLastWayToUnlockSwitchesTheLockOff)
{
    enableWithPin();
    fiveWrong();
    ASSERT_TRUE(check(kWrong).value_or(QString()).startsWith(u"Terlalu banyak percobaan."_s));
    // The fake device refuses here, so the PIN is the only way in. A lock left on without it could
    // not be opened again.
    QCoro::waitFor(lock->removePin());
    EXPECT_FALSE(lock->hasPin());
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(env.prefs->boolean(u"app_lock"_s), false);
    EXPECT_TRUE(lock->lockedUntil().has_value()); // the running lockout stays

    // Where the device can still authenticate, the lock stays on without a PIN.
    auth.setSupported(true);
    QCoro::waitFor(lock->setPin(kPin));
    QCoro::waitFor(lock->setEnabled(true));
    QCoro::waitFor(lock->removePin());
    EXPECT_TRUE(lock->isEnabled());
}

TEST_F(AppLockTest, SignOutFromLockSwitchesTheLockOffOnlyAfterTheSignOut)
{
    enableWithPin();
    bool fail = true;
    // The handler is static and refers to the local variable fail, so it has to be cleared before
    // this test returns.
    AppLock::setOnSignOut([&]() -> QCoro::Task<> {
        if (fail)
            throw std::runtime_error("offline");
        co_return;
    });
    // QCoro::waitFor never returns from a task that throws, so the failure is caught inside.
    const auto signOutThrew = [this]() -> QCoro::Task<bool> {
        try {
            co_await lock->signOutFromLock();
        } catch (const std::runtime_error &) {
            co_return true;
        }
        co_return false;
    };
    // The handler's exception passes through signOutFromLock before anything is switched off, so a
    // failed sign-out does not open the lock.
    EXPECT_TRUE(QCoro::waitFor(signOutThrew()));
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(lock->isEnabled());
    fail = false;
    QCoro::waitFor(lock->signOutFromLock());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_EQ(env.prefs->boolean(u"app_lock"_s), false);
    AppLock::setOnSignOut({});
}

TEST_F(AppLockTest, BackNavigationIsSwallowedWhileCovered)
{
    enableWithPin();
    // A plain QObject handles neither event, so sendEvent returns true only if something took the
    // event before it reached the target.
    QObject target;
    const auto back = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::BackButton,
                          Qt::BackButton, Qt::NoModifier);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
        const bool mouse = QCoreApplication::sendEvent(&target, &press);
        const bool keyboard = QCoreApplication::sendEvent(&target, &key);
        EXPECT_EQ(mouse, keyboard);
        return mouse;
    };
    EXPECT_TRUE(back());
    // The lock itself stays locked; only the answer to whether it covers the content changes, and
    // back navigation follows that answer.
    AppLock::setIsCovering([] { return false; }); // an active call keeps the content usable
    EXPECT_FALSE(back());
    AppLock::setIsCovering({});
    ASSERT_EQ(check(kPin), std::nullopt);
    EXPECT_FALSE(back());
}

// A credential store whose reads wait until open() is called, as a keyring that is slow to
// answer at start-up.
class SlowSecureStore final : public velto::core::SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // Only reads wait. Writes and removals go straight to the inner store, even while this one
        // is closed.
        if (!m_open)
            co_await qCoro(&m_gate, &QObject::objectNameChanged);
        co_return co_await m_inner.read(std::move(key));
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        return m_inner.write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override { return m_inner.remove(std::move(key)); }
    void open()
    {
        // The flag is set before the signal goes out, so a reader woken by it finds the store open
        // for its next reads too.
        m_open = true;
        m_gate.setObjectName(u"open"_s);
    }
    void close()
    {
        m_open = false;
        // setObjectName emits its signal only when the name changes, so the name must be reset for
        // a later open() to wake readers again.
        m_gate.setObjectName(QString());
    }

private:
    velto::core::MemorySecureStore m_inner;
    QObject m_gate;
    bool m_open = false;
};

TEST_F(AppLockTest, AStartWithTheLockOnIsLockedBeforeTheKeyringAnswers)
{
    env.prefs->setBool(u"app_lock"_s, true);
    SlowSecureStore store;
    velto::core::SecureStore::setInstance(&store);
    // The store is closed, so init() stops at its first read. What the next lines see can come
    // only from the preference.
    QCoro::Task<> loading = lock->init();
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(lock->isEnabled());
    store.open();
    QCoro::waitFor(std::move(loading));
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(screen.isProtected());
    // The slow store is local to this test, so the shared instance must point elsewhere before it
    // is destroyed.
    velto::core::SecureStore::setInstance(&env.secure);
}

TEST_F(AppLockTest, AStartWithTheLockOffWaitsForNoKeyringButAPinCheckWaitsForTheLockout)
{
    SlowSecureStore store;
    velto::core::SecureStore::setInstance(&store);
    // Open during the preparation: waitFor on a read from a closed store would never return.
    store.open();
    QCoro::waitFor(lock->setPin(kPin));
    fiveWrong();
    // The next start, with a keyring slow to answer.
    store.close();
    // Done by hand instead of with restart(), which would wait for init() and hide whether it
    // finished without waiting.
    AppLock::setInstance(nullptr);
    lock = std::make_unique<AppLock>(nullptr);
    AppLock::setInstance(lock.get());
    QCoro::Task<> starting = lock->init();
    EXPECT_TRUE(starting.isReady());
    EXPECT_FALSE(lock->isLocked());
    // The PIN is in the store but has not been read yet, so until then the lock reports none.
    EXPECT_FALSE(lock->hasPin());
    // The right PIN, typed before the stored lockout is read, still meets the lockout.
    QCoro::Task<std::optional<QString>> checking = lock->checkPin(kPin);
    EXPECT_FALSE(checking.isReady());
    store.open();
    // The clock has not moved since the fifth wrong PIN, so the full 30 s are left.
    EXPECT_EQ(QCoro::waitFor(std::move(checking)),
              u"Terlalu banyak percobaan. Coba lagi 30 dtk lagi."_s);
    EXPECT_TRUE(lock->hasPin());
    velto::core::SecureStore::setInstance(&env.secure);
}

TEST(AppLockWaitLabel, ShortLabels)
{
    // Durations round up within their unit, so no label promises too short a wait: 61 s gives 2
    // minutes and 5400 s gives 2 hours. The unit is chosen before rounding, which makes 3599 s "60
    // mnt" and not "1 jam". Zero and negative durations give the smallest label, one second.
    const std::pair<std::chrono::milliseconds, QString> cases[] = {
        {400ms, u"1 dtk"_s}, {30s, u"30 dtk"_s},   {60s, u"1 mnt"_s},   {61s, u"2 mnt"_s},
        {300s, u"5 mnt"_s},  {3599s, u"60 mnt"_s}, {3600s, u"1 jam"_s}, {5400s, u"2 jam"_s},
        {0ms, u"1 dtk"_s},   {-5s, u"1 dtk"_s},    {900s, u"15 mnt"_s},
    };
    for (const auto &[duration, label] : cases)
        EXPECT_EQ(AppLock::waitLabel(duration), label) << duration.count();
}

} // namespace
