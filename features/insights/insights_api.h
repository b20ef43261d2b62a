#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::insights {

// The named arguments of a tender list request.
struct TenderQuery
{
    QString status = QStringLiteral("baru");
    std::optional<int> minScore;
    QString q;
    bool mine = false;
    QString sort = QStringLiteral("score");
    QString opportunity;
    QString view;
    std::vector<std::pair<QString, QString>> filters;
    int page = 1;
    int perPage = 30;
};

// The one facade of compliance reminders, tender radar and project dashboards. Most requests go
// through the Center client (envelope removed, failures as CenterError); the polled jobs and the
// long AI summary go straight to the main API (reply whole, failures as ApiException), so that
// callers can read a job's own status codes.
class InsightsApi final
{
public:
    InsightsApi(center::CenterApi &center, core::VovOda &oda);

    static InsightsApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(InsightsApi *api);

    // Compliance
    QCoro::Task<core::Json> complianceSummary();
    QCoro::Task<core::Json> complianceItems(QString category, int page, QString q, QString status);
    QCoro::Task<core::Json> complianceItem(QString id);
    QCoro::Task<core::Json> createCompliance(core::Json body);
    QCoro::Task<core::Json> updateCompliance(QString id, core::Json body);
    QCoro::Task<core::Json> confirmCompliance(QString id, std::optional<core::Json> body = {});
    QCoro::Task<core::Json> doneCompliance(QString id, QString note);
    QCoro::Task<core::Json> renewCompliance(QString id, QString newDueDate, QString note,
                                            QString referenceNumber);
    QCoro::Task<core::Json> dismissCompliance(QString id, QString reason);
    QCoro::Task<qint64> bulkReview(QStringList ids, QString action);
    QCoro::Task<std::vector<core::Json>> complianceCalendar(QString from, QString to);
    QCoro::Task<core::Json> renewals();
    QCoro::Task<core::Json> complianceScanStatus();
    QCoro::Task<core::Json> startComplianceScan(bool dryRun, std::optional<int> limit, bool llm);

    // Tenders
    QCoro::Task<core::Json> tenders(TenderQuery query);
    QCoro::Task<core::Json> tender(QString id);
    QCoro::Task<core::Json> createTender(core::Json body);
    QCoro::Task<core::Json> tenderSettings();
    QCoro::Task<core::Json> saveTenderSettings(std::optional<core::Json> notify,
                                               std::optional<core::Json> presets,
                                               std::optional<core::Json> team);
    QCoro::Task<core::Json> tenderProfile();
    QCoro::Task<core::Json> tenderSources();
    QCoro::Task<core::Json> tenderRunStatus();
    QCoro::Task<core::Json> tenderSummary(QString id);
    QCoro::Task<core::Json> startTenderRun();
    QCoro::Task<core::Json> checkTenderSource(QString key);
    QCoro::Task<core::Json> updateTenderSource(QString key, core::Json body);
    QCoro::Task<core::Json> updateTender(QString id, core::Json body);
    QCoro::Task<core::Json> setTenderStatus(QString id, QString status, QString note);
    QCoro::Task<core::Json> assignTender(QString id, core::Json userId);
    QCoro::Task<std::vector<core::Json>> tenderAssignees();
    QCoro::Task<std::vector<core::Json>> tenderLinkCandidates(QString id, QString q);
    QCoro::Task<core::Json> linkTender(QString id, core::Json otherId);
    QCoro::Task<core::Json> unlinkTender(QString id, core::Json identity);

    // Projects
    QCoro::Task<core::Json> projects(QString q, QString scope);
    QCoro::Task<core::Json> dashboard(QString id, QString week);
    QCoro::Task<std::vector<core::Json>> costs(QString id);
    QCoro::Task<core::Json> addCost(QString id, core::Json body);
    QCoro::Task<core::Json> deleteCost(QString id, QString costId);
    QCoro::Task<core::Json> generateReport(QString id, QString week);
    [[nodiscard]] static QString reportPdfPath(const QString &projectId, const QString &reportId);
    QCoro::Task<core::Json> createRisk(QString id, core::Json body);
    QCoro::Task<core::Json> updateRisk(QString id, QString riskId, core::Json body);
    QCoro::Task<core::Json> deleteRisk(QString id, QString riskId);
    QCoro::Task<core::Json> projectSettings(QString id);
    QCoro::Task<core::Json> saveProjectSettings(QString id, core::Json body);
    QCoro::Task<std::vector<core::Json>> absensiProjects();

    // The query of a tender list, keys in the order the server documents them.
    [[nodiscard]] static center::CenterQuery tenderQuery(const TenderQuery &query);
    // A copy of body without null values and texts that are blank after trimming.
    [[nodiscard]] static core::Json clean(const core::Json &body);

    // How long the AI summary may take before the wait is abandoned (tests shorten it).
    void setLongPostLimit(std::chrono::milliseconds limit) { m_longLimit = limit; }

    [[nodiscard]] center::CenterApi &center() const { return m_center; }

private:
    QCoro::Task<core::Json> mainGet(QString path);
    QCoro::Task<core::Json> mainPost(QString path, core::Json body);
    QCoro::Task<core::Json> longPost(QString path);

    center::CenterApi &m_center;
    core::VovOda &m_oda;
    std::chrono::milliseconds m_longLimit{180'000};
};

// --- The conversions every Insights screen shares.

// True only for the boolean true under key.
[[nodiscard]] bool flag(const core::Json &map, const char *key);
// A number, or a text that reads as one (trimmed); nothing otherwise.
[[nodiscard]] std::optional<double> numOf(const core::Json &value);
// A number truncated towards zero, or a text that reads as a whole number; nothing otherwise.
[[nodiscard]] std::optional<qint64> intOf(const core::Json &value);
// The page of a list reply: its "items" objects and "total" (the row count when unreadable).
[[nodiscard]] center::CenterPage pageOf(const core::Json &reply, int page);
// "Rp1.250.000", or "—" when the value is not a number.
[[nodiscard]] QString idrOrDash(const core::Json &value);
// The label of value among (key, label) options; value itself when absent; "—" for none.
[[nodiscard]] QString optLabel(const std::vector<std::pair<QString, QString>> &options,
                               const std::optional<QString> &value);
// The Monday of the week that holds date.
[[nodiscard]] QDate mondayOfDate(QDate date);
// A member as text, "" when missing or null; trimmedAt also trims it.
[[nodiscard]] QString textAt(const core::Json &map, const char *key);
[[nodiscard]] QString trimmedAt(const core::Json &map, const char *key);
// The id of a record as text (a number written out), for routes and paths.
[[nodiscard]] QString idText(const core::Json &value);

} // namespace velto::insights
