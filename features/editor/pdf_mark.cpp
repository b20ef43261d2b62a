/*
 * Sorts marks into families by their type string and writes them as the JSON objects of the
 * overlay operation. The type decides which fields are written, so a new type needs a place both
 * in the lists of family and in the branches of toOverlayJson. Positions and sizes pass through
 * unchanged, as fractions of the page.
 */
#include "features/editor/pdf_mark.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

using core::Json;

PdfMark::Family PdfMark::family() const
{
    static const QStringList strokes{u"ink"_s,    u"highlight"_s, u"underline"_s,
                                     u"strike"_s, u"line"_s,      u"arrow"_s};
    static const QStringList boxes{u"hlbox"_s,  u"rect"_s,  u"ellipse"_s, u"whiteout"_s,
                                   u"redact"_s, u"image"_s, u"edittext"_s};
    if (strokes.contains(type))
        return Family::Stroke;
    if (boxes.contains(type))
        return Family::Box;
    // A type in neither list, an unknown one included, counts as Text.
    return Family::Text;
}

QString markColorText(quint32 argb)
{
    // The padding keeps leading zeros: 0xFF00000A is masked to 0xA, printed as "a" and becomes
    // "#00000a".
    return u'#' + QString::number(argb & 0xFFFFFFu, 16).rightJustified(6, u'0');
}

namespace {

void markAddBox(Json &out, const PdfMark &mark)
{
    out["x"] = mark.at.x();
    out["y"] = mark.at.y();
    out["w"] = mark.size.width();
    out["h"] = mark.size.height();
}

} // namespace

Json PdfMark::toOverlayJson() const
{
    Json out = Json::object();
    const std::string colorText = markColorText(color).toStdString();
    const std::string typeText = type.toStdString();
    auto base = [&] {
        out["color"] = colorText;
        out["width"] = width;
    };
    // Strokes are tested by family and carry points; the later branches compare single types and
    // carry a position instead.
    if (family() == Family::Stroke) {
        base();
        out["type"] = typeText;
        Json list = Json::array();
        for (const QPointF &p : points)
            list.push_back(Json::array({p.x(), p.y()}));
        out["points"] = std::move(list);
    } else if (type == u"hlbox"_s) {
        out["type"] = "hlbox";
        markAddBox(out, *this);
        out["color"] = colorText;
    } else if (type == u"rect"_s || type == u"ellipse"_s) {
        base();
        out["type"] = typeText;
        markAddBox(out, *this);
    } else if (type == u"whiteout"_s || type == u"redact"_s) {
        // The redact type changes its name on the way out, to "redactbox"; neither of the two
        // carries a colour or width.
        out["type"] = type == u"redact"_s ? "redactbox" : "whiteout";
        markAddBox(out, *this);
    } else if (type == u"image"_s) {
        out["type"] = "image";
        markAddBox(out, *this);
        out["image"] = imageBytes.toBase64().toStdString();
    } else if (type == u"edittext"_s) {
        base();
        // Sent as "text" like a plain text mark, but with a box and a white fill, which the last
        // branch leaves out.
        out["type"] = "text";
        markAddBox(out, *this);
        out["text"] = text.toStdString();
        out["fontSize"] = fontSize;
        out["fill"] = "#ffffff";
    } else {
        base();
        out["type"] = typeText;
        out["x"] = at.x();
        out["y"] = at.y();
        const bool glyph = type == u"check"_s || type == u"cross"_s;
        // Check and cross marks are told by their type alone, so a text they hold is sent as an
        // empty string.
        out["text"] = glyph ? std::string() : text.toStdString();
        out["fontSize"] = fontSize;
    }
    return out;
}

PdfMarkPtr makeMark(const QString &type, quint32 color)
{
    auto mark = std::make_shared<PdfMark>();
    mark->type = type;
    // An image mark ignores the colour passed in; toOverlayJson writes none for it either.
    mark->color = type == u"image"_s ? 0xFF0B1724u : color;
    return mark;
}

} // namespace velto::editor
