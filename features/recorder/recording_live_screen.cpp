/*
 * Backs the page of a running capture with the shared RecorderEngine, which owns the recording;
 * the getters read it afresh whenever changed asks the page to look again. The only state held
 * here is the time of the last marker made on this page and whether a stop is under way. Edits
 * write straight into the engine's current recording, save it through saveQuietly() and then emit
 * changed. Stopping runs as a coroutine that ends in either finished or closed, and the other
 * controls look at stopping() before they touch the engine.
 */
#include "features/recorder/recording_live_screen.h"

#include "features/recorder/recorder_engine.h"
#include "features/recorder/recorder_store.h"
#include "features/recorder/recorder_widgets.h"

#include <QPointer>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

// The connection comes before attach(), so a change the engine announced from inside that call
// would already reach the page.
RecordingLiveScreenState::RecordingLiveScreenState(QObject *parent) : QObject(parent)
{
    RecorderEngine &engine = RecorderEngine::instance();
    connect(&engine, &RecorderEngine::changed, this, &RecordingLiveScreenState::changed);
    engine.attach();
}

bool RecordingLiveScreenState::hasRecording() const
{
    return RecorderEngine::instance().current() != nullptr;
}

QString RecordingLiveScreenState::title() const
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    return r ? r->title : QString();
}

QString RecordingLiveScreenState::statusLine() const
{
    const RecorderEngine &engine = RecorderEngine::instance();
    // The default also covers the stopping phase, so the line still reads "MEREKAM" while a stop
    // runs; the page tells that state apart through stopping().
    switch (engine.phase()) {
    case RecorderPhase::Starting:
        return u"MENYIAPKAN…"_s;
    case RecorderPhase::Paused:
        return engine.systemPaused() ? u"DIJEDA · PANGGILAN — LANJUT OTOMATIS"_s : u"DIJEDA"_s;
    default:
        return u"MEREKAM"_s;
    }
}

bool RecordingLiveScreenState::paused() const
{
    return RecorderEngine::instance().phase() == RecorderPhase::Paused;
}

bool RecordingLiveScreenState::starting() const
{
    return RecorderEngine::instance().phase() == RecorderPhase::Starting;
}

// The flag covers the whole wait in stopTask(), and the engine's phase covers a stop that was
// begun from somewhere else.
bool RecordingLiveScreenState::stopping() const
{
    return m_stopping || RecorderEngine::instance().phase() == RecorderPhase::Stopping;
}

QString RecordingLiveScreenState::clock() const
{
    return formatClock(RecorderEngine::instance().elapsedMs());
}

QList<qreal> RecordingLiveScreenState::levels() const
{
    const auto &levels = RecorderEngine::instance().levels();
    return QList<qreal>(levels.begin(), levels.end());
}

// A position without a name shows its coordinates; the searching text stays until the recording
// has a location at all.
QString RecordingLiveScreenState::placeText() const
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r || !r->location)
        return u"Mencari lokasi…"_s;
    const QString label = r->location->label();
    return label.isEmpty() ? r->location->coords() : label;
}

int RecordingLiveScreenState::markerCount() const
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    return r ? static_cast<int>(r->markers.size()) : 0;
}

// Walks the markers from the back and ends at five rows: with seven markers, the seventh down to
// the third are returned.
QVariantList RecordingLiveScreenState::recentMarkers() const
{
    QVariantList out;
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r)
        return out;
    for (auto it = r->markers.rbegin(); it != r->markers.rend() && out.size() < 5; ++it)
        out.append(QVariantMap{{u"time"_s, formatClock(it->atMs)}, {u"label"_s, it->label}});
    return out;
}

QVariantMap RecordingLiveScreenState::serverRow() const
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r || !r->server)
        return {{u"glyph"_s, u"cloud_off"_s},
                {u"title"_s, u"Transkripsi server tidak aktif"_s},
                {u"text"_s, u"Bisa dijalankan nanti dari halaman rekaman."_s},
                {u"warn"_s, false}};
    const QString state = r->server->state;
    // Only a failed upload warns. The two waiting states change just the title, and any other
    // state keeps the title about uploading after the end.
    const bool failed = state == u"failed"_s;
    QString title = u"Diunggah setelah rekaman selesai"_s;
    if (state == u"waitingWifi"_s)
        title = u"Menunggu Wi-Fi untuk mengunggah"_s;
    else if (state == u"waitingNetwork"_s)
        title = u"Menunggu koneksi internet"_s;
    else if (failed)
        title = u"Unggahan tertunda"_s;
    const QString text =
        failed ? r->server->error.value_or(u"Coba lagi dari halaman rekaman setelah selesai."_s)
               : u"Transkrip berpembicara (\"Pembicara 1, 2, …\") disusun di server setelah "
                 "rekaman diakhiri."_s;
    return {{u"glyph"_s, failed ? u"cloud_off"_s : u"cloud_upload"_s},
            {u"title"_s, title},
            {u"text"_s, text},
            {u"warn"_s, failed}};
}

