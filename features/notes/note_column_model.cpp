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
    return parent.isValid() ? 0 : count();
}

QVariant NoteColumnModel::data(const QModelIndex &index, int role) const
{
    if (role != CardRole || !index.isValid() || index.row() >= count())
        return {};
    return m_cards.at(index.row());
}

QHash<int, QByteArray> NoteColumnModel::roleNames() const
{
    return {{CardRole, "card"}};
}

void NoteColumnModel::setCards(const QVariantList &cards)
{
    const int before = count();
    // The cards that keep their place: the longest common run of ids from the top.
    int kept = 0;
    while (kept < before && kept < cards.size() && idOf(m_cards.at(kept)) == idOf(cards.at(kept)))
        ++kept;
    if (kept < before) {
        beginRemoveRows({}, kept, before - 1);
        m_cards.erase(m_cards.begin() + kept, m_cards.end());
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        if (m_cards.at(row) != cards.at(row)) {
            m_cards[row] = cards.at(row);
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, {CardRole});
        }
    }
    if (kept < cards.size()) {
        beginInsertRows({}, kept, static_cast<int>(cards.size()) - 1);
        for (qsizetype row = kept; row < cards.size(); ++row)
            m_cards.append(cards.at(row));
        endInsertRows();
    }
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace velto::notes

#include "moc_note_column_model.cpp"
