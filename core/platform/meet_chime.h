#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <vector>

namespace velto::core {

// The two-tone chime a meeting's moderator hears when someone new waits in the waiting room. The
// sound is made here, written once per process as a WAV file in the private temporary folder and
// played from its start; when it cannot be played the system's alert sound is heard instead.
class MeetChime final
{
public:
    MeetChime() = delete;

    static constexpr int kSampleRate = 22050;

    // Never throws; returns once playing has started (or the alert sounded).
    static QCoro::Task<> play();

    // The samples of one tone of frequency hz lasting seconds: a 10 ms linear rise and an
    // exponential decay, at half of full scale.
    [[nodiscard]] static std::vector<qint16> tone(double hz, double seconds);
    // The whole file: a 44-byte PCM header (mono, 16 bit, 22050 Hz) and both tones.
    [[nodiscard]] static QByteArray wavBytes();
    // The file written in this process, or empty.
    [[nodiscard]] static QString writtenPath();
    // Forgets the written file (tests).
    static void resetForTest();
};

} // namespace velto::core
