/*
 * Turns the assistant's HTTP and event-stream endpoints into typed results, and keeps spoken clips
 * as local mp3 files. Replies pass through the small desk readers into the model types: a scalar
 * of the wrong kind falls back to a default, while a list of the wrong kind can raise
 * DeskFormatError and fail the whole parse. Chat and panel requests share one streaming helper
 * that feeds a caller's sink until the stream has been parsed. Clip requests meet in one
 * process-wide table, so callers asking for the same clip at the same time share one production
 * and its outcome.
 */
#include "features/assistant/assistant_api.h"

#include "core/api/api_exception.h"
#include "core/api/multipart_form.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/app_paths.h"
#include "core/platform/app_files.h"
#include "features/ai/ai_json.h"
#include "features/assistant/desk_wait.h"

#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QDir>
#include <QObject>
#include <QPointer>

#include <cmath>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::assistant {

using core::Json;
namespace aj = ai::json;

namespace {

std::string deskStd(const QString &text)
{
    return text.toStdString();
}

// The fallback covers each case in which aj::text yields no value, so callers get a plain string
// and cannot tell a missing key from an unusable one.
QString deskText(const Json &map, const char *key, const QString &fallback = {})
{
    return aj::text(aj::at(map, key)).value_or(fallback);
}

std::optional<QString> deskNonEmpty(const Json &map, const char *key)
{
    return aj::str(aj::at(map, key));
}

// For switches that are off by default: only a JSON true counts, so a missing key, 1 or "true" all
// read as false. The kind is tested first because get<bool> throws on anything but a boolean.
bool deskTrue(const Json &map, const char *key)
{
    const Json &v = aj::at(map, key);
    return v.is_boolean() && v.get<bool>();
}

// The mirror of deskTrue for switches that are on by default: only an explicit JSON false turns
// them off, and a value of another kind leaves them on.
bool deskNotFalse(const Json &map, const char *key)
{
    const Json &v = aj::at(map, key);
    return !(v.is_boolean() && !v.get<bool>());
}

// A number sent as text, such as "1.5", gives the fallback. No range is enforced, so callers must
// cope with zero and negative values.
double deskNumber(const Json &map, const char *key, double fallback)
{
    const Json &v = aj::at(map, key);
    return v.is_number() ? v.get<double>() : fallback;
}

// A list of texts; a present value of another kind is a format error.
QStringList deskTexts(const Json &map, const char *key)
{
    const Json &v = aj::at(map, key);
    QStringList out;
    if (v.is_null())
        return out;
    if (!v.is_array())
        throw DeskFormatError(std::string("\"") + key + "\" is not a list");
    // Items without a text are skipped, so the result can be shorter than the list received and
    // positions need not match.
    for (const Json &item : v) {
        if (auto text = aj::text(item))
            out.append(*text);
    }
    return out;
}

// More lenient than deskTexts: a value that is not an object gives an empty map, and entries
// without a text are left out.
QHash<QString, QString> deskTextMap(const Json &value)
{
    QHash<QString, QString> out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (auto text = aj::text(it.value()))
            out.insert(QString::fromStdString(it.key()), *text);
    }
    return out;
}

// Strict decoding: one invalid character rejects the whole value instead of returning damaged
// bytes. An empty string still decodes, to an empty array, so callers that need content must check
// for that as well.
std::optional<QByteArray> deskBase64(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QByteArray raw = QByteArray::fromStdString(value.get<std::string>());
    auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// One clip file on its way or finished; every caller asking for the clip meanwhile waits here.
struct PendingClipFile
{
    // Fired once path or error has been set, so neither may be read before that. It is shared so
    // that a waiter can hold the signal independently of the entry.
    std::shared_ptr<DeskSignal> done = std::make_shared<DeskSignal>();
    QString path;
    std::exception_ptr error;
};

// A bound on table entries, not on files: when it is reached, audioFile empties the whole table.
// The files stay on disk and are found again by produceClip.
constexpr int kMaxClipKeys = 300;

// One table for all AssistantApi objects, including one set through setInstance. Nothing here
// locks it, so its users have to stay on one thread.
QHash<QString, std::shared_ptr<PendingClipFile>> &clipTable()
{
    static QHash<QString, std::shared_ptr<PendingClipFile>> table;
    return table;
}

} // namespace

