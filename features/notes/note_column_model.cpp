/*
 * Serves one column of cards to a view from two parallel lists, the card maps and their estimated
 * tops, which must stay equally long. setCards() keeps the leading cards whose ids match, removes
 * the rest, refreshes the kept rows and appends the new tail. The view hears of it in that same
 * order, so each notification fits the rows it already knows.
 */
#include "features/notes/note_column_model.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {
namespace {

QString idOf(const QVariant &card)
{
    return card.toMap().value(u"id"_s).toString();
}

} // namespace

int NoteColumnModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a card, which has no children.
    return parent.isValid() ? 0 : count();
}

QVariant NoteColumnModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == CardRole)
        return m_cards.at(index.row());
    if (role == TopRole)
        return m_tops.at(index.row());
    return {};
}

QHash<int, QByteArray> NoteColumnModel::roleNames() const
{
    return {{CardRole, "card"}, {TopRole, "estimatedTop"}};
}

void NoteColumnModel::setCards(const QVariantList &cards, const QList<int> &tops)
{
    // value() answers 0 past the end, so tops may be short or empty.
    const auto topOf = [&tops](qsizetype row) { return tops.value(row); };
    const int before = count();
    // The cards that keep their place: the longest common run of ids from the top.
    int kept = 0;
    // Shown a, b, c and given a, c, this stops at 1: b and c are removed and c is inserted again
    // as a new row.
    while (kept < before && kept < cards.size() && idOf(m_cards.at(kept)) == idOf(cards.at(kept)))
        ++kept;
    if (kept < before) {
        beginRemoveRows({}, kept, before - 1);
        m_cards.erase(m_cards.begin() + kept, m_cards.end());
        m_tops.erase(m_tops.begin() + kept, m_tops.end());
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        QList<int> roles;
        // Only the roles that differ are reported, so a card that merely moved down does not have
        // its map read again.
        if (m_cards.at(row) != cards.at(row)) {
            m_cards[row] = cards.at(row);
            roles.append(CardRole);
        }
        if (m_tops.at(row) != topOf(row)) {
            m_tops[row] = topOf(row);
            roles.append(TopRole);
        }
        if (!roles.isEmpty()) {
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, roles);
        }
    }
    if (kept < cards.size()) {
        beginInsertRows({}, kept, static_cast<int>(cards.size()) - 1);
        for (qsizetype row = kept; row < cards.size(); ++row) {
            m_cards.append(cards.at(row));
            m_tops.append(topOf(row));
        }
        endInsertRows();
    }
    if (count() != before)
        Q_EMIT countChanged();
    // The entry after the last card's top is the height: two cards with tops {0, 120, 260} make a
    // column of 260.
    if (const int height = topOf(cards.size()); height != m_height) {
        m_height = height;
        Q_EMIT estimatedHeightChanged();
    }
}

} // namespace velto::notes

#include "moc_note_column_model.cpp"
