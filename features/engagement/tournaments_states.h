#pragma once

#include "features/engagement/engage_load.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::engage {

// The colours of the games screens that the theme does not carry.
class GameTones : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The winner's and the champion's trophy.
    Q_PROPERTY(QColor gold READ gold CONSTANT)
public:
    using QObject::QObject;
    [[nodiscard]] static QColor gold();
    // The warm card behind the user's next match, in the light or the dark palette.
    Q_INVOKABLE [[nodiscard]] static QColor warmTint(bool dark);
};

// One tab of the tournaments list: the running ("active") or the finished tournaments as cards
// (see tournamentCardValue), in the server's order.
class TournamentListState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    // "active" or "finished".
    Q_PROPERTY(QString status MEMBER m_status)
    // The empty tab's title.
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
public:
    using EngageLoader::EngageLoader;
    [[nodiscard]] QString emptyTitle() const;

protected:
    QCoro::Task<QVariant> fetch() override;

private:
    QString m_status = QStringLiteral("active");
};

// One tournament: its header, joining and leaving while sign-up is open, the user's next match
// or the points game to play, the rules, the bracket or the standings and the participants. The
// loaded page is tournamentPage's map.
class TournamentDetailState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tournamentId MEMBER m_id)
    // The text scale the bracket's tiles grow with.
    Q_PROPERTY(double textScale MEMBER m_textScale)
    // A join, leave or room request runs, or the game it opened is on screen.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    using EngageLoader::EngageLoader;
    [[nodiscard]] bool busy() const { return m_busy; }

    // "Ikut turnamen" or "Batal ikut".
    Q_INVOKABLE void join();
    // "Main pertandingan": the match's room, or the points game's room with an empty id.
    Q_INVOKABLE void play(const QString &matchId);
    // The game player opened by play was closed.
    Q_INVOKABLE void playerClosed();

Q_SIGNALS:
    void busyChanged();
    void toast(const QString &message, bool bad);
    // Opens the game player at this location and reports back through playerClosed.
    void openPlayer(const QString &location);

protected:
    QCoro::Task<QVariant> fetch() override;

private:
    QCoro::Task<> runJoin();
    QCoro::Task<> runPlay(QString matchId);
    void setBusy(bool busy);

    QString m_id;
    double m_textScale = 1.0;
    bool m_busy = false;
};

} // namespace velto::engage
