/*
 * Acts out listening runs on command and counts the calls it receives. A run starts in listen()
 * and normally closes through finish(), reached from stop(), a final text or directly; cancel()
 * and fail() end it without the closing status texts.
 */
#include "core/platform/speech_recognizer_scripted.h"

#include <stdexcept>

namespace velto::core {

bool ScriptedSpeechRecognizer::initialize()
{
    ++m_initializeCalls;
    return m_usable;
}

QStringList ScriptedSpeechRecognizer::locales()
{
    if (!m_locales)
        throw std::runtime_error("locales unavailable");
    return *m_locales;
}

bool ScriptedSpeechRecognizer::listen(const ListenOptions &options)
{
    // The call and its options are recorded even when the start is then refused.
    ++m_listenCalls;
    m_options = options;
    if (m_listenFails)
        return false;
    m_listening = true;
    Q_EMIT status(QStringLiteral("listening"));
    return true;
}

void ScriptedSpeechRecognizer::cancel()
{
    ++m_cancelCalls;
    m_listening = false;
}

void ScriptedSpeechRecognizer::stop()
{
    ++m_stopCalls;
    if (m_listening)
        finish();
}

void ScriptedSpeechRecognizer::say(const QString &words, bool final)
{
    sayAlternatives({{words, -1}}, final);
}

void ScriptedSpeechRecognizer::sayAlternatives(const QList<Hypothesis> &alternatives, bool final)
{
    // An empty list gives an empty text. Both signals precede finish(), so a final text arrives
    // before "done".
    Q_EMIT result(alternatives.isEmpty() ? QString() : alternatives.first().words, final);
    Q_EMIT hypotheses(alternatives, final);
    if (final)
        finish();
}

void ScriptedSpeechRecognizer::fail(const QString &text)
{
    m_listening = false;
    Q_EMIT error(text);
}

// Does not check for a running listen: a final text while idle also emits both statuses.
void ScriptedSpeechRecognizer::finish()
{
    m_listening = false;
    Q_EMIT status(QStringLiteral("notListening"));
    Q_EMIT status(QStringLiteral("done"));
}

} // namespace velto::core

#include "moc_speech_recognizer_scripted.cpp"
