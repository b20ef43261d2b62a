/*
 * Finds the areas to black out and turns them into pages ready for output. A search goes from a
 * pattern or literal to a regular expression, from there to matches in each page's text, and from
 * the matches to rectangles built from the character boxes. Areas may also be dragged or removed
 * by hand. At the end the rectangles of each page become marks on fresh page references; the input
 * pages stay as they were.
 */
#include "features/pdf_tools/pdf_redact.h"

#include "features/editor/pdf_mark.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

namespace {

// ECMAScript's white space and line terminators.
const QString &redactSpaceSet()
{
    // Written without the surrounding brackets, so it can be put inside a class the pattern has
    // already opened.
    static const QString set =
        u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
        u"\\x{205F}\\x{3000}\\x{FEFF}"_s;
    return set;
}

} // namespace

const std::vector<RedactPattern> &redactPatterns()
{
    static const std::vector<RedactPattern> patterns{
        {u"NIK"_s, u"\\b\\d{16}\\b"_s},
        {u"NPWP"_s,
         u"\\b\\d{2}[.\\s]?\\d{3}[.\\s]?\\d{3}[.\\s]?\\d[-.\\s]?\\d{3}[.\\s]?\\d{3}\\b"_s},
        {u"No. HP"_s, u"(\\+62|\\b0)8\\d{1,3}[-\\s]?\\d{3,4}[-\\s]?\\d{3,5}\\b"_s},
        {u"Email"_s, u"[\\w.+-]+@[\\w-]+\\.[\\w.-]+"_s},
        {u"No. rekening"_s, u"\\b\\d{10,15}\\b"_s},
    };
    return patterns;
}

QRegularExpression redactRegex(const QString &pattern)
{
    // Inside a class \s becomes the set's members; outside, a class of them. \d and \w stay
    // ASCII as in ECMAScript, which is also the matcher's default.
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // An escape is consumed as a pair, so "\[" or "\]" does not switch inClass.
        if (c == u'\\' && i + 1 < pattern.size()) {
            const QChar next = pattern[i + 1];
            if (next == u's') {
                // "[.\s]" keeps its own brackets and gains the set's members, while a lone "\s"
                // becomes a class of its own.
                out += inClass ? redactSpaceSet() : u'[' + redactSpaceSet() + u']';
            } else {
                out += c;
                out += next;
            }
            ++i;
            continue;
        }
        if (c == u'[')
            inClass = true;
        else if (c == u']')
            inClass = false;
        out += c;
    }
    return QRegularExpression(out);
}

// Escaping makes the typed text match as it stands: "a.b" finds no "axb", though it does find
// "A.B".
QRegularExpression redactLiteral(const QString &text)
{
    return QRegularExpression(QRegularExpression::escape(text),
                              QRegularExpression::CaseInsensitiveOption);
}

// Each pair is a start and an end just past the match: "\d+" in "ab 12" gives 3 and 5. An invalid
// expression gives no pairs.
std::vector<std::pair<int, int>> redactMatches(const QRegularExpression &regex, const QString &text)
{
    std::vector<std::pair<int, int>> out;
    if (!regex.isValid())
        return out;
    auto it = regex.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A pattern such as "a*" also matches nothing at all; such a match covers no text and
        // would give no area.
        if (match.capturedEnd() > match.capturedStart())
            out.emplace_back(static_cast<int>(match.capturedStart()),
                             static_cast<int>(match.capturedEnd()));
    }
    return out;
}

std::vector<QRectF> redactFind(const QRegularExpression &regex, const QString &text,
                               const std::vector<QRectF> &boxes, const editor::PageRef &ref)
{
    std::vector<QRectF> out;
    for (const auto &[start, end] : redactMatches(regex, text)) {
        // One match can give several rectangles. Each grows by 0.002 on every side, so a width of
        // 0.100 becomes 0.104 and the edges of the letters are covered too.
        for (const QRectF &line : editor::textLineRects(text, boxes, start, end, ref))
            out.push_back(line.adjusted(-0.002, -0.002, 0.002, 0.002));
    }
    return out;
}

