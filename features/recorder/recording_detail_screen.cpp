/*
 * Keeps the state behind one recording's page and turns it into the maps and lists that the view
 * shows. setRecordingId() leads to load(), which announces the recording at once and lets
 * loadAudio() set m_audioReady later; playing and seeking do nothing until then. Changes to the
 * recording go through save(), which stores m_rec and refreshes the page. Longer operations go
 * through run(), which shares one busy label and progress value among them and turns exceptions
 * into toasts. Coroutines hold a QPointer to the page and test it after waiting, because the page
 * may be gone by then.
 */
#include "features/recorder/recording_detail_screen.h"

#include "core/clock.h"
#include "core/platform/audio_player.h"
#include "features/recorder/recorder_engine.h"
#include "features/recorder/recorder_runner.h"
#include "features/recorder/recorder_widgets.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

RecordingDetailScreenState::RecordingDetailScreenState(QObject *parent)
    : QObject(parent), m_player(core::AudioPlayer::create())
{
    connect(&RecorderStore::instance(), &RecorderStore::changesChanged, this,
            &RecordingDetailScreenState::onStoreChange);
    connect(m_player.get(), &core::AudioPlayer::positionChanged, this, [this] {
        if (!m_rec)
            return;
        const qint64 pos = m_player->positionMs();
        int idx = -1;
        // Finds the last segment that starts at or before the position, which needs the segments
        // sorted by start. With starts 0, 4000 and 9000, position 5000 stops at the third and
        // gives index 1; before the first start the index stays -1.
        for (std::size_t i = 0; i < m_rec->segments.size(); ++i) {
            if (pos < m_rec->segments[i].startMs)
                break;
            idx = static_cast<int>(i);
        }
        // Position updates come often, so the rows are refreshed only when another segment becomes
        // active.
        const bool moved = idx != m_activeSeg;
        m_activeSeg = idx;
        Q_EMIT playerChanged();
        if (moved)
            Q_EMIT rowsChanged();
    });
    connect(m_player.get(), &core::AudioPlayer::playingChanged, this,
            &RecordingDetailScreenState::playerChanged);
    // Rewinding after the end lets the next togglePlay() start from the beginning.
    connect(m_player.get(), &core::AudioPlayer::completed, this, [this] {
        m_player->pause();
        m_player->seek(0);
        Q_EMIT playerChanged();
    });
}

RecordingDetailScreenState::~RecordingDetailScreenState() = default;

// Sends all four change signals, for cases where any part of the page may be out of date.
void RecordingDetailScreenState::bump()
{
    Q_EMIT changed();
    Q_EMIT rowsChanged();
    Q_EMIT playerChanged();
    Q_EMIT minutesChanged();
}

void RecordingDetailScreenState::setRecordingId(const QString &id)
{
    // Setting the same id again does nothing, so a reload has to call load() itself, as
    // finishInterrupted() does.
    if (id == m_id)
        return;
    m_id = id;
    load();
}

void RecordingDetailScreenState::load()
{
    // Only recording ids reach the store; anything else is simply not found.
    RecordingPtr rec =
        RecorderStore::isValidId(m_id) ? RecorderStore::instance().load(m_id) : nullptr;
    if (!rec) {
        // An empty m_rec with m_missing set means "looked for and not found", which title() tells
        // apart from "nothing loaded yet".
        m_rec.reset();
        m_missing = true;
        bump();
        return;
    }
    m_missing = false;
    m_rec = rec;
    // The starting point from which onStoreChange() recognises a change of status.
    m_lastStatus = rec->status;
    // The page is shown before the audio is opened, so text and waveform don't wait for the
    // player.
    bump();
    QString path;
    try {
        path = RecorderStore::instance().audioPath(*rec);
    } catch (const std::exception &) {
        return;
    }
    loadAudio(rec, path);
    // A place name is looked up only for a recording that has a location but no name for it yet.
    if (rec->location && (!rec->location->placeName || rec->location->placeName->isEmpty()))
        resolveOnOpen(rec);
}

