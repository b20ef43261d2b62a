#include "features/idcard/idcard_face_item.h"

#include "core/theme/fonts.h"
#include "features/idcard/idcard_screen_state.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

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
    const std::optional<IdFaceInput> faceInput =
        m_card->faceInput(m_back ? IdSide::Back : IdSide::Front);
    if (!faceInput)
        return;
    // Text is measured at 72 dpi (a point is a card unit), so the face is painted on an image of
    // that resolution and then shown at the item's size.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage canvas(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
                  QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return;
    canvas.setDotsPerMeterX(2835);
    canvas.setDotsPerMeterY(2835);
    canvas.fill(Qt::transparent);
    {
        QPainter face(&canvas);
        paintIdFace(face, *faceInput, QRectF(0, 0, canvas.width(), canvas.height()));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), canvas);
}

} // namespace velto::idcard

#include "moc_idcard_face_item.cpp"
