/*
 * Holds the editing state of the page grid: opening files, selecting, changing, reordering and
 * undoing. Opened PDFs collect in m_sources, while m_pages lists the pages in output order and
 * refers back to them by index. Selection and cut marks are kept by page id, so they survive a
 * reorder. A change calls record before it touches the pages or cuts and refresh after it; a drag
 * keeps its own snapshot instead. Work that waits runs in coroutines, which test a QPointer after
 * each wait before using the editor again, and beginBusy and endBusy bracket the longer steps.
 */
#include "features/page_editor/page_editor_state.h"

#include "features/editor/pdf_engine_async.h"

#include "core/json_variant.h"
#include "core/pdf/pdf_check.h"
#include "core/platform/file_picker.h"
#include "features/editor/pdf_engine.h"
#include "features/page_editor/page_slide.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include <QCoroSignal>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

using editor::EditorSource;

namespace {

// Counts the prompts, not the attempts to open: the first attempt is made without a password, so a
// file is tried up to five times.
constexpr int kPasswordTries = 4;

// Indexed by m_mode in title, so the order must match the mode values.
const char *const kModeTitles[] = {"Atur halaman", "Pisah PDF", "Ekstrak halaman"};

} // namespace

// Tells a missing password apart from a damaged file: open reports it as "password" rather than
// "broken", and failBusy stays silent.
PdfPasswordCancelled::PdfPasswordCancelled() : std::runtime_error("password cancelled") {}

PageEditorState::PageEditorState(QObject *parent)
    : QObject(parent), m_tiles(new PageTilesModel(this))
{}

PageEditorState::~PageEditorState()
{
    // A composition still running for the closed editor stops at its next page.
    m_cancel.cancel();
    // The thumbnails of the editor's documents are of no use to anyone once it closes.
    auto &cache = pdf_tools::PdfThumbCache::instance();
    for (const EdSource &source : m_sources)
        cache.evictDoc(source.doc);
    // Documents made for blank pages and pictures have no entry in m_sources, so they are listed
    // separately.
    for (const editor::PdfDocPtr &doc : m_extraDocs)
        cache.evictDoc(doc);
}

// Maps a tool id to the mode and hint that start expects. Rotating and deleting have no mode of
// their own and open Organize with a hint. An unknown id gives an empty map.
QVariantMap PageEditorState::toolOpening(const QString &toolId)
{
    const auto opening = [](int mode, const QString &hint) {
        return QVariantMap{{u"mode"_s, mode}, {u"hint"_s, hint}};
    };
    if (toolId == u"organize"_s)
        return opening(Organize, {});
    if (toolId == u"split"_s)
        return opening(Split, {});
    if (toolId == u"extract"_s)
        return opening(Extract, {});
    if (toolId == u"rotate"_s)
        return opening(
            Organize,
            u"Pilih halaman lalu ketuk Putar kiri/kanan, atau ketuk ⟳ di tiap halaman. Ctrl+A = pilih semua."_s);
    if (toolId == u"delete_pages"_s)
        return opening(Organize,
                       u"Pilih halaman yang akan dibuang lalu ketuk Hapus. Bisa diurungkan."_s);
    return {};
}

bool PageEditorState::hasFile(const QVariant &source)
{
    return EditorSource::fromVariant(source).has_value();
}

// Returns before the file is open: open runs up to its first wait and then goes on from the event
// loop. The result shows in m_loading and m_loadError.
void PageEditorState::start(const QVariant &source, int mode, const QString &hint)
{
    m_source = EditorSource::fromVariant(source);
    m_mode = std::clamp(mode, 0, 2);
    m_hintText = hint;
    open();
}

void PageEditorState::retryOpen()
{
    if (m_loading)
        return;
    m_loadError.clear();
    m_loading = true;
    Q_EMIT changed();
    open();
}