QCoro::Task<> RecordingDetailScreenState::loadAudio(RecordingPtr recording, QString path)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const QFileInfo file(path);
    // A missing or zero-byte file never reaches the player.
    if (!file.isFile() || file.size() <= 0)
        co_return;
    try {
        co_await m_player->load(path);
        if (!self)
            co_return;
        m_audioReady = true;
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_audioReady = false;
    }
    (void)recording;
    Q_EMIT playerChanged();
}

QCoro::Task<> RecordingDetailScreenState::resolveOnOpen(RecordingPtr recording)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const bool found = co_await RecorderEngine::resolvePlace(recording);
    // The lookup may end after the page has moved on, and save() writes m_rec, so the result is
    // saved only if that is still the same recording.
    if (self && found && m_rec == recording)
        save();
}

void RecordingDetailScreenState::onStoreChange()
{
    if (!m_rec) {
        if (m_missing)
            return;
        return;
    }
    // When a recording becomes "done" while its page is open, its audio hasn't been loaded yet, so
    // the page loads anew. Noting the status first keeps the same change from starting a second
    // load.
    if (m_rec->status != m_lastStatus && m_rec->status == u"done"_s && !m_audioReady) {
        m_lastStatus = m_rec->status;
        load();
        return;
    }
    m_lastStatus = m_rec->status;
    bump();
}

void RecordingDetailScreenState::save()
{
    if (!m_rec)
        return;
    try {
        RecorderStore::instance().save(m_rec);
    } catch (const std::exception &e) {
        Q_EMIT toast(recorderError(e), true);
    }
    // The page is refreshed even after a failed save, because the change is still in memory.
    bump();
}

// Runs an action under the shared busy bar and returns true only if it finished without an
// exception and the page still exists. Taking the std::function by value matters: the copy in this
// frame keeps the lambda's captures alive while the action is suspended.
QCoro::Task<bool> RecordingDetailScreenState::run(QString label,
                                                  std::function<QCoro::Task<>()> action)
{
    const QPointer<RecordingDetailScreenState> self(this);
    // Operations may overlap. With two running the counter is 2, and the first to end lowers it to
    // 1 and leaves the bar up. The label is that of the latest to start, and -1 means that no
    // progress is known.
    ++m_running;
    m_busy = label;
    m_progress = -1;
    Q_EMIT changed();
    QString failure;
    try {
        co_await action();
    } catch (const std::exception &e) {
        failure = recorderError(e);
    }
    // Members may be touched only after this check, since the page can be destroyed during the
    // action.
    if (!self)
        co_return false;
    // The bar stays while any other operation still runs.
    if (--m_running == 0) {
        m_busy.clear();
        m_progress = -1;
    }
    Q_EMIT changed();
    if (!failure.isEmpty())
        Q_EMIT toast(failure, true);
    co_return failure.isEmpty();
}

QString RecordingDetailScreenState::title() const
{
    if (!m_rec)
        return m_missing ? u"Rekaman"_s : QString();
    if (m_rec->minutes && !m_rec->minutes->judul.isEmpty())
        return m_rec->minutes->judul;
    return m_rec->title;
}

QVariantMap RecordingDetailScreenState::player() const
{
    const qint64 duration = m_player->durationMs();
    // The player's duration wins once it knows one; until then the length stored with the
    // recording is used.
    const qint64 total = duration > 0 ? duration : (m_rec ? m_rec->durationMs : 0);
    const qint64 pos = m_player->positionMs();
    return {{u"ready"_s, m_audioReady},
            {u"playing"_s, m_player->isPlaying()},
            {u"position"_s, formatClock(pos)},
            {u"total"_s, m_audioReady ? formatClock(total) : u"Audio tidak ada"_s},
            {u"fraction"_s, total >= 1 ? std::clamp(double(pos) / double(total), 0.0, 1.0) : 0.0}};
}

QList<qreal> RecordingDetailScreenState::waveform() const
{
    return m_rec ? QList<qreal>(m_rec->waveform.begin(), m_rec->waveform.end()) : QList<qreal>();
}

