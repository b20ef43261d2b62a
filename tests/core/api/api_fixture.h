#pragma once

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/json.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace velto::test {

// What the client says when it cannot reach the server at all.
inline const QString kNoConnection =
    QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi Anda.");

// A signed-out client of a fresh fake back-end, in a fresh test environment. Network time-outs
// are short so that a hanging server costs a fraction of a second.
class ApiTest : public EnvTest
{
protected:
    ApiTest()
    {
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        // Short enough that a hanging server costs about a second, long enough for a loaded
        // machine; streams keep a long one, since a big stream may pause for seconds.
        client->setTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(1000),
                             std::chrono::milliseconds(5000), std::chrono::milliseconds(30000)});
    }

    // Views load QML on the thread that also serves the fake back-end, which on a loaded machine
    // can hold an answer for seconds: their requests get the program's own limits.
    void allowSlowAnswers() { client->setTimeouts({}); }

    // Signs the client in with a token pair, as a finished sign-in would.
    void signIn(const QString &access = QStringLiteral("akses-1"),
                const QString &refresh = QStringLiteral("segar-1"))
    {
        await(client->saveTokens(access, refresh));
    }

    // Answers POST /auth/refresh with a new pair numbered by the call.
    void serveRefresh()
    {
        backend.on("POST", QStringLiteral("/auth/refresh"), [this](const auto &, Responder r) {
            ++refreshCalls;
            r.json(200, {{"access_token", "akses-baru-" + std::to_string(refreshCalls)},
                         {"refresh_token", "segar-baru-" + std::to_string(refreshCalls)}});
        });
    }

    // Runs the task and returns the ApiException it raised (failing when it raised none).
    template <typename T>
    std::optional<core::ApiException> failureOf(QCoro::Task<T> task)
    {
        try {
            await(std::move(task));
        } catch (const core::ApiException &e) {
            return e;
        }
        ADD_FAILURE() << "no ApiException";
        return std::nullopt;
    }

    FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    int refreshCalls = 0;
};

} // namespace velto::test
