/*
 * Hands out the recogniser the program shares: the installed replacement, or else a built-in one
 * that refuses to initialise or listen. Only a pointer is kept, so a replacement must outlive its
 * time as the shared one.
 */
#include "core/platform/speech_recognizer.h"

namespace velto::core {

namespace {

// No on-device recogniser for Indonesian is available: captions come from the server instead.
class UnavailableRecognizer final : public SpeechRecognizer
{
public:
    bool initialize() override { return false; }
    QStringList locales() override { return {}; }
    bool listen(const ListenOptions &) override { return false; }
    void cancel() override {}
    [[nodiscard]] bool isListening() const override { return false; }
};

// Returns a reference to the pointer itself, so that setShared can assign through it.
SpeechRecognizer *&replaced()
{
    static SpeechRecognizer *recognizer = nullptr;
    return recognizer;
}

} // namespace

SpeechRecognizer &SpeechRecognizer::shared()
{
    if (auto *r = replaced())
        return *r;
    static UnavailableRecognizer system;
    return system;
}

void SpeechRecognizer::setShared(SpeechRecognizer *recognizer)
{
    replaced() = recognizer;
}

} // namespace velto::core

#include "moc_speech_recognizer.cpp"
