#pragma once

#include "core/json.h"
#include "features/engagement/engage_people.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace velto::engage {

// One badge of the catalogue, earned or not.
struct BadgeEntry
{
    QString id;
    QString family;
    QString name = QStringLiteral("Lencana");
    QString title;
    QString description;
    QString metric;
    QString iconUrl;
    qint64 tier = 1;
    qint64 threshold = 0;
    std::optional<QString> color;
    std::optional<QString> earnedAt;
    bool earned = false;
    bool seen = true;

    [[nodiscard]] static BadgeEntry fromJson(const core::Json &value);
    // Every badge object of a list, without those whose id is empty.
    [[nodiscard]] static QList<BadgeEntry> list(const core::Json &value);
    [[nodiscard]] QColor tint() const;
    [[nodiscard]] std::optional<QString> iconAbsUrl() const;
    // For views: {id, name, title, description, metric, tier, threshold, tint, icon, earned,
    // seen, earnedAt, earnedText}.
    [[nodiscard]] QVariantMap toVariant() const;
};

// The progress of one badge family.
struct BadgeFamily
{
    QString family;
    QString title;
    QString metric;
    qint64 value = 0;
    qint64 tier = 0;
    qint64 maxTier = 0;
    std::optional<QString> nextId;
    qint64 remaining = 0;
    double progress = 0;

    [[nodiscard]] static BadgeFamily fromJson(const core::Json &value);
};

// The metric counters behind badges, in the order sent.
struct EngageStats
{
    QList<std::pair<QString, qint64>> entries;

    [[nodiscard]] static EngageStats fromJson(const core::Json &value);
    [[nodiscard]] bool isEmpty() const { return entries.isEmpty(); }
    [[nodiscard]] qint64 value(const QString &metric) const;
};

// A person's badges: the catalogue, family progress and statistics.
struct BadgeShelf
{
    EPerson user;
    bool mine = false;
    QList<BadgeEntry> catalog;
    std::optional<QList<BadgeFamily>> families;
    std::optional<EngageStats> stats;

    [[nodiscard]] static BadgeShelf fromJson(const core::Json &object);
    [[nodiscard]] QList<BadgeEntry> earned() const;
};

// The personal engagement summary.
struct EngageMe
{
    EngageStats stats;
    qint64 earned = 0;
    qint64 total = 0;
    qint64 week = 0;
    QList<BadgeEntry> unseen;
    QList<BadgeEntry> recent;

    [[nodiscard]] static EngageMe fromJson(const core::Json &object);
};

// The engagement privacy preferences.
struct Prefs
{
    bool leaderboardOptOut = false;
    bool celebrationsOptOut = false;
    std::optional<QString> birthday;
    std::optional<QString> birthdaySource;
    std::optional<QString> joinDate;
    std::optional<QString> joinSource;

    [[nodiscard]] static Prefs fromJson(const core::Json &object);
};

// One of today's celebrants.
struct Celebrant
{
    EPerson person;
    QString kind;
    std::optional<qint64> years;
    bool isMe = false;
    // The one mutable field: set after the user sent a greeting.
    bool greeted = false;

    [[nodiscard]] static Celebrant fromJson(const core::Json &value, const QString &kind);
    [[nodiscard]] QVariantMap toVariant() const;
};

struct UpcomingCelebration
{
    QString date;
    QString kind = QStringLiteral("birthday");
    EPerson person;
    std::optional<qint64> years;

    [[nodiscard]] static UpcomingCelebration fromJson(const core::Json &value);
};

// A greeting the signed-in user received.
struct Greeting
{
    QString kind = QStringLiteral("birthday");
    QString message;
    QString createdAt;
    EPerson from;
    std::optional<KudosTemplate> templ;

    [[nodiscard]] static Greeting fromJson(const core::Json &value);
};

// Birthdays and work anniversaries of today and the coming days.
struct CelebrationsData
{
    bool optedOut = false;
    QList<Celebrant> birthdays;
    QList<Celebrant> anniversaries;
    QList<UpcomingCelebration> upcoming;

    [[nodiscard]] static CelebrationsData fromJson(const core::Json &object);
    // Today's birthdays, then today's anniversaries.
    [[nodiscard]] QList<Celebrant> today() const;
};

// The unit word of a metric ("ontimeStreak" -> "hari"); empty for an unknown metric.
[[nodiscard]] QString metricUnit(const QString &metric);

} // namespace velto::engage
