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

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_cards.size()); }

    // Shows these cards ({id, …} maps, in order).
    void setCards(const QVariantList &cards);

Q_SIGNALS:
    void countChanged();

private:
    QVariantList m_cards;
};

} // namespace velto::notes
