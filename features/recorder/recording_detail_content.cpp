// The transcript, speakers, details and their edits of the recording page.
#include "features/recorder/recording_detail_screen.h"

#include "core/clock.h"
#include "core/platform/audio_player.h"
#include "core/ui/external_links.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_engine.h"
#include "features/recorder/recorder_suggestions.h"
#include "features/recorder/recorder_widgets.h"

#include <QLocale>
#include <QPointer>
#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// The colour slot of a speaker: its place in the speaker list, else a stable hash.
int detailSpeakerSlot(const Recording &r, const std::optional<QString> &id)
{
    // A line without speaker gets -1, which speakerTone answers with the secondary text colour.
    if (!id)
        return -1;
    // The slot follows the place in the list and wraps after eight, so the tenth speaker, at index
    // 9, gets slot 1. The speakers method computes it the same way, which keeps chips and
    // transcript lines in one colour.
    for (std::size_t i = 0; i < r.speakers.size(); ++i)
        if (r.speakers[i].id == *id)
            return static_cast<int>(i % 8);
    // An id missing from the list still gets a slot from 0 to 7, the same for the same id, though
    // a listed speaker may have that colour too.
    return static_cast<int>(qHash(*id) % 8);
}

} // namespace

void RecordingDetailScreenState::setQuery(const QString &query)
{
    // An unchanged query sends no signal, which spares the view a rebuild of all its rows.
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT rowsChanged();
}

bool RecordingDetailScreenState::hasSegments() const
{
    return m_rec && !m_rec->segments.empty();
}

// Counts the segments that rows would show for the same query: both test the text and the
// speaker's name, in lower case. The line is empty without a query, but a query without matches
// still gives a count of 0.
QString RecordingDetailScreenState::matchLine() const
{
    const QString q = m_query.trimmed().toLower();
    if (!m_rec || q.isEmpty())
        return {};
    int count = 0;
    for (const TranscriptSegment &segment : m_rec->segments)
        if (segment.text.toLower().contains(q) ||
            m_rec->speakerName(segment.speaker).value_or(QString()).toLower().contains(q))
            ++count;
    return QString::number(count) + u" kalimat cocok · ketuk untuk memutar"_s;
}

// Merges segments and markers into one list ordered by time; a query hides the markers and keeps
// the matching segments. With segments at 0 and 8000 ms and markers at 5000 and 9000, the rows are
// segment, marker, segment, marker.
QVariantList RecordingDetailScreenState::rows() const
{
    QVariantList out;
    if (!m_rec)
        return out;
    const Recording &r = *m_rec;
    const QString q = m_query.trimmed().toLower();
    // Pairs of time and stored index. The rows go out sorted by time, but editMarker needs the
    // place in the recording's own list, so the index travels along.
    std::vector<std::pair<qint64, int>> markers;
    for (std::size_t i = 0; i < r.markers.size(); ++i)
        markers.emplace_back(r.markers[i].atMs, static_cast<int>(i));
    std::stable_sort(markers.begin(), markers.end());
    // Moves forward only, so each marker is placed once. This counts on the segments being in
    // order of start time, which editSegment restores after adding one.
    std::size_t cursor = 0;
    const auto markerRow = [&](int index) {
        const RecordingMarker &m = r.markers[static_cast<std::size_t>(index)];
        return QVariantMap{{u"kind"_s, u"marker"_s},
                           {u"index"_s, index},
                           {u"atMs"_s, double(m.atMs)},
                           {u"time"_s, formatClock(m.atMs)},
                           {u"text"_s, m.label}};
    };
    std::optional<QString> previous;
    bool first = true;
    for (std::size_t i = 0; i < r.segments.size(); ++i) {
        const TranscriptSegment &segment = r.segments[i];
        // A marker set at the very start of a segment comes above it, because equal times count as
        // earlier here.
        if (q.isEmpty())
            while (cursor < markers.size() && markers[cursor].first <= segment.startMs)
                out.append(markerRow(markers[cursor++].second));
        const std::optional<QString> who = r.speakerName(segment.speaker);
        const bool match = q.isEmpty() || segment.text.toLower().contains(q) ||
                           who.value_or(QString()).toLower().contains(q);
        if (!match)
            continue;
        // The name stands at the first line of a run by one speaker. During a search each named
        // row carries it, since the neighbouring lines may be hidden. Speaker ids are compared
        // rather than names, so two speakers with the same name still start separate runs.
        const bool showSpeaker = who && (first || segment.speaker != previous || !q.isEmpty());
        previous = segment.speaker;
        first = false;
        // The index is the place in the recording's segments, not the row number, because
        // segmentText and editSegment take that one. The slot is filled in even where the name is
        // left out.
        out.append(QVariantMap{{u"kind"_s, u"segment"_s},
                               {u"index"_s, int(i)},
                               {u"atMs"_s, double(segment.startMs)},
                               {u"time"_s, formatClock(segment.startMs)},
                               {u"speaker"_s, showSpeaker ? *who : QString()},
                               {u"slot"_s, detailSpeakerSlot(r, segment.speaker)},
                               {u"text"_s, segment.text},
                               {u"active"_s, int(i) == m_activeSeg}});
    }
    // Markers later than the last segment's start follow at the end; with no segments at all, this
    // loop lists all of them.
    if (q.isEmpty())
        while (cursor < markers.size())
            out.append(markerRow(markers[cursor++].second));
    return out;
}

