#pragma once

#include "core/json.h"

#include <QString>

#include <functional>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoAccount;

// The superadmin console of the demo company, open only to the super admin's token (everyone
// else gets 403): feature flags with audiences, schedules and messages (a risky change asks for a
// confirmation first), the audit trail of every change, users and one user's preview; the Center's
// roles with their permissions and members per module, assignments and the approval duties; and
// the WhatsApp gateway, whose pairing QR changes every 3 s until it is "scanned". The super admin
// signs in with its own identifier; "/me", "/me/features" and "/auth/refresh" answer for it, and
// every user's feature set carries the flags switched off here. The flags' figures (who may use a
// feature, who used it) are counted from people, the company's people as the directory holds them
// (without it, as "people.json" seeds them).
void installDemoSuperadmin(test::FakeBackend &backend, const DemoAccount &account,
                           const QString &dataDir, std::function<core::Json()> people = {});

} // namespace velto::demo
