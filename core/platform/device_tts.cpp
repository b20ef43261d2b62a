#include "core/platform/device_tts.h"

#include "core/media/media_part.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

std::function<std::unique_ptr<TtsEngine>()> &ttsFactory()
{
    static std::function<std::unique_ptr<TtsEngine>()> factory;
    return factory;
}

// Where the media part is missing: no device voice, each text fails at once (the speech queue
// then keeps its timed silence).
class NoTtsEngine final : public TtsEngine
{
public:
    QCoro::Task<bool> isLanguageAvailable(QString) override { co_return false; }
    void setLanguage(const QString &) override {}
    void setRate(double) override {}
    void setPitch(double) override {}
    QCoro::Task<> speak(QString) override
    {
        throw std::runtime_error("no device voice");
        // Never reached, but it makes this a coroutine, so the exception travels in the task to
        // whoever awaits it.
        co_return;
    }
    void stop() override {}
};

} // namespace

std::unique_ptr<TtsEngine> TtsEngine::create()
{
    if (const auto &factory = ttsFactory())
        return factory();
    return createSystem();
}

std::unique_ptr<TtsEngine> TtsEngine::createSystem()
{
    if (const media::Part *part = media::part(); part && part->ttsEngine)
        return part->ttsEngine();
    return std::make_unique<NoTtsEngine>();
}

void TtsEngine::setFactory(std::function<std::unique_ptr<TtsEngine>()> factory)
{
    ttsFactory() = std::move(factory);
}

DeviceTts::DeviceTts(std::unique_ptr<TtsEngine> engine, QObject *parent)
    : QObject(parent), m_engine(engine ? std::move(engine) : TtsEngine::create())
{
    connect(m_engine.get(), &TtsEngine::progress, this,
            [this](const QString &text, int, int end, const QString &) {
                // With 20 characters and a word ending at offset 5, progress is 0.25. The empty
                // check avoids dividing by zero, and the clamp holds offsets beyond the text at 1.
                if (!text.isEmpty())
                    m_progress = std::clamp(double(end) / double(text.size()), 0.0, 1.0);
            });
}

DeviceTts::~DeviceTts() = default;

double DeviceTts::engineRate(double rate)
{
    // Rate 1 gives 0.55 and 2 gives 1.1, cut to 0.85; 0.4 gives 0.22, raised to 0.25.
    return std::clamp(0.55 * rate, 0.25, 0.85);
}

QCoro::Task<bool> DeviceTts::init()
{
    // The first caller asks the engine, callers during that wait for initialised(), and later ones
    // find m_initResult set. A no is kept as well, so the engine is not asked again.
    if (!m_initStarted) {
        m_initStarted = true;
        co_return co_await runInit();
    }
    const QPointer<DeviceTts> self(this);
    while (self && !m_initResult)
        co_await qCoro(this, &DeviceTts::initialised);
    co_return self &&m_initResult.value_or(false);
}

QCoro::Task<bool> DeviceTts::runInit()
{
    const QPointer<DeviceTts> self(this);
    bool ok = false;
    try {
        const bool available = co_await m_engine->isLanguageAvailable(u"id-ID"_s);
        if (!self)
            co_return false;
        if (available) {
            m_engine->setLanguage(u"id-ID"_s);
            ok = true;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << u"DeviceTts: "_s + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return false;
    m_ready = ok;
    // Set before the signal: the callers waiting in init() test it when they wake and would
    // otherwise wait again.
    m_initResult = ok;
    Q_EMIT initialised();
    co_return ok;
}

QCoro::Task<> DeviceTts::speak(QString text, double rate)
{
    // Not ready covers both an init() still running and one that failed.
    if (!m_ready || text.trimmed().isEmpty())
        co_return;
    const QPointer<DeviceTts> self(this);
    m_progress = 0;
    m_speaking = true;
    try {
        m_engine->setRate(engineRate(rate));
        m_engine->setPitch(1.0);
        co_await m_engine->speak(text);
    } catch (const std::exception &e) {
        qDebug().noquote() << u"DeviceTts.speak: "_s + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // Reached after a failure too, so a sentence that could not be spoken also ends at progress 1.
    m_speaking = false;
    m_progress = 1.0;
}

QCoro::Task<> DeviceTts::stop()
{
    // Cleared at once; a speak() still waiting ends when the engine completes its task, and then
    // sets progress to 1.
    m_speaking = false;
    try {
        m_engine->stop();
    } catch (...) {
    }
    co_return;
}

// --- Test double

QCoro::Task<bool> FakeTtsEngine::isLanguageAvailable(QString)
{
    ++asked;
    if (failAsk)
        throw std::runtime_error("engine gone");
    co_return available;
}

QCoro::Task<> FakeTtsEngine::speak(QString text)
{
    // Thrown before the append, so spoken lists only texts that were accepted.
    if (failSpeak)
        throw std::runtime_error("speak failed");
    spoken.append(text);
    const QPointer<FakeTtsEngine> self(this);
    co_await qCoro(this, &FakeTtsEngine::finished);
}

void FakeTtsEngine::stop()
{
    ++stops;
    // Completes a waiting speak(), as the engine's contract asks of a stop; finish() does the same
    // without counting.
    Q_EMIT finished();
}

void FakeTtsEngine::finish()
{
    Q_EMIT finished();
}

} // namespace velto::core

#include "moc_device_tts.cpp"
