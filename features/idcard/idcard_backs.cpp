/*
 * Paints the ground of both faces and the two versions of the QR side, in card units measured from
 * the trimmed card's top-left corner. backdrop also covers the bleed around that area; back and
 * sealedBack draw content only and rely on the ground being there already. Both take their colours
 * from backTones and draw the code through qrBox. back stacks its parts by measured heights, while
 * sealedBack pins most of them to fixed places.
 */
#include "features/idcard/idcard_face_kit.h"
#include "features/idcard/idcard_faces_p.h"
#include "features/idcard/idcard_settings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard::faces {

using namespace face;

namespace {

// b is the bleed and r the card grown by b on every side. Shapes meant to run off the card are
// drawn out to the bleed edge, otherwise the strip would show where they stop.
void internalBackdrop(QPainter &painter, IdSide side, qreal b, const QRectF &r)
{
    QLinearGradient ground(r.topLeft(), r.bottomRight());
    ground.setColorAt(0, QColor::fromRgb(0xFF2B2A28));
    ground.setColorAt(0.55, QColor::fromRgb(0xFF242424));
    ground.setColorAt(1, QColor::fromRgb(0xFF1A1A1A));
    painter.fillRect(r, ground);
    painter.setPen(QPen(at(0xFFFFFFFF, 0.035), 1.2));
    // Rows are counted from the bleed edge, not from the trim: a bleed of 0 puts them at 24, 48
    // and so on, a bleed of 20 at 4, 28 and so on.
    for (qreal y = 24 - b; y < kCardHeight + b; y += 24)
        painter.drawLine(QPointF(-b, y), QPointF(kCardWidth + b, y));
    painter.setPen(QPen(at(kSignal, 0.16), 1.6));
    painter.drawLine(QPointF(30, -b), QPointF(30, kCardHeight + b));
    painter.setPen(Qt::NoPen);
    painter.setBrush(at(0xFFFFFFFF, 0.03));
    for (const QPointF centre : {QPointF(-40, 660), QPointF(60, 760), QPointF(60, 560)})
        painter.drawEllipse(centre, 96, 96);
    const QColor signal = QColor::fromRgb(kSignal);
    if (side == IdSide::Back) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(signal, 18));
        painter.drawEllipse(QPointF(-40, -40), 150, 150);
        painter.setPen(Qt::NoPen);
        painter.setBrush(signal);
        painter.drawEllipse(QPointF(500, 816), 14, 14);
        return;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(signal, 22));
    painter.drawEllipse(QPointF(560, -10), 210, 210);
    painter.setPen(QPen(at(kSignal, 0.45), 2));
    painter.drawEllipse(QPointF(560, -10), 150, 150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(signal);
    painter.drawEllipse(QPointF(420, 196), 13, 13);
    painter.setBrush(at(kSignal, 0.90));
    // A stripe 14 units thick that climbs 80 from the left bleed edge to the right one.
    painter.drawPolygon(QPolygonF({QPointF(-b, 786), QPointF(kCardWidth + b, 706),
                                   QPointF(kCardWidth + b, 720), QPointF(-b, 800)}));
}

