/*
 * Turns the server's JSON about one meeting into the maps and texts that the view binds to, and
 * runs the user's actions on it. The free functions are pure: they take JSON and return a card,
 * row or notice, so the getters rebuild their result on each read from m_status, m_minutes and
 * m_recordings. Data enters through load(), which the timer, open() and the actions share; the
 * view learns of it by changed(). The actions are coroutines guarded by m_generating or m_busy,
 * and they look at a QPointer after a suspension because the object may be gone by then.
 */
#include "features/meet/meet_results_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// Holds only for a JSON boolean true; a number 1 or the string "true" counts as false.
bool resultsFlag(const Json &map, const char *key)
{
    return core::memberOf(map, key) == Json(true);
}

// Gives 0 for a value that is not a number, so callers can compare or multiply without checking
// the type first.
double resultsNumber(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return value.is_number() ? value.get<double>() : 0;
}

// Keeps the number as text for display; a value that is not a number reads "0" rather than leaving
// a gap in the sentence.
QString resultsCount(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return value.is_number() ? core::textOf(value) : u"0"_s;
}

// Turns a failed status request into an empty optional, which lets load() await it outside its try
// blocks. The slug is taken by value because the coroutine frame must own it across the
// suspension.
QCoro::Task<std::optional<Json>> resultsStatusOrNone(QString slug)
{
    try {
        co_return co_await MeetApi::instance().transcriptionStatus(slug);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace

// Works on the status alone and keeps no state. An enabled server is described by whether it is
// active, a disabled one by whether it is configured at all.
QVariantMap meetTranscriptCard(const Json &status)
{
    const QString lines = resultsCount(status, "lines");
    const bool enabled = resultsFlag(status, "enabled");
    const bool configured = resultsFlag(status, "configured");
    QString state;
    if (enabled)
        state = resultsFlag(status, "active") ? u"Transkripsi server berjalan"_s
                                              : u"Menunggu layanan transkripsi"_s;
    else
        state = configured ? u"Transkripsi server nonaktif"_s
                           : u"Transkripsi server belum dikonfigurasi"_s;
    QStringList speakers;
    const Json &list = core::memberOf(core::memberOf(status, "summary"), "speakers");
    if (list.is_array()) {
        for (const Json &speaker : list) {
            // The cap counts speakers already added, not entries visited, so entries that are not
            // objects do not use up one of the 12 places.
            if (speakers.size() == 12)
                break;
            if (speaker.is_object())
                speakers << core::memberText(speaker, "name", {}) + u" · "_s +
                                core::memberText(speaker, "count", u"0"_s);
        }
    }
    // An error from the live session wins; the service's own error is used only when the live one
    // is empty.
    QString lastError = core::memberText(core::memberOf(status, "live"), "lastError", {});
    if (lastError.isEmpty())
        lastError = core::memberText(core::memberOf(status, "service"), "lastError", {});
    const Json &job = core::memberOf(status, "job");
    QString jobLine;
    const QString jobStatus = core::memberText(job, "status", {});
    // Without a job object the line stays empty. Its word starts as "gagal", so a status other
    // than queued, running or done reads as failed.
    if (job.is_object()) {
        QString word = u"gagal"_s;
        if (jobStatus == u"queued"_s)
            word = u"menunggu antrean"_s;
        else if (jobStatus == u"running"_s)
            word = u"diproses "_s +
                   QString::number(std::lround(resultsNumber(job, "progress") * 100)) + u'%';
        else if (jobStatus == u"done"_s)
            word = u"selesai"_s;
        jobLine = u"Transkrip dari rekaman: "_s + word + u" · "_s + resultsCount(job, "lines") +
                  u" baris"_s;
        if (const QString error = core::memberText(job, "error", {}); !error.isEmpty())
            jobLine += u" · "_s + core::friendlyError(error);
    }
    const Json &available = core::memberOf(status, "recordings");
    // A job that is waiting or running hides the transcribe button below, so a second one is not
    // offered on top of it.
    const bool jobRunning = jobStatus == u"queued"_s || jobStatus == u"running"_s;
    // The switch appears only to someone who may manage a configured server. The transcribe button
    // needs at least one recording, and its label offers a repeat once a job is done.
    return {
        {u"heading"_s, u"Transkrip suara · "_s + lines + u" baris"_s},
        {u"ok"_s, resultsNumber(status, "lines") >= 1},
        {u"state"_s, state},
        {u"note"_s, core::memberText(status, "note", {})},
        {u"speakers"_s, speakers},
        {u"serviceError"_s,
         lastError.isEmpty() ? QString() : u"Kendala layanan: "_s + core::friendlyError(lastError)},
        {u"jobLine"_s, jobLine},
        {u"jobBad"_s, jobStatus == u"failed"_s},
        {u"controls"_s, resultsFlag(status, "canManage") && configured},
        {u"toggleLabel"_s, enabled ? u"Matikan transkripsi"_s : u"Aktifkan transkripsi server"_s},
        {u"showTranscribe"_s, available.is_array() && !available.empty() && !jobRunning},
        {u"transcribeLabel"_s, jobStatus == u"done"_s ? u"Ulangi transkrip dari rekaman"_s
                                                      : u"Buat transkrip dari rekaman"_s},
    };
}

// The mode picks title, file extension and MIME type together, and whatever is not "audio" is
// treated as video. With slug "abc" an audio recording is named "Rekaman-abc.ogg", a video
// "Rekaman-abc.mp4".
QVariantMap meetRecordingRow(const Json &recording, const QString &slug)
{
    const bool audio = core::memberText(recording, "mode", {}) == u"audio"_s;
    const QString status = core::memberText(recording, "status", {});
    // These defaults stand for any status not matched below. An active or starting recording
    // replaces only the text and keeps the "warn" tone.
    QString state = u"Sedang difinalisasi"_s;
    QString tone = u"warn"_s;
    if (status == u"uploaded"_s) {
        state = u"Tersimpan di VelDrive"_s;
        tone = u"ok"_s;
    } else if (status == u"failed"_s) {
        state = u"Gagal difinalisasi"_s;
        tone = u"bad"_s;
    } else if (status == u"active"_s || status == u"starting"_s) {
        state = u"Sedang merekam"_s;
    }
    QString line = state;
    // Size and start time are appended only when known, so a recording still under way shows no
    // zero size.
    if (const double size = resultsNumber(recording, "sizeBytes"); size > 0)
        line += u" · "_s + core::formatBytes(size);
    if (const auto startedAt = core::memberText(recording, "startedAt"))
        line += u" · "_s + core::formatDate(*startedAt, true);
    const QString fileId = core::memberText(recording, "veldriveFileId", {});
    return {
        {u"audio"_s, audio},
        {u"title"_s, audio ? u"Rekaman audio hemat"_s : u"Rekaman video 720p"_s},
        {u"line"_s, line},
        {u"tone"_s, tone},
        {u"fileId"_s, fileId},
        {u"name"_s, u"Rekaman-"_s + slug + (audio ? u".ogg"_s : u".mp4"_s)},
        {u"mime"_s, audio ? u"audio/ogg"_s : u"video/mp4"_s},
    };
}

// Returns copies, so the result stays valid after the minutes it came from are replaced. Missing
// or malformed lists give an empty vector.
std::vector<Json> meetActionItems(const Json &minutes)
{
    std::vector<Json> items;
    const Json &list = core::memberOf(minutes, "actionItems");
    if (list.is_array()) {
        for (const Json &item : list)
            if (item.is_object())
                items.push_back(item);
    }
    return items;
}

// Also serves runGenerate(), which reads "pending" to decide whether the follow-up sheet should
// open.
QVariantMap meetFollowupsCard(const Json &minutes)
{
    const std::vector<Json> items = meetActionItems(minutes);
    int created = 0;
    int pending = 0;
    // Whatever is neither created nor skipped counts as pending, including an item with no status.
    // Five items, two created, one skipped and two without status, give "5 item · 2 jadi tugas · 2
    // perlu ditinjau".
    for (const Json &item : items) {
        const QString status = core::memberText(item, "status", {});
        if (status == u"created"_s)
            ++created;
        else if (status != u"skipped"_s)
            ++pending;
    }
    QString line;
    if (items.empty()) {
        line = u"Tidak ada tindak lanjut terdeteksi · kirim ringkasan ke peserta"_s;
    } else {
        line = QString::number(items.size()) + u" item · "_s + QString::number(created) +
               u" jadi tugas"_s;
        if (pending >= 1)
            line += u" · "_s + QString::number(pending) + u" perlu ditinjau"_s;
        if (core::memberText(minutes, "summarySentAt"))
            line += u" · ringkasan terkirim"_s;
    }
    return {{u"line"_s, line}, {u"pending"_s, pending}};
}

// Builds the notice in two parts: where the minutes were stored, then what they were based on.
// With 42 lines taken from a recording the second part reads "Sumber: 42 baris transkrip dari
// rekaman + chat."
QString meetGenerateNotice(const Json &reply)
{
    QString text;
    if (resultsFlag(reply, "savedToVelDrive")) {
        text = u"Notulensi AI selesai"_s;
        if (const auto provider = core::memberText(reply, "provider"))
            text += u" melalui "_s + *provider;
        text += u" dan tersimpan di VelDrive."_s;
    } else {
        text = u"Notulensi dibuat; sinkronisasi VelDrive akan dicoba kembali."_s;
    }
    const Json &used = core::memberOf(reply, "transcription");
    const Json &usedLines = core::memberOf(used, "usedLines");
    // The source is mentioned only when the reply states a line count. A count below 1 shows the
    // server's note instead, as there is no transcript to name.
    if (used.is_object() && !usedLines.is_null()) {
        if (resultsNumber(used, "usedLines") < 1) {
            text += u' ' + core::memberText(used, "note", {});
        } else {
            text += u" Sumber: "_s + core::textOf(usedLines) + u" baris transkrip"_s;
            if (core::memberText(used, "used", {}) == u"recording"_s)
                text += u" dari rekaman"_s;
            text += u" + chat."_s;
        }
    }
    return text;
}

// The timer is only connected here; it starts in open(), once there is a slug to load.
MeetResultsState::MeetResultsState(QObject *parent)
    : QObject(parent), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &MeetResultsState::reload);
}

