/*
 * Backs the page that lists the stored recordings, filters them by a typed query and starts a new
 * capture. It keeps just the ids; items() fetches the recordings from the store and builds the
 * rows anew when it is read. Store changes run load(), engine changes run onEngine(), and both
 * report through changed(), which makes QML read the properties again. Starting a capture is a
 * coroutine guarded by m_starting, ending in either liveRequested or failed.
 */
#include "features/recorder/recorder_list_screen.h"

#include "features/recorder/recorder_engine.h"
#include "features/recorder/recorder_setup.h"
#include "features/recorder/recorder_store.h"
#include "features/recorder/recorder_widgets.h"

#include <QLocale>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

QVariantMap listBadge(const QString &text, const QString &tone)
{
    return {{u"text"_s, text}, {u"tone"_s, tone}};
}

// The badges keep a fixed order. A live capture hides the "interrupted" badge, while the later
// badges are independent of each other.
QVariantList listBadges(const Recording &r, bool live)
{
    QVariantList out;
    if (live)
        out.append(listBadge(u"Merekam"_s, u"error"_s));
    else if (r.status == u"interrupted"_s)
        out.append(listBadge(u"Terputus — bisa dilanjutkan"_s, u"warning"_s));
    if (r.server) {
        // Must be tested before active(), which is also true for "processing" and would show the
        // queue badge instead. A progress of 0.456 is shown as 46%. The states "idle" and "done"
        // add no badge.
        if (r.server->state == u"processing"_s)
            out.append(listBadge(u"Mentranskripsi "_s +
                                     QString::number(roundHalfAway(r.server->progress * 100)) +
                                     u"%"_s,
                                 u"green"_s));
        else if (r.server->active())
            out.append(listBadge(u"Antre transkripsi"_s, u"green"_s));
        else if (r.server->state == u"failed"_s)
            out.append(listBadge(u"Transkripsi gagal"_s, u"error"_s));
    }
    if (!r.speakers.empty())
        out.append(listBadge(QString::number(r.speakers.size()) + u" pembicara"_s, u"raspberry"_s));
    if (!r.attendees.empty())
        out.append(listBadge(QString::number(r.attendees.size()) + u" peserta"_s, u"info"_s));
    if (!r.segments.empty())
        out.append(listBadge(u"Transkrip"_s, u"green"_s));
    if (r.minutes)
        out.append(listBadge(u"Notulen AI"_s, u"raspberry"_s));
    if (r.driveFolderId)
        out.append(listBadge(u"VelDrive"_s, u"brown"_s));
    return out;
}

} // namespace

RecorderListScreenState::RecorderListScreenState(QObject *parent) : QObject(parent)
{
    connect(&RecorderStore::instance(), &RecorderStore::changesChanged, this,
            &RecorderListScreenState::load);
    connect(&RecorderEngine::instance(), &RecorderEngine::changed, this,
            &RecorderListScreenState::onEngine);
    // onEngine() compares against this value, so it has to start at the engine's real state for a
    // page opened during a capture.
    m_active = RecorderEngine::instance().isActive();
}

RecorderListScreenState::~RecorderListScreenState() = default;

// The repair runs before the load, so that the first rows already show its result.
void RecorderListScreenState::open()
{
    try {
        RecorderEngine::instance().recoverInterrupted();
    } catch (const std::exception &) {
        // The list loads all the same.
    }
    load();
}

void RecorderListScreenState::load()
{
    try {
        QStringList ids;
        for (const RecordingPtr &r : RecorderStore::instance().list())
            ids.append(r->id);
        // Assigned after the whole list was read: if the store throws, the previous ids and their
        // rows stay.
        m_ids = ids;
        // A save within the same millisecond as the last one leaves updatedAt as it was, so
        // the texts are made again after every notified change; they are only made while a
        // query is typed.
        m_searchTexts.clear();
        m_errorText.clear();
    } catch (const std::exception &e) {
        // An error text is set only by a failed first load. Later failures leave the list as it
        // stands, and a successful load clears the text. m_loaded becomes true in both cases,
        // which ends the skeleton rows.
        if (!m_loaded)
            m_errorText = recorderError(e, u"Daftar rekaman di ponsel tidak dapat dibaca."_s);
    }
    m_loaded = true;
    Q_EMIT changed();
}

