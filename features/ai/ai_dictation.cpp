/*
 * Turns speech into composer text through the shared platform recogniser. A toggle prepares the
 * recogniser on demand, snapshots the composer text and starts listening; recogniser signals then
 * drive everything else. Each result rebuilds the whole text from that snapshot, so a revised
 * partial result replaces the previous one. The listening flag gates results and sound levels, and
 * every ending goes through setListening.
 */
#include "features/ai/ai_dictation.h"

#include "core/platform/speech_recognizer.h"

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::ai {

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The platform's level in decibels (about -2 quiet to 10 loud) as a share for the view.
double levelShare(double decibels)
{
    // Linear over a 12 dB span and clamped outside it: -2 gives 0, 4 gives 0.5, 10 or more gives
    // 1.
    return std::clamp((decibels + 2.0) / 12.0, 0.0, 1.0);
}

} // namespace

AiDictation::AiDictation(ReadText read, WriteText write, QObject *parent)
    : QObject(parent), m_read(std::move(read)), m_write(std::move(write))
{}

AiDictation::~AiDictation()
{
    cancel();
}

void AiDictation::toggle()
{
    if (m_listening) {
        stop();
        return;
    }
    start();
}

bool AiDictation::prepare()
{
    // Once initialisation has succeeded the connections stay, so returning here keeps a later
    // start from connecting the signals twice.
    if (m_ready)
        return true;
    m_recognizer = &core::SpeechRecognizer::shared();
    connect(m_recognizer, &core::SpeechRecognizer::result, this, &AiDictation::onResult);
    connect(m_recognizer, &core::SpeechRecognizer::error, this,
            [this](const QString &) { setListening(false); });
    connect(m_recognizer, &core::SpeechRecognizer::status, this, [this](const QString &status) {
        if (status == u"done"_s || status == u"notListening"_s)
            setListening(false);
    });
    connect(m_recognizer, &core::SpeechRecognizer::soundLevel, this, [this](double decibels) {
        if (!m_listening)
            return;
        m_level = levelShare(decibels);
        Q_EMIT levelChanged();
    });
    try {
        m_ready = m_recognizer->initialize();
        if (m_ready) {
            const QStringList locales = m_recognizer->locales();
            // Case and separator are normalised first, so "id-ID" and "id_ID" both match;
            // otherwise the first locale beginning with "id" is taken.
            const auto exact = std::find_if(locales.begin(), locales.end(), [](const QString &l) {
                return l.toLower().replace(u'-', u'_') == u"id_id"_s;
            });
            const auto near = std::find_if(locales.begin(), locales.end(), [](const QString &l) {
                return l.toLower().startsWith(u"id"_s);
            });
            if (exact != locales.end())
                m_locale = *exact;
            else if (near != locales.end())
                m_locale = *near;
        }
    } catch (...) {
        m_ready = false;
    }
    // A failed attempt removes its connections, so the next toggle can retry from scratch without
    // doubled handlers.
    if (!m_ready)
        disconnect(m_recognizer, nullptr, this, nullptr);
    return m_ready;
}

void AiDictation::start()
{
    if (!prepare()) {
        Q_EMIT toast(u"Pengenalan suara tidak tersedia di perangkat ini."_s, true);
        return;
    }
    m_base = withoutTrailingBlanks(m_read());
    // Kept untrimmed, unlike m_base, because onResult compares it with the composer's exact text;
    // a trimmed copy would make trailing blanks look like typing.
    m_written = m_read();
    core::SpeechRecognizer::ListenOptions options;
    options.partialResults = true;
    options.dictation = true;
    options.punctuation = true;
    options.cancelOnError = true;
    options.haptics = false;
    options.onDeviceOnly = false;
    options.pauseFor = 4s;
    options.listenFor = 120s;
    options.localeId = m_locale.value_or(QString());
    if (!m_recognizer->listen(options)) {
        Q_EMIT toast(u"Mikrofon tidak dapat dipakai saat ini."_s, true);
        return;
    }
    setListening(true);
}

void AiDictation::onResult(const QString &words, bool final)
{
    if (!m_listening)
        return;
    // The user typed since the last result: their text wins and dictation ends.
    if (m_read() != m_written) {
        stop();
        return;
    }
    const QString heard = words.trimmed();
    QString text = m_base;
    // With base "Halo", hearing "dunia" and then "dunia baru" writes "Halo dunia" and then "Halo
    // dunia baru"; an empty side adds no space.
    if (!text.isEmpty() && !heard.isEmpty())
        text += u' ';
    text += heard;
    m_written = text;
    m_write(text);
    if (final)
        setListening(false);
}

void AiDictation::stop()
{
    if (!m_listening)
        return;
    // Nothing after the stop is written, even when the recogniser sends a last result.
    setListening(false);
    m_recognizer->stop();
}

void AiDictation::cancel()
{
    // m_listening is set only after prepare has succeeded, so past this check m_recognizer is not
    // null.
    if (!m_listening)
        return;
    setListening(false);
    m_recognizer->cancel();
}

void AiDictation::setListening(bool listening)
{
    if (listening == m_listening)
        return;
    m_listening = listening;
    // The level returns to zero with the flag already cleared, so the view does not keep the last
    // loudness.
    if (!listening && m_level != 0) {
        m_level = 0;
        Q_EMIT levelChanged();
    }
    Q_EMIT listeningChanged();
}

} // namespace velto::ai

#include "moc_ai_dictation.cpp"
