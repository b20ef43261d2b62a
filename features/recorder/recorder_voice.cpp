/*
 * Runs one opening of the voice enrolment sheet: open() resets the state, start() records a
 * sample, the ticker counts its seconds, and stop() either drops a short sample or hands it to
 * enrolTask() for upload. The public methods check the state flags and then launch a coroutine; a
 * QCoro task begins at once and runs on after its Task is dropped. Such a coroutine can outlive
 * the sheet or the object, so after waiting it checks a QPointer and m_open before acting. The
 * temporary file is tracked in m_samplePath until it is removed.
 */
#include "features/recorder/recorder_voice.h"

#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/platform/recorder.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_widgets.h"

#include <QFile>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

const QString kVoiceprintPath = u"/recorder/transcribe/voiceprint"_s;

} // namespace

VoiceEnrollState::VoiceEnrollState(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &VoiceEnrollState::tick);
}

VoiceEnrollState::~VoiceEnrollState()
{
    close();
}

void VoiceEnrollState::setConsent(bool value)
{
    if (m_recording || m_busy || value == m_consent)
        return;
    m_consent = value;
    Q_EMIT changed();
}

void VoiceEnrollState::open(bool enrolled, const QString &consentVersion)
{
    // Ends an earlier opening first, so its recording is cancelled before the flags are reset and
    // the recorder is replaced.
    close();
    m_open = true;
    m_enrolled = enrolled;
    m_consentVersion = consentVersion;
    // Consent starts unticked at each opening, so a tick given under one consent version does not
    // carry over to another.
    m_consent = false;
    m_recording = false;
    m_busy = false;
    m_seconds = 0;
    m_recorder = core::Recorder::create();
    Q_EMIT changed();
}

// Drops the sample unless m_busy is set: during an upload enrolTask() still needs the file and
// deletes it itself. Clearing m_open makes a startTask() still waiting for its path give up, and
// keeps a late answer from raising a toast.
void VoiceEnrollState::close()
{
    m_ticker.stop();
    if (m_recorder && m_recorder->isRecording())
        m_recorder->cancel();
    m_recorder.reset();
    // A sample whose sheet closed is never sent and never kept.
    if (!m_samplePath.isEmpty() && !m_busy)
        dropSample(m_samplePath);
    m_open = false;
    m_recording = false;
}

// Only switches the view; nothing is sent, so the server's voiceprint stays as it is.
void VoiceEnrollState::enrolAgain()
{
    if (m_busy || m_recording)
        return;
    m_enrolled = false;
    Q_EMIT changed();
}

void VoiceEnrollState::start()
{
    if (!m_open || !m_consent || m_busy || m_recording || m_starting || !m_recorder)
        return;
    startTask();
}

