/*
 * Keeps the state of annotating one page at a time: the tool, colour and sizes, the gesture in
 * progress, and the marks in a shared list of pages. A drawing gesture runs press, drag, release:
 * press starts a mark or grabs one, drag reshapes it, and release stores a new one in the page.
 * The other tools act in tap, some after waiting for typed text or a picked picture. Marks are
 * placed in fractions of the page, while hits are tested in pixels. Views follow the changed
 * signal and read shownMarks().
 */
#include "features/pdf_editor/pdf_annotate_state.h"

#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/editor/mark_paint.h"

#include <QCoroSignal>
#include <QFile>
#include <QImage>
#include <QPointer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_editor {

using editor::PdfMark;
using editor::PdfMarkPtr;

namespace {

struct AnnotTool
{
    const char *id;
    const char *glyph;
    const char *label;
};

// The ids are the strings that the tool checks below compare with, so an id changed here must be
// changed there too.
const AnnotTool kAnnotTools[] = {
    {"ink", "edit", "Pena"},
    {"texthl", "format_color_fill", "Stabilo teks"},
    {"underline", "format_underlined", "Garis bawah"},
    {"strike", "strikethrough_s", "Coret"},
    {"highlight", "border_color", "Stabilo bebas"},
    {"edittext", "edit_note", "Edit teks"},
    {"text", "text_fields", "Teks/isian"},
    {"note", "sticky_note_2", "Catatan"},
    {"image", "add_photo_alternate", "Gambar"},
    {"check", "check", "Centang"},
    {"cross", "close", "Silang"},
    {"date", "calendar_today", "Tanggal"},
    {"rect", "crop_square", "Kotak"},
    {"ellipse", "circle", "Elips"},
    {"line", "horizontal_rule", "Garis"},
    {"arrow", "arrow_right_alt", "Panah"},
    {"whiteout", "rectangle", "Tutup putih"},
    {"move", "open_with", "Pindah/ubah"},
    {"erase", "ink_eraser", "Hapus"},
};

struct AnnotColor
{
    quint32 argb;
    const char *name;
};

const AnnotColor kAnnotColors[] = {
    {0xFF0B1724, "Navy"},  {0xFF2456A5, "Biru"},   {0xFFC63D2A, "Merah"},
    {0xFF1F8A5B, "Hijau"}, {0xFFF2C200, "Kuning"}, {0xFFEA4A1F, "Oranye"},
};

// These must equal the entries of kAnnotColors bit for bit, as toolColor() recognises the chosen
// colour by its exact value.
constexpr quint32 kNavy = 0xFF0B1724;
constexpr quint32 kBlue = 0xFF2456A5;
constexpr quint32 kYellow = 0xFFF2C200;
constexpr quint32 kRed = 0xFFC63D2A;
constexpr quint32 kGreen = 0xFF1F8A5B;

bool annotTextTool(const QString &tool)
{
    return tool == u"texthl"_s || tool == u"underline"_s || tool == u"strike"_s;
}

// Turns a pixel position into a fraction of the page, held inside it: x 150 of width 600 gives
// 0.25, x -20 gives 0. A side of zero length gives 0 instead of a division by zero.
QPointF annotFraction(double x, double y, double w, double h)
{
    return {std::clamp(w > 0 ? x / w : 0.0, 0.0, 1.0), std::clamp(h > 0 ? y / h : 0.0, 0.0, 1.0)};
}

} // namespace

// Finds the character under p, or the nearest one within tolerance, or -1. A hit inside a slightly
// grown box wins at once, so with overlapping boxes the lowest index is returned.
int charAt(const PageTextCache &cache, QPointF p, double tolerance)
{
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < static_cast<int>(cache.rects.size()); ++i) {
        const QRectF &r = cache.rects[static_cast<std::size_t>(i)];
        // A character without any extent cannot be pointed at.
        if (r.width() <= 0 && r.height() <= 0)
            continue;
        const QRectF grown = r.adjusted(-0.002, -0.002, 0.002, 0.002);
        if (p.x() >= grown.left() && p.x() < grown.right() && p.y() >= grown.top() &&
            p.y() < grown.bottom())
            return i;
        const double dx =
            p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
        const double dy =
            p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
        // Vertical distance counts double, which favours characters on the same line. With a
        // tolerance of 0.04 a point may lie about 0.04 beside a character but only about 0.02
        // above or below it.
        const double score = dx * dx + 4 * dy * dy;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best >= 0 && bestScore <= tolerance * tolerance ? best : -1;
}