QList<qreal> RecordingDetailScreenState::markerFractions() const
{
    QList<qreal> out;
    if (!m_rec)
        return out;
    const qint64 duration = m_player->durationMs();
    const qint64 total = duration > 0 ? duration : m_rec->durationMs;
    // Without a known length the markers can't be placed, so none are returned.
    if (total < 1)
        return out;
    for (const RecordingMarker &marker : m_rec->markers)
        out.append(double(marker.atMs) / double(total));
    return out;
}

void RecordingDetailScreenState::togglePlay()
{
    if (!m_audioReady)
        return;
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
}

void RecordingDetailScreenState::seekMs(double ms)
{
    if (!m_audioReady)
        return;
    const qint64 duration = m_player->durationMs();
    const qint64 total = duration > 0 ? duration : (m_rec ? m_rec->durationMs : 0);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With an unknown length each seek goes to 0.
    m_player->seek(std::clamp<qint64>(static_cast<qint64>(ms), 0, std::max<qint64>(0, total)));
}

void RecordingDetailScreenState::skip(double deltaMs)
{
    // May pass a time outside the recording and leaves the limits to seekMs(): going back 10000 ms
    // from 5000 asks for -5000 and lands on 0.
    seekMs(static_cast<double>(m_player->positionMs()) + deltaMs);
}

void RecordingDetailScreenState::seekFraction(double fraction)
{
    const qint64 duration = m_player->durationMs();
    const qint64 total = duration > 0 ? duration : (m_rec ? m_rec->durationMs : 0);
    // A fraction of 0.25 in a recording of 120000 ms seeks to 30000.
    seekMs(static_cast<double>(roundHalfAway(fraction * static_cast<double>(total))));
}

QVariantMap RecordingDetailScreenState::interrupted() const
{
    if (!m_rec || m_rec->status != u"interrupted"_s)
        return {{u"visible"_s, false}};
    return {{u"visible"_s, true},
            {u"title"_s, u"Rekaman terputus di "_s + formatClock(m_rec->durationMs)},
            {u"text"_s, u"Aplikasi dihentikan sistem sebelum rekaman diakhiri. "_s +
                            QString::number(m_rec->audioSegments.size()) +
                            u" segmen audio aman tersimpan."_s}};
}

void RecordingDetailScreenState::finishInterrupted()
{
    const RecordingPtr rec = m_rec;
    if (!rec)
        return;
    const QPointer<RecordingDetailScreenState> self(this);
    // The page and recording are passed as parameters, not captured, because parameters are copied
    // into the coroutine frame while captures would vanish with this temporary lambda at the first
    // suspension.
    [](QPointer<RecordingDetailScreenState> page, RecordingPtr recording) -> QCoro::Task<> {
        const QString label = u"Menyimpan rekaman…"_s;
        std::function<QCoro::Task<>()> action = [recording]() -> QCoro::Task<> {
            RecorderEngine::instance().finishInterrupted(recording);
            co_return;
        };
        (void)co_await page->run(label, action);
        // Loads the recording again so that the page shows its new state and opens the finished
        // audio.
        if (page)
            page->load();
    }(self, rec);
}

