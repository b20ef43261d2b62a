/*
 * Listens for one utterance at a time and decides from pauses and wording when the user has
 * finished. start() creates a Run, recogniser results go through onResult() to arm(), and a timer,
 * a final result or an end status leads to deliver(), which ends the run and calls onFinal once. A
 * run's delivered flag is what these paths share: whoever sets it first wins, and later events are
 * ignored. The free functions build a WAV file and judge heard text, both for interruptions and
 * for yes or no answers.
 */
#include "features/assistant/voice_input.h"

#include "core/clock.h"
#include "core/platform/speech_recognizer.h"
#include "core/prefs.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {

namespace {

// Counts the runs in which the capture stayed silent although words were recognised.
const QString kCaptureDisabledKey = u"assistant.capture.disabled"_s;

const QRegularExpression &voiceOpenEnding()
{
    // Indonesian connecting words, hesitations and openers at the end of a text suggest that more
    // is coming, as in "buka absen dan".
    static const QRegularExpression re(
        u"\\b(dan|terus|lalu|yang|untuk|buat|ke|sama|di|dengan|dari|mau|tolong|atau|tapi|kalau|"
        "jadi|soal|tentang|eh|em|emm|hmm|anu|itu|ini|pak|bu|mas|mbak|nomor|jam|tanggal)$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &voiceShortReply()
{
    // Anchored at both ends, so the reply must be the whole text: "ya" matches, "ya buka" does
    // not.
    static const QRegularExpression re(
        u"^(ya|iya|iyah|yap|ok|oke|okay|boleh|buka|bukakan|tidak|nggak|gak|enggak|jangan|batal|"
        "nanti|sip|siap|mau|lanjut|betul|benar)$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

int voiceWordCount(const QString &trimmed)
{
    // Expects text that is already trimmed and splits it at any run of white space.
    static const QRegularExpression space(u"\\s+"_s);
    return trimmed.isEmpty() ? 0 : int(trimmed.split(space, Qt::SkipEmptyParts).size());
}

qint64 voiceNowMs()
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

std::optional<double> voiceConfidence(double c)
{
    // Zero and values outside the range up to 1 mean that no confidence is known, so they become
    // none rather than a very low score.
    if (c > 0 && c <= 1)
        return c;
    return std::nullopt;
}

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    // Lowest byte first, as WAV requires: 32000 is 0x7D00 and is written in four bytes as 00 7D 00
    // 00.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The words of three or more letters of a text, lower-cased, with everything that is not a
// to z, 0 to 9 or white space read as a space.
QStringList bargeWords(const QString &text)
{
    QString clean = text.toLower();
    for (QChar &c : clean) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || c.isSpace();
        if (!keep)
            c = u' ';
    }
    static const QRegularExpression space(u"\\s+"_s);
    QStringList out;
    for (const QString &w : clean.split(space, Qt::SkipEmptyParts)) {
        if (w.size() >= 3)
            out.append(w);
    }
    return out;
}

} // namespace

QByteArray wavFromPcm16(const QByteArray &pcm)
{
    // The header below describes 16-bit mono samples at 16 kHz, so pcm must have that format;
    // nothing here checks or converts it.
    const auto n = quint32(pcm.size());
    QByteArray out;
    out.reserve(44 + pcm.size());
    out.append("RIFF");
    // This size leaves out the first 8 of the 44 header bytes, hence 36. One second of sound is
    // 32000 bytes, giving 32036 here and a file of 32044 bytes.
    appendLe(out, n + 36, 4);
    out.append("WAVE");
    out.append("fmt ");
    // The format block is 16 bytes long: PCM, one channel, 16000 samples and 32000 bytes a second,
    // 2 bytes per sample frame, 16 bits.
    appendLe(out, 16, 4);
    appendLe(out, 1, 2);
    appendLe(out, 1, 2);
    appendLe(out, 16000, 4);
    appendLe(out, 32000, 4);
    appendLe(out, 2, 2);
    appendLe(out, 16, 2);
    out.append("data");
    appendLe(out, n, 4);
    out.append(pcm);
    return out;
}

bool isBargeIn(const QString &heard, const QString &spoken)
{
    const QStringList spokenWords = bargeWords(spoken);
    // Words that are also in the spoken text do not count, so hearing that sentence back through
    // the microphone is no interruption.
    const QSet<QString> said(spokenWords.begin(), spokenWords.end());
    int foreign = 0;
    for (const QString &w : bargeWords(heard)) {
        if (!said.contains(w))
            ++foreign;
    }
    // With "cuaca hari ini cerah" spoken, "hari ini tolong" has one foreign word and is not
    // enough, while "tolong berhenti" has two. A repeated foreign word counts each time.
    return foreign >= 2;
}

std::optional<bool> confirmIntent(const QString &text)
{
    const QString t = text.toLower().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Refusal is tested first and anywhere in the text, so "iya nanti" is a no even though it
    // starts with a yes.
    static const QRegularExpression refusal(
        u"\\b(tidak|nggak|ngga|enggak|gak|jangan|nanti|batal|tak usah|ga usah)\\b"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    if (refusal.match(t).hasMatch())
        return false;
    // Agreement must open the text. "coba buka" matches neither pattern and gives none, which
    // leaves the question open.
    static const QRegularExpression agreement(
        u"^(ya|iya|iyah|yap|boleh|oke|ok|okay|buka|bukakan|silakan|silahkan|lanjut|betul|mau|sip|"
        "siap|tolong)\\b"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    if (agreement.match(t).hasMatch())
        return true;
    return std::nullopt;
}

// --- Capture

QCoro::Task<bool> UtteranceCapture::start()
{
    co_return false;
}

QCoro::Task<std::optional<QByteArray>> UtteranceCapture::stop()
{
    co_return std::nullopt;
}

QCoro::Task<> UtteranceCapture::cancel()
{
    co_return;
}

void UtteranceCapture::reportSilent()
{
    try {
        core::Prefs &prefs = core::Prefs::instance();
        // If the settings cannot be read or written, the count stays as it was and listening is
        // not disturbed.
        prefs.setInteger(kCaptureDisabledKey, prefs.integer(kCaptureDisabledKey).value_or(0) + 1);
    } catch (...) {
    }
}

bool UtteranceCapture::disabledOnDevice()
{
    try {
        // Two silent runs are needed, so a single one does not switch the capture off. Unreadable
        // settings count as not disabled.
        return core::Prefs::instance().integer(kCaptureDisabledKey).value_or(0) >= 2;
    } catch (...) {
        return false;
    }
}

// --- Voice input

struct VoiceInput::Run
{
    bool autoStop = true;
    FinalCallback onFinal;
    TextCallback onPartial;
    TextCallback onSpeculate;
    // Tells deliverNow() whether there is a recording to stop and fetch.
    bool captureStarted = false;
    // Set once when the run ends, whether by delivery, cancel or disposal; from then on events for
    // this run are dropped.
    bool delivered = false;
};

VoiceInput::VoiceInput(QObject *parent)
    : QObject(parent), m_recognizer(core::SpeechRecognizer::shared()),
      m_specTimer(core::Clock::instance().createTimer()),
      m_endTimer(core::Clock::instance().createTimer()),
      m_silenceTimer(core::Clock::instance().createTimer()),
      m_statusTimer(core::Clock::instance().createTimer())
{
    connect(&m_recognizer, &core::SpeechRecognizer::result, this, &VoiceInput::onResult);
    connect(
        &m_recognizer, &core::SpeechRecognizer::hypotheses, this,
        [this](const QList<core::SpeechRecognizer::Hypothesis> &list, bool) {
            if (!m_run || list.isEmpty())
                return;
            m_confidence = voiceConfidence(list.front().confidence);
            m_alternatives.clear();
            // The first hypothesis is the reading itself, so at most the three after it are kept,
            // without the blank ones.
            for (qsizetype i = 1; i < std::min<qsizetype>(4, list.size()); ++i) {
                if (!list[i].words.trimmed().isEmpty())
                    m_alternatives.push_back({voiceConfidence(list[i].confidence), list[i].words});
            }
        });
    connect(&m_recognizer, &core::SpeechRecognizer::soundLevel, this, [this](double v) {
        // Maps the recogniser's range of -2 to 10 onto 0 to 1, so 4 gives 0.5; anything outside is
        // clamped.
        if (m_run && !m_run->delivered)
            setLevel(std::clamp((v + 2) / 12, 0.0, 1.0));
    });
    connect(&m_recognizer, &core::SpeechRecognizer::status, this, &VoiceInput::onStatus);
    connect(m_specTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // Only if the text is still the one the timer was armed with. The run goes on afterwards,
        // so this result is provisional.
        if (m_run && !m_run->delivered && m_heard == m_specText && m_run->onSpeculate)
            m_run->onSpeculate(m_specText.trimmed());
    });
    connect(m_endTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (!m_run || m_run->delivered || m_heard != m_endText)
            return;
        // Delivered before the recogniser is stopped, so a final result caused by stop() finds the
        // run already ended.
        deliver(m_endText);
        try {
            m_recognizer.stop();
        } catch (...) {
        }
    });
    connect(m_statusTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // Delivers even empty text, so a run whose recogniser ends without a final result still
        // finishes.
        if (m_run && !m_run->delivered)
            deliver(m_heard);
    });
    connect(m_silenceTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // Words were recognised but the capture heard nothing, so its recording is of no use.
        // Clearing captureStarted lets the run go on with the recogniser alone.
        if (m_run && !m_run->delivered && m_capture.silentInput() && !m_heard.isEmpty()) {
            UtteranceCapture::reportSilent();
            m_run->captureStarted = false;
            auto cancelling = m_capture.cancel();
        }
    });
}

VoiceInput::~VoiceInput()
{
    dispose();
}

std::chrono::milliseconds VoiceInput::endPauseFor(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 1500ms;
    // Tested before the open endings because "mau" is in both lists: alone it is a reply and waits
    // 600 ms, at the end of a longer text it waits 1500.
    if (voiceShortReply().match(t).hasMatch())
        return 600ms;
    if (voiceOpenEnding().match(t).hasMatch())
        return 1500ms;
    // "buka absen" is taken as finished after 850 ms; a single word such as "absen" gets 1100,
    // since more often follows.
    return voiceWordCount(t) >= 2 ? 850ms : 1100ms;
}

bool VoiceInput::speculatable(const QString &text)
{
    const QString t = text.trimmed();
    // One word is too little to act on early, and an open ending suggests that the text will still
    // change.
    if (voiceWordCount(t) <= 1)
        return false;
    return !voiceOpenEnding().match(t).hasMatch() && !voiceShortReply().match(t).hasMatch();
}

QCoro::Task<bool> VoiceInput::init()
{
    // Read before the early return, so a count raised during an earlier run takes effect at the
    // next start.
    m_captureDisabled = UtteranceCapture::disabledOnDevice();
    if (m_available)
        co_return true;
    try {
        m_available = m_recognizer.initialize();
        if (m_available) {
            const QStringList locales = m_recognizer.locales();
            std::optional<QString> chosen;
            for (const QString &id : locales) {
                // An exact Indonesian locale wins in either spelling, "id-ID" or "id_ID"; next
                // comes the first one starting with "id", and without either the fixed default is
                // used.
                if (id.toLower().replace(u'-', u'_') == u"id_id"_s) {
                    chosen = id;
                    break;
                }
            }
            if (!chosen) {
                for (const QString &id : locales) {
                    if (id.toLower().startsWith(u"id"_s)) {
                        chosen = id;
                        break;
                    }
                }
            }
            m_localeId = chosen.value_or(u"id_ID"_s);
        }
    } catch (...) {
        // A failure is not final: the next call tries to initialise again.
        m_available = false;
    }
    co_return m_available;
}

QCoro::Task<bool> VoiceInput::start(bool autoStop, FinalCallback onFinal, TextCallback onPartial,
                                    TextCallback onSpeculate, bool withCapture)
{
    co_await init();
    // The recogniser and the capture must be free of an earlier run before the shared state is
    // cleared for the new one.
    if (m_recognizer.isListening()) {
        try {
            m_recognizer.cancel();
        } catch (...) {
        }
    }
    co_await m_capture.cancel();
    clearTimers();
    setHeard(QString());
    m_confidence.reset();
    m_alternatives.clear();
    m_captureOnly = false;
    auto run = std::make_shared<Run>();
    run->autoStop = autoStop;
    run->onFinal = std::move(onFinal);
    run->onPartial = std::move(onPartial);
    run->onSpeculate = std::move(onSpeculate);
    m_run = run;
    run->captureStarted = withCapture && !m_captureDisabled && co_await m_capture.start();
    if (!m_available)
        co_return startCaptureOnly();
    core::SpeechRecognizer::ListenOptions options;
    options.partialResults = true;
    options.onDeviceOnly = false;
    options.dictation = true;
    options.punctuation = true;
    options.haptics = false;
    options.cancelOnError = false;
    // Longer than the longest pause of endPauseFor(), 1500 ms, so with autoStop the timers here
    // normally end the utterance before the recogniser does.
    options.pauseFor = autoStop ? 2200ms : 6000ms;
    options.listenFor = autoStop ? 45000ms : 90000ms;
    options.localeId = m_localeId;
    bool listening = false;
    try {
        listening = m_recognizer.listen(options);
    } catch (...) {
        listening = false;
    }
    if (!listening)
        co_return startCaptureOnly();
    // By then the recogniser has usually heard something to compare the capture with.
    if (run->captureStarted)
        m_silenceTimer->start(1800ms);
    co_return true;
}

bool VoiceInput::startCaptureOnly()
{
    // The capture never starts here; a run without a recogniser cannot listen at all.
    if (!m_run || !m_run->captureStarted) {
        // Marks the run as ended, so no later event can call its callbacks.
        if (m_run)
            m_run->delivered = true;
        return false;
    }
    m_captureOnly = true;
    // No recogniser re-arms this timer, so it is the upper limit of the recording. m_endText
    // equals m_heard, which lets the timer's check pass and deliver the run.
    m_endTimer->start(30000ms);
    m_endText = m_heard;
    return true;
}

QCoro::Task<> VoiceInput::stop()
{
    // Without a recogniser nothing else would report the end, so the run is delivered here with
    // empty text and its recording.
    if (m_captureOnly) {
        deliver(QString());
        co_return;
    }
    try {
        // Delivers nothing itself: the final result or the end status that follows does.
        m_recognizer.stop();
    } catch (...) {
    }
    co_return;
}

QCoro::Task<> VoiceInput::cancel()
{
    // The run ends here: a final status the recogniser still reports afterwards delivers nothing.
    if (m_run)
        m_run->delivered = true;
    clearTimers();
    try {
        m_recognizer.cancel();
    } catch (...) {
    }
    co_await m_capture.cancel();
    setLevel(0);
}

void VoiceInput::dispose()
{
    if (m_run)
        m_run->delivered = true;
    clearTimers();
    // The recogniser is shared and outlives this object. Disconnecting comes before cancel(), so
    // signals from that call no longer arrive here.
    disconnect(&m_recognizer, nullptr, this, nullptr);
    try {
        if (m_recognizer.isListening())
            m_recognizer.cancel();
    } catch (...) {
    }
}

void VoiceInput::onResult(const QString &words, bool final)
{
    if (!m_run || m_run->delivered)
        return;
    // A repeated partial with the same words does not restart the timers, otherwise it would keep
    // postponing the end.
    if (words != m_heard) {
        m_lastChangeMs = voiceNowMs();
        setHeard(words);
        if (m_run->onPartial)
            m_run->onPartial(words);
        arm(words);
    }
    if (!final)
        return;
    // The recogniser reports the hypotheses of a result just after the result itself: the
    // utterance waits for them, so that it carries the final reading's confidence and
    // alternatives rather than those of the partial before it.
    const std::weak_ptr<Run> run = m_run;
    QMetaObject::invokeMethod(
        this,
        [this, run, words] {
            // Only if the same run is still the current one; a result queued for an earlier run
            // must not end a new one.
            if (const auto current = run.lock(); current && current == m_run)
                deliver(words);
        },
        Qt::QueuedConnection);
}

void VoiceInput::onStatus(const QString &status)
{
    if (status != u"done"_s && status != u"notListening"_s)
        return;
    if (m_run && !m_run->delivered)
        m_statusTimer->start(120ms);
}

void VoiceInput::arm(const QString &text)
{
    if (!m_run || !m_run->autoStop || m_run->delivered)
        return;
    // Both timers measure the time since the last change, so new text starts them afresh, and
    // empty text leaves them stopped.
    m_specTimer->stop();
    m_endTimer->stop();
    if (text.trimmed().isEmpty())
        return;
    if (speculatable(text)) {
        m_specText = text;
        // Shorter than the shortest end pause of 600 ms, so the early guess comes first: "buka
        // absen" is speculated on after 520 ms and delivered after 850.
        m_specTimer->start(520ms);
    }
    m_endText = text;
    m_endTimer->start(endPauseFor(text));
}

void VoiceInput::deliver(const QString &text)
{
    if (!m_run || m_run->delivered)
        return;
    // Set before anything else, so that a second path reaching this function returns at once.
    m_run->delivered = true;
    clearTimers();
    setLevel(0);
    auto running = deliverNow(m_run, text);
}

QCoro::Task<> VoiceInput::deliverNow(std::shared_ptr<Run> run, QString text)
{
    // The run is held by its own pointer, because m_run may already belong to a new start while
    // the capture is stopping.
    std::optional<QByteArray> wav;
    if (run->captureStarted)
        wav = co_await m_capture.stop();
    VoiceUtterance utterance;
    utterance.text = text.trimmed();
    utterance.confidence = m_confidence;
    utterance.alternatives = m_alternatives;
    utterance.wav = std::move(wav);
    // The later of the last change of the text and the last voice the capture noticed.
    utterance.speechEndMs = std::max(m_lastChangeMs, m_capture.lastVoiceMs());
    if (run->onFinal)
        run->onFinal(utterance);
}

void VoiceInput::clearTimers()
{
    m_specTimer->stop();
    m_endTimer->stop();
    m_silenceTimer->stop();
    m_statusTimer->stop();
}

void VoiceInput::setLevel(double level)
{
    // Signals only real changes, so bindings are not updated for an equal level.
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void VoiceInput::setHeard(const QString &text)
{
    if (m_heard == text)
        return;
    m_heard = text;
    Q_EMIT heardChanged();
}

} // namespace velto::assistant

#include "moc_voice_input.cpp"