// --- Models

AssistantPrefs AssistantPrefs::fromJson(const Json &map)
{
    // Captions and voice start switched on and the other switches off, so an empty object gives a
    // usable set of preferences with a speech rate of 1.0.
    AssistantPrefs p;
    p.reducedMotion = deskTrue(map, "reducedMotion");
    p.captions = deskNotFalse(map, "captions");
    p.handsFree = deskTrue(map, "handsFree");
    p.voice = deskNotFalse(map, "voice");
    p.speechRate = deskNumber(map, "speechRate", 1.0);
    p.autoOpen = deskTrue(map, "autoOpen");
    p.debugTiming = deskTrue(map, "debugTiming");
    return p;
}

// The keys must match those read by fromJson; a key changed on one side only would silently come
// back as its default.
Json AssistantPrefs::toJson() const
{
    return Json{{"reducedMotion", reducedMotion}, {"captions", captions},
                {"handsFree", handsFree},         {"voice", voice},
                {"speechRate", speechRate},       {"autoOpen", autoOpen},
                {"debugTiming", debugTiming}};
}

DeskDestination DeskDestination::fromJson(const Json &map)
{
    DeskDestination d;
    d.label = deskText(map, "label");
    d.route = deskText(map, "route", u"/"_s);
    d.icon = deskText(map, "icon");
    d.reason = deskNonEmpty(map, "reason");
    d.autoOpen = deskTrue(map, "autoOpen");
    return d;
}

// Cuts the query from the route: "/tests?tab=2" gives "/tests", and a route without a question
// mark is returned whole.
QString DeskDestination::path() const
{
    const auto q = route.indexOf(u'?');
    return q < 0 ? route : route.left(q);
}

AssistantCharacterInfo AssistantCharacterInfo::fromJson(const Json &map)
{
    AssistantCharacterInfo c;
    c.id = deskText(map, "id");
    c.tagline = deskText(map, "tagline");
    c.greeting = deskText(map, "greeting");
    c.sample = deskText(map, "sample");
    c.suggestions = deskTexts(map, "suggestions");
    c.fillers = deskTexts(map, "fillers");
    return c;
}

DeskInfo DeskInfo::fromJson(const Json &map)
{
    DeskInfo d;
    d.defaultCharacter = deskText(map, "defaultCharacter", u"tirsa"_s);
    d.prefs = AssistantPrefs::fromJson(aj::map(aj::at(map, "prefs")));
    d.welcome = deskTextMap(aj::at(map, "welcome"));
    const Json &quick = aj::at(map, "quick");
    // Absent or null means no entries, but any other kind that is not a list stops the parse, so
    // the caller never gets a half-filled desk. The characters below follow the same rule.
    if (!quick.is_null() && !quick.is_array())
        throw DeskFormatError("\"quick\" is not a list");
    for (const Json &entry : aj::maps(quick))
        d.quick.push_back(DeskDestination::fromJson(entry));
    const Json &characters = aj::at(map, "characters");
    if (!characters.is_null() && !characters.is_array())
        throw DeskFormatError("\"characters\" is not a list");
    for (const Json &entry : aj::maps(characters)) {
        AssistantCharacterInfo info = AssistantCharacterInfo::fromJson(entry);
        // With a repeated id the later entry replaces the earlier one. The id is passed as an
        // lvalue, so the key is a copy and does not lose its text to the move.
        d.characters.insert_or_assign(info.id, std::move(info));
    }
    d.ttsEnabled = deskTrue(aj::map(aj::at(map, "tts")), "enabled");
    d.lines = deskTextMap(aj::at(map, "lines"));
    d.sttEnabled = deskTrue(aj::map(aj::at(map, "stt")), "enabled");
    return d;
}

