#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Mobility: the user's vehicle trips (open ones, more than a sheet shows, one as a passenger, one
// cancelled, one already claimed) and the extra costs added to them, with or without a receipt.
void installDemoMobility(test::FakeBackend &backend);

} // namespace velto::demo
