#pragma once

#include "features/center/marketing/board_list_screen_state.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>

namespace velto::center::marketing {

// The campaigns: the board of the team's own columns (cards dragged to a place in any column,
// columns added, renamed, recoloured, moved and deleted) or the filtered list, with the export
// and a new campaign.
// Not final: QML derives from the types it creates.
class CampaignsScreenState : public velto::center::marketing::BoardListScreenState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY filtersChanged)
    Q_PROPERTY(QString channel READ channel NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList channelOptions READ channelOptions CONSTANT)
    Q_PROPERTY(bool canManageColumns READ canManageColumns CONSTANT)

public:
    explicit CampaignsScreenState(QObject *parent = nullptr);
    CampaignsScreenState(CenterApi &api, QObject *parent = nullptr);
    ~CampaignsScreenState() override;

    [[nodiscard]] QString status() const { return filter(kStatus); }
    [[nodiscard]] QString channel() const { return filter(kChannel); }
    [[nodiscard]] QVariantList statusOptions() const;
    [[nodiscard]] QVariantList channelOptions() const;
    [[nodiscard]] bool canManageColumns() const;

    // What a list row shows.
    Q_INVOKABLE static QVariantMap row(const QVariantMap &campaign);

    Q_INVOKABLE void setStatus(const QString &status) { setFilter(kStatus, status); }
    Q_INVOKABLE void setChannel(const QString &channel) { setFilter(kChannel, channel); }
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

private:
    // The filters' places in the query, which sends the channel first.
    static constexpr int kChannel = 0;
    static constexpr int kStatus = 1;

    QCoro::Task<> run(std::function<QCoro::Task<core::Json>()> request, QString done, bool fresh);
};

} // namespace velto::center::marketing
