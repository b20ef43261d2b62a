/*
 * Keeps the shared speech recogniser running in repeated runs and hands its words and status to
 * two callbacks. start() prepares the recogniser and begins the first run; when a run ends or
 * fails, the recogniser's signals lead to schedule(), whose timer calls listen() again. The flags
 * for active, muted and disposed are checked at each of these steps, so a late timer or signal
 * does not revive a stopped run. Methods that end a run therefore set their flag before they
 * cancel.
 */
#include "features/meet/room/meet_transcriber.h"

#include "core/clock.h"
#include "core/platform/speech_recognizer.h"
#include "features/meet/meet_log.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::meet {

namespace {

constexpr qsizetype kMaxText = 1800;

// Makes "id-ID" and "id_ID" compare equal, as both become "id_id".
QString normalisedLocale(const QString &id)
{
    return id.toLower().replace(u'-', u'_');
}

} // namespace

MeetTranscriber::MeetTranscriber(TextCallback onText, StatusCallback onStatus, QObject *parent)
    : QObject(parent), m_onText(std::move(onText)), m_onStatus(std::move(onStatus)),
      m_recognizer(core::SpeechRecognizer::shared()),
      m_restart(core::Clock::instance().createTimer())
{
    QObject::connect(m_restart.get(), &core::ClockTimer::timeout, this, [this] { listen(); });
    QObject::connect(&m_recognizer, &core::SpeechRecognizer::result, this,
                     &MeetTranscriber::onResult);
    QObject::connect(&m_recognizer, &core::SpeechRecognizer::status, this,
                     &MeetTranscriber::onStatus);
    QObject::connect(&m_recognizer, &core::SpeechRecognizer::error, this,
                     &MeetTranscriber::onError);
}

MeetTranscriber::~MeetTranscriber()
{
    dispose();
}

