/*
 * Turns microphone input into turns and keeps hands-free listening going. listen() starts the
 * recogniser, whose callbacks report partial text, text worth answering early, and the final
 * utterance. speculate() sends a chat request before the visitor has finished and buffers its
 * events in m_spec; onUtterance() takes that request over and either adopts it or cancels it. A
 * final text goes straight to send() or first through server recognition in finalizeWithServer(),
 * which falls back to the device text or asks for a repeat.
 */
#include "features/assistant/assistant_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/clock.h"
#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/desk_wait.h"
#include "features/assistant/speech_queue.h"
#include "features/assistant/voice_input.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {

using core::Json;

namespace {

Json loopDeviceMeta(const VoiceUtterance &u)
{
    // Starts as an array so that an utterance without alternatives yields an empty list rather
    // than null.
    Json hyps = Json::array();
    for (const VoiceAlternative &a : u.alternatives)
        hyps.push_back(Json{{"text", a.text.toStdString()}, {"source", "device_alt"}});
    return Json{{"source", "device"}, {"hypotheses", hyps}};
}

QStringList loopAltTexts(const VoiceUtterance &u)
{
    QStringList out;
    for (const VoiceAlternative &a : u.alternatives)
        out.append(a.text);
    return out;
}

} // namespace

// Speech is cut first, so the desk is silent when the microphone opens. Listening started this way
// has no automatic stop and ends with pttEnd().
void AssistantScreenState::pttStart()
{
    m_speech->interrupt();
    m_ptt = true;
    touch();
    auto listening = listen(true);
}

void AssistantScreenState::pttEnd()
{
    // The flag is already cleared if the utterance has ended or the start failed, and a late
    // release then does nothing.
    if (m_ptt)
        auto stopping = m_voice->stop();
}

void AssistantScreenState::toggleHandsFree()
{
    m_handsFree = !m_handsFree;
    touch();
    if (m_handsFree) {
        // Falling silent may already have reopened listening (or found that it cannot).
        m_speech->interrupt();
        if (m_handsFree)
            auto listening = listen(false);
        return;
    }
    // Cancels instead of stopping as pttEnd() does, and resets the listening state here without
    // waiting for an utterance.
    auto cancelling = m_voice->cancel();
    m_listening = false;
    if (AvatarController *a = avatar(m_active))
        a->setMode(AvatarMode::idle);
    touch();
}

QCoro::Task<> AssistantScreenState::listen(bool ptt)
{
    // A run that is still starting counts as listening: the hands-free switch and the idle
    // handler may both ask for one in the same moment.
    if (m_listening || m_listenStarting || m_closed)
        co_return;
    const QPointer<AssistantScreenState> self(this);
    // Set before the first wait, since m_listening becomes true only after the recogniser has
    // started.
    m_listenStarting = true;
    // Named first: temporaries built inside a co_await expression are destroyed twice by this
    // compiler.
    VoiceInput::FinalCallback onFinal = [self](const VoiceUtterance &u) {
        // The recogniser may call back after the screen is gone, so each callback tests the
        // pointer.
        if (self)
            self->onUtterance(u);
    };
    VoiceInput::TextCallback onText = [self](const QString &t) {
        if (self)
            self->onPartial(t);
    };
    VoiceInput::TextCallback onSpec = [self](const QString &t) {
        if (self)
            self->speculate(t);
    };
    // Audio is recorded only while server recognition is in use; finalizeWithServer() needs it.
    const bool withCapture = m_serverStt;
    const bool autoStop = !ptt;
    const bool started = co_await m_voice->start(autoStop, std::move(onFinal), std::move(onText),
                                                 std::move(onSpec), withCapture);
    if (!self || m_closed)
        co_return;
    m_listenStarting = false;
    if (started) {
        m_listening = true;
        // While a character is still talking, its pose is left alone.
        if (!m_speech->speaking()) {
            if (AvatarController *a = avatar(m_active))
                a->setMode(AvatarMode::listening);
        }
        touch();
        co_return;
    }
    // Switching hands-free off stops onUtterance() from trying again and again with a recogniser
    // that will not start.
    m_handsFree = false;
    m_ptt = false;
    touch();
    Q_EMIT toast(u"Pengenalan suara tidak tersedia. Gunakan kotak teks ya."_s, true);
}

void AssistantScreenState::onPartial(const QString &text)
{
    if (m_closed)
        return;
    // Speech that differs enough from the sentence being played counts as an interruption; the
    // desk's own voice picked up by the microphone does not.
    if (const SpeechItem *now = m_speech->current(); now && isBargeIn(text, now->text)) {
        m_speech->interrupt();
        if (AvatarController *a = avatar(m_active))
            a->setMode(AvatarMode::listening);
    }
    static const QRegularExpression space(u"\\s+"_s);
    const QString trimmed = text.trimmed();
    // Splitting an empty string would give one empty piece and count as a word.
    const int words = trimmed.isEmpty() ? 0 : int(trimmed.split(space).size());
    // Nods about every six new words: the first at 6 or more, and if that came at 7, the next at
    // 13. onUtterance() sets the count back to 0.
    if (words >= m_nodWords + 6) {
        m_nodWords = words;
        if (AvatarController *a = avatar(m_active))
            a->nod(0.5);
    }
    touch();
}