// The engine signals far more often than a capture starts or ends; passing on just those two
// moments avoids rebuilding the rows at each live update.
void RecorderListScreenState::onEngine()
{
    const bool active = RecorderEngine::instance().isActive();
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT changed();
}

void RecorderListScreenState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
}

QVariantList RecorderListScreenState::items() const
{
    // The query is matched as one piece of text, so its words must stand next to each other in
    // that order. A query of spaces only is empty after trimming and filters nothing.
    const QString q = m_query.trimmed().toLower();
    const QLocale locale(u"id_ID"_s);
    const RecordingPtr &live = RecorderEngine::instance().current();
    RecorderStore &store = RecorderStore::instance();
    QVariantList out;
    for (const QString &id : m_ids) {
        // An id the store can no longer load is left out here, though total() still counts it.
        const RecordingPtr r = store.load(id);
        if (!r || (!q.isEmpty() && !searchTextOf(*r).contains(q)))
            continue;
        const bool isLive = live && live->id == r->id && m_active;
        const QString title =
            r->minutes && !r->minutes->judul.isEmpty() ? r->minutes->judul : r->title;
        out.append(QVariantMap{
            {u"id"_s, r->id},
            {u"title"_s, title},
            {u"when"_s, locale.toString(r->startedAt, u"ddd, d MMM yyyy · HH:mm"_s) + u" · "_s +
                            formatClock(r->durationMs)},
            {u"place"_s, r->location ? r->location->label() : QString()},
            {u"live"_s, isLive},
            {u"badges"_s, listBadges(*r, isLive)},
        });
    }
    return out;
}

// The returned reference points into the hash and holds only until the next insertion or clear, so
// use it at once, as items() does.
const QString &RecorderListScreenState::searchTextOf(const Recording &recording) const
{
    auto it = m_searchTexts.find(recording.id);
    if (it == m_searchTexts.end() || it->first != recording.updatedAt)
        it = m_searchTexts.insert(recording.id, {recording.updatedAt, recording.searchable()});
    return it->second;
}

QString RecorderListScreenState::bannerTitle() const
{
    const RecordingPtr &current = RecorderEngine::instance().current();
    return current ? current->title : u"Rekaman berjalan"_s;
}

QString RecorderListScreenState::bannerPhase() const
{
    return RecorderEngine::instance().phase() == RecorderPhase::Paused ? u"Dijeda"_s : u"Merekam"_s;
}

bool RecorderListScreenState::autoTranscribe() const
{
    return RecorderSettings::autoTranscribe();
}

void RecorderListScreenState::start(const QString &title, bool transcribe, int speakers)
{
    if (m_starting)
        return;
    startTask(title, transcribe, speakers);
}

// The arguments are taken by value because the caller's references may be gone when the coroutine
// resumes. m_starting is set before the first suspension, so a second start() already finds it
// true.
QCoro::Task<> RecorderListScreenState::startTask(QString title, bool transcribe, int speakers)
{
    const QPointer<RecorderListScreenState> self(this);
    m_starting = true;
    Q_EMIT changed();
    QString failure;
    try {
        // 0 and 1 are both passed on as no number, which means automatic.
        const std::optional<int> count =
            speakers >= 2 ? std::optional<int>(speakers) : std::nullopt;
        (void)co_await RecorderEngine::instance().start(count, transcribe, title);
    } catch (const std::exception &e) {
        failure = recorderError(
            e, u"Rekaman tidak dapat dimulai. Periksa izin mikrofon lalu coba lagi."_s);
    }
    // The page may have been destroyed while the engine was starting; no member may be touched
    // before this check.
    if (!self)
        co_return;
    m_starting = false;
    Q_EMIT changed();
    if (failure.isEmpty())
        Q_EMIT liveRequested();
    else
        Q_EMIT failed(failure);
}

} // namespace velto::recorder

#include "moc_recorder_list_screen.cpp"