// The pointer leads into this object's own map: it must not outlive the DeskInfo or the entry. An
// unknown id gives null, which callers have to check.
const AssistantCharacterInfo *DeskInfo::character(const QString &id) const
{
    const auto it = characters.find(id);
    return it == characters.end() ? nullptr : &it->second;
}

AssistantThreadInfo AssistantThreadInfo::fromJson(const Json &map)
{
    AssistantThreadInfo t;
    t.id = deskText(map, "id");
    t.title = deskText(map, "title", u"Percakapan"_s);
    t.character = deskNonEmpty(map, "character");
    t.updatedAt = deskNonEmpty(map, "updatedAt");
    // Only the presence of a list matters here: even an empty one marks the thread as a panel, and
    // its contents are not read.
    t.panel = aj::at(map, "panel").is_array();
    return t;
}

SpeechClip SpeechClip::fromJson(const Json &map)
{
    SpeechClip c;
    c.id = deskText(map, "id");
    c.url = deskText(map, "url");
    c.durationMs = static_cast<qint64>(deskNumber(map, "durationMs", 0));
    const Json envelope = aj::map(aj::at(map, "envelope"));
    // A missing or undecodable envelope does not spoil the clip; it becomes empty, which
    // amplitudeAt reports as -1.
    c.envelope = deskBase64(aj::at(envelope, "data")).value_or(QByteArray());
    c.fps = deskNumber(envelope, "fps", 0);
    c.pitch = deskNumber(map, "pitch", 1);
    c.rate = deskNumber(map, "rate", 1);
    c.audio = deskBase64(aj::at(map, "data"));
    // Keeps the rule that audio, when set, holds at least one byte. Empty data then counts as no
    // inline audio, and produceClip turns to the url.
    if (c.audio && c.audio->isEmpty())
        c.audio.reset();
    return c;
}

// Loudness from 0 to 1 at a playback time, interpolated between envelope samples; -1 means there
// is no envelope, as distinct from 0 for silence. With samples 0 and 255 at 50 fps, 10 ms gives x
// = 0.5 and so 0.5, 20 ms falls on the last sample and gives 1, and 40 ms is past the end and
// gives 0.
double SpeechClip::amplitudeAt(double ms) const
{
    if (envelope.isEmpty() || fps <= 0)
        return -1;
    const double x = ms / 1000.0 * fps;
    const double i = std::floor(x);
    if (i < 0)
        return 0;
    const auto n = envelope.size();
    const auto k = static_cast<qsizetype>(i);
    // The envelope holds plain char, which may be signed; without the cast a sample of 200 could
    // read as -56.
    const auto byteAt = [&](qsizetype j) { return static_cast<unsigned char>(envelope[j]); };
    if (k < n - 1) {
        const double f = x - i;
        return (byteAt(k) * (1 - f) + byteAt(k + 1) * f) / 255.0;
    }
    if (k < n)
        return byteAt(k) / 255.0;
    return 0;
}

SttHypothesis SttHypothesis::fromJson(const Json &map)
{
    return {deskText(map, "text"), deskNumber(map, "confidence", 0), deskText(map, "source")};
}

Json SttHypothesis::toJson() const
{
    return Json{{"text", deskStd(text)}, {"confidence", confidence}, {"source", deskStd(source)}};
}

SttResult SttResult::fromJson(const Json &map)
{
    SttResult r;
    r.text = deskText(map, "text");
    r.source = deskText(map, "source");
    r.confidence = deskNumber(map, "confidence", 0);
    r.lowConfidence = deskTrue(map, "lowConfidence");
    r.repeat = deskNonEmpty(map, "repeat");
    for (const Json &h : aj::maps(aj::at(map, "hypotheses"))) {
        SttHypothesis hyp = SttHypothesis::fromJson(h);
        // Hypotheses without text are dropped here, so an index into the list need not match the
        // one in the reply.
        if (!hyp.text.isEmpty())
            r.hypotheses.push_back(std::move(hyp));
    }
    const Json &material = aj::at(map, "material");
    // Only a real boolean is taken over; otherwise the field keeps its initial value.
    if (material.is_boolean())
        r.material = material.get<bool>();
    return r;
}

