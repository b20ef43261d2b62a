/*
 * Groups media by the month they were taken and lays the groups out as a flat list of header and
 * tile rows. reset builds the groups and the row index once; data then looks up a row's group and
 * makes its tile maps when asked. Groups hold positions in the caller's list, not copies, so that
 * list must stay alive and unchanged until the next reset.
 */
#include "features/drive/drive_gallery_rows.h"

#include "core/api/auth_image_provider.h"
#include "core/json_text.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// The moment a medium was taken: "capturedAt" of its metadata, and only when that is missing or
// null its "createdAt"; an unreadable "capturedAt" gives no date at all.
QDateTime galleryMomentOf(const Json &medium)
{
    const Json &metadata = core::memberOf(medium, "metadata");
    const Json &captured = metadata.is_object() ? core::memberOf(metadata, "capturedAt") : Json();
    const Json &stamp = captured.is_null() ? core::memberOf(medium, "createdAt") : captured;
    QString text = core::textOf(stamp).trimmed();
    if (text.isEmpty())
        return {};
    // A stamp such as "2024-05-03 10:20:00" has a space at position 10, which becomes the "T" of
    // the ISO form.
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    // The month is that of the user's own time zone: 20:00 UTC on 30 April is already May at
    // UTC+7.
    return at.isValid() ? at.toLocalTime() : QDateTime();
}

} // namespace

std::vector<DriveMonthGroup> driveMonthGroups(const std::vector<Json> &media)
{
    static const QLocale indonesian(u"id_ID"_s);
    std::vector<DriveMonthGroup> groups;
    QHash<qint64, int> byMonth; // year * 12 + month -> group; -1 for no date
    for (int i = 0; i < static_cast<int>(media.size()); ++i) {
        const QDateTime at = galleryMomentOf(media[static_cast<size_t>(i)]);
        // Months run from 1 to 12, so keys of neighbouring years do not meet: December 2024 gives
        // 24300 and January 2025 gives 24301.
        const qint64 key = at.isValid() ? qint64(at.date().year()) * 12 + at.date().month() : -1;
        auto it = byMonth.find(key);
        if (it == byMonth.end()) {
            groups.push_back({at.isValid() ? indonesian.toString(at.date(), u"MMMM yyyy"_s)
                                           : u"Tanggal tidak diketahui"_s,
                              {}});
            it = byMonth.insert(key, static_cast<int>(groups.size()) - 1);
        }
        // Media of a month need not stand together: for May, April, May the groups are May with
        // positions 0 and 2, then April with 1.
        groups[static_cast<size_t>(*it)].media.push_back(i);
    }
    return groups;
}

DriveGalleryRows::DriveGalleryRows(QObject *parent) : QAbstractListModel(parent) {}

void DriveGalleryRows::reset(const std::vector<Json> &media)
{
    beginResetModel();
    // Only the address is kept, and tilesOf reads through it later.
    m_media = &media;
    m_groups = driveMonthGroups(media);
    m_rows.clear();
    for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
        m_rows.push_back({g, -1});
        const int n = static_cast<int>(m_groups[static_cast<size_t>(g)].media.size());
        // A group of 7 gives a header row and tile rows starting at 0, 3 and 6, the last with a
        // single tile.
        for (int first = 0; first < n; first += kPerRow)
            m_rows.push_back({g, first});
    }
    endResetModel();
}

int DriveGalleryRows::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be one of its rows, has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariantList DriveGalleryRows::tilesOf(const Row &row) const
{
    QVariantList tiles;
    const std::vector<int> &inGroup = m_groups[static_cast<size_t>(row.group)].media;
    const DriveApi &api = DriveApi::instance();
    for (int k = row.first; k < row.first + kPerRow && k < static_cast<int>(inGroup.size()); ++k) {
        const Json &m = (*m_media)[static_cast<size_t>(inGroup[static_cast<size_t>(k)])];
        const QString id = core::memberText(m, "id", {});
        const bool video = isVideoFile(m);
        tiles << QVariantMap{
            {u"id"_s, id},
            {u"video"_s, video},
            {u"label"_s, (video ? u"Video "_s : u"Foto "_s) + core::memberText(m, "name", {})},
            {u"thumb"_s,
             id.isEmpty() ? QString() : core::AuthImageProvider::sourceFor(api.thumbnailUrl(id))}};
    }
    return tiles;
}

QVariant DriveGalleryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const Row &row = m_rows[static_cast<size_t>(index.row())];
    const DriveMonthGroup &group = m_groups[static_cast<size_t>(row.group)];
    switch (role) {
    case KindRole:
        return row.first < 0 ? u"header"_s : u"tiles"_s;
    case LabelRole:
        // Tile rows answer with the label and count of their month too, not just the header.
        return group.label;
    case CountRole:
        return static_cast<int>(group.media.size());
    case TilesRole:
        return row.first < 0 ? QVariantList() : tilesOf(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> DriveGalleryRows::roleNames() const
{
    return {{KindRole, "kind"}, {LabelRole, "label"}, {CountRole, "count"}, {TilesRole, "tiles"}};
}

} // namespace velto::drive

#include "moc_drive_gallery_rows.cpp"
