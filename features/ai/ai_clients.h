#pragma once

namespace velto::core {
class VovOda;
}

namespace velto::ai {

class AiApi;
class AiThreads;

// The AI clients of the screens QML makes: the process ones, or those on the client a test
// installed with useScreenClient.
[[nodiscard]] AiApi &screenApi();
[[nodiscard]] AiThreads &screenThreads();
// nullptr restores the process clients.
void useScreenClient(core::VovOda *client);

} // namespace velto::ai