QCoro::Task<> VoiceEnrollState::startTask()
{
    const QPointer<VoiceEnrollState> self(this);
    if (!m_recorder->permitted()) {
        Q_EMIT toast(u"Izin mikrofon diperlukan."_s, true);
        co_return;
    }
    // Set before the wait for the path, so a second tap cannot start another recording meanwhile.
    m_starting = true;
    const QString name = u"suara_"_s +
                         QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                         u".m4a"_s;
    QString path;
    try {
        path = co_await core::AppFiles::tempPath(name);
    } catch (const std::exception &e) {
        if (self) {
            m_starting = false;
            Q_EMIT toast(recorderError(e), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_starting = false;
    // The sheet may have closed during the wait, which also released the recorder.
    if (!m_open || !m_recorder)
        co_return;
    core::Recorder::Settings settings;
    settings.bitRate = 48000;
    settings.sampleRate = 16000;
    settings.channels = 1;
    try {
        m_recorder->start(path, settings);
    } catch (const std::exception &e) {
        dropSample(path);
        Q_EMIT toast(recorderError(e, u"Izin mikrofon diperlukan."_s), true);
        co_return;
    }
    // Stored only once recording has started; the failure branch above therefore passes its local
    // path to dropSample().
    m_samplePath = path;
    m_recording = true;
    m_seconds = 0;
    m_ticker.start();
    Q_EMIT changed();
}

void VoiceEnrollState::tick()
{
    if (!m_open || !m_recording)
        return;
    ++m_seconds;
    // Announced before the limit check, so the display reaches 25 before the sample stops.
    Q_EMIT changed();
    if (m_seconds >= kMaxSeconds)
        stop();
}

void VoiceEnrollState::stop()
{
    if (!m_recording)
        return;
    stopTask();
}

QCoro::Task<> VoiceEnrollState::stopTask()
{
    m_ticker.stop();
    // The recorder may give no path; the one chosen at the start then stands in.
    const std::optional<QString> answer = m_recorder ? m_recorder->stop() : std::nullopt;
    const QString file = answer.value_or(m_samplePath);
    m_recording = false;
    Q_EMIT changed();
    // Counts whole ticks: a sample stopped after 9.9 seconds has m_seconds 9 and is refused, while
    // 10 passes.
    if (m_seconds < kMinSeconds) {
        dropSample(file);
        Q_EMIT toast(u"Terlalu singkat — bacakan seluruh teks (minimal 10 detik)."_s, true);
        co_return;
    }
    if (file.isEmpty())
        co_return;
    co_await enrolTask(file);
}

// The path is taken by value because the coroutine keeps using it after the caller's string may be
// gone. That also lets the file be deleted before the check that the object still exists.
QCoro::Task<> VoiceEnrollState::enrolTask(QString path)
{
    const QPointer<VoiceEnrollState> self(this);
    m_busy = true;
    Q_EMIT changed();
    core::MultipartForm form;
    form.setField(u"consent"_s, u"1"_s);
    form.setField(u"consentVersion"_s, m_consentVersion);
    form.setFile(u"file"_s, path, u"suara.m4a"_s, u"audio/mp4"_s);
    QString failure;
    try {
        (void)co_await RecorderApi::instance().client().postForm(kVoiceprintPath, form);
    } catch (const std::exception &e) {
        failure = recorderError(e, u"Pendaftaran suara gagal. Coba lagi di tempat yang tenang."_s);
    }
    // The server keeps the voiceprint only: the sample goes whatever the answer.
    QFile::remove(path);
    if (!self)
        co_return;
    // Cleared only if it still names this file, so a path stored since then is not lost.
    if (m_samplePath == path)
        m_samplePath.clear();
    m_busy = false;
    if (!m_open) {
        Q_EMIT changed();
        co_return;
    }
    if (failure.isEmpty()) {
        m_enrolled = true;
        Q_EMIT toast(u"Suara terdaftar. Nama Anda akan disarankan otomatis di transkrip rapat "
                     "rekan."_s,
                     false);
    } else {
        Q_EMIT toast(failure, true);
    }
    Q_EMIT changed();
}

void VoiceEnrollState::revoke()
{
    if (!m_open || m_busy)
        return;
    revokeTask();
}

QCoro::Task<> VoiceEnrollState::revokeTask()
{
    const QPointer<VoiceEnrollState> self(this);
    m_busy = true;
    Q_EMIT changed();
    QString failure;
    try {
        (void)co_await RecorderApi::instance().client().del(kVoiceprintPath);
    } catch (const std::exception &e) {
        // On failure m_enrolled stays true, so the enrolled view remains and the user can try
        // again.
        failure = recorderError(e);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (m_open) {
        if (failure.isEmpty()) {
            m_enrolled = false;
            Q_EMIT toast(u"Data suara Anda sudah dihapus."_s, false);
        } else {
            Q_EMIT toast(failure, true);
        }
    }
    Q_EMIT changed();
}

void VoiceEnrollState::dropSample(const QString &path)
{
    // Removal comes before the clearing: close() passes m_samplePath itself by reference, so
    // clearing first would empty the path to delete.
    if (!path.isEmpty())
        QFile::remove(path);
    if (path == m_samplePath)
        m_samplePath.clear();
}

} // namespace velto::recorder

#include "moc_recorder_voice.cpp"