// Doubles from 650 ms: 1300, 2600 and 5200 for one to three failures. Four would give 10400, which
// is capped at 10000. Clamping the count first keeps the shift in range.
std::chrono::milliseconds MeetTranscriber::backoff(int failures)
{
    const qint64 ms = 650LL << std::clamp(failures, 0, 4);
    return std::chrono::milliseconds(std::clamp<qint64>(ms, 650, 10'000));
}

// True means that the recogniser is usable, not that it is listening: a muted start ends in
// Paused, and a first run that fails is retried by the timer.
bool MeetTranscriber::start(bool micMuted)
{
    m_active = true;
    m_micMuted = micMuted;
    m_failures = 0;
    set(TranscriberStatus::Starting);
    if (!init()) {
        m_active = false;
        set(TranscriberStatus::Error, u"Pengenalan suara tidak tersedia di perangkat ini."_s);
        return false;
    }
    if (m_micMuted)
        set(TranscriberStatus::Paused, u"Transkripsi dijeda karena mikrofon dimatikan."_s);
    else
        listen();
    return true;
}

bool MeetTranscriber::init()
{
    // Only success is remembered, so a failed initialisation is tried again at the next start. The
    // locale is also chosen just once, and changing the locale field afterwards has no effect.
    if (m_ready)
        return true;
    try {
        m_ready = m_recognizer.initialize();
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "speech recogniser unusable:" << e.what();
        m_ready = false;
    }
    if (!m_ready)
        return false;
    const QString wanted = normalisedLocale(locale);
    m_localeId = u"id_ID"_s;
    try {
        const QStringList ids = m_recognizer.locales();
        const auto exact = std::find_if(ids.begin(), ids.end(), [&](const QString &id) {
            return normalisedLocale(id) == wanted;
        });
        // Second choice when the wanted locale is missing: the first one starting with "id". With
        // neither, or if the query throws, the default set above stays.
        const auto near = std::find_if(ids.begin(), ids.end(), [](const QString &id) {
            return id.toLower().startsWith(u"id"_s);
        });
        if (exact != ids.end())
            m_localeId = *exact;
        else if (near != ids.end())
            m_localeId = *near;
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "recognition locales unavailable:" << e.what();
    }
    return true;
}

void MeetTranscriber::listen()
{
    // The timer may fire after the state has changed, so everything is checked again here. A run
    // already in progress is left alone.
    if (m_disposed || !m_active || m_micMuted || m_recognizer.isListening())
        return;
    core::SpeechRecognizer::ListenOptions options;
    options.localeId = m_localeId.value_or(u"id_ID"_s);
    bool started = false;
    try {
        started = m_recognizer.listen(options);
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "listening did not start:" << e.what();
    }
    if (started) {
        set(TranscriberStatus::Listening);
        return;
    }
    ++m_failures;
    set(TranscriberStatus::Starting, u"Transkripsi terputus, menyambungkan ulang…"_s);
    schedule();
}

void MeetTranscriber::schedule(std::optional<std::chrono::milliseconds> delay)
{
    // At most one restart is pending. An error followed by "done" for the same run arms the timer
    // twice, but only the later one fires.
    m_restart->stop();
    if (!m_active || m_micMuted || m_disposed)
        return;
    m_restart->start(delay.value_or(backoff(m_failures)));
}

void MeetTranscriber::onResult(const QString &words, bool final)
{
    // Drops words that still arrive after muting or stopping, so they are neither shown nor saved.
    if (m_micMuted || !m_active)
        return;
    static const QRegularExpression blanks(u"\\s+"_s);
    QString text = QString(words).replace(blanks, u" "_s).trimmed();
    if (text.isEmpty())
        return;
    // Only a final result proves that a run worked; interim words leave the backoff as it is.
    if (final)
        m_failures = 0;
    if (text.size() > kMaxText)
        text.truncate(kMaxText);
    if (!m_disposed)
        m_onText(text, final);
}

void MeetTranscriber::onStatus(const QString &text)
{
    if (!m_active || m_micMuted)
        return;
    // A run that ends by itself is normal: the failure count stays, and without failures the next
    // run follows after 650 ms.
    if (text == u"listening"_s)
        set(TranscriberStatus::Listening);
    else if (text == u"done"_s || text == u"notListening"_s)
        schedule();
}

void MeetTranscriber::onError(const QString &text)
{
    const bool permission = text.contains(u"permission"_s);
    const bool audio = text == u"error_audio"_s || text == u"error_audio_error"_s;
    // Retrying cannot help with these two, so the loop ends here until start() is called again.
    if (permission || audio) {
        m_active = false;
        m_restart->stop();
        set(TranscriberStatus::Error,
            permission
                ? u"Izinkan akses mikrofon/pengenalan suara agar notulensi otomatis berjalan."_s
                : u"Mikrofon tidak tersedia untuk transkripsi."_s);
        return;
    }
    // Silence is no failure: it must not stretch the pause before the next run.
    if (text != u"error_no_match"_s && text != u"error_speech_timeout"_s)
        ++m_failures;
    schedule();
}

void MeetTranscriber::setMicMuted(bool muted)
{
    if (muted == m_micMuted)
        return;
    // Set before anything else, because schedule() and the signals raised by a cancel both look at
    // it.
    m_micMuted = muted;
    if (!m_active)
        return;
    if (muted) {
        m_restart->stop();
        cancelListening();
        set(TranscriberStatus::Paused,
            u"Transkripsi dijeda karena mikrofon dimatikan. Tidak ada ucapan yang disimpan."_s);
    } else {
        set(TranscriberStatus::Starting);
        // Unmuting uses a fixed short wait instead of the backoff, however many failures came
        // before.
        schedule(250ms);
    }
}

void MeetTranscriber::stop()
{
    // Cleared before the cancel, so that a "notListening" caused by it does not schedule a new
    // run.
    m_active = false;
    m_restart->stop();
    cancelListening();
    set(TranscriberStatus::Off);
}

void MeetTranscriber::dispose()
{
    if (m_disposed)
        return;
    // Set first, so the teardown reports nothing, not even Off. The recogniser is shared and lives
    // on, hence the explicit disconnect. A second call, such as the one from the destructor, does
    // nothing.
    m_disposed = true;
    m_active = false;
    m_restart->stop();
    cancelListening();
    QObject::disconnect(&m_recognizer, nullptr, this, nullptr);
}

void MeetTranscriber::cancelListening()
{
    try {
        m_recognizer.cancel();
    } catch (const std::exception &) {
        // A cancel that fails leaves nothing to undo.
    }
}

void MeetTranscriber::set(TranscriberStatus status, std::optional<QString> message)
{
    if (!m_disposed)
        m_onStatus(status, message);
}

} // namespace velto::meet

#include "moc_meet_transcriber.cpp"