// Defined here because the header only forward-declares ClockTimer, and the unique_ptr needs the
// complete type to delete it.
MeetResultsState::~MeetResultsState() = default;

QString MeetResultsState::subtitle() const
{
    return m_title.isEmpty() ? u"Transkrip, notulensi & rekaman tersimpan di VelDrive"_s : m_title;
}

// Hides a failed reload as long as minutes or recordings from an earlier load can still be shown.
QString MeetResultsState::errorText() const
{
    return (!m_minutes && m_recordings.empty()) ? m_error : QString();
}

QString MeetResultsState::markdown() const
{
    return m_minutes ? core::memberText(*m_minutes, "markdown", {}) : QString();
}

QString MeetResultsState::generatedAgo() const
{
    return m_minutes ? core::relativeTime(core::memberText(*m_minutes, "generatedAt", {}))
                     : QString();
}

QVariantMap MeetResultsState::transcript() const
{
    return m_status ? meetTranscriptCard(*m_status) : QVariantMap();
}

// Non-empty markdown implies that m_minutes is set, which is why the dereference has no check of
// its own. Minutes without text give no card.
QVariantMap MeetResultsState::followups() const
{
    return markdown().isEmpty() ? QVariantMap() : meetFollowupsCard(*m_minutes);
}

// The slug is passed along because the rows build their file names from it.
QVariantList MeetResultsState::recordings() const
{
    QVariantList rows;
    for (const Json &recording : m_recordings)
        rows << meetRecordingRow(recording, m_slug);
    return rows;
}

