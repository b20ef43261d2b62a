#pragma once

#include "features/center/marketing/board_list_screen_state.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center::marketing {

// The leads screen: the pipeline board (cards dragged to another stage) or the paged list with
// its search and stage and source chips, the summary strip, the CSV import and the export.
// Not final: QML derives from the types it creates.
class LeadsScreenState : public velto::center::marketing::BoardListScreenState
{
    Q_OBJECT
    QML_ELEMENT
    // The summary strip's three figures ({label, value}); empty while loading or after a failure.
    Q_PROPERTY(QVariantList summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(QString stage READ stage NOTIFY filtersChanged)
    Q_PROPERTY(QString source READ source NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList stageOptions READ stageOptions CONSTANT)
    Q_PROPERTY(QVariantList sourceOptions READ sourceOptions CONSTANT)
    Q_PROPERTY(bool canImport READ canImport CONSTANT)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)

public:
    explicit LeadsScreenState(QObject *parent = nullptr);
    LeadsScreenState(CenterApi &api, QObject *parent = nullptr);
    ~LeadsScreenState() override;

    [[nodiscard]] QVariantList summary() const { return m_summary; }
    [[nodiscard]] QString stage() const { return filter(kStage); }
    [[nodiscard]] QString source() const { return filter(kSource); }
    [[nodiscard]] QVariantList stageOptions() const;
    [[nodiscard]] QVariantList sourceOptions() const;
    [[nodiscard]] bool canImport() const;
    [[nodiscard]] bool importing() const { return m_importing; }

    // What a list row shows.
    Q_INVOKABLE static QVariantMap row(const QVariantMap &lead);

    Q_INVOKABLE void setStage(const QString &stage) { setFilter(kStage, stage); }
    Q_INVOKABLE void setSource(const QString &source) { setFilter(kSource, source); }
    // A card dropped on a column: the lead moves to that stage unless it is already there.
    Q_INVOKABLE void move(const QVariantMap &card, const QString &stage);
    // "Lead": the new-lead form.
    Q_INVOKABLE void createLead();
    // "Impor CSV": pick one CSV file and upload it; the answer comes back through imported.
    Q_INVOKABLE void importCsv();

Q_SIGNALS:
    void summaryChanged();
    void importingChanged();
    // The import's result dialog: {headline, errors}; the screen reloads once it is closed.
    void imported(const QVariantMap &result);

protected:
    // The summary comes again with the board.
    void reloadMore() override;

private:
    static constexpr int kStage = 0;
    static constexpr int kSource = 1;

    QCoro::Task<> loadSummary();
    QCoro::Task<> runMove(QString id, QString stage);
    QCoro::Task<> runImport();

    QVariantList m_summary;
    quint64 m_summaryGeneration = 0;
    bool m_importing = false;
};

} // namespace velto::center::marketing
