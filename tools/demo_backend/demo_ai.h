#pragma once

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The AI workspace's service: profile, usage, connectors, a paced streamed answer with steps
// answered from the world's records the question is about (a table where they are a list, an
// approval when mail is to be sent, a team composition when one is asked for); approvals with a
// streamed continuation; a background job that advances across polls; stored threads; documents
// to mention.
void installDemoAi(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared);

} // namespace velto::demo
