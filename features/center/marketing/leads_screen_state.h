#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class FormPageState;
class PagedListModel;
} // namespace velto::center

namespace velto::center::marketing {

// The leads screen: the pipeline board (cards dragged to another stage) or the paged list with
// its search and stage and source chips, the summary strip, the CSV import and the export.
// Not final: QML derives from the types it creates.
class LeadsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Board (true) or list.
    Q_PROPERTY(bool board READ board NOTIFY viewChanged)
    // The board: "skeleton", "error" or "ready", its columns and its failure panel.
    Q_PROPERTY(QString boardPhase READ boardPhase NOTIFY boardChanged)
    Q_PROPERTY(QVariantList columns READ columns NOTIFY boardChanged)
    Q_PROPERTY(QVariantMap boardFailure READ boardFailure NOTIFY boardChanged)
    // The summary strip's three figures ({label, value}); empty while loading or after a failure.
    Q_PROPERTY(QVariantList summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString stage READ stage NOTIFY filtersChanged)
    Q_PROPERTY(QString source READ source NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList stageOptions READ stageOptions CONSTANT)
    Q_PROPERTY(QVariantList sourceOptions READ sourceOptions CONSTANT)
    // The export of the leads as filtered: {path, baseName, formats, filter}.
    Q_PROPERTY(QVariantMap exportRequest READ exportRequest NOTIFY filtersChanged)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool canImport READ canImport CONSTANT)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)

public:
    explicit LeadsScreenState(QObject *parent = nullptr);
    LeadsScreenState(CenterApi &api, QObject *parent = nullptr);
    ~LeadsScreenState() override;

    [[nodiscard]] bool board() const { return m_board; }
    [[nodiscard]] QString boardPhase() const;
    [[nodiscard]] QVariantList columns() const { return m_columns; }
    [[nodiscard]] QVariantMap boardFailure() const { return m_boardFailure; }
    [[nodiscard]] QVariantList summary() const { return m_summary; }
    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QString stage() const { return m_stage; }
    [[nodiscard]] QString source() const { return m_source; }
    [[nodiscard]] QVariantList stageOptions() const;
    [[nodiscard]] QVariantList sourceOptions() const;
    [[nodiscard]] QVariantMap exportRequest() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canImport() const;
    [[nodiscard]] bool importing() const { return m_importing; }

    // The list's and the export's filters, blank ones left for the client to drop.
    [[nodiscard]] CenterQuery query() const;

    // What a list row shows.
    Q_INVOKABLE static QVariantMap row(const QVariantMap &lead);

    Q_INVOKABLE void toggleView();
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStage(const QString &stage);
    Q_INVOKABLE void setSource(const QString &source);
    // Pull-to-refresh of the board: the cards stay while it reloads.
    Q_INVOKABLE void refreshBoard();
    // Board afresh, summary again, and the list from its first page when it is shown.
    Q_INVOKABLE void reload();
    // A card dropped on a column: the lead moves to that stage unless it is already there.
    Q_INVOKABLE void move(const QVariantMap &card, const QString &stage);
    // "Lead": the new-lead form.
    Q_INVOKABLE void createLead();
    // "Impor CSV": pick one CSV file and upload it; the answer comes back through imported.
    Q_INVOKABLE void importCsv();
    // A lead page closed; the screen reloads when it changed something.
    Q_INVOKABLE void detailClosed(bool changed);

Q_SIGNALS:
    void viewChanged();
    void boardChanged();
    void summaryChanged();
    void filtersChanged();
    void importingChanged();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    // The import's result dialog: {headline, errors}; the screen reloads once it is closed.
    void imported(const QVariantMap &result);

private:
    QCoro::Task<> loadBoard(bool fresh);
    QCoro::Task<> loadSummary();
    QCoro::Task<> refreshList();
    QCoro::Task<> runMove(QString id, QString stage);
    QCoro::Task<> runImport();

    CenterApi &m_api;
    PagedListModel *m_list;
    bool m_board = true;
    QVariantList m_columns;
    bool m_boardLoaded = false;
    QVariantMap m_boardFailure;
    quint64 m_boardGeneration = 0;
    QVariantList m_summary;
    quint64 m_summaryGeneration = 0;
    QString m_search;
    QString m_stage;
    QString m_source;
    bool m_importing = false;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::marketing
