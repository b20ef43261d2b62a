#pragma once

#include "core/api/vov_oda.h"
#include "features/assistant/assistant_api.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QTest>

#include <functional>
#include <memory>

namespace velto::assistant::test {

// A signed-in API client and the desk's client over a fresh fake back-end, installed as the
// process's desk client, with an empty clip table.
class DeskFixture : public velto::test::EnvTest
{
protected:
    DeskFixture()
    {
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        velto::test::await(
            client->saveTokens(QStringLiteral("akses-1"), QStringLiteral("segar-1")));
        api = std::make_unique<AssistantApi>(*client);
        AssistantApi::setInstance(api.get());
        AssistantApi::clearClipTable();
    }
    ~DeskFixture() override
    {
        AssistantApi::setInstance(nullptr);
        AssistantApi::clearClipTable();
    }

    static bool settle(const std::function<bool()> &pred, int ms = 5000)
    {
        return QTest::qWaitFor(pred, ms);
    }

    velto::test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<AssistantApi> api;
};

} // namespace velto::assistant::test
