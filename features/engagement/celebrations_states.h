#pragma once

#include "features/engagement/engage_load.h"

#include <QDate>
#include <QVariantList>
#include <QVariantMap>

namespace velto::engage {

// "BESOK" for tomorrow, else the upper-case weekday and date ("SENIN, 5 MEI"); the text itself
// when it is no date.
[[nodiscard]] QString celebrationDayLabel(const QString &date, const QDate &today);

// The "Perayaan" tab: today's celebrants and the coming two weeks, grouped by day.
class CelebrationsState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
public:
    using EngageLoader::EngageLoader;

    // Marks a celebrant greeted in the loaded data (the card shows "Terkirim").
    Q_INVOKABLE void markGreeted(const QString &sub, const QString &kind);

protected:
    QCoro::Task<QVariant> fetch() override;
};

// The "Ucapan untukku" tab: greetings received.
class GreetingsState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
public:
    using EngageLoader::EngageLoader;

protected:
    QCoro::Task<QVariant> fetch() override;
};

// The greeting sheet for one celebrant: card templates, the message and the two ways to send.
class GreetingSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList templates READ templates NOTIFY changed)
    Q_PROPERTY(QString templateId MEMBER m_templateId NOTIFY changed)
    // "card", "chat" or "" while nothing is being sent.
    Q_PROPERTY(QString sendingVia READ sendingVia NOTIFY changed)
public:
    explicit GreetingSheetState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList templates() const { return m_templates; }
    [[nodiscard]] QString sendingVia() const { return m_via; }

    // The first message for a celebrant map ({person, kind, yearsText}).
    Q_INVOKABLE [[nodiscard]] QString initialMessage(const QVariantMap &celebrant) const;
    // Loads the templates (the cached context first).
    Q_INVOKABLE void start();
    Q_INVOKABLE void send(const QVariantMap &celebrant, const QString &message, const QString &via);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Sent: the chat conversation to open (empty for a card) and the way.
    void sent(const QString &conversationId, const QString &via);

private:
    void setTemplates(const QVariantList &templates);

    QVariantList m_templates;
    QString m_templateId;
    QString m_via;
};

} // namespace velto::engage
