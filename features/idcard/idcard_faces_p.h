#pragma once

#include "features/idcard/idcard_faces.h"

#include <QColor>

class QPainter;

// The pieces of a face, each painting in card units on the 540 × 856 content box.
namespace velto::idcard::faces {

// The project colour of the backdrop and the backs: the project's, or sand without a project.
[[nodiscard]] QColor projectColor(const IdCardData &card);
void backdrop(QPainter &painter, IdCardDesign design, IdSide side, qreal bleed,
              const QColor &projectColor);
void internalFront(QPainter &painter, const IdCardData &card, const QImage &photo);
void projectFront(QPainter &painter, const IdCardData &card, const QImage &photo);
void back(QPainter &painter, const IdCardData &card, const std::optional<IdQr> &qr);
void sealedBack(QPainter &painter, const IdCardData &card, const std::optional<IdQr> &qr,
                const IdSealCaption &seal);
// The placement text of a front: the unit, else the project's name (internal design); the
// project's name (project design).
[[nodiscard]] std::optional<QString> placement(const IdCardData &card);

} // namespace velto::idcard::faces
