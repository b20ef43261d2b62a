#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::hris {

// The tax record form: the amount computed from DPP × rate or typed by hand, preset rates per
// type, the due date suggested from the period, and an edit that sends the marks back unchanged.
// Not final: QML derives from the types it creates.
class TaxFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The record to edit (empty: a new one).
    Q_PROPERTY(QVariantMap existing READ existing WRITE setExisting NOTIFY changed)
    Q_PROPERTY(bool editing READ isEditing NOTIFY changed)
    // The tax type chips: {code, label}.
    Q_PROPERTY(QVariantList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(QString monthName READ monthText NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(QString baseText READ baseText NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString counterparty READ counterparty WRITE setCounterparty NOTIFY changed)
    Q_PROPERTY(QString npwp READ npwp NOTIFY changed)
    Q_PROPERTY(QString documentNumber READ documentNumber WRITE setDocumentNumber NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
    Q_PROPERTY(QString dueDay READ dueDay NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(bool autoAmount READ autoAmount WRITE setAutoAmount NOTIFY changed)
    // The rate chips of the type: [{label, value, selected}].
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    Q_PROPERTY(QString computedText READ computedText NOTIFY changed)
    Q_PROPERTY(bool computedZero READ computedZero NOTIFY changed)
    // "<base> × <rate>% = <computed>" and its suffix; "" without base and rate.
    Q_PROPERTY(QString formula READ formula NOTIFY changed)
    Q_PROPERTY(bool formulaWarns READ formulaWarns NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit TaxFormState(QObject *parent = nullptr);
    TaxFormState(CenterApi &api, QDate today, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap existing() const;
    void setExisting(const QVariantMap &record);
    [[nodiscard]] bool isEditing() const { return m_existing.has_value(); }
    [[nodiscard]] static QVariantList typeOptions();
    [[nodiscard]] QString type() const { return m_type; }
    [[nodiscard]] QString monthText() const;
    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] QString baseText() const { return m_base; }
    [[nodiscard]] QString rateText() const { return m_rate; }
    [[nodiscard]] QString amountText() const { return m_amount; }
    [[nodiscard]] QString counterparty() const { return m_counterparty; }
    void setCounterparty(const QString &text);
    [[nodiscard]] QString npwp() const { return m_npwp; }
    [[nodiscard]] QString documentNumber() const { return m_document; }
    void setDocumentNumber(const QString &text);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString &text);
    [[nodiscard]] QString dueText() const;
    [[nodiscard]] QString dueDay() const { return m_due.value_or(QString()); }
    [[nodiscard]] QString projectName() const;
    [[nodiscard]] bool autoAmount() const { return m_auto; }
    void setAutoAmount(bool on);
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] QString computedText() const;
    [[nodiscard]] bool computedZero() const { return computed() < 1; }
    [[nodiscard]] QString formula() const;
    [[nodiscard]] bool formulaWarns() const;
    [[nodiscard]] QString submitLabel() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QString errorText() const { return m_error; }

    Q_INVOKABLE void setType(const QString &code);
    // "month" or "year" choices ([{id, label, selected}]) and the choice.
    Q_INVOKABLE QVariantList choices(const QString &key) const;
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    // The DPP, amount, rate and NPWP fields were edited; each returns the text it shows.
    Q_INVOKABLE QString editBase(const QString &text);
    Q_INVOKABLE QString editAmount(const QString &text);
    Q_INVOKABLE QString editRate(const QString &text);
    Q_INVOKABLE QString editNpwp(const QString &text);
    Q_INVOKABLE void pickPreset(double rate);
    Q_INVOKABLE void setDue(const QString &day);
    Q_INVOKABLE void clearDue();
    Q_INVOKABLE velto::center::SearchPickerState *projectPicker();
    Q_INVOKABLE void pickProject(const QVariantMap &item);
    Q_INVOKABLE void clearProject();
    Q_INVOKABLE void submit();

    // "2" for 2.0, "2,65" for 2.65.
    [[nodiscard]] static QString plain(double rate);
    // The preset rates of a type, the first its default.
    [[nodiscard]] static std::vector<double> ratePresets(const QString &type);
    // Digits grouped, at most 15 of them; "" for none.
    [[nodiscard]] static QString thousands(const QString &typed);
    [[nodiscard]] qint64 baseValue() const;
    [[nodiscard]] double rateValue() const;
    [[nodiscard]] qint64 computed() const;
    [[nodiscard]] qint64 manualAmount() const;
    [[nodiscard]] qint64 finalAmount() const;
    [[nodiscard]] QString check() const;
    [[nodiscard]] core::Json body() const;

Q_SIGNALS:
    void changed();
    // Saved: the page closes with the record.
    void saved(const QVariantMap &record);
    // A save stopped with errorText (a check, or the server's answer).
    void refused();

private:
    void suggestDue();
    QCoro::Task<> save();

    CenterApi &m_api;
    QDate m_today;
    std::optional<core::Json> m_existing;
    QString m_type = QStringLiteral("pph23");
    int m_month;
    int m_year;
    QString m_counterparty;
    QString m_npwp;
    QString m_document;
    QString m_base;
    QString m_rate;
    QString m_amount;
    QString m_description;
    std::optional<QString> m_due;
    bool m_dueTouched = false;
    bool m_auto = true;
    std::optional<PickItem> m_project;
    bool m_saving = false;
    QString m_error;
    QPointer<SearchPickerState> m_picker;
};

} // namespace velto::center::hris
