#include "features/ai/ai_stable_list.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

namespace velto::ai {

qsizetype AiStableList::costOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return AiStableList::kTextCost + value.toString().size();
    case QMetaType::QStringList: {
        qsizetype cost = 0;
        for (const QString &text : value.toStringList())
            cost += AiStableList::kTextCost + text.size();
        return cost;
    }
    case QMetaType::QVariantList: {
        qsizetype cost = 0;
        for (const QVariant &entry : value.toList())
            cost += costOf(entry);
        return cost;
    }
    case QMetaType::QVariantMap: {
        qsizetype cost = 0;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Empty texts make no item.
            if (it->typeId() != QMetaType::QString || !it->toString().isEmpty())
                cost += costOf(*it);
        }
        return cost;
    }
    default:
        return 0;
    }
}

void AiStableList::setValues(const QVariantList &values)
{
    m_target = values;
    const qsizetype common = std::min(m_shown.size(), values.size());
    qsizetype first = 0;
    while (first < common && m_shown.at(first) == values.at(first))
        ++first;
    qsizetype last = common;
    while (last > first && m_shown.at(last - 1) == values.at(last - 1))
        --last;
    // Entries first..last-1 of both lists changed in place; the rest is added or taken away.
    for (qsizetype i = first; i < last; ++i)
        m_shown[i] = values.at(i);
    if (last > first)
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last - 1)));
    if (values.size() > m_shown.size()) {
        grow();
    } else if (values.size() < m_shown.size()) {
        beginRemoveRows({}, static_cast<int>(values.size()), static_cast<int>(m_shown.size() - 1));
        m_shown.resize(values.size());
        endRemoveRows();
    }
    Q_EMIT valuesChanged();
}

void AiStableList::grow()
{
    if (!pending())
        return;
    // At least one entry a step, however much it costs.
    qsizetype end = m_shown.size();
    qsizetype cost = 0;
    while (end < m_target.size() && (end == m_shown.size() || cost < kStepCost))
        cost += costOf(m_target.at(end++));
    if (end < m_target.size() && cost > kStepCost && end - 1 > m_shown.size())
        --end; // the last one went past the step: it joins with the next
    beginInsertRows({}, static_cast<int>(m_shown.size()), static_cast<int>(end - 1));
    m_shown.append(m_target.mid(m_shown.size(), end - m_shown.size()));
    endInsertRows();
}

int AiStableList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant AiStableList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_shown.at(index.row());
}

QHash<int, QByteArray> AiStableList::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

void AiStableValues::setValues(const QVariantList &values)
{
    m_model.setValues(values);
    Q_EMIT valuesChanged();
    scheduleGrow();
}

void AiStableValues::scheduleGrow()
{
    if (m_scheduled || !m_model.pending())
        return;
    m_scheduled = true;
    // The next step joins once the window has shown the frame with this one. A view made in QML
    // has its item as parent; one not (yet) in a window grows on a timer.
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (QQuickWindow *window = item ? item->window() : nullptr) {
        connect(window, &QQuickWindow::frameSwapped, this, &AiStableValues::grow,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        window->update();
        return;
    }
    QTimer::singleShot(16, this, &AiStableValues::grow);
}

void AiStableValues::grow()
{
    m_scheduled = false;
    m_model.grow();
    scheduleGrow();
}

} // namespace velto::ai

#include "moc_ai_stable_list.cpp"
