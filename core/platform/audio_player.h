#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace velto::core {

// Plays one local audio file: load, play, pause, seek, with its position and length.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the file, ready to play from its start; throws std::runtime_error when it cannot.
    virtual QCoro::Task<> load(QString path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual qint64 positionMs() const = 0;
    // 0 while unknown.
    [[nodiscard]] virtual qint64 durationMs() const = 0;
    // Playback speed (1 normal) of the loaded file, kept until the next load.
    virtual void setRate(double rate) { m_rate = rate; }
    [[nodiscard]] double rate() const { return m_rate; }
    // Pitch (1 unchanged); throws std::runtime_error where the output cannot change it.
    virtual void setPitch(double) { throw std::runtime_error("the pitch cannot be changed here"); }

    // The system's player (a media pipeline to the default output, or the output described by
    // VELTO_AUDIO_SINK), unless a test installed a factory.
    [[nodiscard]] static std::unique_ptr<AudioPlayer> create();
    [[nodiscard]] static std::unique_ptr<AudioPlayer> createSystem();
    // Replaces what create() makes (tests); an empty function restores the system's.
    static void setFactory(std::function<std::unique_ptr<AudioPlayer>()> factory);

Q_SIGNALS:
    void playingChanged();
    void positionChanged();
    // Playback reached the end of the file.
    void completed();

protected:
    double m_rate = 1;
};

// Test double: a file of a fixed length that moves only when told to.
class FakeAudioPlayer final : public AudioPlayer
{
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;

    QCoro::Task<> load(QString path) override;
    void play() override;
    void pause() override;
    void seek(qint64 positionMs) override;
    [[nodiscard]] bool isPlaying() const override { return m_playing; }
    [[nodiscard]] qint64 positionMs() const override { return m_position; }
    [[nodiscard]] qint64 durationMs() const override { return m_loaded.isEmpty() ? 0 : length; }
    void setPitch(double value) override;

    // Plays on to the end.
    void finish();

    qint64 length = 5000;
    bool failLoad = false;
    bool failPitch = false;
    double pitch = 1;
    [[nodiscard]] const QString &loaded() const { return m_loaded; }

private:
    QString m_loaded;
    bool m_playing = false;
    qint64 m_position = 0;
};

} // namespace velto::core
