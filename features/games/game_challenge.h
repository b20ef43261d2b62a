#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::games {

// The daily missions of the games screen: what each asks, how far the user is, the streak. The
// server computes everything; the card shows its last good answer and never an error (a first
// failure hides the card, a later one keeps the last card).
class DailyChallengeCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // No answer yet and none failed: the placeholder shows.
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY changed)
    // An answer with missions is there: the card shows.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool allDone READ allDone NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(int best READ best NOTIFY changed)
    // One map per mission, in the server's order: text, done, icon, fraction, count, label,
    // gameId.
    Q_PROPERTY(QVariantList missions READ missions NOTIFY changed)

public:
    explicit DailyChallengeCardState(QObject *parent = nullptr);

    [[nodiscard]] bool placeholder() const { return !m_data && !m_failed; }
    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool allDone() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString line() const;
    [[nodiscard]] int streak() const;
    [[nodiscard]] int best() const;
    [[nodiscard]] QVariantList missions() const;

    // Asks the server again; what is on screen stays until the answer arrives.
    Q_INVOKABLE void reload();
    // Takes an answer as the server's (the reload's success).
    void apply(const core::Json &answer);

    // A whole number in its short form: 950, 1rb, 1.5rb, 12.3rb.
    [[nodiscard]] static QString shortNumber(qint64 n);
    // One mission as its row shows it.
    [[nodiscard]] static QVariantMap missionRow(const core::Json &mission);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] std::vector<core::Json> missionList() const;

    std::optional<core::Json> m_data;
    bool m_failed = false;
};

// The league of all games for today or this week, as the server ranks it.
class GameLeagueState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "day" or "week".
    Q_PROPERTY(QString period READ period NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The user's own box: rank, line, points; empty when the answer has none.
    Q_PROPERTY(QVariantMap me READ me NOTIFY changed)
    // One map per entry, in the server's order: rank, person, name, line, points.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    explicit GameLeagueState(QObject *parent = nullptr);

    [[nodiscard]] const QString &period() const { return m_period; }
    [[nodiscard]] bool loading() const { return !m_data && m_error.isEmpty(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] QVariantMap me() const;
    [[nodiscard]] QVariantList entries() const;

    // Loads the period (the sheet opens on "week"); every change loads again.
    Q_INVOKABLE void load(const QString &period);
    void apply(const core::Json &answer);

    // The rank as shown: the medals for 1 to 3, else the number.
    [[nodiscard]] static QString rankText(int rank);

Q_SIGNALS:
    void changed();

private:
    QString m_period = QStringLiteral("week");
    std::optional<core::Json> m_data;
    QString m_error;
    int m_generation = 0;
};

} // namespace velto::games
