#pragma once

#include "features/engagement/engage_load.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::engage {

struct EngageEvent;

// One company event: its time and place, the attendance, the user's answer (with the waiting
// list), the attendee lists and the organiser's actions (cancel, manual check-in).
class EventDetailState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString eventId MEMBER m_id)
    // The hero card: {chips: [{text, tone ("kraft", "cancelled", "done")}], title, timeText,
    // location, organizer, mapLink}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The attendance card: {headline, checkins, hasBar, fill, full, line, rsvp ("buttons",
    // "closed" or "none"), waitNote}.
    Q_PROPERTY(QVariantMap attendance READ attendance NOTIFY changed)
    // The three answers: {status, label, glyph, selected, busy}.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    // What else shows: {cancelled, cancelText, prompt, checkedIn, organiser, canManage,
    // description, conversationId}.
    Q_PROPERTY(QVariantMap blocks READ blocks NOTIFY changed)
    // The information card's rows: {glyph, title, subtitle, kind ("audience", "reminders",
    // "chat")}.
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY changed)
    // "Hadir 25", "Mungkin 3", "Tunggu 1".
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)
    // The attendee list shown: 0 going, 1 maybe, 2 waiting list.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    // The people of that list: {sub, person, name, subtitle, verified, canCheckin}.
    Q_PROPERTY(QVariantList attendees READ attendees NOTIFY changed)
public:
    explicit EventDetailState(QObject *parent = nullptr);
    ~EventDetailState() override;

    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantMap attendance() const;
    [[nodiscard]] QVariantList buttons() const;
    [[nodiscard]] QVariantMap blocks() const;
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] QVariantList segments() const;
    [[nodiscard]] int tab() const { return m_tab; }
    void setTab(int tab);
    [[nodiscard]] QVariantList attendees() const;

    // An RSVP button: "going", "maybe" or "declined". Nothing is sent for the current answer or
    // while an answer is on its way.
    Q_INVOKABLE void rsvp(const QString &status);
    // "Buka peta": the map link, opened outside the program.
    Q_INVOKABLE void openMap();
    // The cancellation was confirmed, with an optional reason.
    Q_INVOKABLE void cancelEvent(const QString &reason);
    // The manual check-in of one attendee was confirmed.
    Q_INVOKABLE void checkinPerson(const QString &sub);
    // The first name of an attendee of the going list, for the dialog's title.
    Q_INVOKABLE [[nodiscard]] QString firstName(const QString &sub) const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

protected:
    QCoro::Task<QVariant> fetch() override;
    void onLoaded() override;

private:
    void adopt(const EngageEvent &event);
    QCoro::Task<> runRsvp(QString status);
    QCoro::Task<> runCancel(QString reason);
    QCoro::Task<> runCheckin(QString sub, QString name);

    QString m_id;
    std::unique_ptr<EngageEvent> m_event;
    QString m_sending;
    bool m_acting = false;
    int m_tab = 0;
};

} // namespace velto::engage
