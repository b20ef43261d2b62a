#include "features/editor/mark_paint.h"
#include "features/editor/pdf_mark.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::editor;

namespace {

PdfMark markOf(const QString &type, quint32 color = 0xFFC63D2A)
{
    PdfMark m;
    m.type = type;
    m.color = type == u"image"_s ? 0xFF0B1724u : color;
    m.points = {{0.1, 0.2}, {0.5, 0.2}};
    m.at = {0.25, 0.5};
    m.size = {0.125, 0.0625};
    m.text = u"Catatan"_s;
    return m;
}

TEST(PdfMarkJson, EveryTypeInItsKeyOrder)
{
    struct Case
    {
        const char *type;
        const char *json;
    };
    const std::vector<Case> cases{
        {"line",
         R"({"color":"#c63d2a","width":0.004,"type":"line","points":[[0.1,0.2],[0.5,0.2]]})"},
        {"highlight",
         R"({"color":"#c63d2a","width":0.004,"type":"highlight","points":[[0.1,0.2],[0.5,0.2]]})"},
        {"hlbox", R"({"type":"hlbox","x":0.25,"y":0.5,"w":0.125,"h":0.0625,"color":"#c63d2a"})"},
        {"rect",
         R"({"color":"#c63d2a","width":0.004,"type":"rect","x":0.25,"y":0.5,"w":0.125,"h":0.0625})"},
        {"ellipse",
         R"({"color":"#c63d2a","width":0.004,"type":"ellipse","x":0.25,"y":0.5,"w":0.125,"h":0.0625})"},
        {"whiteout", R"({"type":"whiteout","x":0.25,"y":0.5,"w":0.125,"h":0.0625})"},
        {"redact", R"({"type":"redactbox","x":0.25,"y":0.5,"w":0.125,"h":0.0625})"},
        {"image", R"({"type":"image","x":0.25,"y":0.5,"w":0.125,"h":0.0625,"image":""})"},
        {"edittext",
         R"({"color":"#c63d2a","width":0.004,"type":"text","x":0.25,"y":0.5,"w":0.125,"h":0.0625,)"
         R"("text":"Catatan","fontSize":0.024,"fill":"#ffffff"})"},
        {"text",
         R"({"color":"#c63d2a","width":0.004,"type":"text","x":0.25,"y":0.5,"text":"Catatan","fontSize":0.024})"},
        {"check",
         R"({"color":"#c63d2a","width":0.004,"type":"check","x":0.25,"y":0.5,"text":"","fontSize":0.024})"},
        {"stamp",
         R"({"color":"#c63d2a","width":0.004,"type":"stamp","x":0.25,"y":0.5,"text":"Catatan","fontSize":0.024})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(markOf(QString::fromLatin1(c.type)).toOverlayJson().dump(), c.json) << c.type;

    PdfMark empty = markOf(u"ink"_s);
    empty.points.clear();
    EXPECT_EQ(empty.toOverlayJson()["points"], Json::array());
    PdfMark picture = markOf(u"image"_s);
    picture.imageBytes = "JPG";
    EXPECT_EQ(picture.toOverlayJson()["image"], "SlBH");
    EXPECT_EQ(markColorText(0xFF0B1724), u"#0b1724"_s);
    EXPECT_EQ(markColorText(0xFF000000), u"#000000"_s);
}

class MarkPaintTest : public ::testing::Test
{
protected:
    static QImage paint(const PdfMark &mark, QSize size = {200, 200}, QColor background = Qt::white)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(background);
        QPainter painter(&image);
        paintMark(painter, QSizeF(size), mark);
        painter.end();
        return image;
    }
};

TEST_F(MarkPaintTest, StrokesDotsArrowsAndHighlightsAgainstTheirPixels)
{
    PdfMark dot = markOf(u"ink"_s, 0xFF000000);
    dot.points = {{0.5, 0.5}};
    dot.width = 0.05; // 10 pixels round
    const QImage ink = paint(dot);
    EXPECT_LT(qGray(ink.pixel(100, 100)), 30);
    EXPECT_LT(qGray(ink.pixel(100, 104)), 60);
    EXPECT_GT(qGray(ink.pixel(104, 104)), 200); // the corner of a round dot stays white

    PdfMark square = markOf(u"highlight"_s, 0xFF0000FF);
    square.points = {{0.5, 0.5}};
    square.width = 0.0125; // 2.5 * 4 = 10 pixels, square caps
    const QImage hl = paint(square, {200, 200}, QColor(200, 200, 200));
    const QRgb corner = hl.pixel(104, 104);
    // Multiplied at 38 %: grey times blue darkens red and green and keeps blue.
    EXPECT_NEAR(qRed(corner), 124, 6);
    EXPECT_NEAR(qBlue(corner), 200, 6);

    PdfMark arrow = markOf(u"arrow"_s, 0xFF000000);
    arrow.points = {{0.1, 0.5}, {0.9, 0.5}};
    arrow.width = 0.005; // a thin arrow (1 pixel) still gets an 8-pixel head, not a 4-pixel one
    const QImage a = paint(arrow);
    int darkest = 255;
    for (int x = 172; x <= 176; ++x) {
        for (int y = 95; y <= 98; ++y)
            darkest = std::min(darkest, qGray(a.pixel(x, y)));
    }
    EXPECT_LT(darkest, 160); // the upper side of the head, 8 pixels back from the tip
    PdfMark single = arrow;
    single.points = {{0.5, 0.5}};
    const QImage s = paint(single);
    EXPECT_GT(qGray(s.pixel(94, 97)), 250);
}

TEST_F(MarkPaintTest, BoxesNotesAndHitBounds)
{
    PdfMark missing = markOf(u"image"_s);
    const QImage placeholder = paint(missing);
    EXPECT_NEAR(qRed(placeholder.pixel(60, 105)), 255 - 0x22, 2);
    EXPECT_EQ(markBounds(missing, {200, 200}), QRectF(42, 92, 41, 28.5));

    PdfMark note = markOf(u"note"_s, 0xFF00FF00);
    note.at = {0.1, 0.1};
    const QImage n = paint(note, {400, 400});
    EXPECT_EQ(n.pixel(41, 50), QColor(0xF2, 0xC2, 0x00).rgb()); // the left bar
    EXPECT_EQ(n.pixel(60, 44), QColor(0xFF, 0xF3, 0xA6).rgb()); // the card

    PdfMark bare = markOf(u"line"_s);
    bare.points.clear();
    EXPECT_TRUE(markBounds(bare, {200, 200}).isEmpty());
    PdfMark line = markOf(u"line"_s);
    line.width = 0.01;
    // Points at (20, 40) and (100, 40), 2-pixel squares, grown by 2 + 6.
    EXPECT_EQ(markBounds(line, {200, 200}), QRectF(11, 31, 98, 18));

    PdfMark edge = markOf(u"text"_s);
    edge.at = {0.95, 0.1};
    edge.text = u"kata kata kata"_s;
    // Wraps at a tenth of the page: several lines.
    EXPECT_GT(markBounds(edge, {1000, 1000}).height(), 3 * 0.024 * 1000 * 1.25);
}

} // namespace
