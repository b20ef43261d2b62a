#pragma once

#include "core/json.h"
#include "tools/demo_backend/demo_me.h"

#include <functional>
#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Mileage claims over the demo's vehicle trips: the user's claims in every status, colleagues'
// claims for the user to decide on as their superior or as HR (the "can" map follows who looks
// and the claim's status), retries, cancellations that release their trips, the month's overview
// and the trips CSV. trips is the trip list the mobility area keeps; me is whose claims and trips
// they are. own, when not null, is her own claims ({id, title, status, day, purpose}) in place of
// the first account's; directory is the company's people, whose supervisors the claims wait for.
// HR's review is the people of the "SDM" department's.
void installDemoMobilityClaims(test::FakeBackend &backend, std::shared_ptr<core::Json> trips,
                               const DemoMe &me, const core::Json &own = nullptr,
                               std::function<core::Json()> directory = {});

} // namespace velto::demo
