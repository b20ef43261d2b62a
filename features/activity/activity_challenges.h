#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::activity {

// A challenge figure in the unit of its measure ("distance", "moving_time", "elevation", or a
// count for anything else).
[[nodiscard]] QString metricValue(const QString &metric, double value);
// The body of a new challenge: the target scaled to the measure's stored unit, the sports in the
// order chosen, and the period from today's local midnight to the midnight `days` later, in UTC.
[[nodiscard]] core::Json challengeBody(const QString &title, const QString &description,
                                       const QString &metric, const QString &target,
                                       const QStringList &sports, int days, const QString &scope,
                                       const QDateTime &now);
// The card's texts of a challenge: {id, title, icon, done, ended, joined, line, progress (0…1),
// progressText}.
[[nodiscard]] QVariantMap challengeCard(const core::Json &challenge);

// The challenges tab, one challenge's page and the create sheet share this state: the list (or
// the one challenge when id is set), joining, leaving and creating.
class ActivityChallengesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "" for the list; a challenge's id for its page.
    Q_PROPERTY(QString challengeId READ challengeId WRITE setChallengeId NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool canCreateCompany READ canCreateCompany NOTIFY changed)
    // The page's ranking: {rank, name, value, me}.
    Q_PROPERTY(QVariantList ranking READ ranking NOTIFY changed)
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY changed)
    // The create sheet's sport chips, every sport in its order: {key, label}.
    Q_PROPERTY(QVariantList sports READ sports CONSTANT)

public:
    explicit ActivityChallengesState(QObject *parent = nullptr);

    [[nodiscard]] QString challengeId() const { return m_id; }
    void setChallengeId(const QString &id);
    [[nodiscard]] bool isLoaded() const { return m_answer.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canCreateCompany() const;
    [[nodiscard]] QVariantList ranking() const;
    [[nodiscard]] bool canLeave() const;
    [[nodiscard]] static QVariantList sports();

    Q_INVOKABLE void load();
    Q_INVOKABLE void join(const QString &id, bool joining);
    // Sends a new challenge from the sheet's fields; created() follows a success.
    Q_INVOKABLE void create(const QString &title, const QString &description, const QString &metric,
                            const QString &target, const QStringList &sports, int days,
                            const QString &scope);
    // The unit label of a measure in the target field ("km", "jam", "m", "kali").
    Q_INVOKABLE static QString unitOf(const QString &metric);

Q_SIGNALS:
    void changed();
    void created();

private:
    QString m_id;
    std::optional<core::Json> m_answer;
    QString m_error;
};

// The leaderboard tab: the period, the board and the sport, and the ranking the back-end sends.
class ActivityLeaderboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString period READ period NOTIFY changed)
    Q_PROPERTY(QString sport READ sport NOTIFY changed)
    Q_PROPERTY(QString board READ board NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // {id, title}.
    Q_PROPERTY(QVariantList boards READ boards NOTIFY changed)
    // The opt-out line or the own rank line; "" for neither.
    Q_PROPERTY(QString standing READ standing NOTIFY changed)
    Q_PROPERTY(bool optedOut READ optedOut NOTIFY changed)
    // {rank, name, line, distance, me}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // {key, label}: "all" then the recordable sports.
    Q_PROPERTY(QVariantList sports READ sports CONSTANT)

public:
    explicit ActivityLeaderboardState(QObject *parent = nullptr);

    [[nodiscard]] QString period() const { return m_period; }
    [[nodiscard]] QString sport() const { return m_sport; }
    [[nodiscard]] QString board() const { return m_board.value_or(QString()); }
    [[nodiscard]] bool isLoaded() const { return m_answer.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList boards() const;
    [[nodiscard]] QString standing() const;
    [[nodiscard]] bool optedOut() const;
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] static QVariantList sports();

    Q_INVOKABLE void load();
    Q_INVOKABLE void choosePeriod(const QString &period);
    Q_INVOKABLE void chooseBoard(const QString &board);
    Q_INVOKABLE void chooseSport(const QString &sport);

Q_SIGNALS:
    void changed();

private:
    QString m_period = QStringLiteral("week");
    QString m_sport = QStringLiteral("all");
    std::optional<QString> m_board;
    std::optional<core::Json> m_answer;
    QString m_error;
    quint64 m_generation = 0;
};

} // namespace velto::activity