void projectBackdrop(QPainter &painter, IdSide side, qreal b, const QRectF &r,
                     const QColor &project)
{
    QLinearGradient ground(r.topLeft(), r.bottomLeft());
    ground.setColorAt(0, QColor::fromRgb(0xFFF7F2E8));
    ground.setColorAt(1, QColor::fromRgb(0xFFEFE6D6));
    painter.fillRect(r, ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(at(kSand, 0.16));
    for (qreal y = 14 - b; y < kCardHeight + b; y += 28)
        for (qreal x = 14 - b; x < kCardWidth + b; x += 28)
            painter.drawEllipse(QPointF(x, y), 1.6, 1.6);
    const QColor signal = QColor::fromRgb(kSignal);
    if (side == IdSide::Back) {
        // This band lies behind the logo, which both backs draw in its light version from y = 15;
        // on the pale ground alone it would hardly show.
        painter.fillRect(QRectF(QPointF(-b, -b), QPointF(kCardWidth + b, 70)), project);
        painter.fillRect(QRectF(QPointF(-b, 70), QPointF(kCardWidth + b, 76)), signal);
        return;
    }
    const QRectF band(QPointF(-b, 124), QPointF(kCardWidth + b, 318));
    painter.fillRect(band, project);
    painter.save();
    // The stripes run as far as x = 1030 and their thick ends poke out of the band, hence the
    // clip. Intersecting keeps a clip the caller has set, and the restore must come before the
    // strip and the tab, which lie outside the band.
    painter.setClipRect(band, Qt::IntersectClip);
    painter.setPen(QPen(at(0xFFFFFFFF, 0.08), 10));
    for (qreal x = 320; x < 840; x += 30)
        painter.drawLine(QPointF(x, 318), QPointF(x + 200, 124));
    painter.restore();
    painter.fillRect(QRectF(QPointF(-b, 318), QPointF(kCardWidth + b, 324)), signal);
    // The tab rounds its top-left corner only.
    const QRectF tab(QPointF(390, 822), QPointF(kCardWidth + b, kCardHeight + b));
    QPainterPath path;
    path.moveTo(tab.left(), tab.bottom());
    path.lineTo(tab.left(), tab.top() + 14);
    // In Qt's angles 180 is the left end of the circle and -90 sweeps clockwise to its top, so the
    // 28-unit square gives a corner of radius 14 that starts where the line above ended.
    path.arcTo(QRectF(tab.left(), tab.top(), 28, 28), 180, -90);
    path.lineTo(tab.right(), tab.top());
    path.lineTo(tab.right(), tab.bottom());
    path.closeSubpath();
    QColor tabColor = project;
    tabColor.setAlphaF(project.alphaF() * 0.9f);
    painter.setBrush(tabColor);
    painter.drawPath(path);
}

// The colours of a back by its design.
struct BackTones
{
    QColor primary;
    QColor secondary;
    QColor accent;
    QColor blockFill;
    QColor blockBorder;
    // Empty means the box has no outline, and then qrBox does not inset it either.
    std::optional<QColor> qrBorder;
};

BackTones backTones(const IdCardData &card)
{
    if (card.design == IdCardDesign::Internal)
        return {QColor::fromRgb(kPaper), at(kPaper, 0.62),     QColor::fromRgb(kCoral),
                at(0xFFFFFFFF, 0.06),    at(0xFFFFFFFF, 0.12), std::nullopt};
    const QColor project = projectColor(card);
    // Every design but Internal takes these tones for a pale ground, whereas backdrop gives every
    // design but Project the dark one, so a further design has to be handled in both places. A
    // card without a project gets a bronze accent.
    return {QColor::fromRgb(kInk),
            QColor::fromRgb(kMuted),
            card.project ? card.project->color : QColor::fromRgb(kBronze),
            at(0xFFFFFFFF, 0.70),
            at(kSand, 0.45),
            project};
}

// Draws the white box and, inside it, the code or a note. qrCode fills its area to the edge, so
// margin supplies the blank border scanners need: on the plain back 330 - 2 * 26 leaves 278 for
// the code.
void qrBox(QPainter &painter, const QRectF &box, qreal radius, qreal margin, qreal border,
           const BackTones &tones, bool withShadow, const IdCardData &card,
           const std::optional<IdQr> &qr, bool placeholderText)
{
    if (withShadow)
        shadow(painter, box, radius, QColor::fromRgba(0x1F000000), QPointF(0, 6), 18);
    painter.save();
    painter.setBrush(Qt::white);
    if (tones.qrBorder)
        painter.setPen(QPen(*tones.qrBorder, border));
    else
        painter.setPen(Qt::NoPen);
    // A pen is centred on its outline, so insetting by half of it keeps the border within box: a
    // border of 5 moves the outline in by 2.5 and takes a radius of 30 to 27.5.
    const qreal half = tones.qrBorder ? border / 2 : 0;
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half, radius - half);
    painter.restore();
    const QRectF inner = box.adjusted(margin, margin, -margin, -margin);
    if (qr && !qr->url.isEmpty()) {
        qrCode(painter, inner, qr->url);
        return;
    }
    // sealedBack turns the note off, so without a code its box stays white.
    if (!placeholderText)
        return;
    const QString note =
        card.active ? u"Memuat kode QR…"_s : u"QR tidak tersedia —\nstatus tidak aktif"_s;
    const TextStyle s = style(600, 18, QColor::fromRgb(kMuted), 0, 1.2, 0, Qt::AlignHCenter);
    const qreal h = height(note, s, inner.width());
    text(painter, note, s, QRectF(inner.left(), inner.center().y() - h / 2, inner.width(), h));
}

QString phoneAndEmail(const IdCompany &company)
{
    return company.phone + u"  ·  "_s + company.email;
}

QString ownership(const IdCompany &company)
{
    return u"Kartu ini milik "_s + company.name + u" dan tidak dapat dipindahtangankan."_s;
}

