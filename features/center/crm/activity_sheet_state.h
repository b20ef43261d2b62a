#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::center::crm {

// Logs one activity with a client: the kind, a note, optionally which of the client's contacts
// took part and when it happened (else now). Closes with true once saved.
class ActivitySheetState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the screen that logs the activity")
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // The header: "Catat telepon", its icon and colour.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    // The kind chips: [{value, label}].
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    // The contact chips: [{id, name, primary, selected}].
    Q_PROPERTY(QVariantList contacts READ contacts NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    // "Sekarang", or the chosen time as "EEE, d MMM yyyy · HH:mm".
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY changed)
    // The first and last day the date picker offers ("yyyy-MM-dd").
    Q_PROPERTY(QString firstDay READ firstDay CONSTANT)
    Q_PROPERTY(QString lastDay READ lastDay CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    ActivitySheetState(CenterApi &api, QString clientId, QString kind,
                       std::vector<core::Json> contacts, QObject *parent = nullptr);

    [[nodiscard]] QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QVariantList kinds() const;
    [[nodiscard]] QVariantList contacts() const;
    [[nodiscard]] QString note() const { return m_note; }
    void setNote(const QString &note);
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] bool hasTime() const { return m_time.has_value(); }
    [[nodiscard]] QString firstDay() const;
    [[nodiscard]] QString lastDay() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] std::optional<QDateTime> time() const { return m_time; }

    // Chooses the contact, or drops the choice when it was already chosen.
    Q_INVOKABLE void toggleContact(const QString &id);
    // The day and time the pickers start on: the chosen time, else now.
    Q_INVOKABLE QString startDay() const;
    Q_INVOKABLE int startHour() const;
    Q_INVOKABLE int startMinute() const;
    // The picked day ("yyyy-MM-dd") at the picked hour and minute, local time.
    Q_INVOKABLE void setTime(const QString &day, int hour, int minute);
    Q_INVOKABLE void clearTime();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    // The activity was saved: the sheet closes with true.
    void saved();

private:
    QCoro::Task<> send(core::Json body);

    QPointer<CenterApi> m_api;
    QString m_clientId;
    QString m_kind;
    std::vector<core::Json> m_contacts;
    QString m_note;
    QString m_contactId;
    std::optional<QDateTime> m_time;
    QString m_error;
    bool m_saving = false;
};

} // namespace velto::center::crm