QVariantList RecordingDetailScreenState::speakers() const
{
    QVariantList out;
    if (!m_rec)
        return out;
    for (std::size_t i = 0; i < m_rec->speakers.size(); ++i) {
        const Speaker &s = m_rec->speakers[i];
        // A name of spaces alone counts as none, and the speaker's label is shown instead.
        const QString name = s.name ? s.name->trimmed() : QString();
        out.append(QVariantMap{
            {u"id"_s, s.id},
            {u"text"_s, (name.isEmpty() ? s.label : name) + (s.autoNamed ? u" ✓"_s : QString())},
            {u"tip"_s, u"Ganti nama "_s + s.label},
            {u"slot"_s, static_cast<int>(i % 8)}});
    }
    return out;
}

QVariantMap RecordingDetailScreenState::emptyTranscript() const
{
    // An active server job promises a transcript to come; in all other cases, a missing recording
    // included, the text tells the user how to get one.
    const bool running = m_rec && m_rec->server && m_rec->server->active();
    if (running)
        return {{u"title"_s, u"Transkrip sedang disiapkan"_s},
                {u"message"_s, u"Transkrip berpembicara muncul di sini setelah server selesai. "
                               "Anda bisa menutup layar ini."_s}};
    return {{u"title"_s, u"Belum ada transkrip"_s},
            {u"message"_s, u"Jalankan transkripsi server di atas, atau tambahkan teks manual lalu "
                           "buat notulen."_s}};
}

// Fills the rename dialog for one speaker. The map is empty when the id is unknown, for instance
// after the speaker list has changed.
QVariantMap RecordingDetailScreenState::speakerDialog(const QString &speakerId) const
{
    if (!m_rec)
        return {};
    const Speaker *s = m_rec->speakerById(speakerId);
    if (!s)
        return {};
    QStringList attendees;
    // At most twelve attendees are offered as names.
    for (const Attendee &a : m_rec->attendees)
        if (attendees.size() < 12)
            attendees.append(a.name);
    // Speaking time is held in seconds and the clock text wants milliseconds: 12.3456 s becomes
    // 12346.
    const qint64 talkMs = roundHalfAway(s->seconds * 1000);
    // The voice match appears when a known name is set, its score as a whole percentage: 0.873
    // gives 87%. A missing score counts as 0.
    return {{u"title"_s, u"Siapa "_s + s->label + u"?"_s},
            {u"text"_s, u"Berbicara ±"_s + formatClock(talkMs) +
                            u". Nama dipakai di transkrip, notulen, dan PIC action items."_s},
            {u"name"_s, s->name.value_or(QString())},
            {u"known"_s, s->knownName
                             ? *s->knownName + u" · suara terdaftar "_s +
                                   QString::number(roundHalfAway(s->knownScore.value_or(0) * 100)) +
                                   u"%"_s
                             : QString()},
            {u"knownName"_s, s->knownName.value_or(QString())},
            {u"attendees"_s, attendees},
            {u"canClear"_s, s->name && !s->name->trimmed().isEmpty()}};
}

