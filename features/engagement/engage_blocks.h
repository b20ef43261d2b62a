#pragma once

#include "features/assessment/assessment_api.h"
#include "features/engagement/engage_badges.h"

#include "features/engagement/engage_load.h"

#include <QObject>
#include <QVariant>

#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::engage {

struct BadgeShelf;
struct CelebrationsData;
struct EngageMe;

// The home card's value from the two answers (either may have failed): invalid when there is
// nothing worth showing.
[[nodiscard]] QVariant engageTodayValue(const std::optional<CelebrationsData> &celebrations,
                                        const std::optional<EngageMe> &me);

// A value other screens embed, shared while any view watches it: loaded when the first view
// watches, dropped when the last one stops, loaded again when invalidated.
class EngageProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the engagement blocks' values.")
    // The value, invalid while none (the block then takes no space).
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
public:
    using QObject::QObject;

    [[nodiscard]] QVariant value() const { return m_value; }
    [[nodiscard]] int watchers() const { return m_watchers; }

    Q_INVOKABLE void watch();
    Q_INVOKABLE void unwatch();
    // Loads again when watched; the shown value stays until the answer.
    Q_INVOKABLE void invalidate();

Q_SIGNALS:
    void valueChanged();

protected:
    // Never throws: a failure is a value of its own (usually none).
    virtual QCoro::Task<QVariant> compute() = 0;
    void setValue(const QVariant &value);

private:
    QVariant m_value;
    int m_watchers = 0;
    quint64 m_generation = 0;
};

// The important polls for Home and the hub: up to three cards and how many more there are.
class PinnedPolls final : public EngageProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PinnedPolls &instance();
    static PinnedPolls *create(QQmlEngine *, QJSEngine *);

protected:
    QCoro::Task<QVariant> compute() override;

private:
    using EngageProvider::EngageProvider;
};

// Home's "Hari ini" card: today's celebrants, the streak, the week's points and new badges.
class EngageToday final : public EngageProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static EngageToday &instance();
    static EngageToday *create(QQmlEngine *, QJSEngine *);

    // Marks a celebrant greeted in the shown value.
    Q_INVOKABLE void markGreeted(const QString &sub, const QString &kind);

protected:
    QCoro::Task<QVariant> compute() override;

private:
    using EngageProvider::EngageProvider;
};

// The polls of one tab ("open", "closed" or "mine"), optionally of one chat conversation.
class PollListState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status MEMBER m_status)
    Q_PROPERTY(QString conversation MEMBER m_conversation)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
public:
    using EngageLoader::EngageLoader;
    [[nodiscard]] QString emptyTitle() const;

protected:
    QCoro::Task<QVariant> fetch() override;

private:
    QString m_status = QStringLiteral("open");
    QString m_conversation;
};

// The badge shelf of the user's own profile.
class MyBadgeShelfState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {title, subtitle, badges: [...], route}, invalid when there is nothing to show. A badge of
    // the assessment service carries kind "asm".
    Q_PROPERTY(QVariant shelf READ shelf NOTIFY changed)
public:
    explicit MyBadgeShelfState(QObject *parent = nullptr);
    [[nodiscard]] QVariant shelf() const { return m_shelf; }
    Q_INVOKABLE void start();

    // The shelf from the summary and the competency badges in use (none when the assessment
    // feature is off): the ten newest of both, the counts and the streak.
    [[nodiscard]] static QVariant
    shelfValue(const std::optional<EngageMe> &me,
               const std::optional<QList<assessment::AsmBadge>> &asm_);

Q_SIGNALS:
    void changed();

private:
    void startAssessment();
    void compose();

    QVariant m_shelf;
    std::optional<EngageMe> m_me;
    std::optional<QList<assessment::AsmBadge>> m_asm;
    bool m_asmRequested = false;
};

// A person's earned badges on their profile and, for a colleague, the way to give kudos.
class PersonEngageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sub MEMBER m_sub)
    Q_PROPERTY(QString name MEMBER m_name)
    Q_PROPERTY(bool isMe MEMBER m_isMe)
    // {subtitle, badges: [...], emptyText, route}, invalid until the shelf has loaded (a failure
    // leaves it so: then only the kudos button shows).
    Q_PROPERTY(QVariant shelf READ shelf NOTIFY changed)
    // The composer with this person as the recipient.
    Q_PROPERTY(QString kudosRoute READ kudosRoute CONSTANT)
public:
    using QObject::QObject;
    [[nodiscard]] QVariant shelf() const { return m_shelf; }
    [[nodiscard]] QString kudosRoute() const;
    Q_INVOKABLE void start();

    // The shelf's value from a loaded badge shelf.
    [[nodiscard]] static QVariantMap shelfValue(const BadgeShelf &shelf, const QString &sub,
                                                const QString &name, bool isMe);

Q_SIGNALS:
    void changed();

private:
    QString m_sub;
    QString m_name;
    bool m_isMe = false;
    QVariant m_shelf;
};

} // namespace velto::engage
