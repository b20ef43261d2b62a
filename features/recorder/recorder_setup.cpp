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

QCoro::Task<> RecorderSettingsState::readConfig()
{
    const QPointer<RecorderSettingsState> self(this);
    try {
        const Json config = co_await TranscriptionRunner::instance().backend().config();
        if (!self)
            co_return;
        m_unavailable = config.is_object() && config.contains("available") &&
                        config["available"].is_boolean() && !config["available"].get<bool>();
        Q_EMIT changed();
    } catch (const std::exception &) {
        // Without the configuration the sheet shows the usual line.
    }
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
