#include "features/recorder/recorder_setup.h"

#include "core/prefs.h"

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

} // namespace velto::recorder
