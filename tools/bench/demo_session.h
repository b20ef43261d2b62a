#pragma once

// A client signed in to the build's demo back-end, which runs in a process of its own so that
// only the client's memory is measured. The session is kept in memory: a bench has no credential
// store of the desktop's. The back-end is ended with a stop signal, not a kill, so that it takes
// its data folder with it.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "tests/support/await.h"
#include "tools/bench/screen_bench.h"

#include <QProcess>

#include <memory>

namespace velto::bench {

class DemoSession final
{
public:
    // program: the demo back-end's path.
    explicit DemoSession(const char *program)
    {
        const DemoServer server = startDemoServer(m_process, program);
        if (server.base.isEmpty())
            return;
        core::SecureStore::setInstance(&m_secure);
        m_client = std::make_unique<core::VovOda>(server.base);
        test::await(m_client->saveTokens(server.accessToken, server.refreshToken));
    }
    ~DemoSession()
    {
        if (m_client) {
            m_client.reset();
            core::SecureStore::setInstance(nullptr);
        }
        m_process.terminate();
        m_process.waitForFinished();
    }
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;

    // Null when the back-end did not start.
    [[nodiscard]] core::VovOda *client() const { return m_client.get(); }

private:
    QProcess m_process;
    core::MemorySecureStore m_secure;
    std::unique_ptr<core::VovOda> m_client;
};

} // namespace velto::bench