// True for the tools that work by press, drag and release; the remaining ones act in tap(). A new
// tool has to be placed on the right side here.
bool toolDraws(const QString &tool)
{
    static const QStringList drawing{u"ink"_s,    u"highlight"_s, u"rect"_s,     u"ellipse"_s,
                                     u"line"_s,   u"arrow"_s,     u"whiteout"_s, u"move"_s,
                                     u"texthl"_s, u"underline"_s, u"strike"_s};
    return drawing.contains(tool);
}

// Swaps colours that do not suit the tool: a highlighter in navy or blue turns yellow, a navy
// check turns green and a cross is red whatever was chosen. Other choices pass through, so a green
// highlighter stays green.
quint32 toolColor(const QString &tool, quint32 chosen)
{
    if ((tool == u"highlight"_s || tool == u"texthl"_s) && (chosen == kNavy || chosen == kBlue))
        return kYellow;
    if (tool == u"check"_s && chosen == kNavy)
        return kGreen;
    if (tool == u"cross"_s)
        return kRed;
    return chosen;
}

// Sorts out marks left by an accidental touch, measured in page fractions. release() asks this
// before it stores a drawn mark.
bool markKept(const PdfMark &mark)
{
    if (mark.family() == PdfMark::Family::Stroke) {
        if (mark.points.size() < 2)
            return false;
        // Only the two ends are compared. A line from 0.500 to 0.503 is dropped, but ink is kept,
        // because a closed loop such as a written "o" also ends near its start.
        const QPointF d = mark.points.back() - mark.points.front();
        if (std::hypot(d.x(), d.y()) > 0.005)
            return true;
        return mark.type == u"ink"_s;
    }
    // Both sides must be large enough: a box 0.02 wide and 0.004 high is dropped.
    if (mark.family() == PdfMark::Family::Box)
        return mark.size.width() > 0.01 && mark.size.height() > 0.005;
    return true;
}

PdfAnnotateState::PdfAnnotateState(QObject *parent) : QObject(parent) {}

// Shares the page list with the caller, so marks added here appear in the caller's pages. The
// index is clamped, and an empty or null list gives 0, for which page() returns null.
void PdfAnnotateState::attach(std::shared_ptr<std::vector<editor::PageRef>> pages, int index)
{
    m_pages = std::move(pages);
    m_index =
        std::clamp(index, 0, m_pages ? std::max(0, static_cast<int>(m_pages->size()) - 1) : 0);
    prefetchText();
    Q_EMIT changed();
}

// The pointer leads into the shared vector and is valid only until that vector changes. Code that
// waits must call this again afterwards.
editor::PageRef *PdfAnnotateState::page() const
{
    if (!m_pages || m_index < 0 || m_index >= static_cast<int>(m_pages->size()))
        return nullptr;
    return &(*m_pages)[static_cast<std::size_t>(m_index)];
}

QString PdfAnnotateState::title() const
{
    return u"Halaman "_s + QString::number(m_index + 1) + u" / "_s +
           QString::number(m_pages ? m_pages->size() : 0);
}

bool PdfAnnotateState::canUndo() const
{
    const editor::PageRef *ref = page();
    return ref && !ref->marks.empty();
}

bool PdfAnnotateState::canNext() const
{
    // The size is cast before 1 is taken off, so an empty list gives -1 rather than a huge
    // unsigned number.
    return m_pages && m_index < static_cast<int>(m_pages->size()) - 1;
}

