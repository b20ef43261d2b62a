#pragma once

#include "core/json.h"
#include "features/assessment/asm_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::assessment {

// The result of reading an attempt: its view while it runs, none once it is over.
struct AttemptLookup
{
    std::optional<AttemptView> view;
};

// One entry of a batch save.
struct BatchAnswer
{
    core::Json answer;
    bool flagged = false;
    qint64 pos = 0;
};

// The result of marking a unit read.
struct ReadMark
{
    bool read = false;
    std::optional<QString> readAt;
};

// The one client of the assessment service: every operation is a path under "/assessment" of
// the main API, every id in a path is one encoded segment, and every failure is the client's
// ApiException, passed on unchanged.
class AssessmentApi
{
public:
    explicit AssessmentApi(core::VovOda &api);

    // The process facade over the process client; setInstance replaces it (tests), nullptr
    // restores it.
    static AssessmentApi &instance();
    static void setInstance(AssessmentApi *api);

    QCoro::Task<AssessmentHub> hub();
    QCoro::Task<Curriculum> curriculum();
    QCoro::Task<BlueprintCard> blueprint(QString id);
    QCoro::Task<AttemptView> start(QString blueprintId);
    QCoro::Task<std::optional<AttemptSummary>> active();
    QCoro::Task<QList<AttemptSummary>> history();
    QCoro::Task<AttemptLookup> attempt(QString id);
    QCoro::Task<SaveResult> saveAnswer(QString id, qint64 pos, core::Json answer, bool flagged);
    QCoro::Task<SaveResult> saveBatch(QString id, QList<BatchAnswer> answers);
    QCoro::Task<IntegrityResponse> integrity(QString id, QList<IntegrityEvent> events);
    QCoro::Task<ResultView> submit(QString id);
    QCoro::Task<ResultView> result(QString id);
    QCoro::Task<UnitPage> unit(QString id);
    QCoro::Task<ReadMark> markRead(QString id, bool read);
    // The user's competency badges that have an id.
    QCoro::Task<QList<AsmBadge>> badges();
    QCoro::Task<QList<CertSummary>> certificates();
    // Sends nothing for an empty list.
    QCoro::Task<> badgesSeen(QStringList ids);
    // Downloads the certificate's PDF into the cache folder; progress gets received / total.
    QCoro::Task<QString> certificatePdf(CertSummary cert,
                                        std::function<void(double)> onProgress = {});

    // "Sertifikat-VELTO-" + the code with every character but A-Z, a-z, 0-9, "_" and "-" made
    // "_" + ".pdf".
    [[nodiscard]] static QString certificateFileName(const QString &code);
    // The main-API path of a certificate's PDF path with "download=1" added.
    [[nodiscard]] static QString certificateDownloadPath(const QString &pdfPath);

private:
    core::VovOda &m_api;
};

} // namespace velto::assessment
