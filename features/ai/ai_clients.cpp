/*
 * Hands out either the process-wide AI clients or a pair built on the client given to
 * useScreenClient(). The pair is built on the next access after a client is installed.
 */
#include "features/ai/ai_clients.h"

#include "core/api/vov_oda.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_threads.h"

#include <memory>

namespace velto::ai {

namespace {

struct AiScreenClients
{
    core::VovOda *client = nullptr;
    core::VovOda *made = nullptr;
    std::unique_ptr<AiApi> api;
    std::unique_ptr<AiThreads> threads;
};

AiScreenClients &aiScreenClients()
{
    static AiScreenClients clients;
    // Rebuilding happens when a different non-null client is installed. It destroys the previous
    // pair, so references obtained from that pair must not be kept.
    if (clients.client && clients.made != clients.client) {
        clients.made = clients.client;
        clients.api = std::make_unique<AiApi>(*clients.client);
        clients.threads = std::make_unique<AiThreads>(*clients.client);
    }
    return clients;
}

} // namespace

AiApi &screenApi()
{
    auto &c = aiScreenClients();
    return c.client ? *c.api : AiApi::instance();
}

AiThreads &screenThreads()
{
    auto &c = aiScreenClients();
    return c.client ? *c.threads : AiThreads::instance();
}

void useScreenClient(core::VovOda *client)
{
    aiScreenClients().client = client;
}

} // namespace velto::ai