// Unlike attach(), an index out of range is ignored instead of clamped.
void PdfAnnotateState::go(int index)
{
    if (!m_pages || index < 0 || index >= static_cast<int>(m_pages->size()))
        return;
    m_index = index;
    // The unfinished mark and the selection preview belong to the page being left; if kept,
    // release() would store them in the new page.
    m_current.reset();
    m_preview.clear();
    prefetchText();
    Q_EMIT changed();
}

// Takes the newest mark off the page. The marks are the only record, so moves, resizes and
// erasures are not steps of their own.
void PdfAnnotateState::undo()
{
    if (editor::PageRef *ref = page(); ref && !ref->marks.empty()) {
        ref->marks.pop_back();
        Q_EMIT changed();
    }
}

void PdfAnnotateState::setTool(const QString &tool)
{
    m_tool = tool;
    if (annotTextTool(tool) || tool == u"edittext"_s)
        prefetchText();
    Q_EMIT changed();
}

void PdfAnnotateState::setColorIndex(int index)
{
    // color() reads the table without a check of its own and relies on this clamp.
    m_colorIndex = std::clamp(index, 0, static_cast<int>(std::size(kAnnotColors)) - 1);
    Q_EMIT changed();
}

quint32 PdfAnnotateState::color() const
{
    return kAnnotColors[m_colorIndex].argb;
}

void PdfAnnotateState::setStrokeWidth(double width)
{
    m_strokeWidth = std::clamp(width, 0.0015, 0.012);
    Q_EMIT changed();
}

void PdfAnnotateState::setFontSize(double size)
{
    m_fontSize = std::clamp(size, 0.014, 0.06);
    Q_EMIT changed();
}

bool PdfAnnotateState::sliderStroke() const
{
    static const QStringList strokes{u"ink"_s,     u"highlight"_s, u"rect"_s,
                                     u"ellipse"_s, u"line"_s,      u"arrow"_s};
    return strokes.contains(m_tool);
}

QString PdfAnnotateState::hint() const
{
    if (annotTextTool(m_tool))
        return u"Seret di atas teks"_s;
    if (m_tool == u"edittext"_s)
        return u"Ketuk baris teks untuk mengganti isinya (teks lama ditutup, bukan dihapus)"_s;
    if (m_tool == u"image"_s)
        return u"Ketuk tempat gambar/logo"_s;
    if (m_tool == u"whiteout"_s)
        return u"Seret untuk menutup area dengan putih"_s;
    if (m_tool == u"move"_s)
        return u"Seret anotasi · sudut kanan-bawah = ubah ukuran"_s;
    return {};
}

QVariantList PdfAnnotateState::tools()
{
    QVariantList out;
    for (const AnnotTool &t : kAnnotTools) {
        out << QVariantMap{{u"id"_s, QString::fromLatin1(t.id)},
                           {u"glyph"_s, QString::fromLatin1(t.glyph)},
                           {u"label"_s, QString::fromUtf8(t.label)}};
    }
    return out;
}

QVariantList PdfAnnotateState::colors()
{
    QVariantList out;
    for (const AnnotColor &c : kAnnotColors)
        out << QVariantMap{{u"color"_s, QColor::fromRgba(c.argb)},
                           {u"name"_s, QString::fromLatin1(c.name)}};
    return out;
}

QSizeF PdfAnnotateState::pageSize() const
{
    const editor::PageRef *ref = page();
    // Without a page a fixed portrait size is given, so the result is never empty.
    return ref ? ref->size() : QSizeF(595, 842);
}

// The order is the painting order: stored marks, then the selection preview, then the mark being
// drawn on top. The list is a copy, but its pointers lead to the same marks as the page's.
std::vector<PdfMarkPtr> PdfAnnotateState::shownMarks() const
{
    std::vector<PdfMarkPtr> out;
    if (const editor::PageRef *ref = page())
        out = ref->marks;
    out.insert(out.end(), m_preview.begin(), m_preview.end());
    if (m_current)
        out.push_back(m_current);
    return out;
}

