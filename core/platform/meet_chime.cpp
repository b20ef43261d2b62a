#include "core/platform/meet_chime.h"

#include "core/logging.h"
#include "core/platform/app_files.h"
#include "core/platform/chime_player.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr double kChimeVolume = 0.7;

QString &chimePath()
{
    static QString path;
    return path;
}

void appendLe32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

void appendLe16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

// The alert stands in once for a chime that could not be played.
void alertOnce(ChimePlayer &player)
{
    try {
        player.alert();
    } catch (...) {
        qCDebug(lcDesktop) << "[chime] no alert sound";
    }
}

} // namespace

std::vector<qint16> MeetChime::tone(double hz, double seconds)
{
    const auto n = static_cast<int>(std::lround(seconds * kSampleRate));
    std::vector<qint16> samples;
    samples.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double attack = std::min(1.0, i / 220.5);
        const double decay = std::exp(-4.0 * t / seconds);
        const double value =
            std::sin(2.0 * std::numbers::pi * hz * t) * attack * decay * 0.5 * 32767.0;
        samples.push_back(static_cast<qint16>(std::lround(value)));
    }
    return samples;
}

QByteArray MeetChime::wavBytes()
{
    std::vector<qint16> samples = tone(880, 0.16);
    const std::vector<qint16> second = tone(1320, 0.24);
    samples.insert(samples.end(), second.begin(), second.end());
    const auto dataSize = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(qsizetype(44 + dataSize));
    out.append("RIFF");
    appendLe32(out, 36 + dataSize);
    out.append("WAVE");
    out.append("fmt ");
    appendLe32(out, 16);
    appendLe16(out, 1);
    appendLe16(out, 1);
    appendLe32(out, kSampleRate);
    appendLe32(out, kSampleRate * 2);
    appendLe16(out, 2);
    appendLe16(out, 16);
    out.append("data");
    appendLe32(out, dataSize);
    for (const qint16 sample : samples)
        appendLe16(out, quint16(sample));
    return out;
}

QString MeetChime::writtenPath()
{
    return chimePath();
}

void MeetChime::resetForTest()
{
    chimePath().clear();
}

QCoro::Task<> MeetChime::play()
{
    ChimePlayer &player = ChimePlayer::instance();
    try {
        // Desktops have no haptic engine: the heavy impact has nothing to drive.
        if (chimePath().isEmpty() || !AppFiles::existsSync(chimePath())) {
            // A folder of its own with an unguessable name inside the private temporary folder.
            chimePath() = co_await AppFiles::fromBytes(wavBytes(), u"velto_meet_chime.wav"_s);
        }
        static QPointer<ChimePlayer> watched;
        if (watched != &player) {
            watched = &player;
            QObject::connect(&player, &ChimePlayer::failed, &player,
                             [p = &player] { alertOnce(*p); });
        }
        if (!player.play(chimePath(), kChimeVolume))
            alertOnce(player);
    } catch (const std::exception &e) {
        qCDebug(lcDesktop) << "[chime]" << e.what();
        alertOnce(player);
    } catch (...) {
        alertOnce(player);
    }
}

} // namespace velto::core
