/*
 * Draws a watermark, page numbers or a header and footer over the pages of a PDF. demoPdfStamp
 * first paints the stamps with Qt into a PDF of their own, one page for each input page and of its
 * size, with stampPage choosing what goes on each. It then uses qpdf to place stamp page i over
 * input page i as a form object, so the page's own content is kept and not redrawn. The two PDFs
 * are linked by page order alone, so a page without a stamp still needs its empty stamp page.
 */
#include "tools/demo_backend/demo_pdf_stamps.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <set>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value that is not a string both give the fallback, but an empty string is
// kept. The options.value calls in this code differ: they throw on a value of the wrong type.
QString stampText(const Json &options, const char *key, const char *fallback = "")
{
    const auto it = options.find(key);
    return QString::fromStdString(it != options.end() && it->is_string() ? it->get<std::string>()
                                                                         : std::string(fallback));
}

// "1-3, 5": the zero-based pages of count it names; empty names every page.
std::set<int> stampPages(const QString &spec, int count)
{
    std::set<int> out;
    const QString text = spec.trimmed();
    if (text.isEmpty()) {
        for (int i = 0; i < count; ++i)
            out.insert(i);
        return out;
    }
    static const QRegularExpression range(u"^(\\d+)(?:-(\\d+))?$"_s);
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const auto m = range.match(item.trimmed());
        if (!m.hasMatch())
            continue;
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
        // Ranges work in either direction and are cut to the document: "4-2" of 3 pages runs from
        // 2 to 3 and gives the indexes 1 and 2. Items outside the document add nothing.
        for (int n = std::max(1, std::min(a, b)); n <= std::min(count, std::max(a, b)); ++n)
            out.insert(n - 1);
    }
    return out;
}

QString stampFill(QString text, int number, int total, const QString &file)
{
    text.replace(u"{n}"_s, QString::number(number));
    text.replace(u"{total}"_s, QString::number(total));
    text.replace(u"{file}"_s, file);
    // The locale is fixed, so month names are Indonesian whatever the server is set to.
    text.replace(u"{date}"_s, QLocale(u"id_ID"_s).toString(QDate::currentDate(), u"d MMMM yyyy"_s));
    return text;
}

// Draws text with its anchor point at (x, y): align is -1 (left), 0 (centre) or 1 (right).
void stampDraw(QPainter &painter, const QString &text, double x, double y, int align)
{
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // For text 60 wide at x = 300, drawing starts at 300 (left), 270 (centre) or 240 (right). y is
    // the baseline, not the top.
    painter.drawText(QPointF(x - (align + 1) * width / 2, y), text);
}

void stampWatermark(QPainter &painter, QSizeF page, const Json &options, const QImage &image)
{
    QColor color(stampText(options, "color", "#C63D2A"));
    painter.setOpacity(std::clamp(options.value("opacity", 0.18), 0.05, 0.8));
    painter.setPen(color.isValid() ? color : QColor(0xC6, 0x3D, 0x2A));
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    // An eighth of the shorter side, so the mark scales with the page: 74 on an A4 page 595 points
    // wide.
    font.setPixelSize(static_cast<int>(std::min(page.width(), page.height()) / 8));
    painter.setFont(font);
    const QString text = stampText(options, "text", "RAHASIA");
    const int rotation = options.value("rotation", 45);
    const std::string position = options.value("position", std::string("center"));
    // The origin moves to the centre and the drawing turns around it; save and restore let the
    // next tile start from the page's own coordinates.
    auto at = [&](QPointF centre) {
        painter.save();
        painter.translate(centre);
        // QPainter turns clockwise for positive angles, so the sign is flipped to make a positive
        // rotation rise to the right.
        painter.rotate(-rotation);
        if (image.isNull()) {
            // The baseline sits a third of the font size below the centre, which puts the middle
            // of the letters near it.
            stampDraw(painter, text, 0, font.pixelSize() / 3.0, 0);
        } else {
            const double w = page.width() * 0.4;
            // The height follows the picture's proportions: at 238 wide, a 400 by 200 picture is
            // 119 high.
            const double h = w * image.height() / std::max(1, image.width());
            painter.drawImage(QRectF(-w / 2, -h / 2, w, h), image);
        }
        painter.restore();
    };
    if (position == "tile") {
        // Rows at 1/6, 3/6 and 5/6 of the height and columns at 1/4 and 3/4 of the width, so six
        // marks.
        for (double y = page.height() / 6; y < page.height(); y += page.height() / 3)
            for (double x = page.width() / 4; x < page.width(); x += page.width() / 2)
                at({x, y});
    } else if (position == "top") {
        at({page.width() / 2, page.height() * 0.12});
    } else if (position == "bottom") {
        at({page.width() / 2, page.height() * 0.88});
    } else {
        at({page.width() / 2, page.height() / 2});
    }
}

