/*
 * A list model that holds only a row count and a cache of rows already built. Row contents and
 * selection marks come from the two callbacks given at construction, so the owner has to report
 * its changes through reset(), append() or selectionChanged().
 */
#include "features/drive/drive_listing_model.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

DriveListingModel::DriveListingModel(RowFn row, ChosenFn chosen, QObject *parent)
    : QAbstractListModel(parent), m_row(std::move(row)), m_chosen(std::move(chosen))
{}

int DriveListingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

const QVariantMap &DriveListingModel::rowAt(int index) const
{
    // The returned reference points into m_made and lasts only until the next reset() or append().
    auto &made = m_made[static_cast<size_t>(index)];
    if (!made)
        made = m_row(index);
    return *made;
}

QVariant DriveListingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_count)
        return {};
    switch (role) {
    case RowRole:
        return rowAt(index.row());
    case ChosenRole:
        // The mark is asked for at each read and not cached, unlike the row.
        return m_chosen(rowAt(index.row()).value(u"id"_s).toString());
    default:
        return {};
    }
}

QHash<int, QByteArray> DriveListingModel::roleNames() const
{
    return {{RowRole, "row"}, {ChosenRole, "chosen"}};
}

void DriveListingModel::reset(int count)
{
    beginResetModel();
    m_count = count;
    m_made.assign(static_cast<size_t>(count), std::nullopt);
    endResetModel();
    Q_EMIT countChanged();
}

void DriveListingModel::append(int count)
{
    // count is the new total, not the number added: going from 60 to 90 inserts rows 60 to 89. A
    // total that did not grow is treated as a new listing.
    if (count <= m_count) {
        reset(count);
        return;
    }
    beginInsertRows({}, m_count, count - 1);
    m_count = count;
    m_made.resize(static_cast<size_t>(count));
    endInsertRows();
    Q_EMIT countChanged();
}

void DriveListingModel::selectionChanged()
{
    if (m_count > 0)
        Q_EMIT dataChanged(index(0), index(m_count - 1), {ChosenRole});
}

} // namespace velto::drive

#include "moc_drive_listing_model.cpp"
