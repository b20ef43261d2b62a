#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's WhatsApp console of the demo company: the gateway session (started, paired by QR
// code, stopped), the configuration with a write-only key, templates with their preview,
// schedules, quick sends and a long message log, held in memory so that every count follows.
void installDemoWhatsApp(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