// Opens m_source and ends in one of three states: pages adopted, "password" or "broken". The catch
// blocks test self too, since an exception can also arrive after the editor has closed.
QCoro::Task<> PageEditorState::open()
{
    QPointer<PageEditorState> self(this);
    m_loading = true;
    Q_EMIT changed();
    if (!m_source) {
        m_loading = false;
        m_loadError = u"broken"_s;
        Q_EMIT changed();
        co_return;
    }
    const EditorSource source = *m_source;
    try {
        std::optional<EdSource> opened = co_await openInteractive(source);
        if (!self)
            co_return;
        // An empty result means that no password was given or that the tries ran out. Throwing
        // brings both to the same handler.
        if (!opened)
            throw PdfPasswordCancelled();
        adopt(std::move(*opened));
    } catch (const PdfPasswordCancelled &) {
        if (!self)
            co_return;
        m_loadError = u"password"_s;
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_loadError = u"broken"_s;
    }
    m_loading = false;
    refresh();
}

void PageEditorState::adopt(EdSource source)
{
    // The document pointer is taken first, because source is moved from a few lines below.
    const editor::PdfDocPtr doc = source.doc;
    if (!m_source)
        m_source = source.source;
    m_sources.push_back(std::move(source));
    m_pages.clear();
    // The first file is source 0 and its page numbers count from 1. names relies on both when it
    // asks whether an extract holds only original pages.
    for (int i = 0; i < doc->pageCount(); ++i)
        m_pages.push_back(EdPage::make(doc, i, 0, i + 1));
    m_countAtOpen = static_cast<int>(m_pages.size());
    if (m_mode == Split)
        m_splitMode = SplitMode::Cuts;
    m_loading = false;
    m_loadError.clear();
    refresh();
}

// Tries to open the file and asks for a password each time one is needed. Password errors stay
// inside the loop; any other error goes to the caller. An empty result stands for cancelled, out
// of tries or editor closed.
QCoro::Task<std::optional<EdSource>> PageEditorState::openInteractive(EditorSource source)
{
    QPointer<PageEditorState> self(this);
    std::optional<QString> password;
    for (int attempt = 0;; ++attempt) {
        try {
            co_await core::pdf::requireSafePdf(source.path, password.value_or(QString()));
            if (!self)
                co_return std::nullopt;
            // Opened on the engine thread: a large file keeps the window responsive.
            const QString key = password.value_or(QString());
            editor::PdfDocPtr doc = co_await editor::openPdf(source.path, key);
            if (!self)
                co_return std::nullopt;
            // The password that worked is kept with the source, because the server build has to
            // send it.
            co_return EdSource{source, std::move(doc), password};
        } catch (const editor::PdfPasswordError &) {
            // Attempts 0 to 3 each lead to a prompt; when attempt 4 fails as well, the loop gives
            // up.
            if (attempt >= kPasswordTries)
                co_return std::nullopt;
        }
        Q_EMIT passwordRequested(source.name, attempt > 0);
        // The coroutine sleeps here until answerPassword or cancelPassword emits the signal. An
        // invalid QVariant means cancelled, which differs from any string.
        const QVariant answer = co_await qCoro(this, &PageEditorState::passwordAnswered);
        if (!self || !answer.isValid())
            co_return std::nullopt;
        password = answer.toString();
    }
}

void PageEditorState::answerPassword(const QString &password)
{
    // An empty answer is dropped, so the prompt keeps waiting.
    if (!password.isEmpty())
        Q_EMIT passwordAnswered(password);
}

void PageEditorState::cancelPassword()
{
    Q_EMIT passwordAnswered(QVariant());
}

// --- Selection

