#pragma once

#include "core/json.h"
#include "features/personal/personal_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::personal {

// The field changes of one request, in the form's order: field key and new value.
using Changes = std::vector<std::pair<QString, QString>>;

// The one client of the personal-data module: the employee's own data under "/personal/me" and
// HR's under "/personal/hr". It adds paths, bodies and decoding; failures of the API client
// reach the caller unchanged, and nothing is cached.
class PersonalApi final
{
public:
    explicit PersonalApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static PersonalApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(PersonalApi *api);

    // --- The employee's side
    QCoro::Task<PersonalMe> me();
    QCoro::Task<QString> reveal(QString fieldKey, QString method);
    QCoro::Task<std::vector<HistoryEntry>> history(std::optional<QString> field = std::nullopt);
    QCoro::Task<core::Json> submit(Changes changes, std::optional<QString> evidenceDocumentId,
                                   QString note);
    QCoro::Task<core::Json> consent(QString version);
    QCoro::Task<QString> uploadDocument(QString path, QString docType, QString fileName,
                                        QString label = {},
                                        std::function<void(double)> onProgress = {});
    QCoro::Task<QString> downloadDocument(QString id, QString name, bool hr = false);

    // --- HR's side
    QCoro::Task<core::Json> hrSummary();
    QCoro::Task<std::vector<ChangeRequest>> hrQueue(QString status);
    QCoro::Task<core::Json> hrPeople(QString filter = QStringLiteral("all"), QString q = {});
    QCoro::Task<core::Json> hrPerson(QString personId);
    QCoro::Task<std::pair<ChangeRequest, std::vector<PersonalSection>>> hrRequest(QString id);
    QCoro::Task<core::Json> approve(QString requestId);
    QCoro::Task<core::Json> reject(QString requestId, QString reason);
    QCoro::Task<core::Json> resync(QString requestId);
    QCoro::Task<core::Json> hrSubmit(QString personId, Changes changes,
                                     std::optional<QString> evidenceDocumentId, QString note);
    QCoro::Task<QString> hrUploadDocument(QString personId, QString path, QString docType,
                                          QString fileName,
                                          std::function<void(double)> onProgress = {});
    QCoro::Task<core::Json> hrArchive(QString documentId, QString reason);
    QCoro::Task<core::Json> cancelVersion(QString versionId, QString reason);
    QCoro::Task<QString> hrReveal(QString versionId, QString reason);
    QCoro::Task<core::Json> hrAudit();
    QCoro::Task<QString> exportPayroll(QString reason);

    // --- Rules the operations share (public for their tests)
    // {"changes": [{field, value}], "evidenceDocumentId"?, "note"?}; hr always sends the note.
    [[nodiscard]] static core::Json changeBody(const Changes &changes,
                                               const std::optional<QString> &evidenceDocumentId,
                                               const QString &note, bool hr);
    // The answer's "display" when present and not null, else "value", else empty.
    [[nodiscard]] static QString revealResult(const core::Json &answer);
    // A downloaded document's file name: "dp-", the milliseconds, "-" and the name with
    // \ / : * ? " < > | each replaced by "_".
    [[nodiscard]] static QString downloadName(const QString &name, qint64 nowMs);
    // "/personal/hr/export.csv?reason=" with the reason as a query component (a space as "+").
    [[nodiscard]] static QString exportAddress(const QString &reason);
    // The payroll export's file name of a local day and moment.
    [[nodiscard]] static QString exportName(const QDateTime &localNow);

private:
    QCoro::Task<QString> upload(QString address, QString path, QString docType, QString fileName,
                                QString label, std::function<void(double)> onProgress);
    // Downloads address into a new private file named name; the file's path.
    QCoro::Task<QString> saveTo(QString address, QString name);

    core::VovOda &m_api;
};

// The prefixes of the files the downloads and the export leave in the private temporary folder.
[[nodiscard]] QStringList personalTempPrefixes();
// Removes those files (at start-up and at sign-out).
void removePersonalTempFiles();

} // namespace velto::personal