QString RecordingLiveScreenState::emptyMessage() const
{
    const auto &error = RecorderEngine::instance().lastError();
    if (!error)
        return u"Mulai rekaman baru dari daftar rekaman."_s;
    return recorderError(*error, u"Rekaman terhenti. Mulai rekaman baru dari daftar rekaman."_s);
}

// Ignored while the engine starts or stops, so neither pause() nor resume() is called in the
// middle of those transitions.
void RecordingLiveScreenState::togglePause()
{
    RecorderEngine &engine = RecorderEngine::instance();
    if (stopping() || starting())
        return;
    if (engine.phase() == RecorderPhase::Paused)
        engine.resume();
    else
        engine.pause();
}

// The engine may return no marker; the previous one then stays the target of renameMarker() and no
// toast is announced.
void RecordingLiveScreenState::addMarker()
{
    if (stopping())
        return;
    const auto marker = RecorderEngine::instance().addMarker();
    if (!marker)
        return;
    // The marker is remembered by its time, not by its index or address, so that a later lookup
    // does not depend on its place in the list.
    m_lastMarkerAt = marker->atMs;
    Q_EMIT markerAdded(marker->label + u" di "_s + formatClock(marker->atMs));
}

QString RecordingLiveScreenState::lastMarkerLabel() const
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r || !m_lastMarkerAt)
        return {};
    for (const RecordingMarker &marker : r->markers)
        if (marker.atMs == *m_lastMarkerAt)
            return marker.label;
    return {};
}

// Each marker at the remembered time takes the name. A blank name is refused, so the marker keeps
// its old label.
void RecordingLiveScreenState::renameMarker(const QString &label)
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    const QString name = label.trimmed();
    if (!r || !m_lastMarkerAt || name.isEmpty())
        return;
    for (RecordingMarker &marker : r->markers)
        if (marker.atMs == *m_lastMarkerAt)
            marker.label = name;
    saveQuietly();
    Q_EMIT changed();
}

// A failed save must not disturb a running capture, so the exception ends here. The edit is
// already in the shared recording and stays visible.
void RecordingLiveScreenState::saveQuietly()
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r)
        return;
    try {
        RecorderStore::instance().save(r, false);
    } catch (const std::exception &) {
        // The engine's next progress save writes the change.
    }
}

void RecordingLiveScreenState::editTitle(const QString &title)
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r || title.trimmed().isEmpty())
        return;
    r->title = title.trimmed();
    saveQuietly();
    Q_EMIT changed();
}

QString RecordingLiveScreenState::placeName() const
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    return r && r->location ? r->location->placeName.value_or(QString()) : QString();
}

// With a known position an empty name is stored as empty, and placeText() may then fall back to
// the coordinates. Without a position the name has no place to go but the notes.
void RecordingLiveScreenState::editPlace(const QString &name)
{
    const RecordingPtr &r = RecorderEngine::instance().current();
    if (!r)
        return;
    const QString trimmed = name.trimmed();
    if (!r->location) {
        Q_EMIT toast(u"Lokasi GPS belum didapat; nama tempat disimpan di catatan."_s);
        // Blank parts are dropped so that no stray line break appears: notes "Rapat" with the name
        // "Aula" become "Rapat", a line break and "Lokasi: Aula", while empty notes give just the
        // second line.
        QStringList parts;
        for (const QString &part :
             {r->notes.trimmed(), trimmed.isEmpty() ? QString() : u"Lokasi: "_s + trimmed})
            if (!part.trimmed().isEmpty())
                parts.append(part);
        r->notes = parts.join(u'\n');
    } else {
        r->location->placeName = trimmed;
    }
    saveQuietly();
    Q_EMIT changed();
}

// The task starts running at once and sets m_stopping before its first wait, so a second tap
// returns here instead of awaiting the engine again.
void RecordingLiveScreenState::stop()
{
    if (m_stopping)
        return;
    stopTask();
}

QCoro::Task<> RecordingLiveScreenState::stopTask()
{
    // The page may be destroyed while the engine is stopping. The guarded pointer is checked after
    // the wait, before any member is touched or signal sent.
    const QPointer<RecordingLiveScreenState> self(this);
    m_stopping = true;
    Q_EMIT changed();
    RecordingPtr done;
    try {
        done = co_await RecorderEngine::instance().stop();
    } catch (const std::exception &) {
        // A stop that throws is handled like one that returned no recording: the page closes
        // instead of opening a result.
        done.reset();
    }
    if (!self)
        co_return;
    // Cleared before the signals, so their handlers see stopping() follow the engine's phase
    // alone.
    m_stopping = false;
    if (done)
        Q_EMIT finished(done->id);
    else
        Q_EMIT closed();
}

} // namespace velto::recorder

#include "moc_recording_live_screen.cpp"