void AssistantScreenState::speculate(const QString &text)
{
    // Nothing is sent early while a turn runs, the desk speaks, or a yes or no is expected, since
    // that reply may never become a chat request.
    if (m_closed || m_busy || (m_dest && m_awaitingConfirm) || m_speech->speaking())
        return;
    // The same words after normalising keep the request already under way; different words cancel
    // and replace it.
    if (m_spec && deskNorm(m_spec->text) == deskNorm(text))
        return;
    if (m_spec)
        m_spec->cancel->cancel();
    m_spec = std::make_shared<SpecTurn>(text, m_active);
    auto running = runSpec(m_spec);
}

// Uses no member after the wait and captures only `spec`, so it can finish after the screen is
// gone.
QCoro::Task<> AssistantScreenState::runSpec(std::shared_ptr<SpecTurn> spec)
{
    DeskChatRequest request;
    request.character = deskServerId(spec->character);
    request.input = u"voice"_s;
    request.message = spec->text;
    request.threadId = m_threadId;
    request.voice = voiceOn();
    request.speculative = true;
    ai::AiEventSink sink = [spec](const ai::AiEvent &e) {
        if (spec->cancel->isCancelled())
            return false;
        // Events pile up in the buffer until runTurn() adopts the request and installs its own
        // sink.
        if (spec->sink)
            spec->sink(e);
        else
            spec->buffer.push_back(e);
        return true;
    };
    try {
        co_await AssistantApi::instance().chat(spec->cancel, std::move(request), std::move(sink));
    } catch (...) {
        // Kept rather than thrown, as nobody awaits this task: send() rejects a failed request and
        // runTurn() rethrows a later failure.
        spec->error = std::current_exception();
    }
    // The result is complete before the signal wakes runTurn(), which then reads `error`.
    spec->done = true;
    spec->finished->fire();
}

void AssistantScreenState::onUtterance(const VoiceUtterance &u)
{
    m_nodWords = 0;
    // Takes the request out of m_spec, so that the next utterance cannot find it; from here it is
    // either passed on or cancelled.
    std::shared_ptr<SpecTurn> candidate = std::exchange(m_spec, nullptr);
    if (m_closed) {
        if (candidate)
            candidate->cancel->cancel();
        return;
    }
    m_listening = false;
    m_ptt = false;
    touch();
    const SpeechItem *now = m_speech->current();
    // Text that is no interruption of the sentence now playing is taken for the desk's own voice
    // and not answered.
    const bool echo = !u.text.isEmpty() && now && !isBargeIn(u.text, now->text);
    const QDateTime speechEnd = u.speechEndMs < 1 ? core::Clock::instance().now()
                                                  : QDateTime::fromMSecsSinceEpoch(u.speechEndMs);
    // An utterance with audio goes to the server even when the device recognised no words.
    if (u.wav && m_serverStt && !echo) {
        auto finalizing = finalizeWithServer(u, candidate, speechEnd);
        return;
    }
    if (!u.text.isEmpty() && !echo) {
        // The early answer fits only if it was made for the same words after normalising.
        if (candidate && deskNorm(candidate->text) != deskNorm(u.text)) {
            candidate->cancel->cancel();
            candidate.reset();
        }
        DeskSendOptions options;
        options.spec = candidate;
        options.speechEnd = speechEnd;
        options.input = u"voice"_s;
        options.stt = loopDeviceMeta(u);
        options.alternatives = loopAltTexts(u);
        auto sending = send(u.text, std::move(options));
        return;
    }
    if (candidate)
        candidate->cancel->cancel();
    // Without usable words, listening reopens after a short pause, but only in hands-free mode and
    // between turns.
    if (!m_handsFree || m_busy) {
        if (AvatarController *a = avatar(m_active))
            a->setMode(AvatarMode::idle);
        return;
    }
    m_relistenTimer->start(400ms);
}

