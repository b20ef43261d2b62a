#pragma once

#include "core/json.h"
#include "features/careers/pipeline_tile_model.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::careers {

// The applicant list of one job, one stage or all of recruitment: a search that waits for a
// pause in typing, the sort, the stage chips with their counts, and a selection for bulk moves,
// bulk AI screening and bulk rejection.
class PipelineState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString jobId READ jobId WRITE setJobId NOTIFY changed)
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    Q_PROPERTY(QString sort READ sort NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // [{key, label, count, color, selected}] starting with "Semua".
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // The applicants' tiles as the list's rows; the model stays, its rows change.
    Q_PROPERTY(velto::careers::PipelineTileModel *tiles READ tiles CONSTANT)
    // How many applicants the list holds.
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    // [{key, label, glyph, color, subtitle}] of the bulk move sheet.
    Q_PROPERTY(QVariantList moveOptions READ moveOptions CONSTANT)

public:
    static constexpr int kSearchPauseMs = 350;
    static constexpr int kMaxBulkScreening = 10;

    explicit PipelineState(QObject *parent = nullptr);
    ~PipelineState() override;

    [[nodiscard]] QString jobId() const { return m_jobId; }
    void setJobId(const QString &jobId);
    [[nodiscard]] QString stage() const { return m_stage; }
    [[nodiscard]] QString sort() const { return m_sort; }
    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] PipelineTileModel *tiles() const { return m_tiles.get(); }
    [[nodiscard]] int count() const { return m_tiles->rowCount(); }
    [[nodiscard]] int selectedCount() const { return static_cast<int>(m_selection.size()); }
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QVariantList moveOptions() const;
    [[nodiscard]] const QStringList &selection() const { return m_selection; }

    // Opening, pull-to-refresh, retry, return from an applicant.
    Q_INVOKABLE void load();
    // Typing: the load waits for a 350 ms pause.
    Q_INVOKABLE void searchEdited(const QString &text);
    // The keyboard's search action: at once.
    Q_INVOKABLE void searchSubmitted(const QString &text);
    Q_INVOKABLE void setSort(const QString &sort);
    Q_INVOKABLE void setStage(const QString &stage);
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    // A bulk stage move: "penawaran" asks for confirmation, "ditolak" for the reject sheet.
    Q_INVOKABLE void bulkStage(const QString &stage);
    Q_INVOKABLE void bulkScreen();
    Q_INVOKABLE void confirmOffer();
    Q_INVOKABLE void confirmReject(const QString &reason, bool notify);

Q_SIGNALS:
    void changed();
    void offerConfirmationRequested(const QString &title);
    void rejectSheetRequested(int count);
    // A bulk action got its answer: applicants changed stage, so figures shown elsewhere (the
    // overview's counts, the jobs' funnels) are stale.
    void bulkApplied();

private:
    QCoro::Task<> fetch();
    QCoro::Task<> runBulk(QString action, std::optional<bool> notify, std::optional<QString> reason,
                          std::optional<QString> stage);

    QString m_jobId;
    QString m_stage;
    QString m_sort = QStringLiteral("recent");
    QString m_query;
    QString m_error;
    bool m_loading = true;
    bool m_busy = false;
    int m_generation = 0;
    core::Json m_applicants;
    core::Json m_counts;
    // The selection in the order it was made (the order of a bulk request's ids), and the same
    // ids to look up.
    QStringList m_selection;
    QSet<QString> m_selected;
    std::unique_ptr<PipelineTileModel> m_tiles;
    std::unique_ptr<core::ClockTimer> m_searchTimer;
};

} // namespace velto::careers
