/*
 * Tracks a card drag across a horizontally scrolling board. While the drag moves, over() records
 * the place under the card and update() starts or stops a timer that scrolls the board near its
 * edges. drop() first ends the drag, then turns the anchor card into an index and emits
 * moveRequested; the cards themselves are not changed here.
 */
#include "features/center/board/drag_board_state.h"

#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

namespace {

QString idText(const QVariant &id)
{
    return id.toString();
}

} // namespace

DragBoardState::DragBoardState(QObject *parent) : QObject(parent) {}

DragBoardState::~DragBoardState() = default;

void DragBoardState::setFlickable(QObject *flickable)
{
    if (m_flickable == flickable)
        return;
    m_flickable = flickable;
    Q_EMIT flickableChanged();
}

// Takes 84% of the window within fixed limits: 350 gives 294, 300 gives 260 instead of 252, and
// 400 gives 330 instead of 336.
double DragBoardState::columnWidth(double windowWidth)
{
    return std::clamp(windowWidth * 0.84, 260.0, 330.0);
}

// The index counts the column without the dragged card: in a, b, c, dropping a before c gives 1,
// since only b and c remain. An empty or unknown anchor means the end of the column.
int DragBoardState::dropIndex(const QVariantList &cards, const QVariant &cardId,
                              const QString &anchor)
{
    QStringList rest;
    for (const QVariant &card : cards) {
        const QString id = idText(card.toMap().value(u"id"_s));
        if (id != idText(cardId))
            rest.append(id);
    }
    if (anchor.isEmpty())
        return static_cast<int>(rest.size());
    const auto at = rest.indexOf(anchor);
    return at < 0 ? static_cast<int>(rest.size()) : static_cast<int>(at);
}

void DragBoardState::setHover(const QString &column, const QString &anchor)
{
    if (m_hoverColumn == column && m_hoverAnchor == anchor)
        return;
    m_hoverColumn = column;
    m_hoverAnchor = anchor;
    Q_EMIT hoverChanged();
}

// An empty anchor is a valid place, the column's end, whereas an invalid or null one is none. The
// dragged card's own id is refused as well.
bool DragBoardState::over(const QString &column, const QVariant &anchor, const QVariant &cardId)
{
    const bool place = anchor.isValid() && !anchor.isNull() &&
                       (anchor.toString().isEmpty() || anchor.toString() != idText(cardId));
    if (place)
        setHover(column, anchor.toString());
    else if (m_hoverColumn == column)
        setHover({}, {});
    return place;
}

void DragBoardState::update(double x, double windowWidth)
{
    const int direction = x < kEdge ? -1 : (x > windowWidth - kEdge ? 1 : 0);
    // Moves within the same zone leave the timer running; restarting it on each move could keep it
    // from ever firing.
    if (direction == m_direction)
        return;
    m_direction = direction;
    m_timer.reset();
    if (direction != 0) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(kTickMs);
        connect(m_timer.get(), &QTimer::timeout, this, &DragBoardState::tick);
        m_timer->start();
    }
    Q_EMIT directionChanged();
}

void DragBoardState::tick()
{
    if (!m_flickable || !m_flickable->property("visible").toBool())
        return;
    // A Flickable's content may start at an origin other than 0, so the limits apply to the offset
    // from it. With origin -20, content 1000 and width 400, contentX stays between -20 and 580.
    const double origin = m_flickable->property("originX").toDouble();
    const double max = std::max(0.0, m_flickable->property("contentWidth").toDouble() -
                                         m_flickable->property("width").toDouble());
    const double offset = m_flickable->property("contentX").toDouble() - origin;
    const double next = std::clamp(offset + m_direction * kStep, 0.0, max);
    m_flickable->setProperty("contentX", origin + next);
}

// May be called when no drag is active: each signal is emitted only if its state really changes.
void DragBoardState::end()
{
    m_timer.reset();
    if (m_direction != 0) {
        m_direction = 0;
        Q_EMIT directionChanged();
    }
    setHover({}, {});
}

void DragBoardState::drop(const QVariantMap &card, const QString &column,
                          const QVariantList &columnCards, const QString &anchor)
{
    // Scrolling and hover are cleared first, so receivers of moveRequested already see the drag as
    // over.
    end();
    Q_EMIT moveRequested(card, column, dropIndex(columnCards, card.value(u"id"_s), anchor));
}

} // namespace velto::center

#include "moc_drag_board_state.cpp"
