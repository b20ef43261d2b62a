#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::center {
class FormPageState;
class PagedListModel;
class SearchPickerState;
struct PickerSpec;
} // namespace velto::center

namespace velto::center::hris {

// The finance book's transactions: kind, status, month, year and category filters over a paged
// list, each transaction's review actions and the transaction form.
// Not final: QML derives from the types it creates.
class FinanceRecordsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The kind and status chips: [{value, label}].
    Q_PROPERTY(QVariantList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    // The month, year and category chips: [{key, label, active, icon}].
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // The user may record a transaction: the "Transaksi" button shows.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    // The export's query (these filters).
    Q_PROPERTY(QVariantMap exportFilter READ exportFilter NOTIFY changed)
    // An action or the form's opening is running: further presses wait for it.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit FinanceRecordsState(QObject *parent = nullptr);
    FinanceRecordsState(CenterApi &api, QDate today, QObject *parent = nullptr);
    ~FinanceRecordsState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list.get(); }
    [[nodiscard]] QString type() const { return m_type; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] static QVariantList typeOptions();
    [[nodiscard]] static QVariantList statusOptions();
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] QVariantMap exportFilter() const;
    [[nodiscard]] CenterQuery query() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    Q_INVOKABLE void setType(const QString &value);
    Q_INVOKABLE void setStatus(const QString &value);
    // The choice sheet of the "month" or "year" chip: {title, rows: [{id, label, selected}]}.
    Q_INVOKABLE QVariantMap choices(const QString &key) const;
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    // The category chip's search sheet, and the row picked in it ({id: ""} clears).
    Q_INVOKABLE velto::center::SearchPickerState *categoryPicker();
    Q_INVOKABLE void pickCategory(const QVariantMap &item);
    Q_INVOKABLE void refresh();
    // The row of a loaded transaction: {icon, tone, title, subtitle, trailing, status}.
    Q_INVOKABLE QVariantMap card(int index) const;
    // Its action sheet: the title and the rows the status and rights allow.
    Q_INVOKABLE QString actionTitle(int index) const;
    Q_INVOKABLE QVariantList actions(int index) const;
    Q_INVOKABLE QString descriptionAt(int index) const;
    // A chosen row: "submit", "approved", "rejected", "delete" (confirmed before), "edit".
    Q_INVOKABLE void act(int index, const QString &action);
    // The same for the transaction of that id, wherever a refresh has moved it; nothing once it
    // is gone from the list. The sheet and the confirmation hold the id, not the row.
    Q_INVOKABLE QString idAt(int index) const;
    Q_INVOKABLE void actOn(const QString &id, const QString &action);
    // "Transaksi": the form for a new transaction.
    Q_INVOKABLE void create();

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);
    // A transaction was saved, reviewed or deleted: the year's totals are no longer current.
    void recordsChanged();

private:
    QCoro::Task<> runTask(QString method, QString path, core::Json body);
    QCoro::Task<> formTask(std::optional<core::Json> record);

    CenterApi &m_api;
    QDate m_today;
    QString m_type;
    QString m_status;
    QString m_month;
    QString m_year;
    QString m_categoryId;
    QString m_categoryName;
    std::unique_ptr<PagedListModel> m_list;
    std::shared_ptr<const PickerSpec> m_pickerSpec;
    QPointer<SearchPickerState> m_picker;
    QPointer<FormPageState> m_form;
    bool m_busy = false;
};

} // namespace velto::center::hris
