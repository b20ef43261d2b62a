/*
 * Draws one face of the employee card and words the same face for screen readers. paintIdFace maps
 * card units onto the target, paints the backdrop over the whole canvas including the bleed, then
 * moves to the content box and hands over to a front or a back. The two fronts share the name
 * block, the data row and the name sizes, and set most other pieces at fixed card units. No state
 * is kept between calls, so the order of the drawing calls alone decides what lies on top.
 */
#include "features/idcard/idcard_faces.h"

#include "features/idcard/idcard_face_kit.h"
#include "features/idcard/idcard_faces_p.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {

using namespace face;

// The bleed counts twice in each dimension: a bleed of 30 gives 600 × 916.
QSizeF idFaceCanvas(qreal bleed)
{
    return {kCardWidth + 2 * bleed, kCardHeight + 2 * bleed};
}

// The size falls in steps of 4 as the name grows, and the project design stays 4 below the
// internal one throughout. A name of 16 units gets 42 (project 38), one of 17 gets 38 (34), and
// from 35 on it is 30 (26).
qreal idNameSize(qsizetype length, IdCardDesign design)
{
    const bool project = design == IdCardDesign::Project;
    if (length <= 16)
        return project ? 38 : 42;
    if (length <= 24)
        return project ? 34 : 38;
    if (length <= 34)
        return project ? 30 : 34;
    return project ? 26 : 30;
}

void paintIdFace(QPainter &painter, const IdFaceInput &face, const QRectF &target)
{
    const QSizeF canvas = idFaceCanvas(face.bleed);
    // The smaller ratio wins, so the whole canvas fits. Without bleed, a 270 × 856 target gives
    // min(0.5, 1) = 0.5: the face is 270 × 428 and starts 214 below the target's top.
    const qreal scale =
        std::min(target.width() / canvas.width(), target.height() / canvas.height());
    const QPointF origin =
        target.center() - QPointF(canvas.width() * scale, canvas.height() * scale) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(origin);
    painter.scale(scale, scale);
    // The clip is set after scaling, so its radius is in card units, and before the bleed shift,
    // so it rounds the outer canvas and not the content box.
    if (face.clipCorners) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), canvas), kCardRadius, kCardRadius);
        painter.setClipPath(clip);
    }
    const QColor project = faces::projectColor(face.card);
    faces::backdrop(painter, face.card.design, face.side, face.bleed, project);
    // The backdrop needs the canvas origin to reach into the bleed. The content pieces count from
    // the card's own corner, so the shift has to come between the two.
    painter.translate(face.bleed, face.bleed);
    if (face.side == IdSide::Front) {
        if (face.card.design == IdCardDesign::Project)
            faces::projectFront(painter, face.card, face.photo);
        else
            faces::internalFront(painter, face.card, face.photo);
    } else if (face.seal) {
        // A seal only matters here, on the back; a front ignores it.
        faces::sealedBack(painter, face.card, face.qr, *face.seal);
    } else {
        faces::back(painter, face.card, face.qr);
    }
    painter.restore();
}

QString idFaceSemantics(const IdCardData &card, IdSide side)
{
    if (side == IdSide::Back)
        return u"Sisi belakang ID Card: kode QR verifikasi, alamat dan kontak "_s +
               card.company.name;
    // Optional parts that are absent are left out instead of being read as empty. The status and
    // validity are always spoken, because both have a wording for the negative or open case.
    QStringList parts{u"ID Card "_s + card.typeLabel, card.name};
    if (card.position)
        parts << *card.position;
    if (const std::optional<QString> place = faces::placement(card))
        parts << *place;
    if (card.code)
        parts << u"Kode karyawan "_s + *card.code;
    parts << (card.active ? u"Status aktif"_s : u"Status tidak aktif"_s);
    parts << u"Berlaku "_s + idValidityLabel(card.validUntil);
    return parts.join(u", "_s);
}