bool PageEditorState::tap(int position, bool shift)
{
    // Returns true only when the tap changed nothing here and the caller may use it otherwise: in
    // Split, for the first page or outside the cuts mode. A position out of range returns false.
    if (position < 0 || position >= pageCount())
        return false;
    const QString id = m_pages[static_cast<std::size_t>(position)].id;
    if (m_mode != Split) {
        // The anchor is kept as an id and looked up anew, since its page may have moved. If that
        // page is gone, the shift tap acts as a plain one.
        int anchor = -1;
        if (shift && m_anchorId) {
            for (int i = 0; i < pageCount(); ++i) {
                if (m_pages[static_cast<std::size_t>(i)].id == *m_anchorId)
                    anchor = i;
            }
        }
        if (anchor >= 0) {
            // A shift tap only adds pages and leaves the anchor in place, so the next one extends
            // from the same page.
            for (const int p : rangeBetween(anchor, position))
                m_selected.insert(m_pages[static_cast<std::size_t>(p)].id);
        } else {
            if (!m_selected.remove(id))
                m_selected.insert(id);
            m_anchorId = id;
        }
        refresh();
        return false;
    }
    // A mark means that a new file starts at this page. The first page starts one anyway and takes
    // no mark. Marks belong to the history, hence the record; the selection does not.
    if (m_splitMode == SplitMode::Cuts && position > 0) {
        record();
        if (!m_cuts.remove(id))
            m_cuts.insert(id);
        refresh();
        return false;
    }
    return true;
}

void PageEditorState::selectAll()
{
    for (const EdPage &page : m_pages)
        m_selected.insert(page.id);
    refresh();
}

void PageEditorState::invertSelection()
{
    QSet<QString> next;
    for (const EdPage &page : m_pages) {
        if (!m_selected.contains(page.id))
            next.insert(page.id);
    }
    m_selected = next;
    refresh();
}

void PageEditorState::clearSelection()
{
    m_selected.clear();
    refresh();
}

std::vector<int> PageEditorState::selectedPositions() const
{
    std::vector<int> out;
    for (int i = 0; i < pageCount(); ++i) {
        if (m_selected.contains(m_pages[static_cast<std::size_t>(i)].id))
            out.push_back(i);
    }
    return out;
}

// A position of 0 or more means that one page, whatever is selected; a negative one means the
// selection. Out of range gives an empty list, on which rotate and remove do nothing.
std::vector<int> PageEditorState::targets(int position) const
{
    if (position >= 0)
        return position < pageCount() ? std::vector<int>{position} : std::vector<int>{};
    return selectedPositions();
}

void PageEditorState::pickRange(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    try {
        // The text is parsed in full before the selection is replaced, so a format error leaves
        // the old selection alone.
        const PagePlan plan = parseRangeGroups(text, pageCount());
        QSet<QString> next;
        for (const PageGroup &group : plan) {
            for (const int p : group)
                next.insert(m_pages[static_cast<std::size_t>(p)].id);
        }
        m_selected = next;
        refresh();
        if (next.isEmpty())
            Q_EMIT toast(u"Tidak ada halaman yang cocok."_s, false, false);
    } catch (const RangeFormatError &e) {
        Q_EMIT toast(e.message(), true, false);
    }
}

// --- Page operations

void PageEditorState::rotate(int delta, int position)
{
    const std::vector<int> at = targets(position);
    if (at.empty() || m_busy)
        return;
    record();
    for (const int p : at) {
        EdPage &page = m_pages[static_cast<std::size_t>(p)];
        // The remainder of a negative number is negative in C++, so 4 is added before the second
        // remainder. From 0 turns with a delta of -1: -1, then 3, then 3. Turns therefore stay
        // within 0 to 3.
        page.turns = ((page.turns + delta) % 4 + 4) % 4;
    }
    refresh();
}

void PageEditorState::remove(int position)
{
    const std::vector<int> at = targets(position);
    if (at.empty() || m_busy)
        return;
    // Checked before record, so a refused removal leaves no entry in the history.
    if (static_cast<int>(at.size()) >= pageCount()) {
        Q_EMIT toast(u"Minimal satu halaman harus tersisa."_s, true, false);
        return;
    }
    record();
    // Positions rise, so erasing from the back keeps the remaining ones valid. The id also leaves
    // the selection and the marks, which would otherwise count a page that no longer exists.
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
        const QString id = m_pages[static_cast<std::size_t>(*it)].id;
        m_selected.remove(id);
        m_cuts.remove(id);
        m_pages.erase(m_pages.begin() + *it);
    }
    refresh();
    Q_EMIT toast(QString::number(at.size()) + u" halaman dihapus"_s, false, true);
}

