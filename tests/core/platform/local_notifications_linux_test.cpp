// Runs against a fake notification service on a private session bus (the test runs under
// dbus-run-session).
#include "core/platform/local_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::LocalNotifications;
using velto::core::NotificationResponse;
using velto::core::ToastButton;
using velto::core::ToastButtonStyle;
using velto::core::ToastDetails;

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;

// A notification service that records its calls.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One recorded Notify; the arguments left unnamed in the slot are not kept.
    struct Call
    {
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };

    QStringList capabilities{u"actions"_s, u"body"_s, u"body-markup"_s};
    std::vector<Call> calls;
    // Holds the service's ids, such as 100, not the ids the program passes to show.
    std::vector<uint> closed;
    uint nextId = 100;
    // Set: the next show is pressed on this action and closed before the service answers it.
    QString pressBeforeAnswer;
    // Connection the early press goes out on. While it is null, Notify sends no signals of its
    // own.
    QDBusConnection *bus = nullptr;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    // A non-zero replacesId is handed back as the id; otherwise nextId is used and counted up, so
    // the first new notification of a test gets 100. Signals sent in here leave before the return
    // value does, and D-Bus keeps the order of one sender's messages, so the caller meets the
    // press before it learns the id.
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints,
                int timeout)
    {
        calls.push_back({replacesId, summary, body, actions, hints, timeout});
        const uint id = replacesId != 0 ? replacesId : nextId++;
        if (!pressBeforeAnswer.isEmpty() && bus) {
            // std::exchange empties pressBeforeAnswer while the list is built, so only one Notify
            // is pressed. The press goes out before the close.
            for (const auto &[name, args] :
                 {std::pair{u"ActionInvoked"_s,
                            QVariantList{id, std::exchange(pressBeforeAnswer, {})}},
                  std::pair{u"NotificationClosed"_s, QVariantList{id, 2u}}}) {
                QDBusMessage signal = QDBusMessage::createSignal(
                    u"/org/freedesktop/Notifications"_s, u"org.freedesktop.Notifications"_s, name);
                signal.setArguments(args);
                bus->send(signal);
            }
        }
        return id;
    }
    void CloseNotification(uint id) { closed.push_back(id); }
};

// The C++ type of each argument decides the D-Bus signature, so callers write ids as 100u: a plain
// int would go out as a signed type and not match a receiver that expects an unsigned one.
void emitSignal(QDBusConnection &bus, const QString &name, const QVariantList &args)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, name);
    signal.setArguments(args);
    bus.send(signal);
}

class FreedesktopTest : public ::testing::Test
{
protected:
    // The object is registered before the name is claimed, so whoever finds the name can already
    // call it, and the facility is created last, when the service is up.
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        // Each named connection has its own unique name on the bus, which lets one process play
        // both the service and an unrelated program.
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-service"_s));
        intruder = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"intruder"_s));
        ASSERT_TRUE(service->registerObject(kPath, &fake, QDBusConnection::ExportAllSlots));
        // Fails when the name already has an owner; the test is then skipped, since the calls
        // would not reach the fake.
        if (!service->registerService(kService))
            GTEST_SKIP() << "the notification service name is taken on this bus";
        facility = LocalNotifications::createSystem();
        facility->initialise({u"Velto Duz"_s, u"id"_s, u"clsid"_s, {}},
                             [this](const NotificationResponse &r) { responses.push_back(r); });
    }

    // Also runs after a skipped SetUp, when service may still be null. The facility goes first
    // because its callback writes into this fixture.
    void TearDown() override
    {
        facility.reset();
        if (service) {
            service->unregisterService(kService);
            service->unregisterObject(kPath);
        }
        // QtDBus keeps a named connection until it is closed by name; without this the next test's
        // connectToBus would get the old one back.
        QDBusConnection::disconnectFromBus(u"fake-service"_s);
        QDBusConnection::disconnectFromBus(u"intruder"_s);
    }

    // Runs the event loop, which the fake's slots need to be called at all. The count must match
    // exactly: with more than n calls the wait runs out and gives false.
    bool waitCalls(size_t n)
    {
        return QTest::qWaitFor([&] { return fake.calls.size() == n; }, 5000);
    }

    FakeNotificationService fake;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> intruder;
    std::unique_ptr<LocalNotifications> facility;
    std::vector<NotificationResponse> responses;
};

