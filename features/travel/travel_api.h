#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto::travel {

// A member of a trip record as text ("" when missing), whatever its JSON kind.
[[nodiscard]] QString tripText(const core::Json &record, const char *key);
// The labels, glyphs and colours of the business-trip vocabularies.
[[nodiscard]] QString tripStatusLabel(const QString &status);
[[nodiscard]] QColor tripStatusColor(const QString &status);
[[nodiscard]] QString transportIcon(const QString &mode);
[[nodiscard]] QString transportLabel(const QString &mode);
[[nodiscard]] QString categoryLabel(const QString &category);
[[nodiscard]] QString categoryIcon(const QString &category);
// The transport modes and expense categories in their order: [{value, label, icon}].
[[nodiscard]] QVariantList transportModes();
[[nodiscard]] QVariantList expenseCategories();

// The business-trip service of the HR back-end. Every path lies under the Center base, so replies
// come unwrapped and failures are CenterError; only the AI draft goes to the main API.
class TravelApi final
{
public:
    explicit TravelApi(center::CenterApi &center) : m_center(center) {}

    // The process instance over the process Center client.
    static TravelApi &instance();

    QCoro::Task<center::CenterPage> list(int page, QString scope, QString search, QString status);
    QCoro::Task<core::Json> get(QString id);
    QCoro::Task<core::Json> create(core::Json body);
    QCoro::Task<core::Json> update(QString id, core::Json body);
    QCoro::Task<core::Json> remove(QString id);
    QCoro::Task<core::Json> submit(QString id);
    QCoro::Task<core::Json> approve(QString id, std::optional<qint64> approvedBudget,
                                    std::optional<QString> notes);
    QCoro::Task<core::Json> reject(QString id, QString notes);
    QCoro::Task<core::Json> cancel(QString id, std::optional<QString> notes);
    QCoro::Task<core::Json> itinerary(QString id, core::Json items);
    QCoro::Task<core::Json> setLiveSharing(QString id, bool enabled);
    QCoro::Task<core::Json> checkin(QString id, bool mocked, double accuracy, double latitude,
                                    double longitude);
    QCoro::Task<core::Json> ping(QString id, double accuracy, double latitude, double longitude);
    QCoro::Task<std::vector<core::Json>> pings(QString id);
    QCoro::Task<core::Json> addExpense(QString id, qint64 amount, QString category,
                                       QString expenseDate, std::optional<QString> description,
                                       bool submitReimbursement);
    QCoro::Task<core::Json> deleteExpense(QString id, QString expenseId);
    QCoro::Task<core::Json> reimburse(QString id, QString expenseId);
    QCoro::Task<> uploadReceipts(QString reimbursementId, QStringList paths);
    QCoro::Task<core::Json> report(QString id, bool aiGenerated, std::optional<QString> outcomes,
                                   QString summary);
    QCoro::Task<std::vector<core::Json>> people(QString search);
    QCoro::Task<QString> aiDraft(QString prompt);

    // "/hris/business-trips/<id>" with the id encoded as one segment.
    [[nodiscard]] static QString tripPath(const QString &id);

private:
    center::CenterApi &m_center;
};

} // namespace velto::travel
