/*
 * Works out where each character of the reception stands and in what order they are drawn, and
 * sets their controllers walking when they change place. The free functions derive all of this
 * from the cast and the size alone. ReceptionLayout holds those inputs: a setter that changes one
 * emits inputsChanged, which queues a single pass for the next turn of the event loop. The pass
 * computes every box, lets syncWalking compare them with the former ones, and stores the results
 * before it emits laidOut, so that readers find boxes and order from the same pass.
 */
#include "features/assistant/desk/reception_scene.h"

#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/desk/assistant_desk.h"

#include <QTimer>

#include <algorithm>

namespace velto::assistant {

QStringList receptionBackIds(const ReceptionCast &cast)
{
    QStringList out;
    for (const AvatarLook &look : avatarLooks()) {
        const QString id = look.id.toString();
        if (id != cast.activeId && !cast.companionIds.contains(id))
            out.append(id);
    }
    return out;
}

// With companions b and c, active a and the rest d and e, the order is d, e, c, b, a: the first
// companion is drawn over the second.
QStringList receptionDrawOrder(const ReceptionCast &cast)
{
    QStringList out = receptionBackIds(cast);
    for (auto it = cast.companionIds.crbegin(); it != cast.companionIds.crend(); ++it)
        out.append(*it);
    out.append(cast.activeId);
    return out;
}

// `s` is the box's height and 0.8 of it the width. For the active figure 0.712 of the box lies
// above the counter line at 0.73 of the height. At 1000 by 600, s is 348, the top 190.2 and the
// left edge 360.8.
QRectF receptionRectFor(const QString &id, const ReceptionCast &cast, QSizeF size)
{
    const double W = size.width();
    const double H = size.height();
    const bool one = cast.companionIds.size() == 1;
    double s = 0;
    double centre = 0;
    double top = 0;
    if (id == cast.activeId) {
        s = std::min(0.58 * H, 1.05 * W);
        centre = one ? 0.36 * W : 0.5 * W;
        top = 0.73 * H - 0.712 * s;
    } else if (const auto k = cast.companionIds.indexOf(id); k >= 0) {
        s = one ? std::min(0.52 * H, 0.95 * W) : std::min(0.46 * H, 0.95 * W);
        centre = one ? 0.76 * W : (k == 0 ? 0.84 * W : 0.16 * W);
        top = 0.73 * H - 0.7 * s;
    } else {
        static constexpr double kSlots[] = {0.14, 0.38, 0.62, 0.86};
        // An id that is not in the back office gives -1 and lands in the first slot; a fifth or
        // later one shares the last slot.
        const auto j = std::clamp<qsizetype>(receptionBackIds(cast).indexOf(id), 0, 3);
        s = 0.2 * H;
        centre = kSlots[j] * W;
        top = 0.185 * H;
    }
    // A companion beside the desk stands at a fixed share of the width, so in a narrow or tall
    // scene its box would reach past the scene's edge, over whatever lies beside the page: it
    // slides inwards just far enough to stand whole inside the scene.
    const double width = 0.8 * s;
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs ordered
    // bounds. At 300 by 900 a single companion has s = 285 and width 228: its left edge would be
    // 114, and 300 - 228 holds it at 72.
    const double left = std::clamp(centre - 0.4 * s, 0.0, std::max(0.0, W - width));
    return {left, top, width, s};
}

ReceptionLayout::ReceptionLayout(QObject *parent) : QObject(parent)
{
    // Several inputs change together when the page is built; one pass follows them.
    connect(this, &ReceptionLayout::inputsChanged, this, [this] {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the pass, so that an input changed in answer to laidOut queues
            // another one.
            m_pending = false;
            relayout();
        });
    });
}

void ReceptionLayout::setDesk(AssistantDesk *desk)
{
    if (m_desk == desk)
        return;
    m_desk = desk;
    Q_EMIT inputsChanged();
}

void ReceptionLayout::setActiveId(const QString &id)
{
    if (m_cast.activeId == id)
        return;
    m_cast.activeId = id;
    Q_EMIT inputsChanged();
}

void ReceptionLayout::setCompanionIds(const QStringList &ids)
{
    if (m_cast.companionIds == ids)
        return;
    m_cast.companionIds = ids;
    Q_EMIT inputsChanged();
}

void ReceptionLayout::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT inputsChanged();
}

void ReceptionLayout::setSize(QSizeF size)
{
    if (m_size == size)
        return;
    m_size = size;
    Q_EMIT inputsChanged();
}

QColor ReceptionLayout::tagBackground(bool dark) const
{
    return dark ? QColor(0x23, 0x1C, 0x16, 230) : QColor(255, 255, 255, 235);
}

QColor ReceptionLayout::tagBorder() const
{
    return QColor::fromRgba(0xFF4A3B2C);
}

QColor ReceptionLayout::tagNameColor(const QColor &accent, bool dark) const
{
    if (dark) {
        // Moves a channel 45 percent of the way to white: 0.2 becomes 0.56.
        const auto towardsWhite = [](float c) { return c + (1 - c) * 0.45F; };
        return QColor::fromRgbF(towardsWhite(accent.redF()), towardsWhite(accent.greenF()),
                                towardsWhite(accent.blueF()));
    }
    // The warm gold is too light on the white tag; its darker kin reads.
    return accent.rgb() == QColor::fromRgba(0xFFC99A5F).rgb() ? QColor::fromRgba(0xFF8F6535)
                                                              : accent;
}

void ReceptionLayout::relayout()
{
    // Until both are known the previous layout stays as it is and no signal goes out.
    if (m_size.isEmpty() || m_cast.activeId.isEmpty())
        return;
    if (m_revision > 0 && !m_glides) {
        m_glides = true;
        Q_EMIT glidesChanged();
    }
    QHash<QString, QRectF> rects;
    for (const AvatarLook &look : avatarLooks()) {
        const QString id = look.id.toString();
        rects.insert(id, receptionRectFor(id, m_cast, m_size));
    }
    syncWalking(rects);
    m_rects = rects;
    m_laidOutHeight = m_size.height();
    m_backIds = receptionBackIds(m_cast);
    m_drawOrder = receptionDrawOrder(m_cast);
    ++m_revision;
    Q_EMIT laidOut();
}

// m_lastRects gains an entry only once a character's controller has been seen, so its first
// placing does not count as a walk.
void ReceptionLayout::syncWalking(const QHash<QString, QRectF> &rects)
{
    if (!m_desk)
        return;
    for (const AvatarLook &look : avatarLooks()) {
        const QString id = look.id.toString();
        AvatarController *c = m_desk->controller(id);
        if (!c)
            continue;
        const QRectF rect = rects.value(id);
        c->setBackground(id != m_cast.activeId && !m_cast.companionIds.contains(id));
        const auto previous = m_lastRects.constFind(id);
        if (previous != m_lastRects.cend() && *previous != rect && !m_reduceMotion) {
            c->setWalking(1.0);
            c->setLookAt(QStringLiteral("samping"));
            // The controller is the timer's context, so the call is dropped if it is destroyed
            // first.
            QTimer::singleShot(1100, c, [c] {
                c->setWalking(0.0);
                c->setLookAt(QString());
            });
        }
        // Recorded under reduced motion too, or switching motion on would set off a walk for an
        // old move.
        m_lastRects.insert(id, rect);
    }
}

} // namespace velto::assistant
