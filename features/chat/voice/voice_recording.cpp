/*
 * Records a voice note to a private file and hands it to the conversation. toggle switches between
 * start and finish, and cancel gives up a running recording. m_path names the file for as long as
 * this object must delete it, so finish and cancel both empty it. The length is counted by timer
 * ticks, not read from the file.
 */
#include "features/chat/voice/voice_recording.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/platform/recorder.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"

#include <QFile>
#include <QUuid>

#include <chrono>

using namespace Qt::StringLiterals;

namespace velto::chat {

VoiceRecording::VoiceRecording(QObject *parent) : QObject(parent) {}

VoiceRecording::~VoiceRecording()
{
    // A screen closed while recording sends nothing and leaves no file.
    if (m_recording && m_recorder)
        m_recorder->cancel();
    // m_path is set only while a recording runs, so a finished one is not touched here.
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void VoiceRecording::setConv(ConversationScreenState *conv)
{
    if (m_conv == conv)
        return;
    m_conv = conv;
    Q_EMIT convChanged();
}

QString VoiceRecording::elapsed() const
{
    // Two digits are a minimum width, not a limit: 6000 seconds give "100:00".
    return QStringLiteral("%1:%2")
        .arg(m_seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(m_seconds % 60, 2, 10, QLatin1Char('0'));
}

void VoiceRecording::toggle()
{
    if (m_recording)
        finish();
    else
        start();
}

void VoiceRecording::start()
{
    if (!m_recorder)
        m_recorder = core::Recorder::create();
    // Checked before a path is made, so a refusal leaves neither a file nor changed state.
    if (!m_recorder->permitted()) {
        ChatShell::instance().showError(u"Izin mikrofon diperlukan."_s);
        return;
    }
    const qint64 ms = core::Clock::instance().now().toMSecsSinceEpoch();
    QString path;
    try {
        // VoiceCache recognises recordings by the "rec_" prefix and this folder; with another
        // name, adoptRecording and trustedLocalPath would ignore the file.
        path = core::AppPaths::privateTempDir() + u"/rec_"_s + QString::number(ms) + u'_' +
               QUuid::createUuid().toString(QUuid::Id128) + u".m4a"_s;
        m_recorder->start(path, core::Recorder::Settings{});
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "voice recording cannot start:" << e.what();
        // The recorder may have created the file before failing.
        if (!path.isEmpty())
            QFile::remove(path);
        ChatShell::instance().showError(u"Mikrofon tidak dapat dipakai."_s);
        return;
    }
    // Set only once the recorder has started, so a failed start leaves the object idle.
    m_path = path;
    m_recording = true;
    m_seconds = 0;
    m_timer = core::Clock::instance().createTimer();
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] {
        ++m_seconds;
        Q_EMIT changed();
    });
    m_timer->start(std::chrono::seconds(1), true);
    Q_EMIT changed();
}

void VoiceRecording::finish()
{
    const std::optional<QString> file = m_recorder->stop();
    m_timer.reset();
    m_recording = false;
    // Emptied before the file is handed on; otherwise the destructor would delete a recording that
    // was just sent.
    const QString path = std::exchange(m_path, QString());
    const int seconds = m_seconds;
    Q_EMIT changed();
    // Under a second counts as a slip of the finger: nothing goes out.
    if (file && seconds > 0 && m_conv) {
        core::AppPaths::keepPrivate(*file);
        m_conv->sendVoiceNote(*file);
        return;
    }
    // Reached when the recorder gave no file, no full second was counted or the conversation is
    // gone. Without a file from the recorder, the path chosen at the start is removed.
    QFile::remove(file.value_or(path));
}

void VoiceRecording::cancel()
{
    if (!m_recording)
        return;
    m_recorder->cancel();
    m_timer.reset();
    m_recording = false;
    QFile::remove(std::exchange(m_path, QString()));
    Q_EMIT changed();
}

} // namespace velto::chat
