#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The AI workspace's service: profile, usage, connectors, a paced streamed answer with steps,
// a table and code, sources, a file, an approval and a composition; approvals with a streamed
// continuation; a background job that advances across polls; stored threads; documents to
// mention.
void installDemoAi(test::FakeBackend &backend);

} // namespace velto::demo
