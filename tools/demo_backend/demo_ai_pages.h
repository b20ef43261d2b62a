#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// What the AI pages need of the AI workspace's own world.
struct DemoAiWorldLinks
{
    // Stores a conversation (newest first in the history) with its messages.
    std::function<void(const core::Json &thread, const core::Json &messages)> addThread;
    // Starts a background job titled so; its id.
    std::function<std::string(const std::string &title)> startJob;
    // Today's briefing from the world's records, and the morning's message that sent it.
    std::function<core::Json()> briefing;
    std::function<std::string()> briefingMessage;
};

// The AI pages' service: the daily briefing and its settings, document templates of every
// field kind with their documents, memory (list form; the text
// form while VELTO_DEMO_MEMORY_TEXT is set), connectors with an https and a plain connect link, the
// usage with a grant and features, and project briefs with a brief for all projects.
void installDemoAiPages(test::FakeBackend &backend, const DemoAiWorldLinks &links);

} // namespace velto::demo