QString MeetResultsState::markdownFileId() const
{
    return m_minutes ? core::memberText(*m_minutes, "veldriveFileId", {}) : QString();
}

QString MeetResultsState::docxFileId() const
{
    return m_minutes ? core::memberText(*m_minutes, "docxFileId", {}) : QString();
}

// The slug must be set before reload(), which does nothing without one. The first load runs at
// once instead of waiting for the first timer tick.
void MeetResultsState::open(const QString &slug, const QString &title)
{
    m_slug = slug;
    m_title = title;
    Q_EMIT changed();
    reload();
    m_timer->start(std::chrono::milliseconds(kReloadMs), true);
}

void MeetResultsState::reload()
{
    if (!m_slug.isEmpty())
        core::detach(load(), lcMeet(), "meeting results");
}

// Both main requests are awaited before either result is judged, and only the first failure is
// kept. On failure the previous minutes, recordings and status stay as they were, so results never
// mix two loads.
QCoro::Task<> MeetResultsState::load()
{
    QPointer<MeetResultsState> self(this);
    MeetApi &api = MeetApi::instance();
    // The three requests run side by side; the status never fails the load.
    auto minutesTask = api.minutes(m_slug);
    // A QCoro task begins running when it is called, so all three requests are under way before
    // the first co_await.
    auto recordingsTask = api.recordings(m_slug);
    auto statusTask = resultsStatusOrNone(m_slug);
    std::exception_ptr failure;
    std::optional<Json> minutes;
    std::vector<Json> recordings;
    try {
        minutes = co_await std::move(minutesTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        recordings = co_await std::move(recordingsTask);
    } catch (...) {
        // Keeps the minutes' failure if there is one; the recordings' failure is reported only
        // when it stands alone.
        if (!failure)
            failure = std::current_exception();
    }
    const std::optional<Json> status = co_await std::move(statusTask);
    // Until here only locals are touched after the first suspension; members may be used only once
    // the object is known to exist.
    if (!self)
        co_return;
    // Set after a failed load too: it means that an attempt has finished, not that data arrived.
    m_loaded = true;
    if (failure) {
        m_error = core::friendlyError(failure);
    } else {
        // An answer without minutes clears the old ones, whereas a missing status below keeps the
        // last known one.
        m_minutes = minutes ? std::make_unique<Json>(std::move(*minutes)) : nullptr;
        m_recordings = std::move(recordings);
        if (status)
            m_status = std::make_unique<Json>(*status);
        m_error.clear();
    }
    Q_EMIT changed();
}

// Does not emit; callers follow it with changed() so that the notice and the flags reach the view
// together.
void MeetResultsState::setNotice(const QString &text, bool bad)
{
    m_notice = text;
    m_noticeBad = bad;
}

// Drops a repeated call while minutes are being made. The coroutine sets the flag before its first
// suspension, so a second call already sees it.
void MeetResultsState::generate()
{
    if (m_generating)
        return;
    core::detach(runGenerate(), lcMeet(), "meeting minutes");
}

QCoro::Task<> MeetResultsState::runGenerate()
{
    QPointer<MeetResultsState> self(this);
    m_generating = true;
    setNotice({}, false);
    Q_EMIT changed();
    try {
        const Json reply = co_await MeetApi::instance().generateMinutes(m_slug);
        if (!self)
            co_return;
        if (const Json &fresh = core::memberOf(reply, "minutes"); fresh.is_object()) {
            // Lays the fresh keys over the old minutes, so keys the reply does not carry, such as
            // a file id, survive until the next load.
            Json merged = m_minutes ? *m_minutes : Json::object();
            for (const auto &[key, value] : fresh.items())
                merged[key] = value;
            // Stamped from the local clock in ISO form, so generatedAgo() counts from now without
            // waiting for a reload.
            merged["generatedAt"] =
                core::utf8(core::Clock::instance().now().toLocalTime().toString(Qt::ISODateWithMs));
            m_minutes = std::make_unique<Json>(std::move(merged));
        }
        setNotice(meetGenerateNotice(reply), false);
        if (m_minutes && meetFollowupsCard(*m_minutes).value(u"pending"_s).toInt() > 0) {
            // The flag is cleared and announced before the sheet is requested, so the view no
            // longer shows generation as running when the sheet opens.
            m_generating = false;
            Q_EMIT changed();
            Q_EMIT followupsRequested();
            co_return;
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        setNotice(core::friendlyError(e), true);
    }
    m_generating = false;
    Q_EMIT changed();
}

// Shares m_busy with transcribe(), so only one of the two actions runs at a time.
void MeetResultsState::toggleServer()
{
    if (m_busy)
        return;
    core::detach(runToggle(), lcMeet(), "transcription switch");
}

QCoro::Task<> MeetResultsState::runToggle()
{
    QPointer<MeetResultsState> self(this);
    // The target is the opposite of the last known state; with no status loaded, the switch asks
    // for on.
    const bool on = !(m_status && resultsFlag(*m_status, "enabled"));
    m_busy = true;
    setNotice({}, false);
    Q_EMIT changed();
    try {
        const Json reply = co_await MeetApi::instance().setTranscription(m_slug, on);
        if (!self)
            co_return;
        // A warning in the reply replaces the success text and is marked bad, although the request
        // itself went through.
        if (const auto warning = core::memberText(reply, "warning"))
            setNotice(*warning, true);
        else
            setNotice(on ? u"Transkripsi server aktif untuk semua peserta."_s
                         : u"Transkripsi server dimatikan."_s,
                      false);
        // Shows the notice at once; the reload that follows may take a while, and m_busy stays set
        // until it ends.
        Q_EMIT changed();
        co_await load();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        setNotice(core::friendlyError(e), true);
    }
    // The object may also have been destroyed during the awaited load(), so the earlier check does
    // not cover this point.
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

void MeetResultsState::transcribe()
{
    if (m_busy)
        return;
    core::detach(runTranscribe(), lcMeet(), "transcribe recording");
}

// Returns once the server has accepted the job. The load that follows picks up the job's status,
// and the timer then keeps its progress current.
QCoro::Task<> MeetResultsState::runTranscribe()
{
    QPointer<MeetResultsState> self(this);
    m_busy = true;
    setNotice({}, false);
    Q_EMIT changed();
    try {
        co_await MeetApi::instance().transcribeRecording(m_slug);
        if (!self)
            co_return;
        setNotice(
            u"Rekaman sedang ditranskripsi di server. Notulensi dibuat otomatis setelah selesai."_s,
            false);
        Q_EMIT changed();
        co_await load();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        setNotice(core::friendlyError(e), true);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

// Loads the minutes afresh because the follow-ups card is counted from them and would otherwise
// keep its old numbers until the next tick.
void MeetResultsState::followupsClosed()
{
    reload();
}

} // namespace velto::meet
