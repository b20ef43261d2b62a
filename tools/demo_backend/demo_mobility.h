#pragma once

#include "tools/demo_backend/demo_me.h"

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Mobility: the user's vehicle trips (open ones, more than a sheet shows, one as a passenger, one
// cancelled, one already claimed) and the extra costs added to them, with or without a receipt;
// me is the signed-in user whose trips they are.
void installDemoMobility(test::FakeBackend &backend, const DemoMe &me = {});

} // namespace velto::demo