// The return address block of the plain back; its height at width w, or painted at top.
qreal companyBlock(QPainter *painter, const IdCompany &company, const BackTones &tones,
                   const QRectF &area)
{
    // Only the left, top and width of area count; the height follows from the text. Padding of 20
    // on each side leaves this width for the lines.
    const qreal inner = area.width() - 40;
    struct Line
    {
        QString text;
        TextStyle style;
        qreal gapBefore;
    };
    // Measuring and painting walk the same list, so a line added or restyled here changes the
    // reported height and the drawing together.
    const Line lines[] = {
        {u"BILA MENEMUKAN KARTU INI"_s, style(800, 12, tones.accent, 1.8, 1.2, 1), 0},
        {u"Mohon kembalikan ke:"_s, style(500, 13.5, tones.secondary, 0, 1.2, 1), 6},
        {company.name, style(800, 15.5, tones.primary, 0, 1.2, 2), 4},
        {company.address, style(500, 13, tones.secondary, 0, 1.35, 3), 3},
        {phoneAndEmail(company), style(700, 13, tones.primary, 0, 1.2, 1), 6},
    };
    qreal h = 16;
    for (const Line &line : lines)
        h += line.gapBefore + height(line.text, line.style, inner);
    h += 16;
    if (!painter)
        return h;
    painter->save();
    painter->setPen(QPen(tones.blockBorder, 1.5));
    painter->setBrush(tones.blockFill);
    painter->drawRoundedRect(QRectF(area.left(), area.top(), area.width(), h), 18, 18);
    painter->restore();
    qreal y = area.top() + 16;
    for (const Line &line : lines) {
        y += line.gapBefore;
        // 200 is only room to lay out in; y moves on by the measured height.
        y += text(*painter, line.text, line.style, QRectF(area.left() + 20, y, inner, 200));
    }
    return h;
}

} // namespace

void backdrop(QPainter &painter, IdCardDesign design, IdSide side, qreal bleed,
              const QColor &projectColor)
{
    painter.save();
    // Moves the origin from the canvas corner to the trim corner, so the card's own coordinates
    // hold for every bleed and the strip at the left and top has negative ones.
    painter.translate(bleed, bleed);
    const QRectF r(QPointF(-bleed, -bleed), QPointF(kCardWidth + bleed, kCardHeight + bleed));
    if (design == IdCardDesign::Project)
        projectBackdrop(painter, side, bleed, r, projectColor);
    else
        internalBackdrop(painter, side, bleed, r);
    painter.restore();
}

void back(QPainter &painter, const IdCardData &card, const std::optional<IdQr> &qr)
{
    const bool project = card.design == IdCardDesign::Project;
    const BackTones tones = backTones(card);
    constexpr qreal left = 44;
    constexpr qreal w = kCardWidth - 88;
    qreal y = project ? 15 : 48;
    logo(painter, (kCardWidth - 150) / 2, y, 150, true);
    y += logoHeight(150);
    if (project) {
        y += 36;
        y += text(painter, card.project ? card.project->name : QString(),
                  style(700, 15, at(kInk, 0.75), 0.6, 1.2, 1, Qt::AlignHCenter),
                  QRectF(left, y, w, 20));
    }
    y += project ? 16 : 30;
    const QRectF box((kCardWidth - 330) / 2, y, 330, 330);
    qrBox(painter, box, 26, 30, 5, tones, project, card, qr, true);
    y += 330 + 16;
    y += text(painter, u"Pindai untuk verifikasi keaslian"_s,
              style(700, 17, tones.primary, 0, 1.2, 1, Qt::AlignHCenter), QRectF(left, y, w, 24));
    y += 4;
    // Without a QR the placeholder still takes up the line, so what follows stays where it is when
    // the QR arrives.
    const QString link = qr ? qr->shortUrl() : IdCardSettings::verifyHost() + u"/v/…"_s;
    y += text(painter, link, style(600, 14.5, tones.accent, 0.3, 1.2, 1, Qt::AlignHCenter),
              QRectF(left, y, w, 20));
    y += 20;
    y += text(painter, card.name, style(800, 19, tones.primary, 0, 1.2, 1, Qt::AlignHCenter),
              QRectF(left, y, w, 26));
    // Last of the upper stack: y is not moved on, and a card without a code shifts nothing.
    if (card.code)
        text(painter, *card.code, style(600, 15, tones.secondary, 1.0, 1.2, 1, Qt::AlignHCenter),
             QRectF(left, y, w, 20));

    // The rest stands at the bottom, above the bottom margin.
    TextStyle noteStyle = style(500, 11.5, tones.secondary, 0, 1.35, 2, Qt::AlignHCenter);
    noteStyle.ellipsis = false;
    const TextStyle webStyle = style(700, 12.5, tones.secondary, 0.8, 1.2, 1, Qt::AlignHCenter);
    // The bottom group is measured before it is placed. Its top is found by going up from 34 units
    // above the card's edge, and the gaps of 14 and 4 must be the same in the drawing below, or
    // the website line misses that margin.
    const qreal blockH = companyBlock(nullptr, card.company, tones, QRectF(left, 0, w, 0));
    const qreal noteH = height(ownership(card.company), noteStyle, w);
    const qreal webH = height(card.company.website, webStyle, w);
    qreal bottom = kCardHeight - 34 - webH - 4 - noteH - 14 - blockH;
    bottom += companyBlock(&painter, card.company, tones, QRectF(left, bottom, w, 0));
    bottom += 14;
    bottom += text(painter, ownership(card.company), noteStyle, QRectF(left, bottom, w, noteH));
    bottom += 4;
    text(painter, card.company.website, webStyle, QRectF(left, bottom, w, webH));
}

