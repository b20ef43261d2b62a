#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::careers {

// The filters of an applicant list.
struct ApplicantQuery
{
    QString jobId;
    QString q;
    QString sort; // only "score" reaches the server
    QString stage;
};

// The poster description sent beside the picture.
struct PosterUpload
{
    QString format;
    int height = 0;
    QString templateKey;
    QString variant;
    int width = 0;
};

// The one client of the recruitment administration under "/careers/admin": paths, query keys and
// bodies in the order the server reads them. Failures of the API client reach the caller as they
// are; nothing is cached or retried.
class CareersAdminApi final
{
public:
    explicit CareersAdminApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static CareersAdminApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(CareersAdminApi *api);

    QCoro::Task<core::Json> summary();
    QCoro::Task<core::Json> applicants(ApplicantQuery query);
    QCoro::Task<core::Json> applicant(QString id);
    QCoro::Task<core::Json> updateApplicant(QString id, core::Json body);
    QCoro::Task<core::Json> bulk(QStringList ids, QString action, std::optional<bool> notify,
                                 std::optional<QString> reason, std::optional<QString> stage);
    QCoro::Task<core::Json> notify(QString id, QString channel, QString templateKey);
    // Saves the CV in the private temporary folder; the file's path.
    QCoro::Task<QString> downloadCv(QString id, QString name);
    QCoro::Task<core::Json> accept(QString id, bool notify, std::optional<QString> startDate);
    QCoro::Task<core::Json> schedule(QString id, core::Json body);
    QCoro::Task<core::Json> updateInterview(QString id, core::Json body);
    QCoro::Task<core::Json> screen(QString id);
    // The "jobs" list; throws when it is not a list of maps.
    QCoro::Task<core::Json> jobs();
    QCoro::Task<core::Json> job(QString id);
    QCoro::Task<core::Json> createJob(core::Json body);
    QCoro::Task<core::Json> updateJob(QString id, core::Json body);
    QCoro::Task<core::Json> jobStatus(QString id, QString action,
                                      std::optional<QString> closesAt = std::nullopt);
    QCoro::Task<core::Json> duplicateJob(QString id);
    QCoro::Task<core::Json> deleteJob(QString id);
    QCoro::Task<core::Json> uploadPoster(QString id, QByteArray png, PosterUpload poster);
    QCoro::Task<core::Json> meta();
    QCoro::Task<core::Json> agenda();
    QCoro::Task<core::Json> aiJobCopy(core::Json body);
    QCoro::Task<core::Json> aiPosterCopy(core::Json body);

    // The poster's address (no request); "?v=" and v as a URI component when v is not empty.
    [[nodiscard]] QString posterUrl(const QString &id, const QString &v = {}) const;

    // --- Rules the operations share (public for their tests)
    [[nodiscard]] static QUrlQuery applicantsQuery(const ApplicantQuery &query);
    [[nodiscard]] static core::Json bulkBody(const QStringList &ids, const QString &action,
                                             std::optional<bool> notify,
                                             const std::optional<QString> &reason,
                                             const std::optional<QString> &stage);
    // "cv-<id>-<name>.pdf" with every run outside [A-Za-z0-9] in id and name as one "-".
    [[nodiscard]] static QString cvFileName(const QString &id, const QString &name);
    // The path of one admin record: "/careers/admin/<kind>/<id>[/<action>]", the id encoded.
    [[nodiscard]] static QString adminPath(const QString &kind, const QString &id,
                                           const QString &action = {});

private:
    core::VovOda &m_api;
};

} // namespace velto::careers
