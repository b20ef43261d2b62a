// Captions and transcription, both the server's and the one running on this device.
#include "features/meet/room/meet_room_internal.h"

#include "core/async.h"
#include "core/platform/sfu_room.h"
#include "core/prefs.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"
#include "features/meet/room/meet_transcriber.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;

namespace velto::meet {

using namespace room_detail;

namespace {

// Only the no-audio report carries this text. It spells out the 60 seconds, so it has to change
// together with kNoSpeechS.
const QString kNoSpeech = u"Tidak ada ucapan tertangkap selama 60 detik dengan mikrofon menyala"_s;

constexpr qint64 kNoSpeechS = 60;

constexpr auto kAutoTranscribeDelay = 1400ms;

} // namespace

void MeetRoomScreenState::toggleCaptions()
{
    m_captionsOn = !m_captionsOn;
    core::Prefs::instance().setText(u"meet.captions"_s, m_captionsOn ? u"on"_s : u"off"_s);
    refresh();
}

bool MeetRoomScreenState::serverTxKnown() const
{
    return m_j->serverTx.has_value();
}

bool MeetRoomScreenState::serverTxEnabled() const
{
    return m_j->serverTx && isTrue(*m_j->serverTx, "enabled");
}

bool MeetRoomScreenState::serverTxActive() const
{
    return m_j->serverTx && isTrue(*m_j->serverTx, "active");
}

int MeetRoomScreenState::serverTxLines() const
{
    if (!m_j->serverTx || !m_j->serverTx->is_object())
        return 0;
    const auto it = m_j->serverTx->find("lines");
    if (it == m_j->serverTx->end() || !it->is_number())
        return 0;
    // Read as double so that a count sent as 12 or as 12.0 both gives 12; a fraction is cut off.
    return int(it->get<double>());
}

// Decides whether this device may transcribe for itself. Before the first server state the answer
// is no, so both sides never start blindly together. A server that is configured and available
// also blocks it, even while switched off. Configured but neither available nor active, as well as
// not configured at all, gives true.
bool MeetRoomScreenState::localAllowed() const
{
    if (!m_j->serverTx || serverTxActive())
        return false;
    if (!isTrue(*m_j->serverTx, "configured"))
        return true;
    return !isTrue(*m_j->serverTx, "available");
}

// Decides whether the transcription button controls the server or this device. An enabled server
// keeps the button even when it is no longer available, so a moderator can still switch it off.
bool MeetRoomScreenState::serverMode() const
{
    return m_j->serverTx && isTrue(*m_j->serverTx, "configured") &&
           (isTrue(*m_j->serverTx, "available") || serverTxEnabled());
}

QString MeetRoomScreenState::txStatus() const
{
    // The order must follow TranscriberStatus, since the stored int is the index: 2 gives
    // "listening". An index outside the list gives an empty string.
    static const QStringList names{u"off"_s, u"starting"_s, u"listening"_s, u"paused"_s,
                                   u"error"_s};
    return names.value(m_txStatus);
}

// The count comes from two sources: the server's own line count in server mode, otherwise the
// lines this screen has saved. A server that is enabled but not yet active shows as waiting. A
// local error needs no case here, because onTxStatus clears m_transcribeOn and the plain label
// follows.
QString MeetRoomScreenState::transcriptionLabel() const
{
    if (serverMode()) {
        if (!serverTxEnabled())
            return u"Notulensi"_s;
        return serverTxActive() ? u"Notulensi · "_s + QString::number(serverTxLines())
                                : u"Notulensi (menunggu)"_s;
    }
    if (!m_transcribeOn)
        return u"Notulensi"_s;
    if (TranscriberStatus(m_txStatus) == TranscriberStatus::Paused)
        return u"Dijeda (mute)"_s;
    if (TranscriberStatus(m_txStatus) == TranscriberStatus::Starting)
        return u"Menghubungkan…"_s;
    return u"Notulensi · "_s + QString::number(m_linesSaved);
}

// Looks at enabled rather than active, so the tile is already lit while the server is still
// waiting to begin.
bool MeetRoomScreenState::transcriptionTileActive() const
{
    return serverMode() ? serverTxEnabled() : m_transcribeOn;
}

void MeetRoomScreenState::loadTranscription()
{
    core::detach(loadTranscriptionTask(), lcMeet(), "transcription status");
}

QCoro::Task<> MeetRoomScreenState::loadTranscriptionTask()
{
    // The screen can be destroyed while the request is pending, so members may be touched after
    // co_await only once self has been checked.
    QPointer<MeetRoomScreenState> self(this);
    Json answer;
    try {
        answer = co_await m_api.transcriptionStatus(m_slug);
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "transcription status unavailable:" << e.what();
        // Only a room that never heard from the server assumes that nothing runs there.
        if (self && !m_j->serverTx)
            applyServerTx(Json{{"configured", false},
                               {"available", false},
                               {"enabled", false},
                               {"active", false},
                               {"lines", 0}});
        co_return;
    }
    if (self)
        applyServerTx(answer);
}

void MeetRoomScreenState::applyServerTx(const Json &state)
{
    // Must be read before the assignment below, which makes the state known. The toast and the
    // prompt further down both depend on it.
    const bool first = !m_j->serverTx;
    // An answer that is no object is stored as an empty one, so the state counts as known from
    // here on.
    m_j->serverTx = state.is_object() ? state : Json::object();
    const bool enabled = serverTxEnabled();
    // Announces changes only, so repeated states with the same flag stay quiet. A first state that
    // is off is not announced either, as no one here had seen it running.
    if (m_serverWasEnabled != enabled) {
        if (enabled)
            Q_EMIT toast(
                u"Transkripsi aktif — ucapan peserta saat mikrofon menyala dicatat sebagai teks untuk notulensi. Audio tidak disimpan."_s,
                false);
        else if (!first)
            Q_EMIT toast(u"Transkripsi meeting dimatikan."_s, false);
        m_serverWasEnabled = enabled;
    }
    // The prompt is offered only with the first state, to a moderator whose server could
    // transcribe but does not. Later states can remove it but never raise it, so a dismissed
    // prompt is not brought back by a reload.
    if (enabled)
        m_txPrompt = false;
    else if (first && isModerator() && isTrue(*m_j->serverTx, "configured") &&
             isTrue(*m_j->serverTx, "available"))
        m_txPrompt = true;
    const bool allowed = localAllowed();
    // The local run yields to the server, but m_transcribeOn stays set. If a later state allows
    // local transcription again, the branch below arms the start timer without the user doing
    // anything.
    if (!allowed && m_transcriber && m_transcriber->active()) {
        m_transcriber->stop();
        m_interim.reset();
        refresh();
        return;
    }
    if (allowed && m_transcribeOn && (!m_transcriber || !m_transcriber->active()))
        m_txStartTimer->start(kAutoTranscribeDelay);
    refresh();
}

// An automatic start shows neither of the toasts here. A failure still reaches the user, because
// the transcriber reports Error through onTxStatus, which shows its message.
void MeetRoomScreenState::startTranscriber(bool automatic)
{
    if (!m_micEnabled && !automatic)
        Q_EMIT toast(u"Transkripsi perangkat aktif — dijeda sampai mikrofon dinyalakan."_s, false);
    // Built on first use and kept for later starts. The callbacks hold a bare this, so the
    // transcriber must not report once the screen is gone; disposeTranscriber silences it before
    // releasing it.
    if (!m_transcriber)
        m_transcriber = std::make_unique<MeetTranscriber>(
            [this](const QString &text, bool final) { onTxText(text, final); },
            [this](TranscriberStatus status, const std::optional<QString> &message) {
                onTxStatus(status, message);
            });
    // Status callbacks run inside this call, so m_txStatus, and after a failure m_transcribeOn
    // too, have already changed when it returns.
    if (m_transcriber->start(!m_micEnabled) && !automatic)
        Q_EMIT toast(u"Transkripsi perangkat aktif. Ucapan Anda dicatat untuk notulensi."_s, false);
}

void MeetRoomScreenState::onTxStatus(TranscriberStatus status,
                                     const std::optional<QString> &message)
{
    m_txStatus = int(status);
    if (status == TranscriberStatus::Listening) {
        // Each restarted run reports Listening again, and the first time is kept. A run that ends
        // normally reports no other status in between, so the silence measured by
        // checkLocalNoAudio spans several runs. A pause or a reconnect clears it and the count
        // begins anew.
        if (!m_listeningSince)
            m_listeningSince = nowMs();
        // The flag outlasts pauses and restarts, so resuming sends no second report.
        if (!m_startReported) {
            m_startReported = true;
            reportLocal(u"started"_s);
        }
    } else {
        m_listeningSince.reset();
        m_interim.reset();
    }
    if (status == TranscriberStatus::Error) {
        // For this room only: the stored wish stays for the next meeting.
        m_transcribeOn = false;
        reportLocal(u"error"_s, message);
        if (message)
            Q_EMIT toast(*message, true);
    }
    refresh();
}

void MeetRoomScreenState::onTxText(const QString &line, bool final)
{
    // Interim words count as well: a single one is enough to end the no-audio check.
    m_heardSpeech = true;
    if (!final) {
        m_interim = line;
        refresh();
        return;
    }
    // From here the line is final. It replaces the interim text in the user's own captions, goes
    // to the other participants and is saved. Publishing and saving are separate tasks, so neither
    // waits for the other.
    m_interim.reset();
    pushCaption(myName(), line);
    Json message{{"kind", "transcript"}, {"text", line.toStdString()}};
    core::detach(publish(std::move(message)), lcMeet(), "transcript");
    core::detach(saveLineTask(line), lcMeet(), "saving a transcript line");
}

// The line is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> MeetRoomScreenState::saveLineTask(QString line)
{
    QPointer<MeetRoomScreenState> self(this);
    std::optional<QString> failure;
    try {
        const Json answer = co_await m_api.transcript(m_slug, line);
        // A line the server chose to ignore is no failure, but it must not raise the count on the
        // label either.
        if (self && !isTrue(answer, "ignored")) {
            ++m_linesSaved;
            refresh();
        }
        co_return;
    } catch (const std::exception &e) {
        failure = msgOf(e);
    }
    if (!self)
        co_return;
    ++m_saveFailures;
    // Limits the toasts when saving keeps failing: they appear at failures 1, 10, 20 and so on. A
    // success in between does not reset the count.
    if (m_saveFailures == 1 || m_saveFailures % 10 == 0)
        Q_EMIT toast(u"Transkrip gagal disimpan ("_s + QString::number(m_saveFailures) +
                         u" baris): "_s + *failure,
                     true);
}

void MeetRoomScreenState::reportLocal(const QString &state, std::optional<QString> detail)
{
    // The server knows the desktop program as its web client.
    core::detach(
        [](MeetApi &api, QString slug, QString state,
           std::optional<QString> detail) -> QCoro::Task<> {
            try {
                co_await api.reportClientTranscription(slug, state, detail, u"web"_s);
            } catch (const std::exception &e) {
                qCInfo(lcMeet) << "transcription report not sent:" << e.what();
            }
        }(m_api, m_slug, state, std::move(detail)),
        lcMeet(), "transcription report");
}

void MeetRoomScreenState::checkLocalNoAudio(qint64 now)
{
    if (m_noAudioReported || m_heardSpeech)
        return;
    // Times are in milliseconds and whole seconds are compared. With listening since 1000, a now
    // of 60999 gives 59 and does nothing, while 61000 gives 60 and reports.
    if (!m_listeningSince || !m_micEnabled ||
        TranscriberStatus(m_txStatus) != TranscriberStatus::Listening ||
        (now - *m_listeningSince) / 1000 < kNoSpeechS)
        return;
    m_noAudioReported = true;
    reportLocal(u"no-audio"_s, kNoSpeech);
    const bool configured = m_j->serverTx && isTrue(*m_j->serverTx, "configured");
    // Only a moderator with a configured server can act on the first text; everyone else is told
    // to ask the host.
    Q_EMIT toast(
        isModerator() && configured
            ? u"Pengenal suara perangkat belum menangkap ucapan apa pun (mikrofon sedang dipakai panggilan). Nyalakan transkripsi server dari menu Notulensi."_s
            : u"Pengenal suara perangkat belum menangkap ucapan apa pun — di Android mikrofon sedang dipakai panggilan. Minta host menyalakan transkripsi server."_s,
        true);
}

void MeetRoomScreenState::disposeTranscriber()
{
    // Stopped first, so that a start still waiting on the timer does not follow the teardown.
    m_txStartTimer->stop();
    if (m_transcriber) {
        m_transcriber->dispose();
        m_transcriber.reset();
    }
}

void MeetRoomScreenState::toggleTranscribe()
{
    // In server mode the local wish and its stored preference stay untouched. Participants who are
    // not moderators only get told the current state.
    if (serverMode()) {
        if (isModerator()) {
            setServerTranscription(!serverTxEnabled());
            return;
        }
        Q_EMIT toast(
            serverTxEnabled()
                ? u"Transkripsi server aktif (diatur host) · "_s +
                      QString::number(serverTxLines()) + u" baris tercatat."_s
                : u"Transkripsi diatur oleh host/moderator. Minta host menyalakan Notulensi."_s,
            false);
        return;
    }
    m_transcribeOn = !m_transcribeOn;
    // Stored before the start is tried. If the start fails, onTxStatus turns m_transcribeOn off
    // again during startTranscriber, while the preference stays on.
    core::Prefs::instance().setText(u"meet.transcript"_s, m_transcribeOn ? u"on"_s : u"off"_s);
    if (m_transcribeOn) {
        startTranscriber(false);
    } else {
        // An automatic start may still be waiting even when no transcriber exists yet, so the
        // timer is stopped in any case.
        m_txStartTimer->stop();
        if (m_transcriber)
            m_transcriber->stop();
        m_interim.reset();
        Q_EMIT toast(u"Transkripsi otomatis dinonaktifkan."_s, false);
    }
    refresh();
}

void MeetRoomScreenState::setServerTranscription(bool enabled)
{
    // A QCoro task runs at once up to its first suspension, so m_txBusy is already set when this
    // returns and a second click is refused.
    if (!m_txBusy && isModerator())
        core::detach(setServerTranscriptionTask(enabled), lcMeet(), "server transcription");
}

QCoro::Task<> MeetRoomScreenState::setServerTranscriptionTask(bool enabled)
{
    QPointer<MeetRoomScreenState> self(this);
    m_txBusy = true;
    refresh();
    try {
        const Json answer = co_await m_api.setTranscription(m_slug, enabled);
        if (!self)
            co_return;
        m_txPrompt = false;
        if (const auto warning = optionalText(answer, "warning"))
            Q_EMIT toast(*warning, true);
        else
            Q_EMIT toast(enabled ? u"Transkripsi server aktif untuk semua peserta."_s
                                 : u"Transkripsi server dimatikan."_s,
                         false);
        // The state is fetched anew instead of being derived from the answer. m_txBusy stays set
        // meanwhile, so the button is released only after the reload has finished.
        co_await loadTranscriptionTask();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(u"Transkripsi gagal diatur: "_s + msgOf(e), true);
    }
    // Checked again because the reload was another suspension. Success and failure both pass here,
    // otherwise the busy flag would block further switching.
    if (self) {
        m_txBusy = false;
        refresh();
    }
}

void MeetRoomScreenState::dismissTxPrompt()
{
    m_txPrompt = false;
    refresh();
}

} // namespace velto::meet
