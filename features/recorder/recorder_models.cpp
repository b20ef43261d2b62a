/*
 * Converts recordings and their parts to and from the JSON of "meta.json", and derives the texts
 * shown or shared from them. Reading goes through the small helpers at the top, which decide for a
 * field whether a missing, null or mistyped value falls back or throws UnreadableRecording.
 * Recording::fromJson calls the fromJson of its parts, so a throw in one part ends the reading of
 * the whole recording. The toJson methods write the same keys back. Transcript segments refer to
 * speakers by id, and speakerName resolves that id when text is made.
 */
#include "features/recorder/recorder_models.h"

#include "core/clock.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// The reading rules of "meta.json", one function per rule.
const Json *recField(const Json &json, const char *key)
{
    // Anything that is not an object reads as having no fields, so callers need no check of their
    // own. The returned pointer looks into the given json and is valid only while that lives
    // unchanged.
    if (!json.is_object())
        return nullptr;
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// A missing key and an explicit null mean the same to the readers, which is why the writers may
// put null for an empty value.
bool recAbsent(const Json *value)
{
    return !value || value->is_null();
}

// Makes text of whatever type is found instead of refusing it: 5 gives "5", true gives "true", and
// a list or object gives its compact JSON. A null gets here only as an element of a text list,
// because the field readers filter it out before.
QString recTextOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return u"null"_s;
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Whole numbers stored as floating point keep a ".0", so 3.0 gives "3.0". The limit keeps
        // the cast to an integer in range and exact; larger values take the general form below.
        if (std::trunc(number) == number && std::abs(number) < 1e15)
            return QString::number(static_cast<qint64>(number)) + u".0"_s;
        return QString::number(number, 'g', 17);
    }
    if (value.is_boolean())
        return value.get<bool>() ? u"true"_s : u"false"_s;
    return QString::fromStdString(value.dump());
}

// The fallback replaces a missing or null value, not an empty one: a "title" of "" stays empty.
QString recText(const Json &json, const char *key, const QString &fallback = {})
{
    const Json *value = recField(json, key);
    return recAbsent(value) ? fallback : recTextOf(*value);
}

std::optional<QString> recTextOrNull(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return std::nullopt;
    return recTextOf(*value);
}

// Numbers are strict where text is lenient: the text "12" throws here rather than being parsed.
std::optional<double> recNumberOrNull(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return std::nullopt;
    if (!value->is_number())
        throw UnreadableRecording(std::string("not a number: ") + key);
    return value->get<double>();
}

double recNumber(const Json &json, const char *key, double fallback = 0)
{
    return recNumberOrNull(json, key).value_or(fallback);
}

// Accepts fractions and cuts them towards zero: 12.9 gives 12 and -12.9 gives -12. Integers are
// read directly, because a detour through double would lose digits above 2^53.
qint64 recInteger(const Json &json, const char *key, qint64 fallback = 0)
{
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return fallback;
    if (value->is_number_integer())
        return value->get<qint64>();
    if (!value->is_number())
        throw UnreadableRecording(std::string("not a number: ") + key);
    return static_cast<qint64>(std::trunc(value->get<double>()));
}

// Tells "no value" apart from 0; a value that is present follows the rules of recInteger,
// including its throw.
std::optional<qint64> recIntegerOrNull(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return std::nullopt;
    return recInteger(json, key);
}

// Stricter than recInteger: a value written as 12.0 throws here, while recInteger would give 12.
// Missing or null still gives 0.
qint64 recStrictInteger(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return 0;
    if (!value->is_number_integer())
        throw UnreadableRecording(std::string("not an integer: ") + key);
    return value->get<qint64>();
}

// Does not throw: a 1 or the text "true" simply reads as false.
bool recBool(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    return value && value->is_boolean() && value->get<bool>();
}

// Returns a reference so that a long list is not copied. The empty list has to be static, since
// the reference to it outlives the call.
const Json &recList(const Json &json, const char *key)
{
    static const Json empty = Json::array();
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return empty;
    if (!value->is_array())
        throw UnreadableRecording(std::string("not a list: ") + key);
    return *value;
}

// Elements that are not objects are skipped, but an object that T::fromJson cannot read still
// throws and ends the whole reading.
template <typename T>
std::vector<T> recListOf(const Json &json, const char *key)
{
    std::vector<T> out;
    for (const Json &element : recList(json, key))
        if (element.is_object())
            out.push_back(T::fromJson(element));
    return out;
}

