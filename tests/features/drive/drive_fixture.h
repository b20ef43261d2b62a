#pragma once

#include "features/drive/drive_api.h"
#include "features/drive/drive_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"

#include <QTest>

#include <memory>

namespace velto::drive::test {

// A signed-in main client and the storage client on it, installed as the process one for the
// screens, over a fresh fake back-end.
class DriveTest : public velto::test::ApiTest
{
protected:
    DriveTest()
    {
        signIn();
        api = std::make_unique<DriveApi>(*client);
        DriveApi::setInstance(api.get());
        DriveScreenState::useApi(api.get());
    }
    ~DriveTest() override
    {
        DriveScreenState::useApi(nullptr);
        DriveApi::setInstance(nullptr);
    }

    // The last request to path, or a failure.
    velto::test::RecordedRequest last(const QByteArray &method, const QString &path)
    {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->method == method && it->path == path)
                return *it;
        ADD_FAILURE() << "no " << method.constData() << " " << path.toStdString();
        return {};
    }

    // Waits (serving the fake back-end) until done holds.
    static bool until(const std::function<bool()> &done, int ms = 15000)
    {
        return QTest::qWaitFor(done, ms);
    }

    std::unique_ptr<DriveApi> api;
};

} // namespace velto::drive::test
