/*
 * Keeps the recorder's preferences and turns the transcription server's configuration into the
 * state of a settings sheet. The switches read and write the preference store directly, so the
 * sheet holds no copy of them. The server's part is fetched by a coroutine, at construction and on
 * reload, and applyConfig turns the answer into flags and announces them with one signal. A failed
 * request goes the same way with an empty configuration.
 */
#include "features/recorder/recorder_setup.h"

#include "core/prefs.h"
#include "features/recorder/recorder_runner.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

bool RecorderSettings::wifiOnly()
{
    return core::Prefs::instance().boolean(u"recorder.wifiOnly"_s).value_or(false);
}

void RecorderSettings::setWifiOnly(bool value)
{
    core::Prefs::instance().setBool(u"recorder.wifiOnly"_s, value);
}

bool RecorderSettings::autoTranscribe()
{
    return core::Prefs::instance().boolean(u"recorder.autoTranscribe"_s).value_or(true);
}

void RecorderSettings::setAutoTranscribe(bool value)
{
    core::Prefs::instance().setBool(u"recorder.autoTranscribe"_s, value);
}

RecorderSettingsState::RecorderSettingsState(QObject *parent) : QObject(parent)
{
    readConfig();
}

void RecorderSettingsState::reload()
{
    readConfig();
}

QCoro::Task<> RecorderSettingsState::readConfig()
{
    // The object can be destroyed while the request is waiting, so after the await the guarded
    // pointer is tested before any member is touched.
    const QPointer<RecorderSettingsState> self(this);
    // Numbers each request so that only the newest answer counts: if reload starts request 2 while
    // 1 is pending, a late answer to 1 is dropped.
    const int generation = ++m_generation;
    Json config;
    try {
        config = co_await TranscriptionRunner::instance().backend().config();
    } catch (const std::exception &) {
        // Without the configuration the sheet shows the usual line and no voice enrolment.
    }
    if (self && generation == m_generation)
        applyConfig(config);
}

void RecorderSettingsState::applyConfig(const Json &config)
{
    const auto isTrue = [](const Json &map, const char *key) {
        return map.is_object() && map.contains(key) && map[key].is_boolean() &&
               map[key].get<bool>();
    };
    // Only an explicit false means unavailable; a missing key, another type or a failed request
    // leaves the usual hint.
    m_unavailable = config.is_object() && config.contains("available") &&
                    config["available"].is_boolean() && !config["available"].get<bool>();
    const Json voice =
        config.is_object() && config.contains("voiceprints") && config["voiceprints"].is_object()
            ? config["voiceprints"]
            : Json::object();
    m_voiceEnabled = isTrue(voice, "enabled");
    m_voiceEnrolled = isTrue(voice, "enrolled");
    // Cleared first, so an answer without a version does not leave the former one; a number such
    // as 3 becomes "3".
    m_consentVersion.clear();
    if (voice.contains("consentVersion") && voice["consentVersion"].is_string())
        m_consentVersion = QString::fromStdString(voice["consentVersion"].get<std::string>());
    else if (voice.contains("consentVersion") && voice["consentVersion"].is_number())
        m_consentVersion = QString::fromStdString(voice["consentVersion"].dump());
    Q_EMIT changed();
}

QString RecorderSettingsState::voiceHint() const
{
    return m_voiceEnrolled ? u"Terdaftar — rekan bisa melihat nama Anda di transkrip rapat"_s
                           : u"Opsional: daftar agar nama Anda muncul otomatis di transkrip"_s;
}

bool RecorderSettingsState::autoTranscribe() const
{
    return RecorderSettings::autoTranscribe();
}

void RecorderSettingsState::setAutoTranscribe(bool value)
{
    RecorderSettings::setAutoTranscribe(value);
    Q_EMIT changed();
}

bool RecorderSettingsState::wifiOnly() const
{
    return RecorderSettings::wifiOnly();
}

void RecorderSettingsState::setWifiOnly(bool value)
{
    // Stored before the kick, so uploads woken by it find the new rule.
    RecorderSettings::setWifiOnly(value);
    TranscriptionRunner::instance().kick();
    Q_EMIT changed();
}

QString RecorderSettingsState::transcribeHint() const
{
    return m_unavailable
               ? u"Server transkripsi sedang tidak tersedia; antrean dilanjutkan saat tersedia."_s
               : u"Segmen diunggah selama rapat; transkrip berpembicara dibuat setelah selesai."_s;
}

} // namespace velto::recorder

#include "moc_recorder_setup.cpp"