TEST_F(FreedesktopTest, ShowsEscapedBodyButtonsUrgencyAndReplacesById)
{
    ToastDetails call;
    call.scenario = u"incomingCall"_s;
    call.audio = {u"ms-winsoundevent:Notification.Looping.Call1"_s, true, false};
    call.buttons = {{u"Jawab"_s, u"{\"a\":\"answer\"}"_s, {}, ToastButtonStyle::Success},
                    {u"Tolak"_s, u"{\"a\":\"decline\"}"_s, {}, ToastButtonStyle::Critical}};
    facility->show(7, u"Budi"_s, u"<b>hai</b> & <a href='x'>"_s, call, u"{\"p\":1}"_s);
    ASSERT_TRUE(waitCalls(1));
    const auto &first = fake.calls[0];
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, u"Budi"_s);
    // The fake offers body-markup, so angle brackets and ampersands must arrive as entities;
    // single quotes stay as they are.
    EXPECT_EQ(first.body, u"&lt;b&gt;hai&lt;/b&gt; &amp; &lt;a href='x'&gt;"_s);
    // Keys and labels alternate: default for the notification itself, then b with the button's
    // index, here b0 for Jawab and b1 for Tolak.
    EXPECT_EQ(first.actions,
              (QStringList{u"default"_s, u""_s, u"b0"_s, u"Jawab"_s, u"b1"_s, u"Tolak"_s}));
    EXPECT_EQ(first.hints.value(u"urgency"_s).toInt(), 2);
    // In the notification protocol 0 means no expiry, so a call stays up; the chat below sends -1
    // and leaves the time to the service.
    EXPECT_EQ(first.timeout, 0);

    ToastDetails chat;
    chat.extraLines = {u"2 pesan baru"_s};
    chat.input = {{u"reply"_s, u"Tulis balasan…"_s}};
    // The first button is tied to the input by its id, reply. The second keeps the key b1, its
    // place in this list, even when the first is not sent.
    chat.buttons = {{u"Balas"_s, u"{\"a\":\"reply\"}"_s, u"reply"_s, ToastButtonStyle::Plain},
                    {u"Tandai dibaca"_s, u"{\"a\":\"read\"}"_s, {}, ToastButtonStyle::Plain}};
    chat.audio.silent = true;
    facility->show(7, u"Budi"_s, u"a\nb"_s, chat, u"{}"_s);
    ASSERT_TRUE(waitCalls(2));
    const auto &second = fake.calls[1];
    EXPECT_EQ(second.replacesId, 100u); // the same id replaces the one on screen
    EXPECT_EQ(second.body, u"a\nb\n2 pesan baru"_s);
    // Without the service's inline reply the reply button is left out.
    EXPECT_EQ(second.actions, (QStringList{u"default"_s, u""_s, u"b1"_s, u"Tandai dibaca"_s}));
    EXPECT_EQ(second.hints.value(u"urgency"_s).toInt(), 1);
    EXPECT_TRUE(second.hints.value(u"suppress-sound"_s).toBool());
    EXPECT_EQ(second.timeout, -1);

    facility->cancel(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.closed.size() == 1; }, 5000));
    // cancel takes the program's id 7, and the service must be told its own id for it, 100.
    EXPECT_EQ(fake.closed[0], 100u);
}

TEST_F(FreedesktopTest, ActionsCountOnlyFromTheServiceForIssuedIds)
{
    ToastDetails details;
    details.buttons = {{u"Tandai dibaca"_s, u"{\"a\":\"read\"}"_s, {}, ToastButtonStyle::Plain}};
    facility->show(9, u"T"_s, u"B"_s, details, u"{\"nid\":\"x\"}"_s);
    ASSERT_TRUE(waitCalls(1));
    QTest::qWait(50); // the answer with the service's id arrives

    // Another program on the bus cannot click our notifications.
    emitSignal(*intruder, u"ActionInvoked"_s, {100u, u"default"_s});
    // Nor does the service's signal count for an id this program never issued.
    emitSignal(*service, u"ActionInvoked"_s, {555u, u"default"_s});
    emitSignal(*service, u"ActionInvoked"_s, {100u, u"b0"_s});
    // The two signals that must not count were sent earlier, so had either been accepted it would
    // show up in the count or the payloads checked below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !responses.empty(); }, 5000));
    emitSignal(*service, u"ActionInvoked"_s, {100u, u"default"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return responses.size() == 2; }, 5000));
    QTest::qWait(50);
    ASSERT_EQ(responses.size(), 2u);
    // A button press is an action with the button's own payload; a press on default is no action
    // and brings the payload given to show.
    EXPECT_TRUE(responses[0].isAction);
    EXPECT_EQ(responses[0].payload, u"{\"a\":\"read\"}"_s);
    EXPECT_FALSE(responses[1].isAction);
    EXPECT_EQ(responses[1].payload, u"{\"nid\":\"x\"}"_s);

    // Once closed, the id is no longer ours.
    emitSignal(*service, u"NotificationClosed"_s, {100u, 2u});
    QTest::qWait(50);
    emitSignal(*service, u"ActionInvoked"_s, {100u, u"default"_s});
    // A response that must not come cannot be waited for, so the loop runs for a while and the
    // count must still be 2.
    QTest::qWait(100);
    EXPECT_EQ(responses.size(), 2u);
}

