#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace velto::engage {

struct EngageContext;
struct EngageEvent;

// The event form, for a new event or for editing one: kind, texts, start, optional end and
// signup deadline, place, map link, capacity, audience and reminders.
class EventFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    // The text fields; filled once from the event being edited (filled).
    Q_PROPERTY(QString title MEMBER m_title NOTIFY fieldsChanged)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY fieldsChanged)
    Q_PROPERTY(QString place MEMBER m_place NOTIFY fieldsChanged)
    Q_PROPERTY(QString mapUrl MEMBER m_mapUrl NOTIFY fieldsChanged)
    Q_PROPERTY(QString capacity MEMBER m_capacity NOTIFY fieldsChanged)
    // "event" or "teambuilding".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // The three time rows, each {key, glyph, label, set, optional, title, subtitle}.
    Q_PROPERTY(QVariantList timeRows READ timeRows NOTIFY changed)
    Q_PROPERTY(QVariantMap audience READ audience NOTIFY changed)
    Q_PROPERTY(QVariantList audiences READ audiences NOTIFY changed)
    // The reminder chips {minutes, label, chosen}, largest offset first.
    Q_PROPERTY(QVariantList reminders READ reminders NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
public:
    explicit EventFormState(QObject *parent = nullptr);
    ~EventFormState() override;

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool editing() const { return !m_eventId.isEmpty(); }
    [[nodiscard]] QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    [[nodiscard]] QVariantList timeRows() const;
    [[nodiscard]] QVariantMap audience() const { return m_audience; }
    [[nodiscard]] QVariantList audiences() const;
    [[nodiscard]] QVariantList reminders() const;
    [[nodiscard]] bool saving() const { return m_saving; }

    // Opens the form for that event (empty: a new one) and loads what it needs.
    Q_INVOKABLE void start(const QString &eventId);
    Q_INVOKABLE void retry();
    // A time row by its key ("start", "end", "deadline"): set, cleared, and where its picker
    // starts (invalid: the picker's own default).
    Q_INVOKABLE void setTime(const QString &key, const QDateTime &when);
    Q_INVOKABLE void clearTime(const QString &key);
    [[nodiscard]] Q_INVOKABLE QDateTime pickerStart(const QString &key) const;
    Q_INVOKABLE void chooseAudience(const QVariantMap &audience);
    Q_INVOKABLE void toggleReminder(int minutes);
    Q_INVOKABLE void save();

    // The first check that fails, or empty.
    [[nodiscard]] QString check() const;
    // The body sent: null members left out when creating, sent when editing.
    [[nodiscard]] core::Json body() const;

Q_SIGNALS:
    void changed();
    void fieldsChanged();
    // The fields were filled from the event being edited.
    void filled();
    void toast(const QString &message, bool bad);
    // Saved: the location that replaces the form, or empty to close it.
    void saved(const QString &location);

private:
    void load();
    void fill(const EngageEvent &event);
    QDateTime *timeFor(const QString &key);
    QCoro::Task<> send();

    QString m_eventId;
    std::unique_ptr<EngageContext> m_context;
    bool m_filled = false;
    QString m_error;
    QString m_title;
    QString m_description;
    QString m_place;
    QString m_mapUrl;
    QString m_capacity;
    QString m_kind = QStringLiteral("event");
    QDateTime m_start;
    QDateTime m_end;
    QDateTime m_deadline;
    QVariantMap m_audience;
    QSet<int> m_reminders{1440, 60};
    bool m_saving = false;
};

} // namespace velto::engage