// sealOverlays is told only whether a signature is wanted, nothing about the card, so the parts
// around the stamp stand at fixed places instead of following the text.
void sealedBack(QPainter &painter, const IdCardData &card, const std::optional<IdQr> &qr,
                const IdSealCaption &seal)
{
    const bool project = card.design == IdCardDesign::Project;
    const BackTones tones = backTones(card);
    logo(painter, (kCardWidth - 150) / 2, project ? 15 : 40, 150, true);
    qrBox(painter, QRectF(155, 100, 230, 230), 22, 22, 4, tones, false, card, qr, false);
    text(painter, u"Pindai untuk verifikasi keaslian"_s,
         style(700, 16, tones.primary, 0, 1.2, 1, Qt::AlignHCenter),
         QRectF(0, 342, kCardWidth, 22));
    text(painter, seal.title, style(600, 13, tones.secondary, 0.4, 1.2, 1, Qt::AlignHCenter),
         QRectF(40, 420, 460, 18));
    // Nothing is painted between the title's box, which ends at 438, and this line at 526; the
    // name stands right under it.
    painter.fillRect(QRectF(150, 526, 240, 2), project ? at(kInk, 0.40) : at(0xFFFFFFFF, 0.35));
    text(painter, seal.name.value_or(card.company.name),
         style(800, 15, tones.primary, 0, 1.2, 1, Qt::AlignHCenter), QRectF(40, 532, 460, 20));

    const qreal inner = kCardWidth - 88 - 36;
    const TextStyle head = style(800, 11, tones.accent, 1.2, 1.2, 1);
    const TextStyle name = style(800, 14.5, tones.primary, 0, 1.2, 2);
    const TextStyle address = style(500, 12.5, tones.secondary, 0, 1.3, 2);
    const TextStyle contact = style(700, 12.5, tones.primary, 0, 1.2, 1);
    const QString headText = u"BILA MENEMUKAN KARTU INI, MOHON KEMBALIKAN KE"_s;
    // The gaps of 13, 5, 2, 4 and 13 are repeated in the drawing below; change them in both, or
    // the text no longer fits its frame.
    const qreal h = 13 + height(headText, head, inner) + 5 +
                    height(card.company.name, name, inner) + 2 +
                    height(card.company.address, address, inner) + 4 +
                    height(phoneAndEmail(card.company), contact, inner) + 13;
    // The bottom edge is fixed at 92 above the card's end, so a name or address that wraps pushes
    // the block's top up.
    const QRectF block(44, kCardHeight - 92 - h, kCardWidth - 88, h);
    painter.save();
    painter.setPen(QPen(tones.blockBorder, 1.5));
    painter.setBrush(tones.blockFill);
    painter.drawRoundedRect(block, 16, 16);
    painter.restore();
    qreal y = block.top() + 13;
    y += text(painter, headText, head, QRectF(block.left() + 18, y, inner, 20)) + 5;
    y += text(painter, card.company.name, name, QRectF(block.left() + 18, y, inner, 40)) + 2;
    y += text(painter, card.company.address, address, QRectF(block.left() + 18, y, inner, 40)) + 4;
    text(painter, phoneAndEmail(card.company), contact, QRectF(block.left() + 18, y, inner, 20));

    // Placed by its lower edge, like the website line: 11 * 1.2 = 13.2 high, ending 52 above the
    // card's end and so 40 below the block's lower edge.
    text(painter, ownership(card.company),
         style(500, 11, tones.secondary, 0, 1.2, 1, Qt::AlignHCenter),
         QRectF(40, kCardHeight - 52 - 11 * 1.2, 460, 11 * 1.2));
    text(painter, card.company.website,
         style(700, 12.5, tones.secondary, 0.8, 1.2, 1, Qt::AlignHCenter),
         QRectF(0, kCardHeight - 30 - 12.5 * 1.2, kCardWidth, 12.5 * 1.2));
}

} // namespace velto::idcard::faces