PdfMarkPtr PdfAnnotateState::hit(QPointF pixel, QSizeF area) const
{
    const editor::PageRef *ref = page();
    if (!ref)
        return nullptr;
    // Walks backwards so that the mark painted last, which lies on top, is found first.
    for (auto it = ref->marks.rbegin(); it != ref->marks.rend(); ++it) {
        const QRectF b = editor::markBounds(**it, area);
        if (pixel.x() >= b.left() && pixel.x() < b.right() && pixel.y() >= b.top() &&
            pixel.y() < b.bottom())
            return *it;
    }
    return nullptr;
}

// Starts a gesture. The text marking tools only note the starting point here, since drag() builds
// their preview.
void PdfAnnotateState::press(double x, double y, double width, double height)
{
    const QPointF p = annotFraction(x, y, width, height);
    m_dragStart = p;
    m_area = QSizeF(width, height);
    m_current.reset();
    if (m_tool == u"ink"_s || m_tool == u"highlight"_s) {
        m_current = editor::makeMark(m_tool, toolColor(m_tool, color()));
        m_current->width = m_strokeWidth;
        m_current->points = {p};
    } else if (m_tool == u"rect"_s || m_tool == u"ellipse"_s || m_tool == u"whiteout"_s) {
        m_current = editor::makeMark(m_tool, color());
        m_current->width = m_strokeWidth;
        m_current->at = p;
        m_current->size = QSizeF(0, 0);
    } else if (m_tool == u"line"_s || m_tool == u"arrow"_s) {
        m_current = editor::makeMark(m_tool, color());
        m_current->width = m_strokeWidth;
        // Both ends start at the same point; drag() then replaces the last one.
        m_current->points = {p, p};
    } else if (m_tool == u"move"_s) {
        m_grabbed = hit(QPointF(x, y), m_area);
        m_resizing = false;
        if (m_grabbed && m_grabbed->family() == PdfMark::Family::Box) {
            const QPointF corner((m_grabbed->at.x() + m_grabbed->size.width()) * width,
                                 (m_grabbed->at.y() + m_grabbed->size.height()) * height);
            // A box pressed within 32 pixels of its lower right corner is resized, otherwise
            // moved. On a 1000 by 1400 area a box at (0.2, 0.3) sized (0.3, 0.1) has that corner
            // at (500, 560), so a press at (480, 550), about 22 pixels away, resizes it.
            m_resizing = std::hypot(corner.x() - x, corner.y() - y) < 32;
        }
    }
    Q_EMIT changed();
}

// dx and dy are the step since the previous call, not the distance from the start, because a
// grabbed mark adds them up call by call.
void PdfAnnotateState::drag(double x, double y, double dx, double dy, double width, double height)
{
    // Without a press, or after release, there is nothing to drag.
    if (!m_dragStart)
        return;
    const QPointF p = annotFraction(x, y, width, height);
    if (annotTextTool(m_tool)) {
        previewSelection(p);
        Q_EMIT changed();
        return;
    }
    if (m_current) {
        if (m_current->type == u"ink"_s || m_current->type == u"highlight"_s) {
            m_current->points.push_back(p);
        } else if (m_current->type == u"line"_s || m_current->type == u"arrow"_s) {
            m_current->points.back() = p;
        } else {
            // Normalised so that dragging up or left works too: from (0.6, 0.5) to (0.4, 0.7)
            // gives a corner at (0.4, 0.5) and a size of 0.2 by 0.2.
            const QRectF r = QRectF(*m_dragStart, p).normalized();
            m_current->at = r.topLeft();
            m_current->size = r.size();
        }
    } else if (m_grabbed && width > 0 && height > 0) {
        const QPointF d(dx / width, dy / height);
        if (m_resizing) {
            const double w = std::clamp(m_grabbed->size.width() + d.x(), 0.02, 1.0);
            // A picture keeps its proportions and follows the width alone: 0.3 by 0.2 dragged to a
            // width of 0.4 becomes about 0.267 high. The old size is read here, so it is replaced
            // only after both sides are known.
            const double h = m_grabbed->type == u"image"_s && m_grabbed->size.width() > 0
                                 ? w * m_grabbed->size.height() / m_grabbed->size.width()
                                 : std::clamp(m_grabbed->size.height() + d.y(), 0.01, 1.0);
            m_grabbed->size = QSizeF(w, h);
        } else if (m_grabbed->family() == PdfMark::Family::Stroke) {
            for (QPointF &point : m_grabbed->points)
                point += d;
        } else {
            m_grabbed->at += d;
        }
    }
    Q_EMIT changed();
}

