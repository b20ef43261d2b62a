/*
 * Keeps all the cards of a layout but exposes as rows only those whose box meets the window.
 * setCards replaces both lists under a model reset, while setWindow compares the old and new index
 * lists and reports just the runs that differ. A row is therefore a position in m_shown, which in
 * turn gives the index into m_cards.
 */
#include "features/org/org_card_model.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

OrgCardModel::OrgCardModel(QObject *parent) : QAbstractListModel(parent) {}

std::vector<int> OrgCardModel::inside(const QRectF &window) const
{
    std::vector<int> shown;
    // Walking by index gives an ascending list, which the merge in setWindow depends on. A box
    // that only touches the window's edge does not intersect it.
    for (int i = 0; i < static_cast<int>(m_cards.size()); ++i)
        if (m_cards[static_cast<std::size_t>(i)].box.intersects(window))
            shown.push_back(i);
    return shown;
}

void OrgCardModel::setCards(std::vector<Card> cards, const QRectF &window)
{
    beginResetModel();
    m_cards = std::move(cards);
    m_shown = inside(window);
    endResetModel();
}

void OrgCardModel::setWindow(const QRectF &window)
{
    const std::vector<int> next = inside(window);
    // Both lists ascend: one walk removes the runs that left and inserts the runs that came,
    // keeping the views of the cards that stay.
    int row = 0;
    std::size_t j = 0;
    // For example, with 1, 2, 5 shown and 2, 3, 5, 6 wanted, row 0 is removed, 2 stays, 3 goes in
    // at row 1, 5 stays and 6 goes in at row 3.
    while (row < static_cast<int>(m_shown.size()) || j < next.size()) {
        const auto at = [this](int r) { return m_shown[static_cast<std::size_t>(r)]; };
        // Read again on each turn, because the erase and the insert below change the length.
        const int size = static_cast<int>(m_shown.size());
        if (row < size && (j >= next.size() || at(row) < next[j])) {
            int last = row;
            while (last + 1 < size && (j >= next.size() || at(last + 1) < next[j]))
                ++last;
            // The row range is inclusive and must be announced before m_shown changes, so that
            // views never see rows and data disagree.
            beginRemoveRows({}, row, last);
            m_shown.erase(m_shown.begin() + row, m_shown.begin() + last + 1);
            endRemoveRows();
        } else if (row >= size || next[j] < at(row)) {
            std::size_t end = j;
            while (end < next.size() && (row >= size || next[end] < at(row)))
                ++end;
            const int count = static_cast<int>(end - j);
            beginInsertRows({}, row, row + count - 1);
            m_shown.insert(m_shown.begin() + row, next.begin() + static_cast<std::ptrdiff_t>(j),
                           next.begin() + static_cast<std::ptrdiff_t>(end));
            endInsertRows();
            row += count;
            j = end;
        } else {
            ++row;
            ++j;
        }
    }
}

int OrgCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant OrgCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != CardRole)
        return {};
    return m_cards[static_cast<std::size_t>(m_shown[static_cast<std::size_t>(index.row())])].map;
}

QHash<int, QByteArray> OrgCardModel::roleNames() const
{
    return {{CardRole, "card"}};
}

QStringList OrgCardModel::shownIds() const
{
    QStringList ids;
    for (const int i : m_shown)
        ids.append(m_cards[static_cast<std::size_t>(i)].map.value(u"id"_s).toString());
    return ids;
}

} // namespace velto::org

#include "moc_org_card_model.cpp"