void RecordingDetailScreenState::renameSpeaker(const QString &speakerId, const QString &name,
                                               bool addAttendee)
{
    if (!m_rec)
        return;
    Speaker *s = m_rec->speakerById(speakerId);
    if (!s)
        return;
    const QString text = name.trimmed();
    // A blank name resets the field instead of storing an empty text, so the speaker goes back to
    // its label.
    s->name = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    // A name confirmed or cleared by hand no longer counts as an automatic one, and the check mark
    // in speakers disappears.
    s->autoNamed = false;
    if (!text.isEmpty() && addAttendee) {
        // Compared without regard to case, so typing "ana" adds no second entry beside "Ana".
        const bool present =
            std::any_of(m_rec->attendees.begin(), m_rec->attendees.end(), [&](const Attendee &a) {
                return a.name.compare(text, Qt::CaseInsensitive) == 0;
            });
        if (!present) {
            Attendee typed;
            typed.name = text;
            typed.source = u"typed"_s;
            m_rec->attendees.push_back(typed);
        }
    }
    save();
}

QString RecordingDetailScreenState::segmentText(int index) const
{
    // An index outside the list gives an empty text, which also suits the -1 that editSegment
    // takes for a new segment.
    if (!m_rec || index < 0 || index >= int(m_rec->segments.size()))
        return {};
    return m_rec->segments[std::size_t(index)].text;
}

// One method for three edits: a negative index adds a segment, a valid index with text replaces
// its text, and a valid index with blank text removes it.
void RecordingDetailScreenState::editSegment(int index, const QString &text)
{
    if (!m_rec)
        return;
    const QString trimmed = text.trimmed();
    if (index < 0) {
        if (trimmed.isEmpty())
            return;
        TranscriptSegment added;
        // A typed segment has no length; it starts and ends at the player's current position.
        added.startMs = added.endMs = m_player->positionMs();
        added.text = trimmed;
        m_rec->segments.push_back(added);
        // The source is set to manual when there was none. A transcript from elsewhere keeps its
        // source when a line is added by hand.
        if (!m_rec->transcriptSource)
            m_rec->transcriptSource = u"manual"_s;
        // Keeps the time order that rows relies on. The sort is stable, so the new segment lands
        // behind existing ones with the same start.
        std::stable_sort(m_rec->segments.begin(), m_rec->segments.end(),
                         [](const auto &a, const auto &b) { return a.startMs < b.startMs; });
    } else if (index < int(m_rec->segments.size())) {
        if (trimmed.isEmpty())
            m_rec->segments.erase(m_rec->segments.begin() + index);
        else
            m_rec->segments[std::size_t(index)].text = trimmed;
    }
    save();
}

QString RecordingDetailScreenState::markerLabel(int index) const
{
    if (!m_rec || index < 0 || index >= int(m_rec->markers.size()))
        return {};
    return m_rec->markers[std::size_t(index)].label;
}

void RecordingDetailScreenState::editMarker(int index, const QString &label)
{
    if (!m_rec || index < 0 || index >= int(m_rec->markers.size()))
        return;
    // A blank label removes the marker. The markers after it move up by one, so indexes read
    // earlier no longer fit.
    if (label.trimmed().isEmpty())
        m_rec->markers.erase(m_rec->markers.begin() + index);
    else
        m_rec->markers[std::size_t(index)].label = label.trimmed();
    save();
}