// Stores the finished mark and the selection preview, then clears the whole gesture so that the
// next one starts fresh. Without a page the drawing is simply dropped.
void PdfAnnotateState::release()
{
    editor::PageRef *ref = page();
    if (ref && m_current && markKept(*m_current))
        ref->marks.push_back(m_current);
    if (ref)
        ref->marks.insert(ref->marks.end(), m_preview.begin(), m_preview.end());
    m_current.reset();
    m_preview.clear();
    m_grabbed.reset();
    m_resizing = false;
    m_dragStart.reset();
    Q_EMIT changed();
}

void PdfAnnotateState::tap(double x, double y, double width, double height)
{
    editor::PageRef *ref = page();
    if (!ref)
        return;
    const QPointF p = annotFraction(x, y, width, height);
    const QSizeF area(width, height);
    const double fs = m_fontSize;
    if (m_tool == u"erase"_s) {
        if (const PdfMarkPtr found = hit(QPointF(x, y), area)) {
            // Compares pointers, so exactly the mark that was hit goes, even if another looks the
            // same.
            std::erase(ref->marks, found);
            Q_EMIT changed();
        }
    } else if (m_tool == u"edittext"_s) {
        editTextAt(p, area);
    } else if (m_tool == u"image"_s) {
        placePicture(p);
    } else if (m_tool == u"text"_s || m_tool == u"note"_s) {
        // textTap() reads the area from m_area, so this has to come first. The tool is handed over
        // by value, as it may change while the user types.
        m_area = area;
        textTap(QPointF(x, y), m_tool);
    } else if (m_tool == u"check"_s || m_tool == u"cross"_s) {
        PdfMarkPtr mark = editor::makeMark(m_tool, toolColor(m_tool, color()));
        mark->fontSize = fs;
        // Puts the sign around the finger rather than below and right of it. The font size is a
        // fraction of the page width, so the vertical shift is converted: 0.03 on a 600 by 800
        // area moves it up by 0.9 * 0.03 * 600 / 800, about 0.02.
        mark->at = QPointF(p.x() - 0.5 * fs, p.y() - 0.9 * fs * width / std::max(height, 1.0));
        ref->marks.push_back(mark);
        Q_EMIT changed();
    } else if (m_tool == u"date"_s) {
        // The date is stored as an ordinary text mark, so the text tool can edit it later.
        PdfMarkPtr mark = editor::makeMark(u"text"_s, color());
        mark->fontSize = fs;
        mark->at = p;
        mark->text = editor::todayStamp();
        ref->marks.push_back(mark);
        Q_EMIT changed();
    }
}

QCoro::Task<std::optional<QString>> PdfAnnotateState::askText(QString title, QString hint,
                                                              QString initial)
{
    // The wait for the answer begins after this signal returns, so the listener must call
    // answerText() later and not from within its handler.
    Q_EMIT textRequested(title, hint, initial);
    QPointer<PdfAnnotateState> self(this);
    const QVariant answer = co_await qCoro(this, &PdfAnnotateState::textAnswered);
    // Resumed inside the answer's signal: leave it before the caller finishes (and frees the
    // frame that holds the signal's connection).
    co_await core::Clock::instance().sleep(std::chrono::milliseconds(0));
    // No value means cancelled. An empty string is a real answer, and textTap() treats the two
    // differently.
    if (!self || !answer.isValid())
        co_return std::nullopt;
    co_return answer.toString().trimmed();
}

void PdfAnnotateState::answerText(const QVariant &text)
{
    // Null or undefined from QML becomes an invalid variant, which askText() reads as cancelled.
    Q_EMIT textAnswered(text.isValid() && !text.isNull() ? QVariant(text.toString()) : QVariant());
}