Json SttResult::meta() const
{
    Json rest = Json::array();
    // Starts at 1 to leave out the first hypothesis. With none or one the list is sent empty, not
    // omitted.
    for (std::size_t i = 1; i < hypotheses.size(); ++i)
        rest.push_back(hypotheses[i].toJson());
    return Json{{"confidence", confidence}, {"source", deskStd(source)}, {"hypotheses", rest}};
}

// --- Client

AssistantApi::AssistantApi(core::VovOda &api) : m_api(api) {}

namespace {
// Returns a reference to the pointer itself, which lets setInstance assign through it. Null means
// no override.
AssistantApi *&assistantOverride()
{
    static AssistantApi *api = nullptr;
    return api;
}
} // namespace

// The override is looked up on each call, so a change takes effect at once, but references handed
// out earlier still point to the previous object. The default client is built at the first call
// made without an override.
AssistantApi &AssistantApi::instance()
{
    if (AssistantApi *api = assistantOverride())
        return *api;
    static AssistantApi api(core::VovOda::instance());
    return api;
}

// Ownership stays with the caller: the object must live as long as anyone may use it, and null
// brings back the default client.
void AssistantApi::setInstance(AssistantApi *api)
{
    assistantOverride() = api;
}

// The arguments are taken by value so that they live in the coroutine's frame while it is
// suspended; the response is held there too until parsing ends.
QCoro::Task<> AssistantApi::streamEvents(QString path, std::shared_ptr<const Json> body,
                                         std::shared_ptr<core::CancelToken> cancel,
                                         ai::AiEventSink sink)
{
    core::ApiStreamOptions options;
    options.data = std::move(body);
    options.cancel = std::move(cancel);
    options.headers = {{"accept", "text/event-stream"}};
    auto response = co_await m_api.stream(path, options);
    co_await ai::parseEvents(*response, std::move(sink));
}

QCoro::Task<> AssistantApi::chat(std::shared_ptr<core::CancelToken> cancel, DeskChatRequest request,
                                 ai::AiEventSink sink)
{
    // Optional parts are added only when present, so an unset thread id is left out instead of
    // being sent as null. The speculative flag is likewise sent only when true, whereas voice is
    // always sent.
    Json body{{"message", deskStd(request.message)}, {"character", deskStd(request.character)}};
    if (request.threadId)
        body["threadId"] = deskStd(*request.threadId);
    body["voice"] = request.voice;
    body["inlineAudio"] = true;
    if (request.speculative)
        body["speculative"] = true;
    body["input"] = deskStd(request.input);
    if (request.stt)
        body["stt"] = *request.stt;
    auto shared = std::make_shared<const Json>(std::move(body));
    const QString path = u"/assistant/chat/stream"_s;
    co_await streamEvents(path, std::move(shared), std::move(cancel), std::move(sink));
}

QCoro::Task<> AssistantApi::panel(std::shared_ptr<core::CancelToken> cancel, QStringList characters,
                                  QString question, std::optional<QString> threadId, bool voice,
                                  ai::AiEventSink sink)
{
    // Built as an explicit array so that an empty cast is sent as [] and not as null; the order of
    // the characters is kept.
    Json cast = Json::array();
    for (const QString &id : characters)
        cast.push_back(deskStd(id));
    Json body{{"question", deskStd(question)}, {"characters", cast}};
    if (threadId)
        body["threadId"] = deskStd(*threadId);
    body["voice"] = voice;
    auto shared = std::make_shared<const Json>(std::move(body));
    const QString path = u"/assistant/panel/stream"_s;
    co_await streamEvents(path, std::move(shared), std::move(cancel), std::move(sink));
}

