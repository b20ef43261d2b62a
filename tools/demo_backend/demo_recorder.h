#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The meeting recorder's server: the directory of the demo's people, attendee suggestions,
// minutes made from the transcript, document exports, the recorder profile, and the
// transcription gateway whose jobs walk from receiving to done with speakers, one of them
// matched to an enrolled voice, plus voiceprints and follow-up tasks.
void installDemoRecorder(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
