#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The geo services of the demo: places around Jakarta found by text (nearest to a given point
// first), the nearest one as the place of a point, and the map configuration whose styles are
// served by the demo itself. VELTO_DEMO_GEO_SLOW=1 holds the configuration for ten seconds and
// VELTO_DEMO_GEO_STYLE=bare serves a style document without layers, so that the program's time
// limit and its fallback styles can be seen at work.
void installDemoGeo(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