QCoro::Task<DeskInfo> AssistantApi::desk()
{
    const QString path = u"/assistant/desk"_s;
    const Json answer = co_await m_api.get(path);
    co_return DeskInfo::fromJson(answer);
}

QCoro::Task<SpeechClip> AssistantApi::tts(QString text, QString character)
{
    Json body{{"text", deskStd(text)}, {"character", deskStd(character)}, {"inline", true}};
    const QString path = u"/assistant/tts"_s;
    // The reply may hold the audio itself or just a url; SpeechClip keeps both, and audioFile
    // later turns either into a file.
    const Json answer = co_await m_api.post(path, std::move(body));
    co_return SpeechClip::fromJson(answer);
}

QCoro::Task<SttResult> AssistantApi::stt(SttRequest request)
{
    core::MultipartForm form;
    form.setBytes(u"audio"_s, request.audio, u"utterance.wav"_s, u"audio/wav"_s);
    form.setField(u"device"_s, request.device);
    if (request.deviceConfidence)
        form.setField(u"deviceConfidence"_s, QString::number(*request.deviceConfidence));
    if (!request.alternatives.empty()) {
        Json list = Json::array();
        for (const SttAlternative &alt : request.alternatives) {
            Json entry{{"text", deskStd(alt.text)}};
            if (alt.confidence)
                entry["confidence"] = *alt.confidence;
            list.push_back(std::move(entry));
        }
        // A form field carries text, so the whole list travels as one JSON string. The field is
        // missing altogether when there are no alternatives.
        form.setField(u"deviceAlternatives"_s, QString::fromStdString(list.dump()));
    }
    if (request.threadId)
        form.setField(u"threadId"_s, *request.threadId);
    if (request.compare)
        form.setField(u"compare"_s, *request.compare);
    const QString path = u"/assistant/stt"_s;
    const Json answer = co_await m_api.postForm(path, std::move(form));
    co_return SttResult::fromJson(answer);
}

QCoro::Task<> AssistantApi::learnCorrection(QString heard, QString meant)
{
    Json body{{"heard", deskStd(heard)}, {"meant", deskStd(meant)}};
    const QString path = u"/assistant/stt/correct"_s;
    co_await m_api.post(path, std::move(body));
}

QCoro::Task<AssistantPrefs> AssistantApi::saveProfile(std::optional<QString> defaultCharacter,
                                                      std::optional<AssistantPrefs> prefs)
{
    // Starts as an object because a default Json is null: with neither argument given, the body is
    // {} and not null.
    Json body = Json::object();
    if (defaultCharacter)
        body["defaultCharacter"] = deskStd(*defaultCharacter);
    if (prefs)
        body["prefs"] = prefs->toJson();
    const QString path = u"/assistant/profile"_s;
    const Json answer = co_await m_api.put(path, std::move(body));
    // The result comes from the reply and not from the argument, so callers should take it over as
    // the saved state. If the reply has no preferences, the defaults of fromJson come back.
    co_return AssistantPrefs::fromJson(aj::map(aj::at(answer, "prefs")));
}

QCoro::Task<std::vector<AssistantThreadInfo>> AssistantApi::threads()
{
    const QString path = u"/assistant/threads"_s;
    const Json answer = co_await m_api.get(path);
    std::vector<AssistantThreadInfo> out;
    for (const Json &entry : aj::maps(aj::at(answer, "threads")))
        out.push_back(AssistantThreadInfo::fromJson(entry));
    co_return out;
}

QCoro::Task<std::vector<ai::AiMessage>> AssistantApi::threadMessages(QString id)
{
    // The id is passed as a segment of its own, leaving it to apiPath to build the path instead of
    // pasting outside text into it.
    QStringList segments{u"ai"_s, u"threads"_s, id};
    const QString path = core::apiPath(segments);
    const Json answer = co_await m_api.get(path);
    std::vector<ai::AiMessage> out;
    for (const Json &entry : aj::maps(aj::at(answer, "messages")))
        out.push_back(ai::AiMessage::fromJson(entry, m_api));
    co_return out;
}

