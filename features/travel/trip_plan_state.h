#pragma once

#include "core/json.h"
#include "features/travel/trip_detail_screen_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>

namespace velto::center {
class CenterApi;
}

namespace velto::travel {

class TravelApi;

// The plan and the money of a business trip: its itinerary (edited and ticked off by the
// travellers), the budget with what was spent, and the recorded expenses with what the user may
// do to each of them. Every change goes to the server and the page shows the bundle it returns.
// Not final: QML derives from the types it creates.
class TripPlanState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The trip page whose bundle this section reads and replaces.
    Q_PROPERTY(velto::travel::TripDetailScreenState *detail READ detail WRITE setDetail NOTIFY
                   detailChanged)
    // The itinerary entries in the server's order.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // Entries may be added and edited / ticked off (an approved or running trip only).
    Q_PROPERTY(bool canEditItinerary READ canEditItinerary NOTIFY changed)
    Q_PROPERTY(bool canTick READ canTick NOTIFY changed)
    // {estimate, approved (empty when none), spent, over}: the figures of the budget card.
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
    // Spent ÷ budget within 0..1, or -1 without a budget (no bar).
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The budget rows of the request: [{icon, label, amount}].
    Q_PROPERTY(QVariantList budgetRows READ budgetRows NOTIFY changed)
    // The expenses: [{icon, title, subtitle, chip, tone}].
    Q_PROPERTY(QVariantList expenses READ expenses NOTIFY changed)
    Q_PROPERTY(bool canExpense READ canExpense NOTIFY changed)
    Q_PROPERTY(bool canReimburse READ canReimburse NOTIFY changed)

public:
    explicit TripPlanState(QObject *parent = nullptr);
    TripPlanState(TravelApi &api, center::CenterApi &center, QObject *parent = nullptr);

    [[nodiscard]] TripDetailScreenState *detail() const { return m_detail; }
    void setDetail(TripDetailScreenState *detail);
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] bool canEditItinerary() const;
    [[nodiscard]] bool canTick() const;
    [[nodiscard]] QVariantMap figures() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QVariantList budgetRows() const;
    [[nodiscard]] QVariantList expenses() const;
    [[nodiscard]] bool canExpense() const;
    [[nodiscard]] bool canReimburse() const;

    // The reimbursement status of an expense as its chip: {label, tone}.
    [[nodiscard]] static QVariantMap reimbursementChip(const QString &status);
    // Entries sorted by "<date> <time>" in plain character order (undated ones first).
    [[nodiscard]] static core::Json sortedItinerary(core::Json items);

    // The trip's days the entry sheet offers: {first, last}, empty when either is unreadable.
    Q_INVOKABLE QVariantMap itineraryRange() const;
    // The entry sheet answered: entry in place of the one at index, or added when index is -1.
    Q_INVOKABLE void saveItem(int index, const QVariantMap &entry);
    Q_INVOKABLE void toggleDone(int index, bool done);
    // The action sheet of one expense: {title, rows: [{id, label, icon, danger}]}.
    Q_INVOKABLE QVariantMap expenseMenu(int index) const;
    // The row chosen in that sheet: "open" goes to the reimbursement, "reimburse" requests it;
    // "receipts" and "delete" come back through uploadReceipts and deleteExpense.
    Q_INVOKABLE void expenseAction(int index, const QString &action);
    Q_INVOKABLE void uploadReceipts(int index, const QStringList &paths);
    // "Tambah foto struk": receipts from the camera or the gallery, uploaded to the expense's
    // reimbursement; a cancelled pick sends nothing.
    Q_INVOKABLE void pickAndUpload(int index, bool camera);
    Q_INVOKABLE void deleteExpense(int index);
    // The expense sheet closed with a bundle; stale asks for a quiet reload.
    Q_INVOKABLE void applySheet(const QVariantMap &bundle, bool stale);

Q_SIGNALS:
    void detailChanged();
    void changed();

private:
    [[nodiscard]] core::Json trip() const;
    [[nodiscard]] core::Json itinerary() const;
    [[nodiscard]] std::vector<core::Json> expenseRecords() const;
    [[nodiscard]] bool own(const core::Json &expense) const;
    QCoro::Task<> uploadTask(QString rid, QStringList paths);
    QCoro::Task<> pickTask(int index, bool camera);

    TravelApi &m_api;
    center::CenterApi &m_center;
    QPointer<TripDetailScreenState> m_detail;
    QMetaObject::Connection m_bundle;
};

} // namespace velto::travel
