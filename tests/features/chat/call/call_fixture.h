#pragma once

#include "core/api/vov_oda.h"
#include "core/network_status.h"
#include "core/platform/keep_awake.h"
#include "core/platform/local_notifications.h"
#include "features/chat/call/call_session.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_realtime.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/fake_calls.h"
#include "tests/support/test_env.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

namespace velto::chat::test {

// One user of the fake back-end: signed in, with the chat facade and a chat socket of its own.
struct CallUser
{
    CallUser(velto::test::FakeBackend &backend, const QString &token)
    {
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        velto::test::await(client->saveTokens(token, token + QStringLiteral("-segar")));
        api = std::make_unique<ChatApi>(*client);
        realtime = std::make_unique<ChatRealtime>(*api);
    }
    ~CallUser() { velto::test::await(realtime->stop()); }

    void connectSocket()
    {
        velto::test::await(realtime->start());
        ASSERT_TRUE(realtime->isConnected());
    }

    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<ChatApi> api;
    std::unique_ptr<ChatRealtime> realtime;
};

// A caller ("u1", Ayu) and a callee ("u2", Bima) of the direct conversation "k1" on a fake
// back-end that keeps call records and relays call signals.
class CallFixture : public velto::test::EnvTest
{
protected:
    CallFixture()
    {
        // The program's notifications bind to the first facility they meet: one fake for the
        // whole process, so that no test reaches the desktop's notification service.
        core::LocalNotifications::setInstance(&notifications());
        core::KeepAwake::setInstance(&keepAwake);
        ChatRealtime::setPlainSocketsAllowed(true);
        core::AppForeground::instance().install();
        core::AppForeground::instance().setForeground(true);
        backend.listen();
        backend.onJson("GET", QStringLiteral("/chat/api/presence"), 200,
                       {{"online", core::Json::array()}});
        calls.addUser(QStringLiteral("akses-ayu"), QStringLiteral("u1"), QStringLiteral("Ayu"));
        calls.addUser(QStringLiteral("akses-bima"), QStringLiteral("u2"), QStringLiteral("Bima"));
        calls.addConversation(QStringLiteral("k1"), QStringLiteral("u1"), QStringLiteral("u2"));
        calls.setIceServers(core::Json::array()); // no STUN server: ICE stays on this machine
        caller = std::make_unique<CallUser>(backend, QStringLiteral("akses-ayu"));
        callee = std::make_unique<CallUser>(backend, QStringLiteral("akses-bima"));
    }

    ~CallFixture() override
    {
        callee.reset();
        caller.reset();
        ChatRealtime::setPlainSocketsAllowed(false);
        core::KeepAwake::setInstance(nullptr);
    }

    static core::FakeLocalNotifications &notifications()
    {
        static core::FakeLocalNotifications fake;
        return fake;
    }

    // Waits (spinning the event loop, never sleeping) until done holds.
    static bool until(const std::function<bool()> &done, int ms = 10000)
    {
        return QTest::qWaitFor(done, ms);
    }

    core::FakeKeepAwake keepAwake;
    velto::test::FakeBackend backend;
    velto::test::FakeCalls calls{backend};
    std::unique_ptr<CallUser> caller;
    std::unique_ptr<CallUser> callee;
};

} // namespace velto::chat::test
