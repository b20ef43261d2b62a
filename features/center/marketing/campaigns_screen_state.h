#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>

namespace velto::center {
class FormPageState;
class PagedListModel;
} // namespace velto::center

namespace velto::center::marketing {

// The campaigns: the board of the team's own columns (cards dragged to a place in any column,
// columns added, renamed, recoloured, moved and deleted) or the filtered list, with the export
// and a new campaign.
// Not final: QML derives from the types it creates.
class CampaignsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool board READ board NOTIFY viewChanged)
    // The board: "skeleton", "error" or "ready", its columns and its failure panel.
    Q_PROPERTY(QString boardPhase READ boardPhase NOTIFY boardChanged)
    Q_PROPERTY(QVariantList columns READ columns NOTIFY boardChanged)
    Q_PROPERTY(QVariantMap boardFailure READ boardFailure NOTIFY boardChanged)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY filtersChanged)
    Q_PROPERTY(QString channel READ channel NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList channelOptions READ channelOptions CONSTANT)
    // The export of the campaigns as filtered: {path, baseName, formats, filter}.
    Q_PROPERTY(QVariantMap exportRequest READ exportRequest NOTIFY filtersChanged)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool canManageColumns READ canManageColumns CONSTANT)

public:
    explicit CampaignsScreenState(QObject *parent = nullptr);
    CampaignsScreenState(CenterApi &api, QObject *parent = nullptr);
    ~CampaignsScreenState() override;

    [[nodiscard]] bool board() const { return m_board; }
    [[nodiscard]] QString boardPhase() const;
    [[nodiscard]] QVariantList columns() const { return m_columns; }
    [[nodiscard]] QVariantMap boardFailure() const { return m_boardFailure; }
    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString channel() const { return m_channel; }
    [[nodiscard]] QVariantList statusOptions() const;
    [[nodiscard]] QVariantList channelOptions() const;
    [[nodiscard]] QVariantMap exportRequest() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canManageColumns() const;

    [[nodiscard]] CenterQuery query() const;

    // What a list row shows.
    Q_INVOKABLE static QVariantMap row(const QVariantMap &campaign);

    Q_INVOKABLE void toggleView();
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &status);
    Q_INVOKABLE void setChannel(const QString &channel);
    // Pull-to-refresh and the reload after a move: the board stays while it reloads.
    Q_INVOKABLE void refreshBoard();
    // The board afresh and the list from its first page when it is shown.
    Q_INVOKABLE void reload();
    // A card dropped at index (0-based, itself left out) of a column.
    Q_INVOKABLE void move(const QVariantMap &card, const QString &column, int index);
    // The column menu's entries for the column at index.
    Q_INVOKABLE QVariantList columnMenu(int index) const;
    // A menu entry chosen ("edit", "left", "right"); "delete" is asked first and sent through
    // deleteColumn.
    Q_INVOKABLE void columnAction(int index, const QString &action);
    Q_INVOKABLE void deleteColumn(int index);
    // "Kolom": the new-column form.
    Q_INVOKABLE void newColumn();
    // "Kampanye": the new-campaign form.
    Q_INVOKABLE void createCampaign();
    // A campaign page closed; the screen reloads when it changed something.
    Q_INVOKABLE void detailClosed(bool changed);

Q_SIGNALS:
    void viewChanged();
    void boardChanged();
    void filtersChanged();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

private:
    QCoro::Task<> loadBoard(bool fresh);
    QCoro::Task<> refreshList();
    QCoro::Task<> run(std::function<QCoro::Task<core::Json>()> request, QString done, bool fresh);
    void openForm(FormPageState *form);

    CenterApi &m_api;
    PagedListModel *m_list;
    bool m_board = true;
    QVariantList m_columns;
    bool m_boardLoaded = false;
    QVariantMap m_boardFailure;
    quint64 m_boardGeneration = 0;
    QString m_search;
    QString m_status;
    QString m_channel;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::marketing
