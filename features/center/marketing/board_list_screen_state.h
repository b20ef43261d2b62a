#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <array>
#include <vector>

namespace velto::center {
class FormPageState;
class PagedListModel;
} // namespace velto::center

namespace velto::center::marketing {

// What tells one board-or-list screen from another: its paths, rights, filter keys and how its
// board's answer becomes columns.
struct BoardListSpec
{
    QString listPath;
    QString boardPath;
    QString exportPath;
    QString exportBaseName;
    // Prefixes "create" and "edit" to name the screen's rights.
    QString permissionPrefix;
    // The query keys of the two filter chips, in the order they are sent.
    std::array<QString, 2> filterKeys;
    QVariantList (*columns)(const std::vector<core::Json> &answer) = nullptr;
    // Names of the detached tasks in the log.
    const char *boardTask = "";
    const char *listTask = "";
};

// A marketing screen that shows its records as a board or as a paged list with a search and two
// filter chips, with the export of what is filtered and the forms it opens.
class BoardListScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the leads and campaigns screens")
    // Board (true) or list.
    Q_PROPERTY(bool board READ board NOTIFY viewChanged)
    // The board: "skeleton", "error" or "ready", its columns and its failure panel.
    Q_PROPERTY(QString boardPhase READ boardPhase NOTIFY boardChanged)
    Q_PROPERTY(QVariantList columns READ columns NOTIFY boardChanged)
    Q_PROPERTY(QVariantMap boardFailure READ boardFailure NOTIFY boardChanged)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // The export of the records as filtered: {path, baseName, formats, filter}.
    Q_PROPERTY(QVariantMap exportRequest READ exportRequest NOTIFY filtersChanged)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)

public:
    ~BoardListScreenState() override;

    [[nodiscard]] bool board() const { return m_board; }
    [[nodiscard]] QString boardPhase() const;
    [[nodiscard]] QVariantList columns() const { return m_columns; }
    [[nodiscard]] QVariantMap boardFailure() const { return m_boardFailure; }
    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QVariantMap exportRequest() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canEdit() const;

    // The list's and the export's filters, blank ones left for the client to drop.
    [[nodiscard]] CenterQuery query() const;

    Q_INVOKABLE void toggleView();
    Q_INVOKABLE void setSearch(const QString &text);
    // Pull-to-refresh of the board: the cards stay while it reloads.
    Q_INVOKABLE void refreshBoard();
    // The board afresh, what else the screen shows, and the list from its first page when it is
    // shown.
    Q_INVOKABLE void reload();
    // A record's page closed; the screen reloads when it changed something.
    Q_INVOKABLE void detailClosed(bool changed);

Q_SIGNALS:
    void viewChanged();
    void boardChanged();
    void filtersChanged();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

protected:
    BoardListScreenState(CenterApi &api, BoardListSpec spec, QObject *parent);

    [[nodiscard]] CenterApi &api() const { return m_api; }
    [[nodiscard]] QString filter(int index) const { return m_filters.at(index); }
    void setFilter(int index, const QString &value);
    // The first load of the board, started by the screen once it is built.
    void loadFirstBoard();
    // Shows the form and reloads the screen once it is saved.
    void openForm(FormPageState *form);
    // What else the screen reloads, between the board and the list.
    virtual void reloadMore() {}

private:
    QCoro::Task<> loadBoard(bool fresh);
    QCoro::Task<> refreshList();
    void refreshListIfShown();

    CenterApi &m_api;
    const BoardListSpec m_spec;
    PagedListModel *m_list;
    bool m_board = true;
    QVariantList m_columns;
    bool m_boardLoaded = false;
    QVariantMap m_boardFailure;
    quint64 m_boardGeneration = 0;
    QString m_search;
    std::array<QString, 2> m_filters;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::marketing