QString redactFindStatus(int index, int count)
{
    return u"Mencari di halaman "_s + QString::number(index + 1) + u'/' + QString::number(count) +
           u"…"_s;
}

RedactFound redactSearch(const std::vector<editor::PageRef> &pages, const QRegularExpression &regex,
                         const editor::StatusCallback &onStatus)
{
    RedactFound found;
    const auto count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        const editor::PageRef &ref = pages[static_cast<size_t>(i)];
        // Called outside the try block: an exception from the callback ends the search instead of
        // counting as a failed page.
        if (onStatus)
            onStatus(redactFindStatus(i, count));
        try {
            const QString text = ref.document->pageText(ref.pageIndex);
            std::vector<QRectF> rects;
            // Character boxes cost more than the text: only pages with a match read them.
            if (!redactMatches(regex, text).empty()) {
                // The match is run again on geometry.text, because the boxes belong to that text
                // and its positions.
                const editor::PageText geometry = ref.document->textGeometry(ref.pageIndex);
                rects = redactFind(regex, geometry.text, geometry.boxes, ref);
            }
            // A page without a match adds an empty entry, which keeps rects[i] belonging to
            // pages[i].
            found.rects.push_back(std::move(rects));
        } catch (const std::exception &) {
            // Stops at the first page that fails but keeps what was found: if the third page
            // fails, rects holds two entries and failed is set.
            found.failed = true;
            break;
        }
    }
    return found;
}

std::optional<QRectF> redactDragResult(QPointF anchor, QPointF point)
{
    // Normalized, so a drag up or to the left gives the same area as one down to the right.
    const QRectF rect = QRectF(anchor, point).normalized();
    // Both sides must exceed their minimum, so a click or a thin stroke makes no area.
    if (rect.width() > 0.005 && rect.height() > 0.004)
        return rect;
    return std::nullopt;
}

bool redactRemoveAt(std::vector<QRectF> &rects, QPointF point)
{
    // Goes from the last rectangle back, so where areas overlap the one added last is removed. The
    // index is signed to let the loop end below 0.
    for (auto i = static_cast<qsizetype>(rects.size()) - 1; i >= 0; --i) {
        // The margin of 0.01 lets a tap just beside a small area still hit it.
        const QRectF grown = rects[static_cast<size_t>(i)].adjusted(-0.01, -0.01, 0.01, 0.01);
        if (grown.contains(point)) {
            rects.erase(rects.begin() + i);
            return true;
        }
    }
    return false;
}

QString redactSummary(int count, const QString &label)
{
    if (count > 0)
        return QString::number(count) + u" area \""_s + label +
               u"\" ditandai di semua halaman. Periksa sebelum menerapkan."_s;
    return label + u" tidak ditemukan (PDF pindaian perlu OCR dulu)."_s;
}

QString redactConfirmText(int total, int pages)
{
    return QString::number(total) + u" area pada "_s + QString::number(pages) +
           u" halaman akan dihitamkan PERMANEN. Halaman tersebut menjadi gambar (teksnya tidak "
           u"bisa dicari lagi — jalankan OCR PDF bila perlu). Berkas asli tidak diubah."_s;
}

std::vector<editor::PageRef> redactOutputPages(const std::vector<editor::PageRef> &pages,
                                               const std::vector<std::vector<QRectF>> &marks)
{
    std::vector<editor::PageRef> out;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Built from the document and page index alone; marks already on the input page are not
        // carried over.
        editor::PageRef page(pages[i].document, pages[i].pageIndex);
        // marks may be shorter than pages, as after a search that stopped early; the remaining
        // pages are still put out, without marks.
        if (i < marks.size()) {
            for (const QRectF &rect : marks[i]) {
                editor::PdfMarkPtr mark = editor::makeMark(u"redact"_s, 0xFF000000);
                mark->at = rect.topLeft();
                mark->size = rect.size();
                page.marks.push_back(std::move(mark));
            }
        }
        out.push_back(std::move(page));
    }
    return out;
}

} // namespace velto::pdf_tools
