#include "features/editor/mark_paint.h"
#include "features/editor/pdf_mark.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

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

namespace {

bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Marks follow the boxes and text of opened files: a number that is not one makes a mark that is
// neither drawn nor hit; a stroke only leaves such points out.
TEST_F(MarkPaintTest, MarksWithNumbersThatAreNotNumbersAreNeitherDrawnNorHit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QSizeF page(200, 200);
    struct Case
    {
        const char *type;
        std::function<void(PdfMark &)> spoil;
    };
    const Case cases[] = {
        {"ink", [&](PdfMark &m) { m.width = nan; }},
        {"arrow",
         [&](PdfMark &m) {
             m.points = {{nan, 0.5}, {inf, inf}};
         }},
        {"hlbox",
         [&](PdfMark &m) {
             m.size = {inf, 0.1};
         }},
        {"rect", [&](PdfMark &m) { m.width = inf; }},
        {"image",
         [&](PdfMark &m) {
             m.at = {nan, 0.1};
         }},
        {"edittext", [&](PdfMark &m) { m.fontSize = nan; }},
        {"text",
         [&](PdfMark &m) {
             m.at = {0.1, inf};
         }},
        {"note", [&](PdfMark &m) { m.fontSize = inf; }},
    };
    for (const Case &c : cases) {
        PdfMark mark = markOf(QString::fromLatin1(c.type));
        c.spoil(mark);
        EXPECT_TRUE(allWhite(paint(mark))) << c.type;
        EXPECT_TRUE(markBounds(mark, page).isEmpty()) << c.type;
    }

    PdfMark holed = markOf(u"ink"_s, 0xFF000000);
    holed.width = 0.05;
    holed.points = {{0.1, 0.5}, {nan, nan}, {0.9, 0.5}};
    PdfMark whole = holed;
    whole.points = {{0.1, 0.5}, {0.9, 0.5}};
    EXPECT_LT(qGray(paint(holed).pixel(100, 100)), 100);
    EXPECT_EQ(markBounds(holed, page), markBounds(whole, page));

    // Letters of an absurd size are drawn at a size the font engine holds.
    PdfMark giant = markOf(u"text"_s);
    giant.fontSize = 1e300;
    (void)paint(giant);
    EXPECT_FALSE(markBounds(giant, page).isEmpty());
}

// A text of a million letters is laid out only as far as the page goes: what shows is the same,
// and a paint or a hit test takes no minutes.
TEST_F(MarkPaintTest, ALongTextIsLaidOutOnlyDownToThePageBottom)
{
    const QSizeF page(200, 200);
    PdfMark note = markOf(u"note"_s);
    note.at = {0.1, 0.8};
    note.text = QString(1000000, u'x');
    const QRectF hit = markBounds(note, page);
    EXPECT_GT(hit.bottom(), page.height());
    EXPECT_LT(hit.bottom(), 2 * page.height());
    // The card runs on past the bottom edge: no corner of it shows.
    EXPECT_EQ(paint(note).pixel(60, 199), QColor(0xFF, 0xF3, 0xA6).rgb());

    PdfMark above = markOf(u"edittext"_s);
    above.at = {0.1, -1e6};
    above.text = note.text;
    EXPECT_TRUE(allWhite(paint(above)));

    // A hundred thousand marks, a few of them spoilt, are all painted and measured.
    std::vector<PdfMarkPtr> many;
    for (int i = 0; i < 100000; ++i) {
        auto mark = std::make_shared<PdfMark>(markOf(i % 2 ? u"hlbox"_s : u"ink"_s));
        if (i % 1000 == 0)
            mark->at = {1e15, std::numeric_limits<double>::quiet_NaN()};
        many.push_back(std::move(mark));
    }
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintMarks(painter, page, many);
    painter.end();
    EXPECT_FALSE(allWhite(image));
}

// On screen the marks lie in a layer of their own over the page: a highlight darkens another
// highlight but not the page under it, which only flattening multiplies.
TEST_F(MarkPaintTest, OnScreenHighlightsLieOverThePageInALayer)
{
    PdfMark box = markOf(u"hlbox"_s, 0xFFF2C200);
    box.at = {0.25, 0.25};
    box.size = {0.5, 0.5};
    const std::vector<PdfMarkPtr> marks{std::make_shared<PdfMark>(box),
                                        std::make_shared<PdfMark>(box)};
    QImage shown(200, 200, QImage::Format_ARGB32_Premultiplied);
    shown.fill(QColor(100, 100, 100));
    QPainter painter(&shown);
    paintMarksInLayer(painter, QSizeF(200, 200), marks);
    painter.end();
    // Two yellow layers multiplied in the layer, then laid over grey: red well above the grey.
    EXPECT_GT(qRed(shown.pixel(100, 100)), 130);
    EXPECT_EQ(shown.pixel(10, 10), QColor(100, 100, 100).rgb());

    QImage flat(200, 200, QImage::Format_ARGB32_Premultiplied);
    flat.fill(QColor(100, 100, 100));
    QPainter direct(&flat);
    paintMarks(direct, QSizeF(200, 200), marks);
    direct.end();
    EXPECT_LE(qRed(flat.pixel(100, 100)), 100);
}

} // namespace