void PageEditorState::duplicate()
{
    const std::vector<int> at = selectedPositions();
    if (at.empty() || m_busy)
        return;
    record();
    // Going from the back keeps the earlier positions right. For positions 1 and 3, the copy of 3
    // goes in at 4, then the copy of 1 at 2.
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
        const EdPage &page = m_pages[static_cast<std::size_t>(*it)];
        // The copy is finished before the insert, which may move the vector's storage and leave
        // page dangling. It gets its own id, so it is neither selected nor marked.
        EdPage copy =
            EdPage::make(page.doc, page.index, page.srcIndex, page.srcPage, page.blank, page.turns);
        m_pages.insert(m_pages.begin() + *it + 1, std::move(copy));
    }
    refresh();
}

void PageEditorState::moveTo(const QString &number)
{
    if (m_selected.isEmpty() || m_busy)
        return;
    bool ok = false;
    const int m = number.trimmed().toInt(&ok);
    if (!ok)
        return;
    record();
    const std::vector<int> at = selectedPositions();
    const QSet<int> positions(at.begin(), at.end());
    // The user counts from 1, so 1 becomes target 0. Numbers past the end are brought back to
    // pageCount.
    moveBlock(m_pages, positions, std::clamp(m - 1, 0, pageCount()));
    refresh();
}

// New pages go behind the last selected page, or at the end when nothing is selected.
int PageEditorState::insertionPoint() const
{
    const std::vector<int> at = selectedPositions();
    return at.empty() ? pageCount() : at.back() + 1;
}

void PageEditorState::insertBlank()
{
    if (m_busy)
        return;
    const int at = insertionPoint();
    // The blank page takes the shown size of the page before it, turns included. With insertion at
    // 0 the clamp picks the first page.
    const QSizeF size =
        m_pages.empty()
            ? QSizeF(595, 842)
            : m_pages[static_cast<std::size_t>(std::clamp(at - 1, 0, pageCount() - 1))].shownSize();
    beginBusy(u"Menyisipkan halaman…"_s);
    // The lambda captures nothing and gets everything as parameters, which live in the coroutine
    // frame. Captures would die with the temporary lambda at the first wait.
    [](QPointer<PageEditorState> self, int at, QSizeF size) -> QCoro::Task<> {
        try {
            editor::PdfDocPtr doc = co_await editor::blankPdfPageAsync(size);
            if (!self)
                co_return;
            self->m_extraDocs.push_back(doc);
            // Recorded only once the document exists, so a failure leaves no empty undo step. The
            // position is limited again because the page count may have changed during the wait.
            self->record();
            self->m_pages.insert(self->m_pages.begin() + std::min(at, self->pageCount()),
                                 EdPage::make(doc, 0, -1, 0, true));
        } catch (...) {
            if (!self)
                co_return;
            self->failBusy(std::current_exception());
        }
        self->endBusy();
    }(this, at, size);
}

void PageEditorState::insertDevicePdf()
{
    if (m_busy)
        return;
    [](QPointer<PageEditorState> self) -> QCoro::Task<> {
        core::FilePickRequest request;
        request.filters.push_back({u"PDF"_s, {u"pdf"_s}});
        QStringList paths;
        try {
            paths = co_await core::FilePicker::instance().pickFiles(request);
        } catch (const std::exception &e) {
            if (self)
                Q_EMIT self->toast(editor::editorError(e), true, false);
            co_return;
        }
        // An empty list means that nothing was picked, and the editor stays as it was.
        if (!self || paths.isEmpty())
            co_return;
        const QString path = paths.front();
        std::optional<EditorSource> source =
            EditorSource{path, path.section(u'/', -1), std::nullopt};
        co_await self->insertPdf(std::move(source));
    }(this);
}

