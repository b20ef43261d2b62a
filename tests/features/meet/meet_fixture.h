#pragma once

#include "features/meet/meet_api.h"
#include "tests/core/api/api_fixture.h"

#include <QString>

namespace velto::meet::test {

// A signed-in client of a fresh fake back-end that the meeting screens talk through.
class MeetTest : public velto::test::ApiTest
{
protected:
    MeetTest()
    {
        signIn();
        MeetApi::useClient(client.get());
    }
    ~MeetTest() override { MeetApi::useClient(nullptr); }

    // The body of the last request to method + path.
    core::Json bodyOf(const QByteArray &method, const QString &path)
    {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->method == method && it->path == path)
                return it->body.isEmpty() ? core::Json() : it->json();
        ADD_FAILURE() << "no request " << method.constData() << ' ' << path.toStdString();
        return {};
    }

    // Runs the event loop until condition holds (or a generous limit passes).
    bool settle(const std::function<bool()> &condition);
};

} // namespace velto::meet::test