// Gathers the details of the recording into one map. The keys for place, address, coordinates and
// project are present only when there is a location, which hasLocation tells the view.
QVariantMap RecordingDetailScreenState::info() const
{
    if (!m_rec)
        return {};
    const Recording &r = *m_rec;
    const QLocale locale(u"id_ID"_s);
    // The part after the last dot names the audio format, so "a.b.m4a" gives "M4A" below; a file
    // name without a dot is shown whole.
    const QString extension =
        r.audioFile.contains(u'.') ? r.audioFile.section(u'.', -1) : r.audioFile;
    // The size is shown in each case, the segment count from two upwards, and the speaker count
    // once there are speakers.
    QStringList audio{locale.formattedDataSize(RecorderStore::instance().audioSize(r), 1,
                                               QLocale::DataSizeTraditionalFormat)};
    if (r.audioSegments.size() > 1)
        audio.append(QString::number(r.audioSegments.size()) + u" segmen"_s);
    if (!r.speakers.empty())
        audio.append(QString::number(r.speakers.size()) + u" pembicara"_s);
    QVariantMap out{{u"title"_s, r.title},
                    {u"when"_s, locale.toString(r.startedAt, u"dddd, d MMMM yyyy · HH:mm"_s)},
                    {u"duration"_s, u"Durasi "_s + formatClock(r.durationMs)},
                    {u"audioTitle"_s, u"Audio "_s + extension.toUpper()},
                    {u"audioText"_s, audio.join(u" · "_s)},
                    {u"notes"_s, r.notes},
                    {u"hasLocation"_s, r.location.has_value()},
                    {u"serverDone"_s, r.server && r.server->state == u"done"_s}};
    if (r.location) {
        const RecordingLocation &l = *r.location;
        QString coords = l.coords();
        // Accuracy is rounded to whole metres, so 12.4 reads "±12 m".
        if (l.accuracy)
            coords += u" · ±"_s + QString::number(roundHalfAway(*l.accuracy)) + u" m"_s;
        out.insert(u"place"_s, l.placeName && !l.placeName->isEmpty() ? *l.placeName
                                                                      : u"Nama tempat belum ada"_s);
        out.insert(u"address"_s, l.address.value_or(QString()));
        out.insert(u"coords"_s, coords);
        // The distance is added when it is known; without a project the text stays empty.
        out.insert(u"project"_s,
                   l.project && !l.project->isEmpty()
                       ? u"Projek "_s + *l.project +
                             (l.projectDistanceM
                                  ? u" · "_s + QString::number(*l.projectDistanceM) + u" m"_s
                                  : QString())
                       : QString());
    }
    QVariantList attendees;
    for (const Attendee &a : r.attendees) {
        QStringList tip;
        for (const auto &part : {a.position, a.email})
            if (part)
                tip.append(*part);
        // The source of an attendee is shown as a hint: suggested by the AI, or typed in as a
        // guest.
        if (a.source == u"ai"_s)
            tip.append(u"disarankan AI"_s);
        if (a.source == u"typed"_s)
            tip.append(u"tamu"_s);
        attendees.append(QVariantMap{
            {u"name"_s, a.name}, {u"initials"_s, a.initials()}, {u"tip"_s, tip.join(u" · "_s)}});
    }
    out.insert(u"attendees"_s, attendees);
    QVariantList markers;
    for (std::size_t i = 0; i < r.markers.size(); ++i)
        markers.append(QVariantMap{{u"index"_s, int(i)},
                                   {u"label"_s, r.markers[i].label},
                                   {u"time"_s, formatClock(r.markers[i].atMs)},
                                   {u"atMs"_s, double(r.markers[i].atMs)}});
    out.insert(u"markers"_s, markers);
    QVariantList drive;
    // The entries are raw JSON. Each is tested to be an object before its fields are read, because
    // value throws on other JSON types; a missing name shows as "-".
    for (const Json &f : r.driveFiles) {
        const std::string kind = f.is_object() ? f.value("kind", std::string()) : std::string();
        const bool named = f.is_object() && f.contains("name") && f["name"].is_string();
        drive.append(QVariantMap{
            {u"name"_s, named ? QString::fromStdString(f["name"].get<std::string>()) : u"-"_s},
            {u"glyph"_s, kind == "audio"     ? u"audio_file"_s
                         : kind == "minutes" ? u"description"_s
                                             : u"notes"_s}});
    }
    out.insert(u"hasDrive"_s, r.driveFolderId.has_value());
    out.insert(u"driveFiles"_s, drive);
    return out;
}

