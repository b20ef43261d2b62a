#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::engage {

struct LbEntry;

// The places after the podium as a list the view makes rows for only where they show: a board
// may hold thousands. Each row's map (see leaderboardEntry, with "last") is made when asked.
class LeaderboardRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the leaderboard's state.")
public:
    enum Role { EntryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;
    ~LeaderboardRows() override;

    // The board's entries (all of them; the rows start after the third) in the unit given.
    void reset(std::shared_ptr<const QList<LbEntry>> entries, const QString &unit);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::shared_ptr<const QList<LbEntry>> m_entries;
    QString m_unit;
};

} // namespace velto::engage
