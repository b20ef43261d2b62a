// The annotator's text tools: the page's text layer, marks over a dragged selection and the
// replacement of one text line.
#include "features/pdf_editor/pdf_annotate_state.h"

#include "core/pdf/pdf_render.h"
#include "features/editor/pdf_engine_async.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_editor {

using editor::PdfMarkPtr;

namespace {

// Two chosen colours that textMarks() swaps out: both of them for a highlight, and navy alone for
// the line mark that is not an underline.
constexpr quint32 kTextNavy = 0xFF0B1724;
constexpr quint32 kTextBlue = 0xFF2456A5;

// The page's text with its boxes as fractions of the page shown: a page of a file read in a
// bounded render child, so that a page whose text the library reads for ever holds neither the
// window nor the PDF thread; a page made on the device (or a file gone since) on the PDF thread.
QCoro::Task<editor::PageTextFractions> readPageText(editor::PageRef ref)
{
    const QString path = ref.document ? ref.document->filePath() : QString();
    // A missing document and a document without a file both give an empty path and go straight to
    // the PDF thread below.
    if (!path.isEmpty()) {
        // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
        QCoro::Task<core::pdf::PdfPageText> reading =
            core::pdf::readPdfPageText(path, ref.pageIndex, ref.document->filePassword());
        core::pdf::PdfPageText read = co_await std::move(reading);
        // A file the child process could not read falls through to the second way of reading
        // instead of giving an error.
        if (!read.unreadable) {
            // A refused page has no text here: a drag then marks plain rectangles.
            editor::PageTextFractions out{std::move(read.text), {}};
            out.rects.reserve(read.boxes.size());
            // A null box is kept as a null rectangle, not dropped: characters and rectangles are
            // matched by index, so one missing entry would shift every later character onto the
            // wrong box.
            for (const QRectF &box : read.boxes)
                out.rects.push_back(box.isNull() ? QRectF() : editor::pdfRectToFraction(box, ref));
            co_return out;
        }
    }
    QCoro::Task<editor::PageTextFractions> here = editor::pageTextAsync(std::move(ref));
    co_return co_await std::move(here);
}

} // namespace

void PdfAnnotateState::setTextCache(const QString &key, PageTextCache cache)
{
    m_text.insert(key, std::move(cache));
}

// Also true for a page whose reading failed, because fetchText() stores an empty cache for it.
// Ready therefore does not mean that there is text.
bool PdfAnnotateState::textReady() const
{
    const editor::PageRef *ref = page();
    return ref && m_text.contains(ref->key);
}

// The result refers into m_text or to the static empty cache. Use it at once and do not hold it
// across a wait, since a later insert into the hash can move the entries.
const PageTextCache &PdfAnnotateState::loadedText()
{
    static const PageTextCache none;
    editor::PageRef *ref = page();
    if (!ref)
        return none;
    const auto it = m_text.constFind(ref->key);
    if (it != m_text.constEnd())
        return *it;
    // Not there yet: the caller does without it (a drag draws plain rectangles meanwhile).
    prefetchText();
    return none;
}

void PdfAnnotateState::prefetchText()
{
    const editor::PageRef *ref = page();
    if (!ref || m_text.contains(ref->key) || m_textPending.contains(ref->key))
        return;
    // The key is marked before the call because the coroutine starts running inside it and takes
    // the key out again at its end. Marking afterwards could leave a finished page pending for
    // good.
    m_textPending.insert(ref->key);
    (void)fetchText(*ref);
}

// Takes the page by value, so the reading does not depend on the page list staying as it is during
// the wait.
QCoro::Task<PageTextCache> PdfAnnotateState::fetchText(editor::PageRef ref)
{
    QPointer<PdfAnnotateState> self(this);
    // Read before ref is moved into the reading; afterwards its key can no longer be relied on.
    const QString key = ref.key;
    PageTextCache cache;
    try {
        QCoro::Task<editor::PageTextFractions> reading = readPageText(std::move(ref));
        editor::PageTextFractions got = co_await std::move(reading);
        cache.text = std::move(got.text);
        cache.rects = std::move(got.rects);
    } catch (const std::exception &) {
        cache = {};
    }
    // The annotator may have been closed during the wait. From here on members are touched, so the
    // text is handed back without storing it.
    if (!self)
        co_return cache;
    m_textPending.remove(key);
    // A page that failed is not tried again while the annotator is open.
    if (!m_text.contains(key))
        m_text.insert(key, cache);
    co_return m_text.value(key);
}

