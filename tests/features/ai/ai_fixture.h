#pragma once

#include "core/api/vov_oda.h"
#include "features/ai/ai_api.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <memory>
#include <vector>

namespace velto::ai::test {

// A signed-in API client and an AI client over a fresh fake back-end.
class AiFixture : public velto::test::EnvTest
{
protected:
    AiFixture()
    {
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        velto::test::await(
            client->saveTokens(QStringLiteral("akses-1"), QStringLiteral("segar-1")));
        api = std::make_unique<AiApi>(*client);
    }

    // A question with the default options.
    static AiChatRequest ask(QString message, std::optional<QString> threadId = {},
                             QStringList fileIds = {}, QString depth = QStringLiteral("auto"))
    {
        AiChatRequest request;
        request.message = std::move(message);
        request.threadId = std::move(threadId);
        request.fileIds = std::move(fileIds);
        request.depth = std::move(depth);
        return request;
    }

    // Every event of one chat, or the failure it ended with.
    std::vector<AiEvent> chat(AiChatRequest request)
    {
        std::vector<AiEvent> events;
        velto::test::await(api->chat(std::move(request), [&](const AiEvent &e) {
            events.push_back(e);
            return true;
        }));
        return events;
    }

    velto::test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<AiApi> api;
};

} // namespace velto::ai::test
