#include "features/ai/ai_stable_list.h"

#include <algorithm>

namespace velto::ai {

void AiStableList::setValues(const QVariantList &values)
{
    const qsizetype common = std::min(m_values.size(), values.size());
    qsizetype first = 0;
    while (first < common && m_values.at(first) == values.at(first))
        ++first;
    if (first == common && values.size() == m_values.size())
        return;
    qsizetype last = common;
    while (last > first && m_values.at(last - 1) == values.at(last - 1))
        --last;
    // Entries first..last-1 of both lists changed in place; the rest is added or taken away.
    for (qsizetype i = first; i < last; ++i)
        m_values[i] = values.at(i);
    if (last > first)
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last - 1)));
    if (values.size() > m_values.size()) {
        beginInsertRows({}, static_cast<int>(m_values.size()), static_cast<int>(values.size() - 1));
        m_values.append(values.mid(m_values.size()));
        endInsertRows();
    } else if (values.size() < m_values.size()) {
        beginRemoveRows({}, static_cast<int>(values.size()), static_cast<int>(m_values.size() - 1));
        m_values.resize(values.size());
        endRemoveRows();
    }
    Q_EMIT valuesChanged();
}

int AiStableList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_values.size());
}

QVariant AiStableList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_values.at(index.row());
}

QHash<int, QByteArray> AiStableList::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

} // namespace velto::ai

#include "moc_ai_stable_list.cpp"
