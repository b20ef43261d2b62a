#pragma once

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The usage statistics: the batches the program sends (the first is answered "too many
// requests", as a busy server would), the user's choice, the user's own screen time over the
// last days (what the batches bring adds to today), and the administrators' overview and per-user
// pages over the cast.
void installDemoUsage(test::FakeBackend &backend, std::shared_ptr<DemoWorld> world);

} // namespace velto::demo
