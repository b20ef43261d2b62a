#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velto::core {

// Short sounds of the program: a local audio file played from its start, and the system's alert
// sound for when that cannot be.
class ChimePlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the file from its beginning at volume (0..1); false when it cannot start at all. A
    // failure found later is reported by failed().
    virtual bool play(const QString &path, double volume) = 0;
    // The system's alert sound; does nothing where the system has none.
    virtual void alert() = 0;

    // The system's facility (Qt Multimedia; the X server's bell as the alert).
    static std::unique_ptr<ChimePlayer> createSystem();
    // The process facility, the system's unless a test installed another; made on first use.
    static ChimePlayer &instance();
    // Replaces the process facility (tests); nullptr restores the system's.
    static void setInstance(ChimePlayer *player);

Q_SIGNALS:
    // A file that started could not be played after all.
    void failed();
};

// Test double: records what it was asked to play; with refuse set it cannot play.
class FakeChimePlayer final : public ChimePlayer
{
    Q_OBJECT
public:
    using ChimePlayer::ChimePlayer;

    bool play(const QString &path, double volume) override;
    void alert() override { ++alerts; }
    // Plays a failure found after the start.
    void failLater() { Q_EMIT failed(); }

    struct Played
    {
        QString path;
        double volume;
    };
    std::vector<Played> played;
    int alerts = 0;
    bool refuse = false;
};

} // namespace velto::core