namespace faces {

QColor projectColor(const IdCardData &card)
{
    // Sand stands for no project at all. A project whose colour could not be read already carries
    // the fallback blue from IdCardData::hex.
    return card.project ? card.project->color : QColor::fromRgb(kSand);
}

std::optional<QString> placement(const IdCardData &card)
{
    // The unit counts for the internal design only. A project card that has a unit but no project
    // therefore has no placement.
    if (card.design == IdCardDesign::Internal && card.unit)
        return card.unit;
    if (card.project)
        return card.project->name;
    return std::nullopt;
}

namespace {

// The name and position block of a front; returns where it ended.
qreal nameBlock(QPainter &painter, const IdCardData &card, const QRectF &box,
                const TextStyle &nameStyle, qreal gap, const TextStyle &positionStyle,
                const TextStyle &missingStyle)
{
    qreal y = box.top();
    // The position starts below the height the name really took, so a name that wraps to two lines
    // pushes it down. Callers that stack more below must go on from the returned y.
    y += text(painter, card.name, nameStyle, QRectF(box.left(), y, box.width(), box.height()));
    y += gap;
    if (card.position)
        y += text(painter, *card.position, positionStyle, QRectF(box.left(), y, box.width(), 40));
    else
        y += text(painter, u"Jabatan belum diisi"_s, missingStyle,
                  QRectF(box.left(), y, box.width(), 40));
    return y;
}

// Two equal fields and the pill in one row, its top at y.
void dataRow(QPainter &painter, const IdCardData &card, qreal left, qreal right, qreal y,
             const QString &codeLabel, const QString &validLabel, bool dark)
{
    const qreal pill = statusPillWidth(card.active);
    // The pill takes its width first and the fields halve the rest. From 62 to 478 with a pill of
    // 116, each field slot is 150; the text uses 142, which leaves a gap of 8 before the next slot
    // or the pill.
    const qreal fieldWidth = (right - left - pill) / 2;
    field(painter, QPointF(left, y), fieldWidth - 8, codeLabel, card.code.value_or(u"—"_s), dark);
    field(painter, QPointF(left + fieldWidth, y), fieldWidth - 8, validLabel,
          idValidityLabel(card.validUntil), dark);
    statusPill(painter, right, y + fieldHeight() / 2, card.active, dark);
}

} // namespace

void internalFront(QPainter &painter, const IdCardData &card, const QImage &photoImage)
{
    logo(painter, 52, 54, 196, true);
    text(painter, u"KARTU IDENTITAS KARYAWAN"_s, style(700, 12.5, at(kPaper, 0.55), 2.4),
         QRectF(52, 122, 440, 20));
    const QRectF frame(136, 176, 268, 330);
    photo(painter, frame,
          {QColor::fromRgb(0xFF3A3836), 6, QColor::fromRgb(0xFF2F2D2B), at(kPaper, 0.60)},
          photoImage, card.initials());
    bracket(painter, frame.topLeft() - QPointF(14, 14), true);
    // Both brackets stand 14 outside the frame. This one is placed by its top-left, so its 64 box
    // is taken off again: (404 + 14 - 64, 506 + 14 - 64) = (354, 456), and it ends at (418, 520).
    bracket(painter, frame.bottomRight() + QPointF(14 - 64, 14 - 64), false);

    const QRectF block(40, 532, 460, 168);
    const TextStyle nameStyle = style(800, idNameSize(card.name.size(), card.design),
                                      QColor::fromRgb(kPaper), -0.3, 1.12, 2, Qt::AlignHCenter);
    qreal y = nameBlock(painter, card, block, nameStyle, 10,
                        style(600, 21, QColor::fromRgb(kCoral), 0, 1.2, 1, Qt::AlignHCenter),
                        style(600, 21, at(kPaper, 0.45), 0, 1.2, 1, Qt::AlignHCenter));
    if (const std::optional<QString> place = placement(card)) {
        y += 10;
        const TextStyle placeStyle = style(600, 16.5, at(kPaper, 0.85), 0, 1.2, 1);
        // The 32 are the 16 of padding on either side that the text is inset by below. A long
        // placement stops at the block's 460, and the style's limit of one line keeps it inside
        // the capsule.
        const qreal w = std::min(width(*place, placeStyle) + 32, block.width());
        const QRectF capsule(block.center().x() - w / 2, y, w, 16.5 * 1.2 + 12);
        painter.save();
        painter.setPen(QPen(at(0xFFFFFFFF, 0.14), 1.5));
        painter.setBrush(at(0xFFFFFFFF, 0.08));
        painter.drawRoundedRect(capsule, 30, 30);
        painter.restore();
        text(painter, *place, placeStyle, capsule.adjusted(16, 6, -16, -6));
    }

    const qreal panelHeight = 18 + fieldHeight() + 18;
    // The panel hangs from the bottom edge, ending at 820. A taller field makes it grow upwards,
    // towards the name block and the capsule.
    const QRectF panel(40, kCardHeight - 36 - panelHeight, 460, panelHeight);
    painter.save();
    painter.setPen(QPen(at(0xFFFFFFFF, 0.10), 1.5));
    painter.setBrush(QColor::fromRgba(0xEE1C1C1B));
    painter.drawRoundedRect(panel, 22, 22);
    painter.restore();
    dataRow(painter, card, panel.left() + 22, panel.right() - 22, panel.top() + 18,
            u"KODE KARYAWAN"_s, u"BERLAKU"_s, true);
}

void projectFront(QPainter &painter, const IdCardData &card, const QImage &photoImage)
{
    logo(painter, 44, 40, 176, false);
    const TextStyle tagStyle = style(800, 17, QColor::fromRgb(0xFF141414), 3.0, 1.2, 1);
    // The tag is as wide as its text plus 16 on either side and keeps its right edge at 500, so it
    // grows to the left.
    const qreal tagWidth = width(u"PROJEK"_s, tagStyle) + 32;
    const QRectF tag(kCardWidth - 40 - tagWidth, 44, tagWidth, 17 * 1.2 + 16);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kSignal));
    painter.drawRoundedRect(tag, 10, 10);
    painter.restore();
    text(painter, u"PROJEK"_s, tagStyle, tag.adjusted(16, 8, 0, -8));

    const QRectF block(44, 140, 452, 128);
    // The design and the project are read separately, so a project card can come without a
    // project. The heading is then painted with an empty name under it.
    const QString projectName = card.project ? card.project->name : QString();
    qreal y = block.top();
    y += text(painter, u"PENEMPATAN PROJEK"_s, style(700, 12.5, at(0xFFFFFFFF, 0.78), 2.4, 1.2, 1),
              QRectF(block.left(), y, block.width(), 20));
    y += 8;
    text(painter, projectName,
         style(800, projectName.size() <= 30 ? 30 : 26, QColor(Qt::white), -0.2, 1.12, 2),
         QRectF(block.left(), y, block.width(), 80));
    if (card.project && card.project->location) {
        // The location line is tied to the block's bottom (268 - 21.6 = 246.4), not to the end of
        // the project name, so it stays put whether the name takes one line or two.
        const qreal lineTop = block.bottom() - 18 * 1.2;
        pin(painter, QPointF(block.left(), lineTop + 1), 18, at(0xFFFFFFFF, 0.82));
        text(painter, *card.project->location, style(600, 15, at(0xFFFFFFFF, 0.85), 0, 1.2, 1),
             QRectF(block.left() + 22, lineTop + 2, block.width() - 22, 20));
    }

    photo(painter, QRectF(152, 288, 236, 292),
          {QColor(Qt::white), 8, QColor::fromRgb(0xFFE9E1D2), QColor::fromRgb(kBronze)}, photoImage,
          card.initials());

    const QRectF names(36, 596, 468, 116);
    // The returned end is not needed: the row below is measured from the card's bottom.
    nameBlock(painter, card, names,
              style(800, idNameSize(card.name.size(), card.design), QColor::fromRgb(kInk), -0.3,
                    1.12, 2, Qt::AlignHCenter),
              8, style(600, 20, QColor::fromRgb(kBronze), 0, 1.2, 1, Qt::AlignHCenter),
              style(600, 20, at(kMuted, 0.60), 0, 1.2, 1, Qt::AlignHCenter));

    // The row ends 52 above the card's edge, and the dividing line follows it at 14 above its top.
    const qreal rowTop = kCardHeight - 52 - fieldHeight();
    painter.save();
    painter.setPen(QPen(at(kSand, 0.55), 2));
    painter.drawLine(QPointF(36, rowTop - 14), QPointF(kCardWidth - 36, rowTop - 14));
    painter.restore();
    dataRow(painter, card, 36, kCardWidth - 36, rowTop, u"KODE"_s, u"BERLAKU S/D"_s, false);
}

} // namespace faces
} // namespace velto::idcard
