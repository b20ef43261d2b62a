#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

class QTimer;

namespace velto::center {

// The running state of a drag board: where a held card would drop (the column and the card it
// would go before, or the column's end), the edge auto-scroll while a card is held near the
// window's side, and the move a drop asks its owner for. The board never changes its columns.
// Not final: QML derives from the types it creates.
class DragBoardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The column the held card is over ("" for none).
    Q_PROPERTY(QString hoverColumn READ hoverColumn NOTIFY hoverChanged)
    // The id of the card it would drop before ("" for the column's end).
    Q_PROPERTY(QString hoverAnchor READ hoverAnchor NOTIFY hoverChanged)
    // -1, 0 or +1: the board scrolls left or right by itself.
    Q_PROPERTY(int direction READ direction NOTIFY directionChanged)
    // The board's horizontal list, scrolled by the auto-scroll.
    Q_PROPERTY(QObject *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    static constexpr int kEdge = 48;
    static constexpr int kStep = 14;
    static constexpr int kTickMs = 16;

    explicit DragBoardState(QObject *parent = nullptr);
    ~DragBoardState() override;

    [[nodiscard]] QString hoverColumn() const { return m_hoverColumn; }
    [[nodiscard]] QString hoverAnchor() const { return m_hoverAnchor; }
    [[nodiscard]] int direction() const { return m_direction; }
    [[nodiscard]] QObject *flickable() const { return m_flickable; }
    void setFlickable(QObject *flickable);

    // Column width for a window width: 84 %, kept within 260 .. 330.
    Q_INVOKABLE static double columnWidth(double windowWidth);
    // The place a card takes among the column's cards once itself is left out: before the first
    // card whose id is anchor, else at the end.
    Q_INVOKABLE static int dropIndex(const QVariantList &cards, const QVariant &cardId,
                                     const QString &anchor);
    // The held card moved over a column's one drop target: anchor is the id of the card under
    // it, "" for the end zone, or undefined where it has no place (the space around them, or
    // the column left). Over its own card it has no place either. False where it has none.
    Q_INVOKABLE bool over(const QString &column, const QVariant &anchor, const QVariant &cardId);
    // The pointer moved during a drag: x in the window, its width.
    Q_INVOKABLE void update(double x, double windowWidth);
    // The drag is over (dropped or cancelled): the auto-scroll stops, the hover clears.
    Q_INVOKABLE void end();
    // A drop on a column's slot or end zone: ends the drag and asks the owner for the move.
    Q_INVOKABLE void drop(const QVariantMap &card, const QString &column,
                          const QVariantList &columnCards, const QString &anchor);

Q_SIGNALS:
    void hoverChanged();
    void directionChanged();
    void flickableChanged();
    // The owner saves the move and gives the board fresh columns.
    void moveRequested(const QVariantMap &card, const QString &column, int index);

private:
    void tick();
    void setHover(const QString &column, const QString &anchor);

    QString m_hoverColumn;
    QString m_hoverAnchor;
    int m_direction = 0;
    std::unique_ptr<QTimer> m_timer;
    QPointer<QObject> m_flickable;
};

} // namespace velto::center