void PageEditorState::insertDrivePdf(const QVariant &file)
{
    if (m_busy)
        return;
    const core::Json map = core::fromVariant(file);
    if (!map.is_object() || !map.contains("id"))
        return;
    [](QPointer<PageEditorState> self, core::Json stored) -> QCoro::Task<> {
        self->beginBusy(u"Mengunduh "_s + QString::fromStdString(stored.value("name", "")) +
                        u"…"_s);
        std::optional<EditorSource> source;
        try {
            EditorSource downloaded = co_await editor::downloadDriveFile(stored);
            source = std::move(downloaded);
        } catch (...) {
            if (self) {
                self->endBusy();
                Q_EMIT self->toast(editor::editorError(std::current_exception(),
                                                       u"Berkas gagal diunduh. Coba lagi."_s),
                                   true, false);
            }
            co_return;
        }
        if (!self)
            co_return;
        // The download's busy state ends here, because insertPdf starts its own with another
        // label.
        self->endBusy();
        co_await self->insertPdf(std::move(source));
    }(this, map);
}

// Opens a further PDF, with password prompts if needed, and inserts all its pages as one undo
// step.
QCoro::Task<> PageEditorState::insertPdf(std::optional<EditorSource> source)
{
    QPointer<PageEditorState> self(this);
    if (!source)
        co_return;
    const int at = insertionPoint();
    const QString name = source->name;
    beginBusy(u"Membuka "_s + name + u"…"_s);
    try {
        std::optional<EdSource> opened = co_await openInteractive(*source);
        if (!self)
            co_return;
        if (!opened)
            throw PdfPasswordCancelled();
        const editor::PdfDocPtr doc = opened->doc;
        m_sources.push_back(std::move(*opened));
        // Pages store this index for good. Sources are only ever appended, also when the insertion
        // is undone, so indexes held by pages in the history stay right.
        const int k = static_cast<int>(m_sources.size()) - 1;
        record();
        std::vector<EdPage> added;
        for (int i = 0; i < doc->pageCount(); ++i)
            added.push_back(EdPage::make(doc, i, k, i + 1));
        m_pages.insert(m_pages.begin() + std::min(at, pageCount()), added.begin(), added.end());
        Q_EMIT toast(QString::number(added.size()) + u" halaman dari "_s + name + u" disisipkan"_s,
                     false, false);
    } catch (...) {
        if (!self)
            co_return;
        failBusy(std::current_exception());
    }
    endBusy();
}

void PageEditorState::insertImages()
{
    if (m_busy)
        return;
    insertPictures();
}

QCoro::Task<> PageEditorState::insertPictures()
{
    QPointer<PageEditorState> self(this);
    core::ImagePickRequest request;
    request.quality = 92;
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickImages(request, 0);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e), true, false);
        co_return;
    }
    if (!self || paths.isEmpty())
        co_return;
    const int at = insertionPoint();
    beginBusy(u"Mengubah gambar menjadi halaman…"_s);
    try {
        // The pages are gathered first and inserted together. A failure at the third picture
        // inserts none, and a single undo removes them all.
        std::vector<EdPage> added;
        for (const QString &path : paths) {
            editor::PdfDocPtr doc = co_await editor::pdfFromImageAsync(path);
            if (!self)
                co_return;
            m_extraDocs.push_back(doc);
            added.push_back(EdPage::make(doc, 0, -1, 0));
        }
        record();
        m_pages.insert(m_pages.begin() + std::min(at, pageCount()), added.begin(), added.end());
    } catch (...) {
        if (!self)
            co_return;
        failBusy(std::current_exception());
    }
    endBusy();
}

// --- Modes and split settings

void PageEditorState::setMode(int mode)
{
    const int next = std::clamp(mode, 0, 2);
    if (next == m_mode)
        return;
    m_mode = next;
    // Taps in Split set cuts and never select, so an old selection could not be changed there by
    // tapping.
    if (m_mode == Split)
        m_selected.clear();
    refresh();
}