void RecordingDetailScreenState::editTitle(const QString &title)
{
    // A blank title is ignored, so the recording keeps the one it has.
    if (!m_rec || title.trimmed().isEmpty())
        return;
    m_rec->title = title.trimmed();
    // The bar and the list show the minutes' title once there is one: it is renamed with the
    // recording, or the rename would not show anywhere.
    if (m_rec->minutes)
        m_rec->minutes->judul = m_rec->title;
    // A document made for the old title is stale.
    m_rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::editNotes(const QString &notes)
{
    if (!m_rec)
        return;
    // Blank notes are allowed. With an empty transcript, they also leave makeMinutes without a
    // source.
    m_rec->notes = notes.trimmed();
    save();
}

void RecordingDetailScreenState::editPlaceName(const QString &name)
{
    if (!m_rec || !m_rec->location)
        return;
    // A blank name is stored as an empty text, and info then shows the line for a missing place
    // name.
    m_rec->location->placeName = name.trimmed();
    save();
}

void RecordingDetailScreenState::clearProject()
{
    if (!m_rec || !m_rec->location)
        return;
    // The distance belongs to the project, so both are cleared together.
    m_rec->location->project.reset();
    m_rec->location->projectDistanceM.reset();
    save();
}

// Looks up the place name again for the current location and saves the recording if one was found.
void RecordingDetailScreenState::refreshPlace()
{
    const RecordingPtr rec = m_rec;
    if (!rec || !rec->location)
        return;
    const QPointer<RecordingDetailScreenState> self(this);
    // The page and the recording are passed as arguments, which a coroutine copies into its frame.
    // Captures would be lost with this temporary lambda at the first suspension.
    [](QPointer<RecordingDetailScreenState> page, RecordingPtr recording) -> QCoro::Task<> {
        // Tells a lookup that ran but found no name from a run that failed; the toast below is for
        // the first case.
        auto found = std::make_shared<bool>(false);
        const QString label = u"Mencari nama tempat…"_s;
        std::function<QCoro::Task<>()> action = [recording, found]() -> QCoro::Task<> {
            *found = co_await RecorderEngine::resolvePlace(recording, true);
        };
        const bool ran = co_await page->run(label, action);
        if (!page || !ran)
            co_return;
        if (*found)
            page->save();
        else
            Q_EMIT page->toast(u"Nama tempat belum bisa diambil (periksa koneksi)."_s, true);
    }(self, rec);
}

void RecordingDetailScreenState::removeAttendee(int index)
{
    if (!m_rec || index < 0 || index >= int(m_rec->attendees.size()))
        return;
    m_rec->attendees.erase(m_rec->attendees.begin() + index);
    m_rec->docxUrl.reset();
    save();
}

// Waits 350 ms before asking the server, so fast typing does not send a request per letter.
void RecordingDetailScreenState::searchDirectory(const QString &q)
{
    m_directoryText = q.trimmed();
    // Created at the first search and connected once; connecting on each call would run the search
    // several times per timeout. The handler reads the member, so it searches for the latest text.
    if (!m_directoryTimer) {
        m_directoryTimer = core::Clock::instance().createTimer();
        connect(m_directoryTimer.get(), &core::ClockTimer::timeout, this,
                [this] { directoryTask(m_directoryText); });
    }
    m_directoryTimer->start(std::chrono::milliseconds(350));
}

void RecordingDetailScreenState::cancelDirectorySearch()
{
    if (m_directoryTimer)
        m_directoryTimer->stop();
    // Stopping the timer does not reach a request already under way. Raising the number makes its
    // answer outdated, and directoryTask drops it.
    ++m_directoryQuery;
    m_directory.clear();
    m_directoryText.clear();
    Q_EMIT directorySearching(false);
}

// Searches the directory and sends the rows to the view. Each run takes a new number, so a slow
// answer to an earlier text cannot overwrite a later one: if run 4 answers after run 5 has begun,
// its result is dropped.
QCoro::Task<> RecordingDetailScreenState::directoryTask(QString q)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const int query = ++m_directoryQuery;
    // Fewer than two characters clear the list without a request. The number was raised before
    // this test, so shortening the text also outdates a search still running.
    if (q.size() < 2) {
        m_directory.clear();
        Q_EMIT directorySearching(false);
        Q_EMIT directoryResults({}, {});
        co_return;
    }
    std::vector<Json> users;
    QString error;
    bool failed = false;
    Q_EMIT directorySearching(true);
    try {
        users = co_await RecorderApi::instance().directory(q);
    } catch (const std::exception &e) {
        // The failure is noted here and reported further down, after the check for an outdated
        // search, so an old search shows no error.
        failed = true;
        error = recorderError(
            e, u"Direktori tidak dapat dimuat. Anda tetap bisa menambahkan nama tamu."_s);
    }
    // Only the answer to the latest text is shown.
    if (!self || query != m_directoryQuery || !m_rec)
        co_return;
    Q_EMIT directorySearching(false);
    // A failed search keeps the people found before; the guest row stays offered.
    if (!failed)
        m_directory = users;
    // Keys of the people already attending, used to mark their rows as present.
    QSet<QString> present;
    for (const Attendee &a : m_rec->attendees)
        present.insert(a.key());
    QVariantList rows;
    // A row is added for each entry, in the same order, so the row number is the index
    // addDirectoryAttendee expects.
    for (const Json &user : m_directory) {
        const Attendee a = Attendee::fromDirectory(user);
        QStringList parts;
        if (a.position && !a.position->isEmpty())
            parts.append(*a.position);
        // The type is tested first, because reading a JSON value of another type as a string
        // throws.
        if (user.contains("username") && user["username"].is_string() &&
            !user["username"].get<std::string>().empty())
            parts.append(u"@"_s + QString::fromStdString(user["username"].get<std::string>()));
        if (a.email && !a.email->isEmpty())
            parts.append(*a.email);
        rows.append(QVariantMap{{u"name"_s, a.name},
                                {u"initials"_s, a.initials()},
                                {u"subtitle"_s, parts.join(u" · "_s)},
                                {u"present"_s, present.contains(a.key())}});
    }
    Q_EMIT directoryResults(rows, error);
}

