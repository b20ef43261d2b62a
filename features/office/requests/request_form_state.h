#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::office {

class OfficeApi;

// One extra text field a kind of request asks: its key in "details", label and whether it must
// be filled.
struct ExtraField
{
    QString key;
    QString label;
    bool required = false;
};
// The extra fields of a kind, in the order the form shows them.
[[nodiscard]] std::vector<ExtraField> extraFieldsOf(const QString &kind);

// Checks the payslip's first and last period and format: the message of what is wrong, or
// nothing, and then details (when given) receives {period_from, period_to, purpose, format}.
[[nodiscard]] std::optional<QString>
slipGajiDetails(const QString &format, const QString &firstPeriod, const QString &lastPeriod,
                const QString &purpose = {}, core::Json *details = nullptr);

// The form on which an employee files one request of a kind: laid out from the server's request
// meta and the kind's fixed extra fields, checked in order, created, then its attachments
// uploaded.
class RequestFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Ajukan " and the kind's label in lower case.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // "loading" (skeleton), "failed" (the error panel) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // Everything the form shows, one key per item of its layout.
    Q_PROPERTY(QVariantMap form READ form NOTIFY changed)
    // The kind's extra text fields {key, label, text}; changes only when the form is laid out.
    Q_PROPERTY(QVariantList extraFields READ extraFields NOTIFY fieldsChanged)
    // The data-change fields {key, label, phone, text}, once the meta has loaded.
    Q_PROPERTY(QVariantList dataFields READ dataFields NOTIFY fieldsChanged)
    // The request is on its way: the button reads "Mengirim…".
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    // Leaving asks first: something typed or attached would be lost.
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)

public:
    explicit RequestFormState(QObject *parent = nullptr);
    RequestFormState(OfficeApi &api, QObject *parent = nullptr);
    ~RequestFormState() override;

    // Prepares the form of a kind ("cuti" when empty) and loads the meta.
    Q_INVOKABLE void open(const QString &kind);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void chooseSubtype(const QString &value);
    // From the date picker: "yyyy-MM-dd" texts; an empty end keeps a single day.
    Q_INVOKABLE void setDates(const QString &start, const QString &end);
    // The picker's bounds and first day: {first, last, start, end, single, help}.
    Q_INVOKABLE QVariantMap datePicker() const;
    Q_INVOKABLE void setHalfDay(bool on);
    Q_INVOKABLE void setHoursOnly(bool on);
    // The time picker's first time "HH:mm" for the start or the end (09:00 when none is set).
    Q_INVOKABLE QString timeFor(bool start) const;
    Q_INVOKABLE void setTime(bool start, int hour, int minute);
    // The month picker's first month as a period key, for the first or the last period.
    Q_INVOKABLE QString periodFor(bool first) const;
    Q_INVOKABLE void setPeriod(bool first, const QString &key);
    Q_INVOKABLE void clearLastPeriod();
    Q_INVOKABLE void setFormat(const QString &format);
    Q_INVOKABLE void setLanguage(const QString &language);
    Q_INVOKABLE void setProject(const QString &name);
    Q_INVOKABLE void setReason(const QString &text);
    Q_INVOKABLE void setExtra(const QString &key, const QString &text);
    Q_INVOKABLE void setData(const QString &key, const QString &text);
    // Adds picked files from a source of the source sheet ("camera", "gallery", "file").
    Q_INVOKABLE void addFrom(const QString &source);
    // Adds local paths, keeping at most five.
    Q_INVOKABLE void addAttachments(const QStringList &paths);
    Q_INVOKABLE void removeAttachment(int index);
    Q_INVOKABLE void submit();
    // The back action: leaves at once, or asks first while the form is dirty.
    Q_INVOKABLE void requestLeave();
    // "Buang" in the leave dialog.
    Q_INVOKABLE void discard();

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap form() const;
    [[nodiscard]] QVariantList extraFields() const;
    [[nodiscard]] QVariantList dataFields() const;
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] bool dirty() const;

    // The rules, public for the tests.
    // The working days the request covers (0.5 for a half day).
    [[nodiscard]] double days() const;
    // The minutes from the start to the end time; an end at or before the start is the next
    // day's.
    [[nodiscard]] int minutes() const;
    // The first failing check's message.
    [[nodiscard]] std::optional<QString> validate() const;
    // The body of the create request.
    [[nodiscard]] core::Json body() const;
    [[nodiscard]] const QStringList &attachments() const { return m_attachments; }
    // The meta row of the form's kind; empty while there is none.
    [[nodiscard]] core::Json spec() const;
    // "none", "single" or "range".
    [[nodiscard]] QString dateMode() const;

Q_SIGNALS:
    void changed();
    void fieldsChanged();
    void toast(const QString &message, bool bad);
    // The leave dialog is to be asked.
    void confirmLeave();
    // The page closes; sent is true after a request reached the server.
    void finished(bool sent);

private:
    QCoro::Task<> load();
    QCoro::Task<> submitTask();
    QCoro::Task<> addFromTask(QString source);
    [[nodiscard]] bool singleDay() const;
    [[nodiscard]] bool showsBalance() const;
    [[nodiscard]] QVariantMap datesItem() const;
    [[nodiscard]] QVariantMap attachmentItem() const;
    [[nodiscard]] QString routeText() const;

    OfficeApi &m_api;
    QString m_kind = QStringLiteral("cuti");
    std::shared_ptr<const core::Json> m_meta;
    QVariantMap m_failure;
    std::optional<QString> m_subtype;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    bool m_halfDay = false;
    bool m_hoursOnly = false;
    std::optional<QTime> m_startTime;
    std::optional<QTime> m_endTime;
    QString m_reason;
    std::vector<std::pair<QString, QString>> m_extra; // key, text in table order
    std::vector<std::pair<QString, QString>> m_data;  // data-change field value, text
    QString m_language = QStringLiteral("id");
    QString m_firstPeriod;
    QString m_lastPeriod;
    QString m_format = QStringLiteral("digital");
    QString m_project;
    QStringList m_attachments;
    bool m_sending = false;
    bool m_left = false;
};

} // namespace velto::office