// Keeps every element by turning it into text: ["a", 3, null] gives "a", "3" and "null".
QStringList recTextList(const Json &json, const char *key)
{
    QStringList out;
    for (const Json &element : recList(json, key))
        out.append(recTextOf(element));
    return out;
}

// A time member: text, null or missing; null, missing or unparsable text gives now.
QDateTime recTime(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    if (recAbsent(value))
        return core::Clock::instance().now();
    if (!value->is_string())
        throw UnreadableRecording(std::string("not a time: ") + key);
    return parseIso(recTextOf(*value)).value_or(core::Clock::instance().now());
}

// Unlike recTime, it neither throws nor falls back to the current time: a wrong type or unparsable
// text means no time.
std::optional<QDateTime> recTimeOrNull(const Json &json, const char *key)
{
    const Json *value = recField(json, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return parseIso(recTextOf(*value));
}

// Writes an explicit null for a missing value, which recTextOrNull reads back as missing.
Json recOpt(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

template <typename T>
Json recOptNumber(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

template <typename T>
Json recJsonList(const std::vector<T> &items)
{
    Json out = Json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

Json recTextListJson(const QStringList &items)
{
    Json out = Json::array();
    for (const QString &item : items)
        out.push_back(item.toStdString());
    return out;
}

// Gives UTF-8, the encoding the JSON library expects in its strings.
std::string s(const QString &text)
{
    return text.toStdString();
}

} // namespace

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 roundHalfAway(double value)
{
    return static_cast<qint64>(std::round(value));
}

// Writes the local wall-clock time without an offset. parseIso takes text without an offset as
// local time, so the two agree within one time zone.
QString isoLocal(const QDateTime &time)
{
    return time.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
}

// Text with "Z" or an offset is converted to local time. Text that fits no form gives nothing and
// leaves the choice to the caller: recTime then takes the current time, recTimeOrNull no time.
std::optional<QDateTime> parseIso(const QString &text)
{
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!time.isValid()) {
        // Microseconds: keep the milliseconds, drop the rest.
        static const QRegularExpression micro(u"^(.*\\.\\d{3})\\d+(.*)$"_s);
        // For a time ending in "30.123456Z" the groups are the part up to "30.123" and "Z";
        // joined, they form a text with milliseconds that keeps its zone.
        const auto match = micro.match(text.trimmed());
        if (match.hasMatch())
            time = QDateTime::fromString(match.captured(1) + match.captured(2), Qt::ISODateWithMs);
    }
    if (!time.isValid())
        return std::nullopt;
    return time.toLocalTime();
}

// Shows hours only when there are some: 65000 ms gives "01:05". For 3725900 ms, total is 3725, h
// is 1, m is 125 / 60 = 2 and r is 5, which gives "1:02:05".
QString formatClock(qint64 ms)
{
    const qint64 total = static_cast<qint64>(std::floor(static_cast<double>(ms) / 1000.0));
    // The % operator takes the sign of its left side; this form keeps minutes and seconds from 0
    // up for negative times too, in line with the floor used for the hours.
    const auto mod = [](qint64 a, qint64 b) { return ((a % b) + b) % b; };
    const qint64 h = static_cast<qint64>(std::floor(static_cast<double>(total) / 3600.0));
    const qint64 m = mod(total, 3600) / 60;
    const qint64 r = mod(total, 60);
    const QString tail = u"%1:%2"_s.arg(m, 2, 10, QChar(u'0')).arg(r, 2, 10, QChar(u'0'));
    return h == 0 ? tail : QString::number(h) + u':' + tail;
}

// A name of spaces only counts as no name, so the label is shown.
QString Speaker::display() const
{
    if (name && !name->trimmed().isEmpty())
        return name->trimmed();
    return label;
}

Speaker Speaker::fromJson(const Json &json)
{
    Speaker out;
    out.id = recText(json, "id", u"null"_s);
    // A missing or null label takes the id, which must therefore be read first. An empty label is
    // kept as it is.
    out.label = recAbsent(recField(json, "label")) ? out.id : recText(json, "label");
    out.name = recTextOrNull(json, "name");
    out.autoNamed = recBool(json, "autoNamed");
    out.knownName = recTextOrNull(json, "knownName");
    out.knownScore = recNumberOrNull(json, "knownScore");
    out.seconds = recNumber(json, "seconds");
    return out;
}

Json Speaker::toJson() const
{
    return {{"id", s(id)},
            {"label", s(label)},
            {"name", recOpt(name)},
            {"autoNamed", autoNamed},
            {"knownName", recOpt(knownName)},
            {"knownScore", recOptNumber(knownScore)},
            {"seconds", seconds}};
}

AudioSegment AudioSegment::fromJson(const Json &json)
{
    // The index is the one field without a fallback: without a number here, the whole recording is
    // unreadable. Both checks are needed, since recInteger alone would turn a missing index into
    // 0.
    const Json *index = recField(json, "index");
    if (!index || !index->is_number())
        throw UnreadableRecording("audio segment without index");
    AudioSegment out;
    out.index = static_cast<int>(recInteger(json, "index"));
    out.file = recText(json, "file", u"null"_s);
    out.offsetMs = recInteger(json, "offsetMs");
    out.durationMs = recInteger(json, "durationMs");
    out.bytes = recInteger(json, "bytes");
    out.uploaded = recBool(json, "uploaded");
    return out;
}

Json AudioSegment::toJson() const
{
    return {{"index", index},           {"file", s(file)}, {"offsetMs", offsetMs},
            {"durationMs", durationMs}, {"bytes", bytes},  {"uploaded", uploaded}};
}

TranscriptSegment TranscriptSegment::fromJson(const Json &json)
{
    TranscriptSegment out;
    out.startMs = recInteger(json, "startMs");
    out.endMs = recInteger(json, "endMs");
    out.text = recText(json, "text");
    out.speaker = recTextOrNull(json, "speaker");
    return out;
}

Json TranscriptSegment::toJson() const
{
    Json out = {{"startMs", startMs}, {"endMs", endMs}, {"text", s(text)}};
    // The key is left out when there is no speaker, instead of being written as null; reading
    // treats both alike.
    if (speaker)
        out["speaker"] = s(*speaker);
    return out;
}

RecordingMarker RecordingMarker::fromJson(const Json &json)
{
    // The time must be a true integer. A marker with a fractional "atMs" throws rather than being
    // cut.
    return {recStrictInteger(json, "atMs"), recText(json, "label")};
}

Json RecordingMarker::toJson() const
{
    return {{"atMs", atMs}, {"label", s(label)}};
}

// Takes the first letter of at most two words: "andi budi citra" gives "AB". An empty name gives
// an empty text.
QString Attendee::initials() const
{
    static const QRegularExpression space(u"\\s+"_s);
    const QStringList words = name.trimmed().split(space, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        out += words[i].left(1).toUpper();
    return out;
}

// The prefixes keep an id from ever equalling a name with the same letters. Without an id, two
// attendees whose names differ just in case or outer spaces share one key.
QString Attendee::key() const
{
    if (id && !id->isEmpty())
        return u"id:"_s + *id;
    return u"n:"_s + name.toLower().trimmed();
}

// The "source" inside the entry goes to directory, while the source member comes from the caller.
// The two must not be mixed up, because the saved form has a key for each.
Attendee Attendee::fromDirectory(const Json &entry, const QString &source)
{
    Attendee out;
    out.name = recText(entry, "name");
    out.id = recTextOrNull(entry, "id");
    out.email = recTextOrNull(entry, "email");
    out.position = recTextOrNull(entry, "position");
    out.source = source;
    out.directory = recTextOrNull(entry, "source");
    return out;
}

Attendee Attendee::fromJson(const Json &json)
{
    Attendee out = fromDirectory(json, recText(json, "source", u"manual"_s));
    // In saved JSON "source" is the attendee's source, and fromDirectory has just put that into
    // directory as well. This line replaces it with the saved "directory", or with nothing if
    // there is none.
    out.directory = recTextOrNull(json, "directory");
    return out;
}

Json Attendee::toJson() const
{
    return {{"name", s(name)},        {"id", recOpt(id)},
            {"email", recOpt(email)}, {"position", recOpt(position)},
            {"source", s(source)},    {"directory", recOpt(directory)}};
}

// Empty parts are dropped, so the separator appears only between two real ones. With neither part
// the label is empty.
QString RecordingLocation::label() const
{
    QStringList parts;
    if (placeName && !placeName->isEmpty())
        parts.append(*placeName);
    if (project && !project->isEmpty())
        parts.append(u"Projek "_s + *project);
    return parts.join(u" · "_s);
}

// Fixed at five decimals for display: 1.5 and 2.25 give "1.50000, 2.25000". mapUrl uses the
// shortest text that reads back as the same number, so it is not rounded this way.
QString RecordingLocation::coords() const
{
    return QString::number(lat, 'f', 5) + u", "_s + QString::number(lng, 'f', 5);
}

QString RecordingLocation::mapUrl() const
{
    QUrl url(u"https://www.openstreetmap.org/search"_s);
    QUrlQuery query;
    query.addQueryItem(u"query"_s, QString::number(lat, 'g', QLocale::FloatingPointShortest) +
                                       u","_s +
                                       QString::number(lng, 'g', QLocale::FloatingPointShortest));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// A location without numeric coordinates throws instead of landing on 0, 0, which would be a real
// point on the map.
RecordingLocation RecordingLocation::fromJson(const Json &json)
{
    const Json *lat = recField(json, "lat");
    const Json *lng = recField(json, "lng");
    if (!lat || !lat->is_number() || !lng || !lng->is_number())
        throw UnreadableRecording("location without coordinates");
    RecordingLocation out;
    out.lat = lat->get<double>();
    out.lng = lng->get<double>();
    out.accuracy = recNumberOrNull(json, "accuracy");
    out.placeName = recTextOrNull(json, "placeName");
    out.address = recTextOrNull(json, "address");
    out.project = recTextOrNull(json, "project");
    out.projectDistanceM = recIntegerOrNull(json, "projectDistanceM");
    return out;
}

Json RecordingLocation::toJson() const
{
    return {{"lat", lat},
            {"lng", lng},
            {"accuracy", recOptNumber(accuracy)},
            {"placeName", recOpt(placeName)},
            {"address", recOpt(address)},
            {"project", recOpt(project)},
            {"projectDistanceM", recOptNumber(projectDistanceM)}};
}

// Defined by exclusion: a state other than these three counts as active, including one this code
// does not know.
bool ServerTranscript::active() const
{
    return state != u"idle"_s && state != u"done"_s && state != u"failed"_s;
}

ServerTranscript ServerTranscript::fromJson(const Json &json)
{
    ServerTranscript out;
    out.state = recText(json, "state", u"idle"_s);
    out.finalized = recBool(json, "finalized");
    out.progress = recNumber(json, "progress");
    out.etaSeconds = recIntegerOrNull(json, "etaSeconds");
    out.error = recTextOrNull(json, "error");
    out.attempts = static_cast<int>(recInteger(json, "attempts"));
    // The two times use the lenient reader, so an unreadable one is dropped. With recTime it would
    // turn into the current time, as if something had just happened.
    out.nextTryAt = recTimeOrNull(json, "nextTryAt");
    const auto speakers = recIntegerOrNull(json, "numSpeakers");
    if (speakers)
        out.numSpeakers = static_cast<int>(*speakers);
    out.doneAt = recTimeOrNull(json, "doneAt");
    return out;
}

Json ServerTranscript::toJson() const
{
    const auto time = [](const std::optional<QDateTime> &t) {
        return t ? Json(s(isoLocal(*t))) : Json(nullptr);
    };
    return {{"state", s(state)},
            {"finalized", finalized},
            {"progress", progress},
            {"etaSeconds", recOptNumber(etaSeconds)},
            {"error", recOpt(error)},
            {"attempts", attempts},
            {"nextTryAt", time(nextTryAt)},
            {"numSpeakers", recOptNumber(numSpeakers)},
            {"doneAt", time(doneAt)}};
}

// "-" marks a missing PIC or deadline. The share text, dueFrom and followupDrafts all test for
// exactly this text, so it has to stay the same in all of them.
ActionItem ActionItem::fromJson(const Json &json)
{
    return {recText(json, "tugas"), recText(json, "pic", u"-"_s), recText(json, "tenggat", u"-"_s)};
}

Json ActionItem::toJson() const
{
    return {{"tugas", s(tugas)}, {"pic", s(pic)}, {"tenggat", s(tenggat)}};
}

// The asterisks are chat markup for bold. Sections without content are left out with their
// heading, and the final trim removes the last line break. Discussion points and notes are not
// part of the shared text.
QString Minutes::toShareText(const QString &header) const
{
    QString out;
    if (!header.isEmpty())
        out += header + u'\n';
    out += u"📝 *Notulen: "_s + judul + u"*\n"_s;
    if (!ringkasan.isEmpty())
        out += u'\n' + ringkasan + u'\n';
    if (!keputusan.isEmpty()) {
        out += u"\n*Keputusan*\n"_s;
        for (const QString &decision : keputusan)
            out += u"• "_s + decision + u'\n';
    }
    if (!actionItems.empty()) {
        out += u"\n*Action items*\n"_s;
        for (const ActionItem &item : actionItems) {
            out += u"• "_s + item.tugas + u" — "_s + item.pic;
            // A task with a deadline becomes "• tugas — pic (tenggat 20/10/2025)", with the
            // deadline as it was written; "-" leaves the bracket out.
            if (item.tenggat != u"-"_s)
                out += u" (tenggat "_s + item.tenggat + u')';
            out += u'\n';
        }
    }
    return out.trimmed();
}

Minutes Minutes::fromJson(const Json &json)
{
    Minutes out;
    out.judul = recText(json, "judul");
    out.ringkasan = recText(json, "ringkasan");
    // Read by hand because a point is just two texts. Elements that are not objects are skipped,
    // as recListOf does.
    for (const Json &element : recList(json, "poin_pembahasan"))
        if (element.is_object())
            out.poinPembahasan.push_back({recText(element, "topik"), recText(element, "uraian")});
    out.keputusan = recTextList(json, "keputusan");
    out.actionItems = recListOf<ActionItem>(json, "action_items");
    out.catatan = recTextList(json, "catatan");
    out.generatedAt = recTextOrNull(json, "generatedAt");
    return out;
}

Json Minutes::toJson() const
{
    Json points = Json::array();
    for (const DiscussionPoint &point : poinPembahasan)
        points.push_back({{"topik", s(point.topik)}, {"uraian", s(point.uraian)}});
    return {{"judul", s(judul)},
            {"ringkasan", s(ringkasan)},
            {"poin_pembahasan", points},
            {"keputusan", recTextListJson(keputusan)},
            {"action_items", recJsonList(actionItems)},
            {"catatan", recTextListJson(catatan)},
            {"generatedAt", recOpt(generatedAt)}};
}

// A new recording counts as updated now; fromJson later replaces this with the saved time.
Recording::Recording(QString id_, QString title_, QDateTime startedAt_, QString audioFile_,
                     QString audioMime_)
    : id(std::move(id_)), title(std::move(title_)), startedAt(std::move(startedAt_)),
      audioFile(std::move(audioFile_)), audioMime(std::move(audioMime_)),
      updatedAt(core::Clock::instance().now())
{}

// The first speaker with the id wins. The pointer leads into the speakers vector, so adding or
// removing speakers can make it invalid.
const Speaker *Recording::speakerById(const QString &speakerId) const
{
    for (const Speaker &speaker : speakers)
        if (speaker.id == speakerId)
            return &speaker;
    return nullptr;
}

Speaker *Recording::speakerById(const QString &speakerId)
{
    for (Speaker &speaker : speakers)
        if (speaker.id == speakerId)
            return &speaker;
    return nullptr;
}

// An id without a speaker entry is returned as it is, so the line still shows who spoke. Nothing
// is returned only when the segment has no speaker id.
std::optional<QString> Recording::speakerName(const std::optional<QString> &speakerId) const
{
    if (!speakerId)
        return std::nullopt;
    const Speaker *speaker = speakerById(*speakerId);
    return speaker ? speaker->display() : *speakerId;
}

// Builds a line from the inside out, so the time ends up in front: a segment at 65000 ms gives
// "[01:05] name: text". Segments with blank text add no line.
QString Recording::transcriptText(bool timestamps) const
{
    QStringList lines;
    for (const TranscriptSegment &segment : segments) {
        const QString text = segment.text.trimmed();
        if (text.isEmpty())
            continue;
        QString line = text;
        if (const auto name = speakerName(segment.speaker))
            line = *name + u": "_s + line;
        if (timestamps)
            line = u"["_s + formatClock(segment.startMs) + u"] "_s + line;
        lines.append(line);
    }
    return lines.join(u'\n');
}

// Lower-cased here once, so the list's search can compare it directly with its lower-cased query.
// The joining spaces keep the last word of one part from running into the next.
QString Recording::searchable() const
{
    QStringList parts{title, notes};
    if (location) {
        if (location->placeName)
            parts.append(*location->placeName);
        if (location->project)
            parts.append(*location->project);
    }
    for (const Attendee &attendee : attendees)
        parts.append(attendee.name);
    for (const Speaker &speaker : speakers)
        parts.append(speaker.display());
    if (minutes)
        parts.append(minutes->ringkasan);
    for (const TranscriptSegment &segment : segments)
        parts.append(segment.text);
    return parts.join(u' ').toLower();
}

Recording Recording::fromJson(const Json &json)
{
    // Needed although the helpers accept a non-object: they would treat it as empty, and a damaged
    // file would turn into a recording made purely of defaults.
    if (!json.is_object())
        throw UnreadableRecording("not an object");
    Recording out(recText(json, "id", u"null"_s), recText(json, "title", u"Rapat"_s),
                  recTime(json, "startedAt"), recText(json, "audioFile", u"audio.aac"_s),
                  recText(json, "audioMime", u"audio/aac"_s));
    out.durationMs = recStrictInteger(json, "durationMs");
    out.status = recText(json, "status", u"done"_s);
    out.segments = recListOf<TranscriptSegment>(json, "segments");
    out.markers = recListOf<RecordingMarker>(json, "markers");
    out.attendees = recListOf<Attendee>(json, "attendees");
    // A null or mistyped location means none, but an object without coordinates throws and ends
    // the reading.
    if (const Json *location = recField(json, "location"); location && location->is_object())
        out.location = RecordingLocation::fromJson(*location);
    // A bar of another type throws instead of being skipped, because leaving one out would shift
    // the later bars in time.
    for (const Json &bar : recList(json, "waveform")) {
        if (!bar.is_number())
            throw UnreadableRecording("waveform bar is not a number");
        out.waveform.push_back(bar.get<double>());
    }
    if (const Json *minutes = recField(json, "minutes"); minutes && minutes->is_object())
        out.minutes = Minutes::fromJson(*minutes);
    out.notes = recText(json, "notes");
    out.driveFolderId = recTextOrNull(json, "driveFolderId");
    // Kept as raw JSON, so fields this code does not use survive reading and saving again.
    for (const Json &file : recList(json, "driveFiles"))
        if (file.is_object())
            out.driveFiles.push_back(file);
    out.docxUrl = recTextOrNull(json, "docxUrl");
    out.updatedAt = recTime(json, "updatedAt");
    out.audioSegments = recListOf<AudioSegment>(json, "audioSegments");
    out.speakers = recListOf<Speaker>(json, "speakers");
    if (const Json *server = recField(json, "server"); server && server->is_object())
        out.server = ServerTranscript::fromJson(*server);
    out.transcriptSource = recTextOrNull(json, "transcriptSource");
    // A transcript saved without a source is taken as made on the device. Without segments the
    // source stays empty.
    if (!out.transcriptSource && !out.segments.empty())
        out.transcriptSource = u"device"_s;
    return out;
}

// Writes all keys, with null for parts that do not exist. Times go through isoLocal and so keep
// milliseconds, which is as fine as updatedAt can be after reading it back.
Json Recording::toJson() const
{
    Json files = Json::array();
    for (const Json &file : driveFiles)
        files.push_back(file);
    Json bars = Json::array();
    for (const double bar : waveform)
        bars.push_back(bar);
    return {{"id", s(id)},
            {"title", s(title)},
            {"startedAt", s(isoLocal(startedAt))},
            {"durationMs", durationMs},
            {"status", s(status)},
            {"audioFile", s(audioFile)},
            {"audioMime", s(audioMime)},
            {"segments", recJsonList(segments)},
            {"markers", recJsonList(markers)},
            {"attendees", recJsonList(attendees)},
            {"location", location ? location->toJson() : Json(nullptr)},
            {"waveform", bars},
            {"minutes", minutes ? minutes->toJson() : Json(nullptr)},
            {"notes", s(notes)},
            {"driveFolderId", recOpt(driveFolderId)},
            {"driveFiles", files},
            {"docxUrl", recOpt(docxUrl)},
            {"updatedAt", s(isoLocal(updatedAt))},
            {"audioSegments", recJsonList(audioSegments)},
            {"speakers", recJsonList(speakers)},
            {"server", server ? server->toJson() : Json(nullptr)},
            {"transcriptSource", recOpt(transcriptSource)}};
}

} // namespace velto::recorder
