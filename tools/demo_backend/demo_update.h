#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The update feed and the installer it offers. With VELTO_DEMO_UPDATE set to "optional" (or
// "mandatory") the feed offers the build after the installed one, whose installer is served at
// a modest pace with Range support; otherwise it offers nothing.
void installDemoUpdate(test::FakeBackend &backend);

} // namespace velto::demo
