#include "core/media/media_makers.h"
#include "core/platform/device_tts.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace velto::core {
namespace {

// The desktop's speech service through Qt's text-to-speech. This engine reports no word
// boundaries, so the word being spoken is estimated from the time since the sentence began.
class QtTtsEngine final : public TtsEngine
{
public:
    QtTtsEngine()
    {
        m_tick.setInterval(60);
        connect(&m_tick, &QTimer::timeout, this, &QtTtsEngine::estimate);
    }

    QCoro::Task<bool> isLanguageAvailable(QString language) override
    {
        ensure();
        if (m_tts->state() == QTextToSpeech::Error)
            throw std::runtime_error(m_tts->errorString().toStdString());
        const QLocale wanted(language);
        const auto locales = m_tts->availableLocales();
        co_return std::any_of(locales.begin(), locales.end(),
                              [&](const QLocale &l) { return l.language() == wanted.language(); });
    }

    void setLanguage(const QString &language) override
    {
        ensure();
        m_tts->setLocale(QLocale(language));
    }

    // 0.5 is the engine's normal rate; Qt counts from -1 to 1 around 0.
    void setRate(double rate) override
    {
        ensure();
        m_rate = rate;
        m_tts->setRate(std::clamp((rate - 0.5) * 2, -1.0, 1.0));
    }

    void setPitch(double pitch) override
    {
        ensure();
        m_tts->setPitch(std::clamp(pitch - 1.0, -1.0, 1.0));
    }

    QCoro::Task<> speak(QString text) override
    {
        ensure();
        const QPointer<QtTtsEngine> self(this);
        m_text = text;
        m_clock.start();
        m_tick.start();
        m_stopped = false;
        m_tts->say(text);
        // The engine may still report Ready right after say(): the sentence ends once it has
        // been Speaking and left that state again.
        bool started = false;
        while (self) {
            const QTextToSpeech::State state = m_tts->state();
            if (state == QTextToSpeech::Error)
                break;
            if (state == QTextToSpeech::Speaking)
                started = true;
            else if (started || m_stopped)
                break;
            co_await qCoro(m_tts.get(), &QTextToSpeech::stateChanged);
        }
        if (!self)
            co_return;
        m_tick.stop();
        if (m_tts->state() == QTextToSpeech::Error)
            throw std::runtime_error(m_tts->errorString().toStdString());
    }

    void stop() override
    {
        m_stopped = true;
        m_tick.stop();
        if (m_tts)
            m_tts->stop();
    }

private:
    void ensure()
    {
        if (!m_tts)
            m_tts = std::make_unique<QTextToSpeech>();
    }

    // About 14 characters a second at the normal rate.
    void estimate()
    {
        if (m_text.isEmpty())
            return;
        const double perSecond = 14.0 * std::max(0.3, m_rate / 0.5);
        const auto end =
            std::min<qsizetype>(m_text.size(), qsizetype(m_clock.elapsed() / 1000.0 * perSecond));
        Q_EMIT progress(m_text, 0, int(end), QString());
    }

    std::unique_ptr<QTextToSpeech> m_tts;
    QTimer m_tick;
    QElapsedTimer m_clock;
    QString m_text;
    double m_rate = 0.5;
    bool m_stopped = false;
};

} // namespace

std::unique_ptr<TtsEngine> media::makeTtsEngine()
{
    return std::make_unique<QtTtsEngine>();
}

} // namespace velto::core
