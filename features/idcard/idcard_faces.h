#pragma once

#include "features/idcard/idcard_models.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace velto::idcard {

// The caption of a sealed back: the signer's name (the company's name stands in without one)
// and title.
struct IdSealCaption
{
    std::optional<QString> name;
    QString title = QStringLiteral("Direksi");
};

// What one face is painted from. The card canvas is 540 × 856 units (10 to the millimetre); a
// bleed of b units grows it by b on every side, into which only the background reaches.
struct IdFaceInput
{
    IdCardData card;
    IdSide side = IdSide::Front;
    std::optional<IdQr> qr;
    QImage photo;
    qreal bleed = 0;
    bool clipCorners = true;
    std::optional<IdSealCaption> seal;
};

inline constexpr qreal kCardWidth = 540;
inline constexpr qreal kCardHeight = 856;
inline constexpr qreal kCardRadius = 34;

// The canvas of a face with its bleed, in card units.
[[nodiscard]] QSizeF idFaceCanvas(qreal bleed);
// Paints the face into target, its canvas scaled uniformly to fit and centred. The same painter
// draws the face on screen and in every export.
void paintIdFace(QPainter &painter, const IdFaceInput &face, const QRectF &target);
// The face as screen readers hear it.
[[nodiscard]] QString idFaceSemantics(const IdCardData &card, IdSide side);
// The size of the name on a front, by its length in UTF-16 code units.
[[nodiscard]] qreal idNameSize(qsizetype length, IdCardDesign design);

} // namespace velto::idcard
