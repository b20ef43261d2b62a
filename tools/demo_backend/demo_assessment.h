#pragma once

class QString;

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The assessment area of the demo: two tracks of tests (timed and untimed, one whose attempts
// are used up), an open practice to resume, attempts with answers saved one by one or in a batch,
// integrity reports that warn (or, for a supervised test, submit), scored results with units,
// recommendations, badges and certificates, and the history. With VELTO_DEMO_ASM_BLIP set, the
// first single save after an attempt was resumed meets a busy server (503), as a short outage
// would.
void installDemoAssessment(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
