#pragma once

#include "core/api/vov_oda.h"
#include "features/chat/chat_api.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <memory>

namespace velto::chat::test {

// A signed-in API client and a chat facade over a fresh fake back-end.
class ChatFixture : public velto::test::EnvTest
{
protected:
    ChatFixture()
    {
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        velto::test::await(
            client->saveTokens(QStringLiteral("akses-1"), QStringLiteral("segar-1")));
        api = std::make_unique<ChatApi>(*client);
    }

    velto::test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<ChatApi> api;
};

} // namespace velto::chat::test