// Lets the server recognise the audio, then sends its text, asks for a repeat, or falls back to
// the device text. The speculative request is kept alive meanwhile and is adopted or cancelled on
// each way out.
QCoro::Task<> AssistantScreenState::finalizeWithServer(VoiceUtterance u,
                                                       std::shared_ptr<SpecTurn> spec,
                                                       QDateTime speechEnd)
{
    const QPointer<AssistantScreenState> self(this);
    m_finalizing = true;
    touch();
    if (AvatarController *a = avatar(m_active))
        a->setMode(AvatarMode::thinking);
    SttRequest request;
    for (const VoiceAlternative &a : u.alternatives)
        request.alternatives.push_back({a.text, a.confidence});
    if (spec)
        request.compare = spec->text;
    request.device = u.text;
    request.deviceConfidence = u.confidence;
    request.threadId = m_threadId;
    request.audio = u.wav.value_or(QByteArray());
    auto asking = [](QPointer<AssistantScreenState> s, SttRequest r) -> QCoro::Task<SttResult> {
        try {
            co_return co_await AssistantApi::instance().stt(std::move(r));
        } catch (const core::ApiException &e) {
            // These answers mean server recognition is not available, so later utterances skip it.
            // Other failures affect this one alone.
            if (s && (e.status() == 404 || e.status() == 415 || e.status() == 503 ||
                      e.code() == u"stt_unavailable"_s))
                s->m_serverStt = false;
            throw;
        }
    };
    auto call = asking(self, std::move(request));
    // Waits 6.5 seconds at most; without a result the device text is used below.
    const std::optional<SttResult> result = co_await withinLimit(std::move(call), 6500ms);
    if (!self || m_closed) {
        if (spec)
            spec->cancel->cancel();
        co_return;
    }
    m_finalizing = false;
    touch();
    QStringList alternatives;
    if (result) {
        // Starts at 1 because the first hypothesis is the main reading and is compared separately
        // below.
        for (std::size_t i = 1; i < result->hypotheses.size(); ++i)
            alternatives.append(result->hypotheses[i].text);
    }
    alternatives.append(loopAltTexts(u));
    if (result && !result->text.isEmpty()) {
        if (result->lowConfidence) {
            if (spec)
                spec->cancel->cancel();
            co_await askRepeat(*result, alternatives);
            co_return;
        }
        // The early answer stays if the server says the difference does not matter, or if the
        // words match. Where the server gives no verdict, the words alone decide.
        const bool keep = spec && !spec->cancel->isCancelled() &&
                          ((result->material && !*result->material) ||
                           deskNorm(spec->text) == deskNorm(result->text));
        if (spec && !keep) {
            spec->cancel->cancel();
            spec.reset();
        }
        QString heard = result->hypotheses.empty() ? result->text : result->hypotheses.front().text;
        std::optional<QString> heardText;
        // Keeps what was first heard when it differs from the final text: device "a" and result
        // "b" store "a". If the device agrees or heard nothing, the server's first hypothesis is
        // used, provided it differs.
        if (!u.text.isEmpty() && deskNorm(u.text) != deskNorm(result->text))
            heardText = u.text;
        else if (heard != result->text)
            heardText = heard;
        DeskSendOptions options;
        options.spec = spec;
        options.speechEnd = speechEnd;
        options.input = u"voice"_s;
        options.stt = result->meta();
        options.heard = heardText;
        options.alternatives = alternatives;
        co_await send(result->text, std::move(options));
        co_return;
    }
    if (!u.text.isEmpty()) {
        if (spec && deskNorm(spec->text) != deskNorm(u.text)) {
            spec->cancel->cancel();
            spec.reset();
        }
        DeskSendOptions options;
        options.spec = spec;
        options.speechEnd = speechEnd;
        options.input = u"voice"_s;
        options.stt = loopDeviceMeta(u);
        options.alternatives = alternatives;
        co_await send(u.text, std::move(options));
        co_return;
    }
    // Neither side found words, so the early request is dropped and hands-free listening resumes.
    if (spec)
        spec->cancel->cancel();
    if (m_handsFree && !m_busy)
        co_await listen(false);
}

// Shows the doubtful words as the visitor's line and asks again, without starting a turn.
QCoro::Task<> AssistantScreenState::askRepeat(SttResult result, QStringList alternatives)
{
    const QString words = !result.text.isEmpty() ? result.text : alternatives.value(0, QString());
    // The wording comes from the server's result, then the desk's own lines, then the built-in
    // sentence.
    QString request = result.repeat.value_or(QString());
    if (request.isEmpty() && m_deskInfo)
        request = m_deskInfo->lines.value(u"repeat"_s);
    if (request.isEmpty())
        request = u"Maaf, saya kurang menangkap. Bisa diulang?"_s;
    if (!words.isEmpty()) {
        auto line = std::make_shared<DeskLine>(m_active, true, words);
        line->voice = true;
        for (const QString &a : alternatives) {
            if (a != words && line->alternatives.size() < 3)
                line->alternatives.append(a);
        }
        m_lastVoiceLine = line;
        m_lines.push_back(line);
    }
    m_lines.push_back(std::make_shared<DeskLine>(m_active, false, request));
    touch();
    if (AvatarController *a = avatar(m_active))
        a->setEmotion(u"prihatin"_s);
    const QString concerned = u"prihatin"_s;
    co_await speakReply(request, concerned, 900ms);
}

} // namespace velto::assistant