// Has three outcomes: a hidden card, an offer to transcribe when no job exists, or the state of
// the job.
QVariantMap RecordingDetailScreenState::serverCard() const
{
    QVariantMap card{{u"visible"_s, false}};
    if (!m_rec)
        return card;
    const Recording &r = *m_rec;
    if (!r.server) {
        // A transcript that already came from the server leaves nothing to offer.
        if (!r.segments.empty() && r.transcriptSource == u"server"_s)
            return card;
        return {
            {u"visible"_s, true},
            {u"offer"_s, true},
            {u"text"_s, r.segments.empty()
                            ? u"Buat transkrip berpembicara dari audio rekaman ini."_s
                            : u"Transkrip ini dari versi lama. Transkripsi ulang di server untuk "
                              "mengenali pembicara."_s},
            {u"canStart"_s, m_busy.isEmpty() && r.status == u"done"_s}};
    }
    const ServerTranscript &job = *r.server;
    // A finished job hides the card unless it carries an error, which is then shown as the line.
    if (job.state == u"done"_s && !job.error)
        return card;
    // Progress of the upload is counted in segments, not bytes: 3 of 8 reads "3/8" and fills the
    // bar to 0.375.
    const auto sent = std::count_if(r.audioSegments.begin(), r.audioSegments.end(),
                                    [](const AudioSegment &s) { return s.uploaded; });
    const auto all = static_cast<qint64>(r.audioSegments.size());
    const QString counts = QString::number(sent) + u"/"_s + QString::number(all);
    QString line;
    if (job.state == u"uploading"_s)
        line = (r.status == u"recording"_s ? u"Mengunggah selama rapat · "_s
                                           : u"Mengunggah audio · "_s) +
               counts + u" segmen"_s;
    else if (job.state == u"waitingWifi"_s)
        line = u"Menunggu Wi-Fi untuk mengunggah ("_s + counts + u" segmen)"_s;
    else if (job.state == u"waitingNetwork"_s)
        line = u"Menunggu koneksi internet"_s;
    else if (job.state == u"queued"_s)
        line = u"Dalam antrean server"_s +
               (job.etaSeconds ? u" · ±"_s + etaText(*job.etaSeconds) : QString());
    else if (job.state == u"processing"_s)
        line = u"Mentranskripsi & mengenali pembicara "_s +
               QString::number(roundHalfAway(job.progress * 100)) + u"%"_s +
               (job.etaSeconds && *job.etaSeconds >= 1
                    ? u" · ±"_s + etaText(*job.etaSeconds) + u" lagi"_s
                    : QString());
    else if (job.state == u"failed"_s)
        line = u"Transkripsi gagal: "_s +
               (job.error ? recorderError(*job.error) : u"coba lagi nanti."_s);
    else
        line = job.error.value_or(u"Selesai"_s);
    const bool failed = job.state == u"failed"_s;
    const bool showBar = !failed && job.state != u"done"_s;
    // Stays at -1 for states without a measurable share, such as "queued", where showBar is still
    // true. The test for all > 0 avoids dividing by zero when there are no segments.
    double bar = -1;
    if ((job.state == u"uploading"_s || job.state == u"waitingWifi"_s) && all > 0)
        bar = double(sent) / double(all);
    else if (job.state == u"processing"_s)
        bar = job.progress;
    return {{u"visible"_s, true},
            {u"offer"_s, false},
            {u"line"_s, line},
            {u"failed"_s, failed},
            {u"showBar"_s, showBar},
            {u"bar"_s, bar},
            {u"hint"_s, job.error
                            ? u"Mencoba lagi otomatis: "_s + *job.error
                            : u"Boleh menutup aplikasi; proses dilanjutkan saat aplikasi dibuka "
                              "lagi."_s}};
}

void RecordingDetailScreenState::startServerTranscription(bool restart)
{
    if (!m_rec)
        return;
    // A recording without separate segments is presented as a single one that spans its whole
    // audio file, so that the job has something to upload. An absent or empty file ends here with
    // a message.
    if (m_rec->audioSegments.empty()) {
        const qint64 size = RecorderStore::instance().audioSize(*m_rec);
        if (size < 1) {
            Q_EMIT toast(u"Audio rekaman tidak ada di ponsel ini."_s, true);
            return;
        }
        AudioSegment whole;
        whole.file = m_rec->audioFile;
        whole.durationMs = m_rec->durationMs;
        whole.bytes = size;
        m_rec->audioSegments.push_back(whole);
    }
    // A transcript that didn't come from the server isn't replaced unasked. The view's answer
    // arrives through confirmServerTranscription(), while a restart skips the question.
    if (!m_rec->segments.empty() && m_rec->transcriptSource != u"server"_s && !restart) {
        Q_EMIT confirmReplaceRequested();
        return;
    }
    requestJob(restart);
}

void RecordingDetailScreenState::confirmServerTranscription()
{
    requestJob(false);
}

void RecordingDetailScreenState::requestJob(bool restart)
{
    if (!m_rec)
        return;
    // The request is entered in the recording and saved before the runner is started and woken.
    // This save also stores the single segment that startServerTranscription() may have added.
    TranscriptionSync::request(*m_rec, std::nullopt, restart);
    save();
    TranscriptionRunner::instance().start();
    TranscriptionRunner::instance().kick();
}

} // namespace velto::recorder

#include "moc_recording_detail_screen.cpp"
