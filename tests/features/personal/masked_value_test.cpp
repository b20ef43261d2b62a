#include "tests/features/personal/personal_fixture.h"

#include "core/lock/app_lock.h"
#include "core/platform/device_auth.h"
#include "core/platform/secure_screen.h"
#include "core/session_scope.h"
#include "features/personal/masked_value_state.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QLoggingCategory>
#include <QSignalSpy>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::personal::test {
namespace {

// Everything the program logs while a test runs, debug included.
QStringList g_log;
void keepLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    g_log << QString::fromUtf8(context.category ? context.category : "") + u' ' + message;
}

class MaskedValueTest : public PersonalTest
{
protected:
    MaskedValueTest()
    {
        core::DeviceAuth::setInstance(&auth);
        backend.on("POST", u"/personal/me/reveal"_s, [](const auto &, velto::test::Responder r) {
            r.json(200, {{"display", "3174999988887777"}});
        });
        backend.on("POST", u"/personal/hr/reveal"_s, [](const auto &, velto::test::Responder r) {
            r.json(200, {{"value", 8880012345}});
        });
        value.setFieldKey(u"nik"_s);
        value.setDisplay(u"••••7777"_s);
    }
    ~MaskedValueTest() override { core::DeviceAuth::setInstance(nullptr); }

    // Presses the eye and answers the confirmation dialog.
    void confirm(bool yes)
    {
        QSignalSpy asked(&value, &MaskedValueState::confirmRequested);
        value.toggle();
        // The dialog may be asked for before toggle() returns.
        ASSERT_TRUE(waitFor([&] { return asked.count() == 1; }));
        value.answerConfirm(yes);
    }

    core::FakeDeviceAuth auth;
    MaskedValueState value;
};

// Without device biometrics the dialog confirms; "Batal" sends nothing; the value shows for 30
// seconds on the clock, and a press hides it at once.
TEST_F(MaskedValueTest, ConfirmedRevealShowsTheValueForThirtySeconds)
{
    confirm(false);
    ASSERT_TRUE(waitFor([&] { return !value.isConfirming(); }));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(value.isRevealed());

    confirm(true);
    ASSERT_TRUE(waitFor([&] { return value.isRevealed(); }));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].json(), (Json{{"field", "nik"}, {"method", "confirm"}}));
    EXPECT_EQ(value.shownText(), u"3174999988887777"_s);
    EXPECT_FALSE(value.isBusy());
    env.clock.advance(std::chrono::milliseconds(MaskedValueState::kShownMs - 1));
    EXPECT_TRUE(value.isRevealed());
    env.clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(value.isRevealed());
    EXPECT_EQ(value.shownText(), u"••••7777"_s);

    confirm(true);
    ASSERT_TRUE(waitFor([&] { return value.isRevealed(); }));
    value.toggle();
    EXPECT_FALSE(value.isRevealed());
    EXPECT_EQ(backend.requests().size(), 2);
}

// With biometrics the device prompt decides, with no dialog; a refusal ends the attempt.
TEST_F(MaskedValueTest, BiometricPromptDecidesWithoutTheDialog)
{
    auth.setSupported(true);
    auth.setBiometrics(true);
    QSignalSpy asked(&value, &MaskedValueState::confirmRequested);
    value.toggle();
    ASSERT_TRUE(waitFor([&] { return auth.prompts() == 1 && !value.isBusy(); }));
    EXPECT_FALSE(value.isRevealed());
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(auth.lastReason(), u"Tampilkan data pribadi lengkap"_s);

    auth.setAccept(true);
    value.toggle();
    ASSERT_TRUE(waitFor([&] { return value.isRevealed(); }));
    EXPECT_EQ(backend.requests()[0].json().value("method", ""), "biometric");
    EXPECT_EQ(asked.count(), 0);
}

// HR states a reason: none cancels with "Dibatalkan" and sends nothing; a reason goes with the
// version id and HR's own method.
TEST_F(MaskedValueTest, HrRevealAsksForAReasonAndSendsItsOwnMethod)
{
    value.setVersionId(u"ver/9"_s);
    QSignalSpy reason(&value, &MaskedValueState::reasonRequested);
    confirm(true);
    ASSERT_TRUE(waitFor([&] { return reason.count() == 1; }));
    value.answerReason(QString());
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back(), std::make_pair(u"Dibatalkan"_s, true));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(value.isRevealed());
    // Nor does a reason shorter than the dialog allows, blanks around it not counted.
    confirm(true);
    ASSERT_TRUE(waitFor([&] { return reason.count() == 2; }));
    value.answerReason(u"  abcd  "_s);
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.back(), std::make_pair(u"Dibatalkan"_s, true));
    EXPECT_TRUE(backend.requests().isEmpty());

    confirm(true);
    ASSERT_TRUE(waitFor([&] { return reason.count() == 3; }));
    value.answerReason(u"  cocokkan dengan KTP "_s);
    ASSERT_TRUE(waitFor([&] { return value.isRevealed(); }));
    EXPECT_EQ(backend.requests()[0].json(), (Json{{"versionId", "ver/9"},
                                                  {"reason", "cocokkan dengan KTP"},
                                                  {"method", "confirm-reason"}}));
    EXPECT_EQ(value.shownText(), u"8880012345"_s);
}