// Takes the two characters in either order and includes both. The line splitter wants an exclusive
// end, hence the + 1: a = 9 and b = 4 ask for the range 4 to 10. One mark comes back per line
// touched.
std::vector<PdfMarkPtr> PdfAnnotateState::textMarks(const PageTextCache &cache, int a, int b) const
{
    std::vector<PdfMarkPtr> out;
    const editor::PageRef *ref = page();
    if (!ref)
        return out;
    const quint32 chosen = color();
    // The cache holds the boxes as page fractions already.
    for (const QRectF &line : editor::textLinesOfFractions(cache.text, cache.rects, std::min(a, b),
                                                           std::max(a, b) + 1)) {
        const double h = line.height();
        PdfMarkPtr mark;
        if (m_tool == u"texthl"_s) {
            mark = editor::makeMark(
                u"hlbox"_s, chosen == kTextNavy || chosen == kTextBlue ? 0xFFF2C200 : chosen);
            mark->at = line.topLeft();
            mark->size = line.size();
            mark->width = 0.004;
        } else {
            const bool under = m_tool == u"underline"_s;
            mark = editor::makeMark(m_tool, !under && chosen == kTextNavy ? 0xFFC63D2A : chosen);
            // Y grows downwards. For a line from 0.48 to 0.50 (h = 0.02) an underline lies just
            // below the box at 0.5008, the other line mark through its middle at 0.49.
            const double y = under ? line.bottom() + 0.04 * h : line.top() + h / 2;
            mark->points = {QPointF(line.left(), y), QPointF(line.right(), y)};
            // Thickness follows the text height within limits: h = 0.02 gives 0.0014, while very
            // small or large text stops at 0.0008 or 0.004.
            mark->width = std::clamp(0.07 * h, 0.0008, 0.004);
        }
        out.push_back(mark);
    }
    return out;
}

// Needs m_dragStart to be set, as it is dereferenced unchecked. Each call replaces the whole
// preview, so nothing adds up while the drag moves.
void PdfAnnotateState::previewSelection(QPointF p)
{
    const QPointF s = *m_dragStart;
    const PageTextCache &cache = loadedText();
    if (!cache.empty()) {
        // Both ends get more tolerance than a tap's 0.02, and the moving end the most. If either
        // still finds no character, the drag falls back to the plain shape below.
        const int a = charAt(cache, s, 0.04);
        const int b = charAt(cache, p, 0.06);
        if (a >= 0 && b >= 0) {
            m_preview = textMarks(cache, a, b);
            return;
        }
    }
    const QRectF r = QRectF(s, p).normalized();
    PdfMarkPtr mark;
    if (m_tool == u"texthl"_s) {
        mark = editor::makeMark(u"hlbox"_s, 0xFFF2C200);
        mark->at = r.topLeft();
        // A nearly level drag has almost no height, so the box is kept at least 0.012 high.
        mark->size = QSizeF(r.width(), std::max(r.height(), 0.012));
    } else {
        mark = editor::makeMark(m_tool, color());
        // The end takes the start's y, which keeps the line level however the pointer wanders.
        mark->points = {s, QPointF(p.x(), s.y())};
        mark->width = 0.6 * m_strokeWidth;
    }
    m_preview = {mark};
}