void RecordingDetailScreenState::addDirectoryAttendee(int index)
{
    if (!m_rec || index < 0 || index >= int(m_directory.size()))
        return;
    const Attendee picked = Attendee::fromDirectory(m_directory[std::size_t(index)]);
    // Someone with the same key is already on the list, so nothing is added or saved.
    for (const Attendee &a : m_rec->attendees)
        if (a.key() == picked.key())
            return;
    m_rec->attendees.push_back(picked);
    m_rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::addGuest(const QString &name)
{
    if (!m_rec || name.trimmed().isEmpty())
        return;
    Attendee guest;
    guest.name = name.trimmed();
    guest.source = u"typed"_s;
    // The same key test as for directory picks, which stops a guest from being entered twice.
    for (const Attendee &a : m_rec->attendees)
        if (a.key() == guest.key())
            return;
    m_rec->attendees.push_back(guest);
    m_rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::suggestAttendees(QObject *review)
{
    if (!m_rec || !qobject_cast<AttendeeSuggestionsState *>(review))
        return;
    // The names are searched for in the transcript, so without segments no request is made.
    if (m_rec->segments.empty()) {
        Q_EMIT toast(u"Belum ada transkrip untuk dianalisis."_s, true);
        return;
    }
    suggestTask(review);
}

// The sheet is held by a QPointer because it may be closed and destroyed while the server works.
QCoro::Task<> RecordingDetailScreenState::suggestTask(QPointer<QObject> review)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    // Transcript, names and keys are taken before the wait, so the request works on one consistent
    // state of the recording.
    const QString transcript = rec->transcriptText(false);
    QStringList names;
    QSet<QString> present;
    for (const Attendee &a : rec->attendees) {
        names.append(a.name);
        present.insert(a.key());
    }
    auto found = std::make_shared<std::vector<Json>>();
    const QString label = u"Mencari nama peserta di transkrip…"_s;
    std::function<QCoro::Task<>()> action = [transcript, names, found]() -> QCoro::Task<> {
        *found = co_await RecorderApi::instance().suggestAttendees(transcript, names);
    };
    const bool ran = co_await run(label, action);
    // Cast again after the wait: a destroyed sheet gives null here, and the result is then
    // dropped.
    auto *sheet = qobject_cast<AttendeeSuggestionsState *>(review.data());
    if (!self || !ran || !sheet)
        co_return;
    sheet->reset(*found, present);
    Q_EMIT suggestionsOpened();
}

void RecordingDetailScreenState::confirmSuggestions(QObject *review)
{
    auto *sheet = qobject_cast<AttendeeSuggestionsState *>(review);
    if (!m_rec || !sheet)
        return;
    const std::vector<Attendee> chosen = sheet->chosen();
    // With nothing chosen the recording is neither changed nor saved, and its document link stays
    // valid.
    if (chosen.empty())
        return;
    // The attendees may have changed while the sheet was open: count them again.
    QSet<QString> keys;
    for (const Attendee &a : m_rec->attendees)
        keys.insert(a.key());
    for (const Attendee &a : chosen)
        if (!keys.contains(a.key())) {
            // The key is added at once, so two chosen entries with the same key give one attendee.
            keys.insert(a.key());
            m_rec->attendees.push_back(a);
        }
    m_rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::openMap()
{
    if (m_rec && m_rec->location)
        (void)core::openExternal(m_rec->location->mapUrl());
}

} // namespace velto::recorder
