#include "features/idcard/idcard_face_item.h"

#include "core/theme/fonts.h"
#include "features/idcard/idcard_screen_state.h"

#include <QPainter>

namespace velto::idcard {

IdCardFaceItem::IdCardFaceItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    core::loadBundledFonts();
    setAntialiasing(true);
    // Painting at the item's pixel size keeps the face sharp at every scale of the screen.
    setRenderTarget(QQuickPaintedItem::Image);
}

void IdCardFaceItem::setCard(IdCardScreenState *card)
{
    if (m_card == card)
        return;
    disconnect(m_connection);
    m_card = card;
    if (card)
        m_connection =
            connect(card, &IdCardScreenState::faceChanged, this, &IdCardFaceItem::refresh);
    Q_EMIT cardChanged();
    refresh();
}

void IdCardFaceItem::setBack(bool back)
{
    if (m_back == back)
        return;
    m_back = back;
    Q_EMIT backChanged();
    refresh();
}

void IdCardFaceItem::refresh()
{
    Q_EMIT semanticsChanged();
    update();
}

QString IdCardFaceItem::semantics() const
{
    if (!m_card || !m_card->bundle())
        return {};
    return idFaceSemantics(m_card->bundle()->card, m_back ? IdSide::Back : IdSide::Front);
}

void IdCardFaceItem::paint(QPainter *painter)
{
    if (!m_card)
        return;
    const std::optional<IdFaceInput> face =
        m_card->faceInput(m_back ? IdSide::Back : IdSide::Front);
    if (face)
        paintIdFace(*painter, *face, QRectF(0, 0, width(), height()));
}

} // namespace velto::idcard

#include "moc_idcard_face_item.cpp"
