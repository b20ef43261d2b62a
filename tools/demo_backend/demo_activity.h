#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The sport tracker of the demo: the user's and the colleagues' activities over the last weeks
// (paged by cursor), uploads deduplicated by client id, kudos and comments, favourite routes,
// challenges, the leaderboard, settings with privacy zones and the privacy consent, which the
// user has not given yet: a recording uploaded before it is answered 428.
void installDemoActivity(test::FakeBackend &backend, const QString &dataDir,
                         const std::shared_ptr<DemoWorld> &world);

} // namespace velto::demo