// A service may press a notification the moment it shows it, before its answer with the id
// reaches the program: the press counts once the answer comes, and the close after it ends the
// notification as usual.
TEST_F(FreedesktopTest, APressBeforeTheServicesAnswerCountsOnceTheAnswerComes)
{
    // The signals must come from the connection that owns the service name, as those of other
    // senders are ignored.
    fake.bus = service.get();
    fake.pressBeforeAnswer = u"b0"_s;
    ToastDetails call;
    call.scenario = u"incomingCall"_s;
    call.buttons = {{u"Jawab"_s, u"{\"a\":\"answer\"}"_s, {}, ToastButtonStyle::Success},
                    {u"Tolak"_s, u"{\"a\":\"decline\"}"_s, {}, ToastButtonStyle::Critical}};
    facility->show(7, u"Ayu"_s, u"Panggilan suara"_s, call, u"{}"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !responses.empty(); }, 5000));
    QTest::qWait(50);
    // The press on id 100 arrives while the program cannot yet tie 100 to its own id 7; it has to
    // be kept until the answer, then reported exactly once.
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].isAction);
    EXPECT_EQ(responses[0].payload, u"{\"a\":\"answer\"}"_s);
    // Closed by the service with the press: the id is no longer ours.
    emitSignal(*service, u"ActionInvoked"_s, {100u, u"b1"_s});
    QTest::qWait(100);
    EXPECT_EQ(responses.size(), 1u);
}

TEST_F(FreedesktopTest, InlineReplyWhereTheServiceOffersIt)
{
    fake.capabilities << u"inline-reply"_s;
    // A fresh facility reads the capabilities again.
    facility = LocalNotifications::createSystem();
    // The facility made in SetUp is gone, and its callback with it, so the new one needs its own.
    facility->initialise({u"Velto Duz"_s, u"id"_s, u"clsid"_s, {}},
                         [this](const NotificationResponse &r) { responses.push_back(r); });
    ToastDetails chat;
    chat.input = {{u"reply"_s, u"Tulis balasan…"_s}};
    chat.buttons = {{u"Balas"_s, u"{\"a\":\"reply\"}"_s, u"reply"_s, ToastButtonStyle::Plain}};
    facility->show(3, u"T"_s, u"B"_s, chat, u"{}"_s);
    ASSERT_TRUE(waitCalls(1));
    // With the capability present the reply button is sent under the key inline-reply instead of
    // b0.
    EXPECT_EQ(fake.calls[0].actions,
              (QStringList{u"default"_s, u""_s, u"inline-reply"_s, u"Balas"_s}));
    EXPECT_EQ(fake.calls[0].hints.value(u"x-kde-reply-placeholder-text"_s).toString(),
              u"Tulis balasan…"_s);
    // Leaves time for the answer with id 100 to arrive, so the reply below is for a known id.
    QTest::qWait(50);
    emitSignal(*service, u"NotificationReplied"_s, {100u, u"siap"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !responses.empty(); }, 5000));
    EXPECT_EQ(responses[0].payload, u"{\"a\":\"reply\"}"_s);
    // The typed text comes back under the id of the input the button names, next to that button's
    // payload.
    EXPECT_EQ(responses[0].inputs.value(u"reply"_s), u"siap"_s);
    EXPECT_TRUE(responses[0].isAction);
}

} // namespace

#include "local_notifications_linux_test.moc"