// --- Clip cache

QString AssistantApi::clipKey(const SpeechClip &clip)
{
    if (!clip.id.isEmpty())
        return clip.id;
    // The seed is fixed so that the key does not depend on the random per-process seed of QHash:
    // the same url has to lead to the same table entry and file name.
    return QString::number(qHash(clip.url, 0));
}

QString AssistantApi::clipFolder()
{
    return core::AppPaths::privateTempDir() + u"/assistant_tts"_s;
}

int AssistantApi::clipTableSize()
{
    return static_cast<int>(clipTable().size());
}

// Forgets the entries without touching the files. A production under way still finishes, because
// its callers hold the entry through a shared pointer.
void AssistantApi::clearClipTable()
{
    clipTable().clear();
}

// The first caller for a key produces the file and later ones wait for its signal; all then read
// the outcome from the same entry.
QCoro::Task<QString> AssistantApi::audioFile(SpeechClip clip)
{
    auto &table = clipTable();
    if (table.size() >= kMaxClipKeys)
        table.clear();
    // Taken before the clip is moved into produceClip, which would leave nothing to derive the key
    // from.
    const QString key = clipKey(clip);
    std::shared_ptr<PendingClipFile> entry = table.value(key);
    if (!entry) {
        entry = std::make_shared<PendingClipFile>();
        // Must come before the first co_await: a second caller arriving during the suspension then
        // finds this entry and does not start another production of the same file.
        table.insert(key, entry);
        // The server's id names the file only through its hash: an id is outside text and must
        // not choose a path.
        const QByteArray digest =
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(40);
        const QString path = clipFolder() + u'/' + QString::fromLatin1(digest) + u".mp3"_s;
        try {
            co_await produceClip(std::move(clip), path);
            entry->path = path;
        } catch (...) {
            // The error is kept for those already waiting, and the key is removed so that the next
            // request tries again. The comparison matters because the table may have been cleared
            // during the wait and the key taken by a newer entry, which must stay.
            entry->error = std::current_exception();
            if (table.value(key) == entry)
                table.remove(key);
        }
        // Reached after success and failure alike, once the outcome is stored; without it, waiters
        // would stay suspended after a failure.
        entry->done->fire();
    }
    // Skips the wait for the caller that has just produced the file and for later requests whose
    // clip is already finished.
    if (!entry->done->isFired()) {
        std::shared_ptr<DeskSignal> done = entry->done;
        co_await waitForSignal(std::move(done), std::chrono::hours(24));
    }
    // Each caller sharing a failed production gets the same exception, including the one that ran
    // it.
    if (entry->error)
        std::rethrow_exception(entry->error);
    // A copy: handing out the shared entry's own text would move it away from later callers.
    QString path = entry->path;
    co_return path;
}

// Tries the cheapest source first: a file already on disk, then the audio inside the clip, then a
// download. It returns normally only when one of them has worked; exceptions go back to audioFile,
// which stores them.
QCoro::Task<> AssistantApi::produceClip(SpeechClip clip, QString path)
{
    core::AppPaths::makePrivateFolder(clipFolder());
    if (co_await core::AppFiles::exists(path)) {
        const qint64 size = co_await core::AppFiles::length(path);
        // An empty file does not count as a clip, so it is produced again.
        if (size >= 1)
            co_return;
    }
    if (clip.audio && !clip.audio->isEmpty()) {
        co_await core::AppFiles::write(path, *clip.audio);
        co_return;
    }
    if (clip.url.isEmpty())
        throw std::runtime_error("clip without audio");
    QString address = clip.url;
    // Drops the version prefix but keeps the slash after it: "/v1/audio/a.mp3" becomes
    // "/audio/a.mp3". Other addresses are passed on unchanged.
    if (address.startsWith(u"/v1/"_s))
        address = address.mid(3);
    co_await m_api.download(address, path);
}

} // namespace velto::assistant
