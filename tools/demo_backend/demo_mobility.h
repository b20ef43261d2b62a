#pragma once

#include "core/json.h"
#include "tools/demo_backend/demo_me.h"

#include <QString>

#include <functional>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Mobility: the user's vehicle trips (open ones, more than a sheet shows, one as a passenger, one
// cancelled, one already claimed) and the extra costs added to them, with or without a receipt;
// me is the signed-in user whose trips they are. A data folder with "mobility_me.json" gives her
// own trips ({purpose, day, distanceM}) and claims ({id, title, status, day, purpose}) in place
// of the first account's. directory gives the company's people ({sub, name, department,
// supervisor: {id, name}}): a claim waits for its claimant's supervisor there.
void installDemoMobility(test::FakeBackend &backend, const DemoMe &me = {},
                         const QString &dataDir = {}, std::function<core::Json()> directory = {});

} // namespace velto::demo
