#pragma once

#include "features/reminders/reminder.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::reminders {

// The reminder editor sheet: one new or stored reminder or bill while it is being changed, its
// checks and its save, completion and deletion.
class ReminderEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Editing a stored record (else a new one).
    Q_PROPERTY(bool editing READ isEditing NOTIFY changed)
    // "reminder" or "bill".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    // The amount field's text, dots between thousands.
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString repeat READ repeat WRITE setRepeat NOTIFY changed)
    // Minutes before the due time, as the chips carry them ("1440").
    Q_PROPERTY(QString before READ beforeText NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    // The title's validation message, or empty.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The fixed texts that follow the kind and whether the record is new.
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString titleLabel READ titleLabel NOTIFY changed)
    Q_PROPERTY(QString titleHint READ titleHint NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    Q_PROPERTY(QString deleteTooltip READ deleteTooltip NOTIFY changed)
    // The done button's label, empty when it is not offered (new or already done).
    Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY changed)
    // The due date ("Sen, 2 Mar 2026") and time ("09.00") the tiles show.
    Q_PROPERTY(QString dueDateText READ dueDateText NOTIFY changed)
    Q_PROPERTY(QString dueTimeText READ dueTimeText NOTIFY changed)
    // The date picker's opening day and limits ("yyyy-MM-dd"), and the time picker's "HH:mm".
    Q_PROPERTY(QString pickerDay READ pickerDay NOTIFY changed)
    Q_PROPERTY(QString firstDay READ firstDay NOTIFY changed)
    Q_PROPERTY(QString lastDay READ lastDay NOTIFY changed)
    Q_PROPERTY(QString pickerTime READ pickerTime NOTIFY changed)
    // The chip options: [{key, label}] and the kind's categories [{key, label, glyph, tone}].
    Q_PROPERTY(QVariantList repeatOptions READ repeatOptions CONSTANT)
    Q_PROPERTY(QVariantList beforeOptions READ beforeOptions CONSTANT)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // The history heading and its newest six rows [{period, amount, when}], newest first.
    Q_PROPERTY(QString historyTitle READ historyTitle NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // The delete confirmation's title and text.
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY changed)

public:
    explicit ReminderEditorState(QObject *parent = nullptr);
    ~ReminderEditorState() override;

    [[nodiscard]] bool isEditing() const { return !m_id.isEmpty(); }
    [[nodiscard]] QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString note() const { return m_note; }
    void setNote(const QString &note);
    [[nodiscard]] QString amountText() const { return m_amount; }
    [[nodiscard]] QString repeat() const { return m_repeat; }
    void setRepeat(const QString &repeat);
    [[nodiscard]] int before() const { return m_before; }
    [[nodiscard]] QString beforeText() const { return QString::number(m_before); }
    [[nodiscard]] QString category() const { return m_category; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QString header() const;
    [[nodiscard]] QString titleLabel() const;
    [[nodiscard]] QString titleHint() const;
    [[nodiscard]] QString saveLabel() const;
    [[nodiscard]] QString deleteTooltip() const;
    [[nodiscard]] QString doneLabel() const;
    [[nodiscard]] QString dueDateText() const;
    [[nodiscard]] QString dueTimeText() const;
    [[nodiscard]] QString pickerDay() const;
    [[nodiscard]] QString firstDay() const;
    [[nodiscard]] QString lastDay() const;
    [[nodiscard]] QString pickerTime() const;
    [[nodiscard]] static QVariantList repeatOptions();
    [[nodiscard]] static QVariantList beforeOptions();
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QString historyTitle() const;
    [[nodiscard]] QVariantList history() const;
    [[nodiscard]] QString deleteTitle() const;
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] QDateTime due() const { return m_due; }

    // Opens the stored reminder with the id, or (empty id or none such) a new one of kind.
    Q_INVOKABLE void open(const QString &id, const QString &kind = {});
    // The amount as typed: only its digits count, at most 13, written with dots.
    Q_INVOKABLE void setAmountText(const QString &text);
    // A remind-before chip ("60").
    Q_INVOKABLE void setBefore(const QString &minutes);
    // A category chip: selects it, or clears it when it was selected.
    Q_INVOKABLE void pickCategory(const QString &label);
    // The picked day ("yyyy-MM-dd"), keeping the time; the picked hour and minute, keeping the day.
    Q_INVOKABLE void setDueDay(const QString &day);
    Q_INVOKABLE void setDueTime(int hour, int minute);
    // Checks the title and stores the record; false (and errorText) when the title is empty.
    // closed carries the toast on success.
    Q_INVOKABLE bool save();
    // Completes the stored record as it is in the store (what the sheet changed is dropped).
    Q_INVOKABLE void markDone();
    // Deletes the stored record.
    Q_INVOKABLE void remove();

    // The due time of a new reminder: the next whole hour after now.
    [[nodiscard]] static QDateTime defaultDue(const QDateTime &now);
    // The amount field's text for what was typed: its digits (at most 13) with dots, or empty.
    [[nodiscard]] static QString thousands(const QString &typed);
    // The amount a field's text means: its digits as a number, none when it has none.
    [[nodiscard]] static std::optional<double> amountValue(const QString &text);

Q_SIGNALS:
    void changed();
    // The sheet is done: the toast to show.
    void closed(const QString &toast);

private:
    [[nodiscard]] bool isBill() const { return m_kind == QStringLiteral("bill"); }
    [[nodiscard]] bool storedIsBill() const;

    QString m_id;
    QString m_kind = QStringLiteral("reminder");
    QString m_title;
    QString m_note;
    QString m_amount;
    QDateTime m_due;
    QString m_repeat = QStringLiteral("none");
    int m_before = 0;
    QString m_category;
    QString m_error;
    // A new record the device's storage refused: "Simpan" again stores it under the same id.
    std::optional<Reminder> m_refused;
    QString m_storedTitle;
    QString m_storedKind;
    bool m_storedDone = false;
    QVariantList m_history;
};

} // namespace velto::reminders
