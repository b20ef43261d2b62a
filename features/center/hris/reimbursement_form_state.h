#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::hris {

// The claim form: amount, receipts, title, category, day and explanation; a new claim is POSTed
// and its receipts uploaded after it in one multipart call; a submitted claim is changed by PUT.
// Not final: QML derives from the types it creates.
class ReimbursementFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The claim being changed (empty: a new claim) and the files to attach from the start.
    Q_PROPERTY(QVariantMap existing READ existing WRITE setExisting NOTIFY changed)
    Q_PROPERTY(QStringList files READ files WRITE setFiles NOTIFY changed)
    Q_PROPERTY(bool editing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString claimTitle READ claimTitle WRITE setClaimTitle NOTIFY changed)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    // The amount as shown (thousands dots).
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    // The day of the expense ("yyyy-MM-dd") and as shown.
    Q_PROPERTY(QString day READ day NOTIFY changed)
    Q_PROPERTY(QString dayText READ dayText NOTIFY changed)
    // The receipt tiles: [{kind: "kept"|"new", index, path, name, image}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // The category suggestions: [{label, selected}].
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY changed)
    // The "Karyawan" field is shown, and the name it shows.
    Q_PROPERTY(bool showEmployee READ showEmployee NOTIFY changed)
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Leaving now would lose what was entered.
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)

public:
    static constexpr int kMaxWidth = 2200;
    static constexpr int kQuality = 85;

    explicit ReimbursementFormState(QObject *parent = nullptr);
    ReimbursementFormState(CenterApi &api, QObject *parent = nullptr);
    ~ReimbursementFormState() override;

    [[nodiscard]] QVariantMap existing() const;
    void setExisting(const QVariantMap &claim);
    [[nodiscard]] QStringList files() const { return m_newFiles; }
    void setFiles(const QStringList &files);
    [[nodiscard]] bool isEditing() const { return m_existing.has_value(); }
    [[nodiscard]] QString claimTitle() const { return m_title; }
    void setClaimTitle(const QString &title);
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &category);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString &description);
    [[nodiscard]] QString amountText() const { return m_amount; }
    [[nodiscard]] QString day() const { return m_day.toString(u"yyyy-MM-dd"); }
    [[nodiscard]] QString dayText() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList categoryChips() const;
    [[nodiscard]] bool showEmployee() const;
    [[nodiscard]] QString employeeName() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] bool isDirty() const;

    // The amount field was edited; returns the text it shows now.
    Q_INVOKABLE QString editAmount(const QString &text);
    Q_INVOKABLE void setDay(const QString &day);
    Q_INVOKABLE void removeTile(const QString &kind, int index);
    // "camera", "gallery" or "file" of the sheet "Tambah bukti".
    Q_INVOKABLE void addFiles(const QString &source);
    Q_INVOKABLE velto::center::SearchPickerState *employeePicker();
    Q_INVOKABLE void pickEmployee(const QVariantMap &item);
    // Whether a submit must first ask "Tanpa bukti?" (a new claim without new receipts).
    Q_INVOKABLE bool asksNoReceipts() const;
    // The checks of a submit; "" when they pass.
    [[nodiscard]] QString check() const;
    // Submits after the checks (and the view's "Tanpa bukti?" confirmation).
    Q_INVOKABLE void submit();
    // The user leaves: nothing is kept.
    Q_INVOKABLE void leaving();

    // The amount's integer (0 without digits).
    [[nodiscard]] qint64 amountValue() const;
    // What the amount field shows for a typed text: its first 13 digits grouped by dots.
    [[nodiscard]] static QString thousands(const QString &typed);
    // The body of a new claim or of a change.
    [[nodiscard]] core::Json body() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void closeRequested(bool result);
    // A submit stopped with errorText (the form's check, or the server's answer).
    void refused();

private:
    QCoro::Task<> loadEmployee();
    QCoro::Task<> pick(QString source);
    QCoro::Task<> checkAndRun();
    QCoro::Task<> run();

    CenterApi &m_api;
    std::optional<core::Json> m_existing;
    QString m_title;
    QString m_category;
    QString m_description;
    QString m_amount;
    QDate m_day;
    QStringList m_newFiles;
    QStringList m_kept;
    std::optional<PickItem> m_employee;
    bool m_busy = false;
    bool m_leaving = false;
    double m_progress = 0;
    QString m_error;
    // A new claim saved whose receipts did not upload: the next press never POSTs again.
    QString m_savedId;
    std::optional<core::Json> m_savedBody;
    QPointer<SearchPickerState> m_picker;
    std::shared_ptr<const PickerSpec> m_pickerSpec;
};

} // namespace velto::center::hris
