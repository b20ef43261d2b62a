#pragma once

namespace velto::recorder {

// The recorder's two user settings in the preference store.
class RecorderSettings final
{
public:
    RecorderSettings() = delete;

    // Audio is sent only over Wi-Fi or Ethernet ("recorder.wifiOnly", false when unset).
    [[nodiscard]] static bool wifiOnly();
    static void setWifiOnly(bool value);
    // New recordings start with server transcription on ("recorder.autoTranscribe", true when
    // unset).
    [[nodiscard]] static bool autoTranscribe();
    static void setAutoTranscribe(bool value);
};

} // namespace velto::recorder
