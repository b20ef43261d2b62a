#pragma once

#include "features/recorder/recorder_store.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace velto::core {
class VovOda;
} // namespace velto::core

namespace velto::recorder {

// A failed call of the transcription gateway: the HTTP status (0 without an answer) and the
// client's Indonesian message.
class TranscribeError : public std::runtime_error
{
public:
    TranscribeError(int status, QString message);
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    int m_status;
    QString m_message;
};

// The server's transcription gateway, by recording id.
class TranscribeBackend
{
public:
    virtual ~TranscribeBackend() = default;
    virtual QCoro::Task<Json> config() = 0;
    virtual QCoro::Task<> upload(QString recordingId, AudioSegment segment, QString path,
                                 QString mime) = 0;
    virtual QCoro::Task<Json> finalize(QString recordingId, std::optional<int> numSpeakers,
                                       int totalSegments) = 0;
    virtual QCoro::Task<Json> status(QString recordingId) = 0;
    virtual QCoro::Task<> remove(QString recordingId) = 0;
};

// The gateway under "/recorder/transcribe" on the main API; API failures become
// TranscribeErrors, local ones (an unreadable file) pass unchanged.
class GatewayTranscribeBackend final : public TranscribeBackend
{
public:
    explicit GatewayTranscribeBackend(core::VovOda &api) : m_api(api) {}

    QCoro::Task<Json> config() override;
    QCoro::Task<> upload(QString recordingId, AudioSegment segment, QString path,
                         QString mime) override;
    QCoro::Task<Json> finalize(QString recordingId, std::optional<int> numSpeakers,
                               int totalSegments) override;
    QCoro::Task<Json> status(QString recordingId) override;
    QCoro::Task<> remove(QString recordingId) override;

    // "audio/mp4" → audio/mp4; "audio" → audio/octet-stream.
    [[nodiscard]] static QString contentType(const QString &mime);

private:
    core::VovOda &m_api;
};

// The kind of connection the runner sees.
enum class NetKind { None, Wifi, Mobile };

using Wait = std::optional<std::chrono::milliseconds>;

// Advances one recording's server job one step at a time.
class TranscriptionSync final
{
public:
    using SegmentPath = std::function<QString(const Recording &, const AudioSegment &)>;
    using NetworkProbe = std::function<QCoro::Task<NetKind>()>;
    using WifiOnly = std::function<bool()>;

    TranscriptionSync(TranscribeBackend &backend, SegmentPath segmentPath, NetworkProbe network,
                      WifiOnly wifiOnly);

    // Asks for a new job (in memory only; the caller saves and kicks).
    static void request(Recording &recording, std::optional<int> numSpeakers, bool restart = false);
    // The wait before the next step: none (nothing to do until something changes), zero (at
    // once) or a duration.
    QCoro::Task<Wait> step(RecordingPtr recording, bool live);
    // Merges a finished transcript into the recording, keeping names the user typed.
    static void applyResult(Recording &recording, const Json &result);
    [[nodiscard]] static std::chrono::milliseconds backoff(int attempts);

private:
    QCoro::Task<Wait> upload(RecordingPtr recording, AudioSegment segment);
    QCoro::Task<Wait> poll(RecordingPtr recording);
    QCoro::Task<Wait> finalize(RecordingPtr recording);
    static Wait fail(ServerTranscript &server, const TranscribeError &error);

    TranscribeBackend &m_backend;
    SegmentPath m_segmentPath;
    NetworkProbe m_network;
    WifiOnly m_wifiOnly;
};

} // namespace velto::recorder
