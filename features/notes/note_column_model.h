#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::notes {

// One column of note cards for the notes screen. A new list of cards changes only what differs
// from the shown one: the cards kept in place are updated, so drawing more cards further down,
// or editing one, makes no card again but the new or moved ones.
class NoteColumnModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the notes screen's state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The column's estimated height in pixels (its cards' estimates and the gaps between them).
    Q_PROPERTY(int estimatedHeight READ estimatedHeight NOTIFY estimatedHeightChanged)

public:
    // "card": the card's map; "estimatedTop": the card's estimated top in the column, in pixels.
    enum Role { CardRole = Qt::UserRole + 1, TopRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_cards.size()); }
    [[nodiscard]] int estimatedHeight() const { return m_height; }

    // Shows these cards ({id, …} maps, in order); tops holds their estimated tops and then the
    // column's estimated height (all 0 when left out).
    void setCards(const QVariantList &cards, const QList<int> &tops = {});

Q_SIGNALS:
    void countChanged();
    void estimatedHeightChanged();

private:
    QVariantList m_cards;
    QList<int> m_tops;
    int m_height = 0;
};

} // namespace velto::notes