QCoro::Task<> PdfAnnotateState::textTap(QPointF pixel, QString tool)
{
    QPointer<PdfAnnotateState> self(this);
    const QSizeF area = m_area;
    const QPointF p = annotFraction(pixel.x(), pixel.y(), area.width(), area.height());
    // A tap on an existing text or note edits it, whichever of the two tools is active. The shared
    // pointer keeps the mark alive during the wait.
    const PdfMarkPtr found = hit(pixel, area);
    if (found && (found->type == u"text"_s || found->type == u"note"_s)) {
        const QString title = found->type == u"note"_s ? u"Ubah catatan"_s : u"Ubah teks"_s;
        const QString none;
        const QString initial = found->text;
        const std::optional<QString> answer = co_await askText(title, none, initial);
        if (!self || !answer)
            co_return;
        // Clearing the text removes the mark. The page is looked up again because the list may
        // have changed while waiting.
        if (editor::PageRef *ref = page(); ref && answer->isEmpty())
            std::erase(ref->marks, found);
        else
            found->text = *answer;
        Q_EMIT changed();
        co_return;
    }
    const bool note = tool == u"note"_s;
    const QString title = note ? u"Catatan"_s : u"Teks / isian formulir"_s;
    const QString hint = note ? u"Tulis komentar…"_s : u"Mis. nama, NIK, alamat…"_s;
    const QString empty;
    const std::optional<QString> answer = co_await askText(title, hint, empty);
    if (!self || !answer || answer->isEmpty())
        co_return;
    editor::PageRef *ref = page();
    if (!ref)
        co_return;
    PdfMarkPtr mark = editor::makeMark(tool, color());
    mark->at = p;
    mark->text = *answer;
    // Notes have a fixed size and ignore the font size setting.
    mark->fontSize = note ? 0.02 : m_fontSize;
    ref->marks.push_back(mark);
    Q_EMIT changed();
}

QCoro::Task<> PdfAnnotateState::placePicture(QPointF p)
{
    QPointer<PdfAnnotateState> self(this);
    core::ImagePickRequest request;
    request.maxWidth = 1600;
    request.maxHeight = 1600;
    request.quality = 90;
    std::optional<QString> path;
    try {
        path = co_await core::FilePicker::instance().pickImage(request);
    } catch (const std::exception &) {
        // A failing picker is handled like a cancelled one: nothing is added and no message is
        // shown.
        co_return;
    }
    if (!self || !path)
        co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray bytes = file.readAll();
    const QImage picture = QImage::fromData(bytes);
    editor::PageRef *ref = page();
    // A file that does not decode as a picture is dropped, which also keeps the division by its
    // width below valid.
    if (picture.isNull() || picture.width() <= 0 || !ref)
        co_return;
    const QSizeF pt = ref->size();
    // The picture gets 30 % of the page width and its own proportions, with the height as a
    // fraction of the page height. On a 600 by 800 page a 1600 by 1200 picture is 180 by 135, so h
    // is 135 / 800, about 0.169.
    const double h = (pt.width() * 0.3 * picture.height() / picture.width()) / pt.height();
    PdfMarkPtr mark = editor::makeMark(u"image"_s, 0xFF0B1724);
    // Centred on the tap. The left edge stops at 0.7 so that the width of 0.3 still fits: a tap at
    // 0.9 gives 0.75, held to 0.7.
    mark->at = QPointF(std::clamp(p.x() - 0.15, 0.0, 0.7), std::clamp(p.y() - h / 2, 0.0, 1.0));
    mark->size = QSizeF(0.3, h);
    mark->imageBytes = bytes;
    mark->image = picture;
    ref->marks.push_back(mark);
    // Switches to the move tool so that the next drag adjusts the new picture.
    m_tool = u"move"_s;
    Q_EMIT changed();
    Q_EMIT toast(u"Seret untuk memindah · tarik sudut kanan-bawah untuk mengubah ukuran"_s);
}

} // namespace velto::pdf_editor