QCoro::Task<> PdfAnnotateState::editTextAt(QPointF p, QSizeF area)
{
    QPointer<PdfAnnotateState> self(this);
    const QPointF pixel(p.x() * area.width(), p.y() * area.height());
    // An earlier replacement under the tap is looked for first, so tapping it again changes that
    // mark rather than stacking another one over it. hit() works in pixels, hence the conversion
    // from fractions.
    const PdfMarkPtr found = hit(pixel, area);
    if (found && found->type == u"edittext"_s) {
        const QString title = u"Ubah teks"_s;
        const QString none;
        const QString initial = found->text;
        const std::optional<QString> answer = co_await askText(title, none, initial);
        if (!self || !answer)
            co_return;
        if (editor::PageRef *ref = page(); ref && answer->isEmpty())
            std::erase(ref->marks, found);
        else
            found->text = *answer;
        Q_EMIT changed();
        co_return;
    }
    editor::PageRef *shown = page();
    if (!shown)
        co_return;
    // The page is remembered by key, not by pointer: during a wait the list may change or another
    // page may be shown, and the key tells whether the answer still belongs here.
    const QString shownKey = shown->key;
    PageTextCache cache;
    if (m_text.contains(shownKey)) {
        cache = m_text.value(shownKey);
    } else {
        const editor::PageRef shownRef = *shown;
        cache = co_await fetchText(shownRef);
    }
    if (!self || !page() || page()->key != shownKey)
        co_return;
    if (cache.empty()) {
        Q_EMIT toast(
            u"Halaman ini tidak punya lapisan teks (hasil pindaian?). Gunakan \"Tutup putih\" + \"Teks\", atau jalankan OCR PDF dulu."_s);
        co_return;
    }
    const int i = charAt(cache, p);
    if (i < 0) {
        Q_EMIT toast(u"Ketuk tepat di atas teks yang ingin diubah."_s);
        co_return;
    }
    const auto count = static_cast<int>(cache.rects.size());
    const QRectF &base = cache.rects[static_cast<std::size_t>(i)];
    // Whether character j continues the tapped line. It must exist in both the text and the
    // rectangles and not be a line break. Its centre is compared with the tapped character, not
    // with its neighbour, so small offsets cannot add up and drift into the next line. With a
    // height of 0.02 the centres must be less than 0.012 apart.
    auto sameLine = [&](int j) {
        if (j < 0 || j >= count || j >= cache.text.size())
            return false;
        const QChar c = cache.text.at(j);
        if (c == u'\r' || c == u'\n')
            return false;
        const QRectF &r = cache.rects[static_cast<std::size_t>(j)];
        return std::abs(r.center().y() - base.center().y()) < 0.6 * base.height();
    };
    int first = i;
    int last = i;
    while (sameLine(first - 1))
        --first;
    while (sameLine(last + 1))
        ++last;
    const QString old = cache.text.mid(first, last - first + 1).trimmed();
    editor::PageRef *ref = page();
    if (!ref)
        co_return;
    const std::vector<QRectF> lines =
        editor::textLinesOfFractions(cache.text, cache.rects, first, last + 1);
    if (lines.empty())
        co_return;
    QRectF cover = lines.front();
    for (const QRectF &r : lines)
        cover = cover.united(r);
    // A small margin on each side, so the replacement's box reaches slightly past the old glyphs.
    cover.adjust(-0.002, -0.002, 0.002, 0.002);
    const QString key = ref->key;
    const QString title = u"Edit teks"_s;
    const QString hint = u"Teks baru"_s;
    const std::optional<QString> answer = co_await askText(title, hint, old);
    // A cancelled or unchanged answer leaves the page as it was.
    if (!self || !answer || *answer == old)
        co_return;
    ref = page();
    if (!ref || ref->key != key)
        co_return;
    const QSizeF pt = ref->size();
    PdfMarkPtr mark = editor::makeMark(u"edittext"_s, 0xFF0B1724);
    mark->at = cover.topLeft();
    mark->size = cover.size();
    mark->text = *answer;
    // Turns a height given as a fraction of the page height into a font size given as a fraction
    // of the page width. On a 595 × 842 page a cover 0.02 high gives 0.02 · 842 · 0.78 / 595,
    // about 0.022.
    mark->fontSize = cover.height() * pt.height() * 0.78 / pt.width();
    ref->marks.push_back(mark);
    Q_EMIT changed();
}

} // namespace velto::pdf_editor