void PageEditorState::setSplitMode(int mode)
{
    m_splitMode = static_cast<SplitMode>(std::clamp(mode, 0, 2));
    refresh();
}

void PageEditorState::changeEvery(int delta)
{
    // A step out of range is refused rather than clamped: with 5 pages and m_every at 5, a delta
    // of 1 changes nothing.
    const int next = m_every + delta;
    if (next < 1 || next > std::max(1, pageCount()))
        return;
    m_every = next;
    refresh();
}

void PageEditorState::setRangeText(const QString &text)
{
    m_rangeText = text;
    refresh();
}

void PageEditorState::cutEveryPage()
{
    record();
    m_cuts.clear();
    // Starts at the second page, as the first needs no mark: 4 pages get 3 marks.
    for (std::size_t i = 1; i < m_pages.size(); ++i)
        m_cuts.insert(m_pages[i].id);
    refresh();
}

void PageEditorState::clearCuts()
{
    record();
    m_cuts.clear();
    refresh();
}

void PageEditorState::setPointerMode(bool on)
{
    if (on == m_pointerMode)
        return;
    m_pointerMode = on;
    Q_EMIT changed();
}

// --- History

PageSnap PageEditorState::snap() const
{
    // Selection, mode and split settings are left out, so undo does not bring them back.
    return PageSnap{m_pages, m_cuts};
}

void PageEditorState::record()
{
    m_history.push(snap());
}

void PageEditorState::restore(PageSnap entry)
{
    m_pages = std::move(entry.pages);
    m_cuts = std::move(entry.cuts);
    QSet<QString> present;
    for (const EdPage &page : m_pages)
        present.insert(page.id);
    // Selected ids whose pages are not in the restored list are dropped. Pages that come back
    // return unselected.
    m_selected.intersect(present);
    refresh();
}

void PageEditorState::undo()
{
    if (m_busy)
        return;
    // The present state is handed over with the request. An empty result means there is no step to
    // take, and nothing is refreshed.
    if (auto entry = m_history.undo(snap()))
        restore(std::move(*entry));
}

void PageEditorState::redo()
{
    if (m_busy)
        return;
    if (auto entry = m_history.redo(snap()))
        restore(std::move(*entry));
}

// --- Drag and drop

bool PageEditorState::isBlockDrag(const QString &id) const
{
    // Dragging one page of a larger selection moves the whole selection; a lone or unselected page
    // moves by itself.
    return m_selected.contains(id) && m_selected.size() > 1;
}

void PageEditorState::dragStart(const QString &id)
{
    // The order before the drag is set aside, not pushed: endDrag decides whether it becomes an
    // undo step.
    m_dragSnap = snap();
    m_dragId = id;
    Q_EMIT changed();
}

void PageEditorState::dragOver(const QString &id, int target)
{
    // A block stays put during the drag and moves only in dropBlock. A single page moves with
    // every call, without a history entry each time.
    if (isBlockDrag(id))
        return;
    int from = -1;
    for (int i = 0; i < pageCount(); ++i) {
        if (m_pages[static_cast<std::size_t>(i)].id == id)
            from = i;
    }
    if (from < 0 || from == target)
        return;
    moveItem(m_pages, from, target);
    refresh();
}

void PageEditorState::dropBlock(int target)
{
    if (m_dragId.isEmpty() || !isBlockDrag(m_dragId))
        return;
    const std::vector<int> at = selectedPositions();
    // The block must move before endDrag, which compares the new order with the snapshot to decide
    // on the undo step.
    moveBlock(m_pages, QSet<int>(at.begin(), at.end()), target);
    // The drop ends the drag, and the grid hears of it before its tiles take the block's pages
    // over: a tile never shows a page of the block as lifted only to set it down again.
    endDrag();
    Q_EMIT changed();
    // The block's pages mostly come from rows without tiles; the tiles in view show them. A
    // reorder changes nothing else the bars show, so they are not told again.
    syncTiles(RowPlacing::KeepRows);
}