// The stamp of page index of total drawn over a page of size points.
void stampPage(QPainter &painter, const QString &op, QSizeF page, int index, int total,
               const QString &file, const Json &options, const QImage &image)
{
    if (op == u"watermark"_s) {
        if (stampPages(stampText(options, "pages"), total).contains(index))
            stampWatermark(painter, page, options, image);
        return;
    }
    const double margin = 28;
    if (op == u"page_numbers"_s) {
        // Skipping the first page does not shift the count: with start 1, the second page still
        // shows 2.
        if (index == 0 && options.value("skipFirst", false))
            return;
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(std::clamp(options.value("size", 10), 7, 20));
        painter.setFont(font);
        painter.setPen(QColor(0x0B, 0x17, 0x24));
        const int number = options.value("start", 1) + index;
        const QString text = stampFill(stampText(options, "format", "Halaman {n} dari {total}"),
                                       number, total, file);
        const std::string position = options.value("position", std::string("bc"));
        // position is two letters, as in "tr" for top right; anything of another length means
        // bottom centre. y is a baseline, so at the top the font size is added to keep the text
        // below the margin.
        const double y = position.size() == 2 && position[0] == 't' ? margin + font.pixelSize()
                                                                    : page.height() - margin;
        const char side = position.size() == 2 ? position[1] : 'c';
        const int align = side == 'l' ? -1 : side == 'r' ? 1 : 0;
        const double x = align < 0 ? margin : align > 0 ? page.width() - margin : page.width() / 2;
        stampDraw(painter, text, x, y, align);
        return;
    }
    // Only "header_footer" gets this far, as demoPdfStamp refuses other operations.
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(std::clamp(options.value("size", 9), 7, 16));
    painter.setFont(font);
    painter.setPen(QColor(0x0B, 0x17, 0x24));
    const bool line = options.value("line", false);
    const auto band = [&](const char *key, double y, double lineY) {
        const Json slots = options.value(key, Json::object());
        if (!slots.is_object())
            return;
        bool any = false;
        const std::pair<const char *, int> places[] = {{"left", -1}, {"center", 0}, {"right", 1}};
        for (const auto &[slot, align] : places) {
            const QString text = stampFill(stampText(slots, slot), index + 1, total, file);
            if (text.isEmpty())
                continue;
            any = true;
            const double x = align < 0   ? margin
                             : align > 0 ? page.width() - margin
                                         : page.width() / 2;
            stampDraw(painter, text, x, y, align);
        }
        // The rule is drawn only beside text, so an empty band leaves no stray line.
        if (any && line)
            painter.drawLine(QPointF(margin, lineY), QPointF(page.width() - margin, lineY));
    };
    // Header text has its baseline at 28 and its rule at 32. On a page 842 high with size 9, the
    // footer text is at 814 and its rule above it at 803.
    band("header", margin, margin + 4);
    band("footer", page.height() - margin, page.height() - margin - font.pixelSize() - 2);
}

QByteArray stampWrite(QPDF &pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char *>(buffer->getBuffer()),
            static_cast<qsizetype>(buffer->getSize())};
}

} // namespace

QByteArray demoPdfStamp(const QString &op, const QByteArray &pdf, const QString &password,
                        const QString &fileName, const Json &options, const QByteArray &image)
{
    if (op != u"watermark"_s && op != u"page_numbers"_s && op != u"header_footer"_s)
        throw std::invalid_argument("not a stamp");
    QPDF input;
    input.setSuppressWarnings(true);
    input.processMemoryFile("upload.pdf", pdf.constData(), static_cast<size_t>(pdf.size()),
                            password.toUtf8().constData());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(input).getAllPages();
    const int total = static_cast<int>(pages.size());

    // A picture that is missing or cannot be decoded gives a null image, and the watermark falls
    // back to its text.
    const QImage picture = image.isEmpty() ? QImage() : QImage::fromData(image);
    // The stamps, one page each at the size of the page they go on.
    QByteArray overlay;
    {
        // The painter, writer and buffer end with this block, so overlay is complete before qpdf
        // reads it.
        QBuffer buffer(&overlay);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so the margins and font sizes in
        // stampPage are points.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        for (int i = 0; i < total; ++i) {
            const auto box = pages[static_cast<std::size_t>(i)].getMediaBox().getArrayAsRectangle();
            // The corners of a MediaBox may come in either order, hence the absolute values.
            const QSizeF size(std::abs(box.urx - box.llx), std::abs(box.ury - box.lly));
            // Has to be set before the page is started by begin or newPage. The exact match keeps
            // a size close to a standard one from being snapped to it.
            writer.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
            if (i == 0)
                painter.begin(&writer);
            else
                writer.newPage();
            painter.setRenderHint(QPainter::Antialiasing);
            stampPage(painter, op, size, i, total, fileName, options, picture);
        }
        painter.end();
    }
    QPDF stamps;
    stamps.setSuppressWarnings(true);
    stamps.processMemoryFile("stamps.pdf", overlay.constData(),
                             static_cast<size_t>(overlay.size()));
    std::vector<QPDFPageObjectHelper> stampPages = QPDFPageDocumentHelper(stamps).getAllPages();
    for (std::size_t i = 0; i < pages.size() && i < stampPages.size(); ++i) {
        QPDFPageObjectHelper &page = pages[i];
        // An object of one QPDF cannot be used in another without this copy. Its stream data is
        // still read from overlay on writing, so overlay must live until stampWrite is done.
        QPDFObjectHandle form = input.copyForeignObject(stampPages[i].getFormXObjectForPage());
        // With true, resources that are inherited or shared are copied to this page first, so a
        // new /XObject entry is set here alone.
        QPDFObjectHandle resources = page.getAttribute("/Resources", true);
        if (!resources.hasKey("/XObject"))
            resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        resources.getKey("/XObject").replaceKey("/VeltoStamp", form);
        // This only returns drawing commands that refer to the form by name, so the name must
        // equal the key set above.
        const std::string place =
            page.placeFormXObject(form, "/VeltoStamp", page.getMediaBox().getArrayAsRectangle());
        // The page's own drawing is closed in q/Q, so whatever it leaves set does not reach
        // the stamp.
        page.addPageContents(QPDFObjectHandle::newStream(&input, "q\n"), true);
        // The result reads q, page, Q, q, stamp, Q. The leading line break keeps Q from running
        // into the page's last operator.
        page.addPageContents(QPDFObjectHandle::newStream(&input, "\nQ\nq\n" + place + "\nQ\n"),
                             false);
    }
    return stampWrite(input);
}

} // namespace velto::demo
