#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QAbstractListModel>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::drive {

// One month of media: its label and the positions of its media in the list, in list order.
struct DriveMonthGroup
{
    QString label;
    std::vector<int> media;
};

// The media grouped by the month they were taken ("capturedAt", else "createdAt"), groups in the
// order their first medium stands; "Tanggal tidak diketahui" for media without a readable date.
[[nodiscard]] std::vector<DriveMonthGroup> driveMonthGroups(const std::vector<core::Json> &media);

// The gallery's grid as the rows a list shows: a month's header, then its media three to a row.
// Rows are made only when the list reaches them.
class DriveGalleryRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the gallery's state owns its rows")

public:
    enum Role { KindRole = Qt::UserRole + 1, LabelRole, CountRole, TilesRole };

    static constexpr int kPerRow = 3;

    explicit DriveGalleryRows(QObject *parent = nullptr);

    // Groups media again; media must outlive the next reset.
    void reset(const std::vector<core::Json> &media);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        int group = 0;
        int first = -1; // -1: the header; else the first tile's place in the group
    };

    [[nodiscard]] QVariantList tilesOf(const Row &row) const;

    const std::vector<core::Json> *m_media = nullptr;
    std::vector<DriveMonthGroup> m_groups;
    std::vector<Row> m_rows;
};

} // namespace velto::drive
