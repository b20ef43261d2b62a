/*
 * Carries a recording through server transcription: its segments are uploaded, the job is
 * finalized, and the server is polled until a transcript or a failure comes back. The gateway
 * class makes the HTTP calls and turns API failures into TranscribeError. TranscriptionSync::step
 * does one piece of work per call, chosen from the state stored in the recording, and returns how
 * long to wait before the next call, or nothing when no further step is due. Because progress
 * lives in the recording, which is changed in memory only, the caller repeats step and does any
 * saving.
 */
#include "features/recorder/recorder_sync.h"

#include "core/api/api_exception.h"
#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::recorder {
namespace {

QString gatewayPath(const QString &recordingId, const QString &tail = {})
{
    return u"/recorder/transcribe/"_s + core::pathSegment(recordingId) + tail;
}

// Numbers sent as strings do not count; they give the fallback, as a missing key does.
double syncNumber(const Json &json, const char *key, double fallback)
{
    if (json.is_object() && json.contains(key) && json[key].is_number())
        return json[key].get<double>();
    return fallback;
}

// Values that are not strings are given as their JSON text, so a speaker id sent as 2 becomes "2";
// null and missing keys give an empty string.
QString syncText(const Json &json, const char *key)
{
    if (!json.is_object() || !json.contains(key) || json[key].is_null())
        return {};
    const Json &value = json[key];
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

// Keeps "not sent" apart from an empty string, which syncText alone would merge.
std::optional<QString> syncTextOrNull(const Json &json, const char *key)
{
    if (!json.is_object() || !json.contains(key) || json[key].is_null())
        return std::nullopt;
    return syncText(json, key);
}

} // namespace

// The base class is initialised first, so it copies the text before the member takes it by move.
TranscribeError::TranscribeError(int status, QString message)
    : std::runtime_error(message.toStdString()), m_status(status), m_message(std::move(message))
{}

// Reduces a MIME type to exactly two parts: "audio" becomes "audio/octet-stream" and "audio/mp4/x"
// becomes "audio/mp4".
QString GatewayTranscribeBackend::contentType(const QString &mime)
{
    const qsizetype slash = mime.indexOf(u'/');
    if (slash < 0)
        return mime + u"/octet-stream"_s;
    const QString type = mime.left(slash);
    QString subtype = mime.mid(slash + 1);
    if (const qsizetype further = subtype.indexOf(u'/'); further >= 0)
        subtype = subtype.left(further);
    return type + u'/' + subtype;
}

// Every call goes through here: an API failure becomes the gateway's own error.
#define VELTO_GATEWAY_WRAP(statement)                                                              \
    try {                                                                                          \
        statement;                                                                                 \
    } catch (const core::ApiException &e) {                                                        \
        throw TranscribeError(e.status(), e.message());                                            \
    }

QCoro::Task<Json> GatewayTranscribeBackend::config()
{
    const QString target = u"/recorder/transcribe/config"_s;
    Json reply;
    VELTO_GATEWAY_WRAP(reply = co_await m_api.get(target))
    co_return reply;
}

// The arguments are taken by value because the coroutine still needs them after it suspends, when
// the caller's own objects may be gone.
QCoro::Task<> GatewayTranscribeBackend::upload(QString recordingId, AudioSegment segment,
                                               QString path, QString mime)
{
    // Thrown as a plain runtime_error, not a TranscribeError, so that TranscriptionSync::upload
    // treats it as a local failure and does not retry.
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("segment file missing");
    core::MultipartForm form;
    form.setField(u"offsetMs"_s, QString::number(segment.offsetMs));
    form.setField(u"durationMs"_s, QString::number(segment.durationMs));
    form.setFile(u"file"_s, path, segment.file, contentType(mime));
    const QString target =
        gatewayPath(recordingId, u"/segments/"_s + QString::number(segment.index));
    VELTO_GATEWAY_WRAP((void)co_await m_api.postForm(target, std::move(form)))
}

QCoro::Task<Json> GatewayTranscribeBackend::finalize(QString recordingId,
                                                     std::optional<int> numSpeakers,
                                                     int totalSegments)
{
    Json body = {{"totalSegments", totalSegments}};
    // The key is left out when the number of speakers is unknown, rather than sent as null.
    if (numSpeakers)
        body["numSpeakers"] = *numSpeakers;
    const QString target = gatewayPath(recordingId, u"/finalize"_s);
    Json reply;
    VELTO_GATEWAY_WRAP(reply = co_await m_api.post(target, std::move(body)))
    co_return reply;
}

QCoro::Task<Json> GatewayTranscribeBackend::status(QString recordingId)
{
    const QString target = gatewayPath(recordingId);
    Json reply;
    VELTO_GATEWAY_WRAP(reply = co_await m_api.get(target))
    co_return reply;
}

QCoro::Task<> GatewayTranscribeBackend::remove(QString recordingId)
{
    const QString target = gatewayPath(recordingId);
    VELTO_GATEWAY_WRAP((void)co_await m_api.del(target))
}

#undef VELTO_GATEWAY_WRAP

TranscriptionSync::TranscriptionSync(TranscribeBackend &backend, SegmentPath segmentPath,
                                     NetworkProbe network, WifiOnly wifiOnly)
    : m_backend(backend), m_segmentPath(std::move(segmentPath)), m_network(std::move(network)),
      m_wifiOnly(std::move(wifiOnly))
{}

// Starts a job without sending anything; the following steps do the work. An active job is left
// alone unless a restart is asked for.
void TranscriptionSync::request(Recording &recording, std::optional<int> numSpeakers, bool restart)
{
    if (recording.server && recording.server->active() && !restart)
        return;
    // Only a restart sends all the audio again; otherwise segments that already arrived keep their
    // mark and are skipped.
    if (restart)
        for (AudioSegment &segment : recording.audioSegments)
            segment.uploaded = false;
    // A new job without a speaker count takes over that of the job it replaces, which must be read
    // before the assignment below.
    if (!numSpeakers && recording.server)
        numSpeakers = recording.server->numSpeakers;
    ServerTranscript job;
    job.state = u"uploading"_s;
    job.numSpeakers = numSpeakers;
    recording.server = job;
}

// Doubles the delay with each attempt up to five minutes: 1 gives 10 s, 2 gives 20 s, 5 gives 160
// s, and 6 would give 320 s but is cut to 300 s. The clamp on attempts keeps the shift within
// range however long the failures last.
std::chrono::milliseconds TranscriptionSync::backoff(int attempts)
{
    const qint64 ms = 5000LL << std::clamp(attempts, 0, 10);
    return std::chrono::milliseconds(std::min<qint64>(ms, 300'000));
}

// Decides whether a gateway error ends the job or is tried again. The time of the next try is
// stored as well as returned, so a step that comes too early still waits.
Wait TranscriptionSync::fail(ServerTranscript &server, const TranscribeError &error)
{
    const int status = error.status();
    // Status 0, 401, 408, 429 and everything from 500 up are retried; other codes, such as 400 or
    // 413, end the job because the same request would be refused again.
    if (status != 0 && status != 401 && status != 408 && status != 429 && status < 500) {
        server.state = u"failed"_s;
        server.error = error.message();
        return std::nullopt;
    }
    ++server.attempts;
    server.error = error.message();
    const auto delay = backoff(server.attempts);
    server.nextTryAt = core::Clock::instance().now().addMSecs(delay.count());
    return delay;
}

QCoro::Task<Wait> TranscriptionSync::step(RecordingPtr recording, bool live)
{
    if (!recording->server || !recording->server->active())
        co_return std::nullopt;
    const QDateTime now = core::Clock::instance().now();
    // A step made 4 s into a 10 s delay returns the remaining 6 s without asking for the network.
    if (const auto next = recording->server->nextTryAt; next && *next > now)
        co_return std::chrono::milliseconds(now.msecsTo(*next));
    const NetKind net = co_await m_network();
    ServerTranscript &server = *recording->server;
    if (net == NetKind::None) {
        // A finalized job has nothing left to send, so it keeps its server state, such as
        // "processing", while offline.
        if (!server.finalized)
            server.state = u"waitingNetwork"_s;
        co_return 30s;
    }
    std::vector<AudioSegment> unsent;
    // Collects copies, not references, and sorts them so that the lowest index goes first even if
    // the recording lists its segments in another order.
    for (const AudioSegment &segment : recording->audioSegments)
        if (!segment.uploaded)
            unsent.push_back(segment);
    std::stable_sort(
        unsent.begin(), unsent.end(),
        [](const AudioSegment &a, const AudioSegment &b) { return a.index < b.index; });
    if (!unsent.empty()) {
        // The Wi-Fi rule holds back audio only; once all segments are sent, finalizing and polling
        // go on over a mobile connection. Without a rule function mobile uploads are allowed.
        if (net == NetKind::Mobile && m_wifiOnly && m_wifiOnly()) {
            server.state = u"waitingWifi"_s;
            co_return 60s;
        }
        server.state = u"uploading"_s;
        AudioSegment first = unsent.front();
        co_return co_await upload(recording, first);
    }
    // While the recording is still running more segments may follow, so the job is not finalized
    // yet and no further step is asked for.
    if (live) {
        server.state = u"uploading"_s;
        co_return std::nullopt;
    }
    // From here all audio is sent. The flag separates a job still to be closed from one that is
    // only polled; poll clears it when audio must be sent again.
    if (server.finalized)
        co_return co_await poll(recording);
    co_return co_await finalize(recording);
}

QCoro::Task<Wait> TranscriptionSync::upload(RecordingPtr recording, AudioSegment segment)
{
    // A recording whose only segment is its main audio file is sent with the recording's own MIME
    // type; separate segments go as AAC.
    const bool single = recording->audioSegments.size() == 1 &&
                        recording->audioSegments.front().file == recording->audioFile;
    const QString mime = single ? recording->audioMime : u"audio/aac"_s;
    QString path;
    std::optional<TranscribeError> gatewayError;
    bool localFailure = false;
    // TranscribeError is itself a std::exception, so its handler must come first or gateway errors
    // would count as unreadable files. The handlers only note the outcome, which is judged after
    // the check that the job still exists.
    try {
        path = m_segmentPath(*recording, segment);
        const QString id = recording->id;
        co_await m_backend.upload(id, segment, path, mime);
    } catch (const TranscribeError &e) {
        gatewayError = e;
    } catch (const std::exception &) {
        localFailure = true;
    }
    // The job can be dropped from the recording during the await, so it is looked up again before
    // use.
    if (!recording->server)
        co_return std::nullopt;
    ServerTranscript &server = *recording->server;
    if (gatewayError)
        co_return fail(server, *gatewayError);
    if (localFailure) {
        server.state = u"failed"_s;
        // Segment numbers start at 0 but are shown from 1, so index 0 reads as segment 1.
        server.error = u"Berkas audio segmen %1 tidak dapat dibaca."_s.arg(segment.index + 1);
        co_return std::nullopt;
    }
    // Marks the segment in the recording's current list by its index, since the one passed in is a
    // copy.
    for (AudioSegment &stored : recording->audioSegments)
        if (stored.index == segment.index)
            stored.uploaded = true;
    // A success ends the series of failures, so the next error starts again at the shortest delay.
    // The zero wait asks for the next segment at once.
    server.attempts = 0;
    server.error.reset();
    server.nextTryAt.reset();
    co_return 0ms;
}

QCoro::Task<Wait> TranscriptionSync::poll(RecordingPtr recording)
{
    Json reply;
    std::optional<TranscribeError> gatewayError;
    try {
        const QString id = recording->id;
        reply = co_await m_backend.status(id);
    } catch (const TranscribeError &e) {
        gatewayError = e;
    }
    if (!recording->server)
        co_return std::nullopt;
    ServerTranscript &server = *recording->server;
    if (gatewayError) {
        // The server does not know this recording, so all segments are marked unsent and the job
        // is reopened; the next steps upload and finalize it from the start. Passed to fail, a 404
        // would end the job.
        if (gatewayError->status() == 404) {
            for (AudioSegment &segment : recording->audioSegments)
                segment.uploaded = false;
            server.finalized = false;
            server.state = u"uploading"_s;
            co_return 0ms;
        }
        co_return fail(server, *gatewayError);
    }
    server.attempts = 0;
    const QString state = syncText(reply, "status");
    std::set<int> missing;
    if (reply.is_object() && reply.contains("segments") && reply["segments"].is_object()) {
        const Json &segments = reply["segments"];
        if (segments.contains("missing") && segments["missing"].is_array())
            for (const Json &index : segments["missing"])
                if (index.is_number())
                    missing.insert(static_cast<int>(index.get<double>()));
    }
    // Segments the server lacks are sent again, and the job must then be finalized once more. If
    // it reports 3 missing, only segment 3 loses its mark. In other states the list is ignored.
    if (!missing.empty() && (state == u"receiving"_s || state == u"processing"_s)) {
        for (AudioSegment &segment : recording->audioSegments)
            if (missing.count(segment.index))
                segment.uploaded = false;
        server.finalized = false;
        server.state = u"uploading"_s;
        co_return 0ms;
    }
    // A reply without progress keeps the last value, and the result stays between 0 and 1.
    server.progress = std::clamp(syncNumber(reply, "progress", server.progress), 0.0, 1.0);
    if (reply.contains("etaSeconds") && reply["etaSeconds"].is_number())
        server.etaSeconds = static_cast<qint64>(std::trunc(reply["etaSeconds"].get<double>()));
    else
        server.etaSeconds.reset();
    if (state == u"done"_s) {
        // Done without a usable result is not accepted yet: the state stays as it is and the
        // server is asked again in 5 s.
        if (!reply.contains("result") || !reply["result"].is_object())
            co_return 5s;
        // Sets or clears the error itself, so a finished job can still carry a note about gaps in
        // the audio.
        applyResult(*recording, reply["result"]);
        server.state = u"done"_s;
        server.progress = 1;
        server.doneAt = core::Clock::instance().now();
        co_return std::nullopt;
    }
    if (state == u"failed"_s) {
        server.state = u"failed"_s;
        const auto error = syncTextOrNull(reply, "error");
        server.error = error ? *error : u"Transkripsi server gagal."_s;
        co_return std::nullopt;
    }
    if (state == u"diarizing"_s) {
        server.state = u"processing"_s;
        // Shows at least 99 percent in this last stage, even when the reply gives less.
        server.progress = std::max(server.progress, 0.99);
        co_return 4s;
    }
    // Queued needs both signs: nothing transcribed yet and other audio ahead. If either is
    // missing, the job shows as processing.
    const bool nothingYet = syncNumber(reply, "transcribedSeconds", 0) <= 0 &&
                            syncNumber(reply, "queueAheadSeconds", 0) > 0;
    server.state = nothingYet ? u"queued"_s : u"processing"_s;
    // Polls about four times over the remaining time, within 5 to 60 s: 100 s left gives 25 s, 8 s
    // gives 5 s and 400 s gives 60 s. Without an estimate 30 s is assumed.
    const double eta = server.etaSeconds ? static_cast<double>(*server.etaSeconds) : 30.0;
    const qint64 seconds = roundHalfAway(std::clamp(eta / 4.0, 5.0, 60.0));
    co_return std::chrono::seconds(seconds);
}

QCoro::Task<Wait> TranscriptionSync::finalize(RecordingPtr recording)
{
    ServerTranscript &job = *recording->server;
    // Without segments there is nothing to upload, so step comes straight here and the job ends
    // before any request is made.
    if (recording->audioSegments.empty()) {
        job.state = u"failed"_s;
        job.error = u"Tidak ada audio untuk ditranskripsi."_s;
        co_return std::nullopt;
    }
    std::optional<TranscribeError> gatewayError;
    try {
        const QString id = recording->id;
        const std::optional<int> speakers = job.numSpeakers;
        const int total = static_cast<int>(recording->audioSegments.size());
        (void)co_await m_backend.finalize(id, speakers, total);
    } catch (const TranscribeError &e) {
        gatewayError = e;
    }
    if (!recording->server)
        co_return std::nullopt;
    ServerTranscript &server = *recording->server;
    if (gatewayError)
        co_return fail(server, *gatewayError);
    // Set only after the server accepted the call; a failed call leaves it false, so a later step
    // finalizes again.
    server.finalized = true;
    server.state = u"queued"_s;
    server.attempts = 0;
    server.error.reset();
    co_return 3s;
}

// Replaces the recording's transcript and speakers with the server's. Both lists are built
// completely before either is stored, and malformed entries are skipped.
void TranscriptionSync::applyResult(Recording &recording, const Json &result)
{
    std::vector<TranscriptSegment> lines;
    if (result.contains("segments") && result["segments"].is_array())
        for (const Json &entry : result["segments"]) {
            if (!entry.is_object())
                continue;
            TranscriptSegment line;
            line.startMs = static_cast<qint64>(std::trunc(syncNumber(entry, "startMs", 0)));
            line.endMs = static_cast<qint64>(std::trunc(syncNumber(entry, "endMs", 0)));
            line.text = syncText(entry, "text");
            line.speaker = syncTextOrNull(entry, "speaker");
            // Lines with only white space are dropped.
            if (!line.text.trimmed().isEmpty())
                lines.push_back(line);
        }
    // Lines with the same start keep the order in which the server sent them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto &a, const auto &b) { return a.startMs < b.startMs; });
    std::vector<Speaker> speakers;
    if (result.contains("speakers") && result["speakers"].is_array())
        for (const Json &entry : result["speakers"]) {
            if (!entry.is_object())
                continue;
            Speaker speaker;
            speaker.id = syncText(entry, "id");
            // Looks in the recording's former speakers, which is why the new list replaces them
            // only after the loop.
            const Speaker *old = recording.speakerById(speaker.id);
            const Json *known =
                entry.contains("known") && entry["known"].is_object() ? &entry["known"] : nullptr;
            // A name that was not set automatically and is not blank survives a new transcription;
            // otherwise the name of a recognised voice is used.
            const bool keep =
                old && !old->autoNamed && old->name && !old->name->trimmed().isEmpty();
            speaker.label = entry.contains("label") && !entry["label"].is_null()
                                ? syncText(entry, "label")
                                : speaker.id;
            if (keep)
                speaker.name = old->name;
            else if (known)
                speaker.name = syncTextOrNull(*known, "name");
            // Marks the name as automatic, so a later result may replace it. The recognised name
            // and score are stored below even when the former name is kept.
            speaker.autoNamed = !keep && known;
            if (known) {
                speaker.knownName = syncTextOrNull(*known, "name");
                if (known->contains("score") && (*known)["score"].is_number())
                    speaker.knownScore = (*known)["score"].get<double>();
            }
            speaker.seconds = syncNumber(entry, "seconds", 0);
            speakers.push_back(speaker);
        }
    recording.segments = std::move(lines);
    recording.speakers = std::move(speakers);
    recording.transcriptSource = u"server"_s;
    if (recording.server) {
        const qsizetype gaps = result.contains("gaps") && result["gaps"].is_array()
                                   ? static_cast<qsizetype>(result["gaps"].size())
                                   : 0;
        // Two gaps leave a note beginning with "2" on the job, while an absent or empty list
        // clears any earlier error.
        if (gaps > 0)
            recording.server->error =
                QString::number(gaps) + u" bagian audio tidak dapat ditranskripsi."_s;
        else
            recording.server->error.reset();
    }
}

} // namespace velto::recorder
