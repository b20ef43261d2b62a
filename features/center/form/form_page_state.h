#pragma once

#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

namespace velto::center {

class SearchPickerState;

// The generic Center form: one control per declared field, checked on submit, its values turned
// into the body the Center expects and handed to the screen's submit, which decides the result.
class FormPageState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form is opened by the screen that declares its fields")
    // The page's title and optional second line.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    // The label of the submit button.
    Q_PROPERTY(QString submitLabel READ submitLabel CONSTANT)
    // The fields as the page draws them: {key, kind, label, helper, hint, section, readOnly,
    // maxLength, chips, options: [{value, label}]}.
    Q_PROPERTY(QVariantList fields READ fields CONSTANT)
    // The text of each tap field (day, date-time, select, pick); "" when it has no value.
    Q_PROPERTY(QVariantMap display READ display NOTIFY changed)
    // The value of each select (its value text) and toggle (a boolean).
    Q_PROPERTY(QVariantMap values READ values NOTIFY changed)
    // The error under each field ("" for none).
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    // The submit runs: the button shows a spinner.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The failure of the last submit, above the button ("" for none).
    Q_PROPERTY(QString submitError READ submitError NOTIFY changed)

public:
    using Submit = std::function<QCoro::Task<core::Json>(core::Json body)>;
    struct Spec
    {
        QString title;
        QString subtitle;
        std::vector<FF> fields;
        QString submitLabel = QStringLiteral("Simpan");
        Submit onSubmit;
    };

    FormPageState(Spec spec, const core::Json &initial, QObject *parent = nullptr);
    ~FormPageState() override;

    [[nodiscard]] QString title() const { return m_spec.title; }
    [[nodiscard]] QString subtitle() const { return m_spec.subtitle; }
    [[nodiscard]] QString submitLabel() const { return m_spec.submitLabel; }
    [[nodiscard]] QVariantList fields() const;
    [[nodiscard]] QVariantMap display() const;
    [[nodiscard]] QVariantMap values() const;
    [[nodiscard]] QVariantMap errors() const { return m_errors; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString submitError() const { return m_submitError; }

    // The text a text field starts with.
    Q_INVOKABLE QString textOf(const QString &key) const;
    // The user edited a text field; returns the text to show (amounts grouped, numbers filtered).
    Q_INVOKABLE QString edit(const QString &key, const QString &text);
    // A select took a value (a chip, or the choice sheet).
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    Q_INVOKABLE void setToggle(const QString &key, bool on);
    // A day was picked ("yyyy-MM-dd").
    Q_INVOKABLE void setDay(const QString &key, const QString &day);
    // A day and a time were picked for a date-time field (local time, seconds 0).
    Q_INVOKABLE void setDateTime(const QString &key, const QString &day, int hour, int minute);
    // The clear button: the field holds nothing (a pick loses its chosen name too).
    Q_INVOKABLE void clear(const QString &key);
    // Whether the field offers its clear button.
    Q_INVOKABLE bool clearable(const QString &key) const;
    // The day a picker starts on ("yyyy-MM-dd"): the field's value or today; and the time
    // ("HH:mm") for a date-time field.
    Q_INVOKABLE QString startDay(const QString &key) const;
    Q_INVOKABLE QString startTime(const QString &key) const;
    // The choice sheet of a select: {title, rows: [{value, label, selected}]}.
    Q_INVOKABLE QVariantMap choices(const QString &key) const;
    // A picker sheet for a pick field; null when the field has none or is read-only.
    Q_INVOKABLE velto::center::SearchPickerState *picker(const QString &key);
    // A row was picked in that sheet ({id, name, subtitle, raw}).
    Q_INVOKABLE void picked(const QString &key, const QVariantMap &item);
    // Checks every field and, when all pass, hands the body to the screen's submit.
    Q_INVOKABLE void submit();

    // The body as it would be sent now, keys in field order.
    [[nodiscard]] core::Json collect() const;

Q_SIGNALS:
    void changed();
    // The submit succeeded: the page closes with the result.
    void finished(const QVariant &result);
    // A short message for the page's toast (a refused pick).
    void toast(const QString &message, bool bad);

private:
    [[nodiscard]] const FF *field(const QString &key) const;
    void clearError(const QString &key);
    QCoro::Task<> run(core::Json body);
    QCoro::Task<> resolve(QString key, PickItem item);

    Spec m_spec;
    QHash<QString, QString> m_texts;
    std::unique_ptr<core::Json> m_values; // object: key -> value of the fields not edited as text
    QHash<QString, QString> m_labels;
    QVariantMap m_errors;
    bool m_busy = false;
    QString m_submitError;
};

} // namespace velto::center
