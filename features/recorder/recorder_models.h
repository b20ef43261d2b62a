#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::recorder {

using core::Json;

// A stored recording that cannot be read: the whole recording counts as absent.
class UnreadableRecording : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One speaker that the server transcript tells apart.
struct Speaker
{
    QString id;
    QString label;
    std::optional<QString> name;
    bool autoNamed = false;
    std::optional<QString> knownName;
    std::optional<double> knownScore;
    double seconds = 0;

    // The typed or matched name when it holds text, else the server's label.
    [[nodiscard]] QString display() const;
    [[nodiscard]] static Speaker fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// One stored or uploaded piece of the audio.
struct AudioSegment
{
    int index = 0;
    QString file;
    qint64 offsetMs = 0;
    qint64 durationMs = 0;
    qint64 bytes = 0;
    bool uploaded = false;

    [[nodiscard]] static AudioSegment fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// One transcript line.
struct TranscriptSegment
{
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString text;
    std::optional<QString> speaker;

    [[nodiscard]] static TranscriptSegment fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// A bookmark set during capture.
struct RecordingMarker
{
    qint64 atMs = 0;
    QString label;

    [[nodiscard]] static RecordingMarker fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// A person present at the meeting.
struct Attendee
{
    QString name;
    std::optional<QString> id;
    std::optional<QString> email;
    std::optional<QString> position;
    QString source = QStringLiteral("manual");
    std::optional<QString> directory;

    [[nodiscard]] QString initials() const;
    // Tells whether a person is already among the attendees.
    [[nodiscard]] QString key() const;
    [[nodiscard]] static Attendee fromDirectory(const Json &entry,
                                                const QString &source = QStringLiteral("manual"));
    [[nodiscard]] static Attendee fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// Where the recording was made.
struct RecordingLocation
{
    double lat = 0;
    double lng = 0;
    std::optional<double> accuracy;
    std::optional<QString> placeName;
    std::optional<QString> address;
    std::optional<QString> project;
    std::optional<qint64> projectDistanceM;

    [[nodiscard]] QString label() const;
    [[nodiscard]] QString coords() const;
    [[nodiscard]] QString mapUrl() const;
    [[nodiscard]] static RecordingLocation fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// The server transcription job of a recording.
struct ServerTranscript
{
    QString state = QStringLiteral("idle");
    bool finalized = false;
    double progress = 0;
    std::optional<qint64> etaSeconds;
    std::optional<QString> error;
    int attempts = 0;
    std::optional<QDateTime> nextTryAt;
    std::optional<int> numSpeakers;
    std::optional<QDateTime> doneAt;

    [[nodiscard]] bool active() const;
    [[nodiscard]] static ServerTranscript fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

struct ActionItem
{
    QString tugas;
    QString pic = QStringLiteral("-");
    QString tenggat = QStringLiteral("-");

    [[nodiscard]] static ActionItem fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

struct DiscussionPoint
{
    QString topik;
    QString uraian;
};

// The AI minutes of a meeting.
struct Minutes
{
    QString judul;
    QString ringkasan;
    std::vector<DiscussionPoint> poinPembahasan;
    QStringList keputusan;
    std::vector<ActionItem> actionItems;
    QStringList catatan;
    std::optional<QString> generatedAt;

    // A chat-ready text (asterisks mark bold).
    [[nodiscard]] QString toShareText(const QString &header = {}) const;
    [[nodiscard]] static Minutes fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// One meeting recording: the content of its "meta.json".
struct Recording
{
    Recording(QString id, QString title, QDateTime startedAt, QString audioFile, QString audioMime);

    QString id;
    QString title;
    QDateTime startedAt;
    qint64 durationMs = 0;
    QString status = QStringLiteral("recording");
    QString audioFile;
    QString audioMime;
    std::vector<TranscriptSegment> segments;
    std::vector<RecordingMarker> markers;
    std::vector<Attendee> attendees;
    std::optional<RecordingLocation> location;
    std::vector<double> waveform;
    std::optional<Minutes> minutes;
    QString notes;
    std::optional<QString> driveFolderId;
    std::vector<Json> driveFiles;
    std::optional<QString> docxUrl;
    QDateTime updatedAt;
    std::vector<AudioSegment> audioSegments;
    std::vector<Speaker> speakers;
    std::optional<ServerTranscript> server;
    std::optional<QString> transcriptSource;

    [[nodiscard]] const Speaker *speakerById(const QString &id) const;
    [[nodiscard]] Speaker *speakerById(const QString &id);
    [[nodiscard]] std::optional<QString> speakerName(const std::optional<QString> &id) const;
    [[nodiscard]] QString transcriptText(bool timestamps = true) const;
    // Lower-case text that the list's search looks in.
    [[nodiscard]] QString searchable() const;

    // Throws UnreadableRecording.
    [[nodiscard]] static Recording fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
};

// "07:05" below an hour, "1:02:03" from an hour on.
[[nodiscard]] QString formatClock(qint64 ms);
// ISO-8601 local time with milliseconds (microseconds never occur in QDateTime), no zone.
[[nodiscard]] QString isoLocal(const QDateTime &time);
// A lenient ISO-8601 reading (an offset or "Z" allowed); nothing when unparsable.
[[nodiscard]] std::optional<QDateTime> parseIso(const QString &text);
// Rounds halves away from zero.
[[nodiscard]] qint64 roundHalfAway(double value);

} // namespace velto::recorder