// A shown value belongs to the value it was revealed for: when the row is given another (a
// reload brought a new version, a reused row another field) it is masked, and an answer still on
// its way for the old one is dropped.
TEST_F(MaskedValueTest, AnotherValueOnTheRowMasksTheShownOneAndDropsALateAnswer)
{
    value.setVersionId(u"ver/1"_s);
    QSignalSpy reason(&value, &MaskedValueState::reasonRequested);
    const auto revealAs = [&](qsizetype asked) {
        confirm(true);
        ASSERT_TRUE(waitFor([&] { return reason.count() == asked; }));
        value.answerReason(u"cocokkan dengan KTP"_s);
    };
    revealAs(1);
    ASSERT_TRUE(waitFor([&] { return value.isRevealed(); }));
    value.setVersionId(u"ver/2"_s);
    EXPECT_FALSE(value.isRevealed());
    EXPECT_EQ(value.shownText(), u"••••7777"_s);

    revealAs(2);
    ASSERT_TRUE(waitFor([&] { return value.isRevealed(); }));
    value.setDisplay(u"••••1111"_s);
    EXPECT_EQ(value.shownText(), u"••••1111"_s);

    std::vector<velto::test::Responder> held;
    backend.on("POST", u"/personal/hr/reveal"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    revealAs(3);
    ASSERT_TRUE(waitFor([&] { return held.size() == 1; }));
    value.setFieldKey(u"bank_account"_s);
    held[0].json(200, {{"value", "8880012345"}});
    ASSERT_TRUE(waitFor([&] { return !value.isBusy(); }));
    EXPECT_FALSE(value.isRevealed());
    EXPECT_EQ(value.shownText(), u"••••1111"_s);
}

// A failed reveal is a toast and the value stays masked; a shown value is never logged and is
// hidden at sign-out.
TEST_F(MaskedValueTest, FailureIsAToastAndAShownValueNeverReachesTheLog)
{
    backend.onJson("POST", u"/personal/me/reveal"_s, 403, {{"error", "Tidak diizinkan"}});
    confirm(true);
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    EXPECT_TRUE(toasts.back().second);
    EXPECT_FALSE(value.isRevealed());
    EXPECT_FALSE(value.isBusy());

    backend.on("POST", u"/personal/me/reveal"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"display", "3174999988887777"}});
    });
    g_log.clear();
    QLoggingCategory::setFilterRules(u"*.debug=true"_s);
    const QtMessageHandler before = qInstallMessageHandler(keepLog);
    confirm(true);
    const bool shown = waitFor([&] { return value.isRevealed(); });
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_TRUE(shown);
    for (const QString &line : std::as_const(g_log))
        EXPECT_FALSE(line.contains(u"3174999988887777"_s)) << line.toStdString();

    core::SessionScope::instance().reset();
    EXPECT_FALSE(value.isRevealed());
}

// A shown value is hidden when the program locks itself after more than two minutes away, and
// stays hidden once the PIN opens the lock again.
TEST_F(MaskedValueTest, AppLockMasksAShownValue)
{
    using namespace std::chrono_literals;
    core::FakeSecureScreen screen;
    core::SecureScreen::setInstance(&screen);
    const auto lock = std::make_unique<core::AppLock>(nullptr);
    core::AppLock::setInstance(lock.get());
    QCoro::waitFor(lock->setPin(u"246810"_s));
    QCoro::waitFor(lock->setEnabled(true));
    ASSERT_EQ(QCoro::waitFor(lock->checkPin(u"246810"_s)), std::nullopt);
    ASSERT_FALSE(lock->isLocked());
    {
        // A value on screen follows the lock that runs when it is made.
        MaskedValueState shown;
        shown.setFieldKey(u"nik"_s);
        shown.setDisplay(u"••••7777"_s);
        QSignalSpy asked(&shown, &MaskedValueState::confirmRequested);
        const auto reveal = [&] {
            const qsizetype before = asked.count();
            shown.toggle();
            ASSERT_TRUE(waitFor([&] { return asked.count() == before + 1; }));
            shown.answerConfirm(true);
            ASSERT_TRUE(waitFor([&] { return shown.isRevealed(); }));
        };
        reveal();

        // Away for less than the relock time: the value stays.
        lock->onLifecycle(Qt::ApplicationInactive);
        env.clock.advance(10s);
        lock->onLifecycle(Qt::ApplicationActive);
        EXPECT_TRUE(shown.isRevealed());

        // Away long enough to relock. The 30 seconds pass on the way, so the value is shown once
        // more just before the program comes back: the lock itself has to hide it.
        lock->onLifecycle(Qt::ApplicationInactive);
        env.clock.advance(121s);
        reveal();
        lock->onLifecycle(Qt::ApplicationActive);
        ASSERT_TRUE(lock->isLocked());
        EXPECT_FALSE(shown.isRevealed());
        EXPECT_EQ(shown.shownText(), u"••••7777"_s);

        ASSERT_EQ(QCoro::waitFor(lock->checkPin(u"246810"_s)), std::nullopt);
        EXPECT_FALSE(shown.isRevealed());
    }
    core::AppLock::setInstance(nullptr);
    core::SecureScreen::setInstance(nullptr);
}

} // namespace
} // namespace velto::personal::test