void PageEditorState::endDrag()
{
    // The exchange empties m_dragSnap, so a dragEnd that follows dropBlock finds nothing and adds
    // no second entry.
    std::optional<PageSnap> start = std::exchange(m_dragSnap, std::nullopt);
    if (start) {
        bool same = start->pages.size() == m_pages.size();
        // Only the ids are compared, in order. A page dragged away and back again leaves no undo
        // step.
        for (std::size_t i = 0; same && i < m_pages.size(); ++i)
            same = start->pages[i].id == m_pages[i].id;
        if (!same)
            m_history.push(std::move(*start));
    }
    m_dragId.clear();
}

void PageEditorState::dragEnd()
{
    const bool dragging = !m_dragId.isEmpty();
    endDrag();
    // What the tiles show does not depend on the drag: only the bars and the grid hear of it.
    if (dragging)
        Q_EMIT changed();
}

double PageEditorState::scrollSpeedFor(double y, double height)
{
    constexpr double zone = 72;
    constexpr double top = 18;
    // The speed grows evenly towards the edge, negative for up. At y = 36 it is -(72 - 36) / 72 *
    // 18 = -9, and 18 above the bottom edge it is 54 / 72 * 18 = 13.5. Beyond the edge it keeps
    // growing.
    if (y < zone)
        return -(zone - y) / zone * top;
    if (y > height - zone)
        return (y - (height - zone)) / zone * top;
    return 0;
}

QVariantMap PageEditorState::gridFor(double width)
{
    const double base = width >= 900 ? 150 : 128;
    const int columns = gridColumnsFor(width - 24, base);
    // The gaps of 8 between columns are taken off before dividing. A width of 1000 with 6 columns
    // gives (976 - 40) / 6 = 156. The lower bound of 1 keeps a very narrow window from giving zero
    // or negative tiles.
    const double tile = std::max(1.0, (width - 24 - (columns - 1) * 8) / columns);
    return {{u"columns"_s, columns}, {u"tileWidth"_s, tile}, {u"tileHeight"_s, tile / 0.7}};
}

QPointF PageEditorState::slideStart(int from, int to, int columnsBefore, int columns,
                                    double colStep, double rowStep, QPointF drawn)
{
    // The qualified name is needed, since the member of the same name hides the free function.
    return page_editor::slideStart(from, to, columnsBefore, SlideGrid{columns, colStep, rowStep},
                                   drawn);
}

// --- Busy

void PageEditorState::beginBusy(const QString &label)
{
    // The methods that check m_busy refuse to run until endBusy. Clearing the progress keeps an
    // earlier upload's value from showing.
    m_busy = true;
    m_busyLabel = label;
    m_progress.reset();
    Q_EMIT changed();
}

void PageEditorState::endBusy()
{
    m_busy = false;
    // The insert methods change m_pages without refreshing and rely on this call to show the new
    // pages.
    refresh();
}

void PageEditorState::failBusy(const std::exception_ptr &error)
{
    // Rethrowing is how the stored exception gets sorted by type. The busy state is left alone, so
    // callers go on to endBusy.
    try {
        std::rethrow_exception(error);
    } catch (const PdfPasswordCancelled &) {
        // The user chose not to open it: nothing to say.
    } catch (...) {
        Q_EMIT toast(editor::editorError(std::current_exception()), true, false);
    }
}

QString PageEditorState::title() const
{
    if (selecting())
        return QString::number(m_selected.size()) + u" dipilih"_s;
    return QString::fromUtf8(kModeTitles[m_mode]);
}

QString PageEditorState::subtitle() const
{
    const QString name = m_source ? m_source->name : QString();
    // During loading the page count is not known yet, so only the name is shown.
    if (m_loading)
        return name;
    return name + u" · "_s + QString::number(pageCount()) + u" halaman"_s;
}

} // namespace velto::page_editor
