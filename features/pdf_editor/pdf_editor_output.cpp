// The PDF editor's additions and outputs: blank pages, pictures and other PDFs added; the export,
// the extraction and the split, composed with the marks on the server or flattened on the device.
#include "features/pdf_editor/pdf_editor_state.h"

#include "core/json_variant.h"
#include "core/pdf/pdf_check.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include <nlohmann/json.hpp>

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_editor {

using editor::EditorSource;
using editor::PageRef;

// Puts the blank page after the last selected page, or at the end when nothing is selected. With
// pages 1 and 3 of 5 selected, at becomes 3 and the new page is the fourth.
void PdfEditorState::addBlank()
{
    if (m_busy)
        return;
    int at = pageCount();
    for (int i = 0; i < pageCount(); ++i) {
        if (m_selected.contains((*m_pages)[static_cast<std::size_t>(i)].key))
            at = i + 1;
    }
    // The blank page copies the size of the page it will follow; an empty document has none to
    // copy and gets 595 × 842.
    const QSizeF size =
        m_pages->empty()
            ? QSizeF(595, 842)
            : (*m_pages)[static_cast<std::size_t>(std::clamp(at - 1, 0, pageCount() - 1))].size();
    try {
        editor::PdfDocPtr doc = editor::blankPdfPage(size);
        // Every document whose pages are added also goes into m_docs, the list by which the
        // destructor clears their thumbnails.
        m_docs.push_back(doc);
        m_pages->insert(m_pages->begin() + at, PageRef(doc, 0, 0, u"Halaman kosong"_s));
        m_dirty = true;
    } catch (const std::exception &e) {
        Q_EMIT toast(editor::editorError(e), true);
    }
    refresh();
}

void PdfEditorState::addImages()
{
    if (!m_busy)
        addPictures();
}

// The picker runs before run(), so the editor is not marked busy while it is open, and its errors
// have to be reported here. An empty choice ends quietly.
QCoro::Task<> PdfEditorState::addPictures()
{
    QPointer<PdfEditorState> self(this);
    core::ImagePickRequest request;
    request.quality = 92;
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickImages(request, 0);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e), true);
        co_return;
    }
    if (!self || paths.isEmpty())
        co_return;
    // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
    const QString status = u"Mengubah gambar menjadi halaman…"_s;
    std::function<QCoro::Task<>()> work = [self, paths]() -> QCoro::Task<> {
        for (const QString &path : paths) {
            editor::PdfDocPtr doc = co_await editor::pdfFromImageAsync(path);
            if (!self)
                co_return;
            // Each picture becomes a page as soon as it is converted. If a later one fails, the
            // earlier ones stay in the document.
            self->m_docs.push_back(doc);
            self->m_pages->emplace_back(doc, 0, 0, u"Gambar"_s);
            self->m_dirty = true;
            self->refresh();
        }
    };
    co_await run(status, work);
}

void PdfEditorState::addDevicePdf()
{
    if (m_busy)
        return;
    // The pointer is a parameter, not a capture: parameters are kept in the coroutine's own frame,
    // while captures would vanish with the temporary lambda at the first wait.
    [](QPointer<PdfEditorState> self) -> QCoro::Task<> {
        core::FilePickRequest request;
        request.filters.push_back({u"PDF"_s, {u"pdf"_s}});
        QStringList paths;
        try {
            paths = co_await core::FilePicker::instance().pickFiles(request);
        } catch (const std::exception &) {
            co_return;
        }
        if (!self || paths.isEmpty())
            co_return;
        // Only the first chosen file is used, and it has no drive file attached.
        std::optional<EditorSource> source =
            EditorSource{paths.front(), core::AppFiles::basename(paths.front()), std::nullopt};
        co_await self->addPdf(std::move(source));
    }(this);
}

void PdfEditorState::addDownloadedPdf(const QVariant &source)
{
    if (m_busy)
        return;
    // A stored file arrives already downloaded (behind its own progress dialog).
    addPdf(EditorSource::fromVariant(source));
}

// An empty source is ignored without a message. Otherwise the file is opened through load(), so it
// passes the same gate as the first document, and its pages go at the end.
QCoro::Task<> PdfEditorState::addPdf(std::optional<EditorSource> source)
{
    QPointer<PdfEditorState> self(this);
    if (!source)
        co_return;
    const EditorSource added = *source;
    // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
    const QString status = u"Membuka PDF…"_s;
    std::function<QCoro::Task<>()> work = [self, added]() -> QCoro::Task<> {
        editor::PdfDocPtr doc = co_await self->load(added.path);
        if (!self)
            co_return;
        self->m_docs.push_back(doc);
        // All pages share the one opened document and differ in their page index.
        for (int i = 0; i < doc->pageCount(); ++i)
            self->m_pages->emplace_back(doc, i, 0, added.name);
        self->m_dirty = true;
        self->refresh();
        Q_EMIT self->toast(QString::number(doc->pageCount()) + u" halaman dari "_s + added.name +
                               u" ditambahkan"_s,
                           false);
        co_return;
    };
    co_await run(status, work);
}

// Writes the given pages to a file and returns its path. Pages with marks first go through the
// server's overlay operation; if that fails, or when there are no marks, the file is made on the
// device. The list is held by value, so edits to the document during the waits do not reach it.
QCoro::Task<QString> PdfEditorState::compose(std::vector<PageRef> pages, QString name)
{
    QPointer<PdfEditorState> self(this);
    const bool marked =
        std::any_of(pages.begin(), pages.end(), [](const PageRef &p) { return !p.marks.empty(); });
    // Guarded by the pointer because progress may still be reported after the editor is gone.
    editor::StatusCallback onStatus = [self](const QString &text) {
        if (self) {
            self->m_status = text;
            Q_EMIT self->changed();
        }
    };
    if (marked) {
        try {
            const QByteArray base =
                co_await editor::composePdfAsync(pages, false, false, onStatus, m_cancel);
            const QString baseName = editor::safeFileName(u"dasar-"_s + name);
            const QString basePath = co_await editor::writeTempPdfAsync(base, baseName);
            if (self) {
                m_status = u"Menerapkan anotasi…"_s;
                Q_EMIT changed();
            }
            // The server is given the name without its ending, whatever its case: "Laporan.PDF"
            // becomes "Laporan".
            QString bare = name;
            if (bare.toLower().endsWith(u".pdf"_s))
                bare.chop(4);
            // The overlay numbers pages by their position in this list, so the base file must be
            // composed from the same list in the same order.
            const core::Json options{{"pages", overlayPages(pages)}, {"name", bare.toStdString()}};
            const std::vector<EditorSource> files{EditorSource{basePath, name, std::nullopt}};
            const QString op = u"overlay"_s;
            pdf_tools::PdfToolResult result =
                co_await pdf_tools::PdfToolsApi::instance().run(op, files, options);
            const QString path = co_await pdf_tools::PdfToolsApi::instance().download(result);
            co_return path;
        } catch (...) {
            // Cancelling or closing the editor must end the work, not start the fallback. Past
            // this line the editor still exists, so its members may be used again. Every other
            // failure in the block leads to the device.
            if (!self || m_cancel.cancelled())
                throw;
        }
        Q_EMIT toast(u"Server tidak terjangkau — halaman beranotasi disimpan sebagai gambar."_s,
                     false);
    }
    // Here the first flag is on, unlike for the base file above, as no later step adds the marks.
    const QByteArray bytes =
        co_await editor::composePdfAsync(pages, true, false, onStatus, m_cancel);
    const QString fileName = editor::safeFileName(name);
    co_return co_await editor::writeTempPdfAsync(bytes, fileName);
}

void PdfEditorState::exportDocument(bool sign)
{
    if (m_busy)
        return;
    if (m_pages->empty()) {
        Q_EMIT toast(u"Dokumen tidak memiliki halaman"_s, true);
        return;
    }
    exportTask(sign);
}

QCoro::Task<> PdfEditorState::exportTask(bool sign)
{
    QPointer<PdfEditorState> self(this);
    // The pages as they are now: the selection's buttons stay usable while this runs.
    const std::vector<PageRef> pages = *m_pages;
    // Name and pages are taken together before the work starts, so later edits cannot make them
    // disagree.
    const QString name = outName();
    // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
    const QString status = u"Menyusun PDF…"_s;
    std::function<QCoro::Task<>()> work = [self, pages, name, sign]() -> QCoro::Task<> {
        const QString path = co_await self->compose(pages, name);
        if (!self)
            co_return;
        // Signing continues on its own route with the source's drive file passed along; a plain
        // export asks the view what to do with the finished file.
        if (sign) {
            const EditorSource next{path, name,
                                    self->m_source ? self->m_source->driveFile : std::nullopt};
            Q_EMIT self->routeRequested(u"/editor/sign"_s, next.toVariant());
        } else {
            Q_EMIT self->exportRequested(path, name, self->sourceVariant());
        }
    };
    co_await run(status, work);
}

void PdfEditorState::extractSelected()
{
    if (!m_busy && !m_selected.isEmpty())
        extractTask();
}

QCoro::Task<> PdfEditorState::extractTask()
{
    QPointer<PdfEditorState> self(this);
    // Walking the document rather than the selection keeps the pages in document order, since the
    // selection set has no order.
    std::vector<PageRef> pages;
    for (const PageRef &page : *m_pages) {
        if (m_selected.contains(page.key))
            pages.push_back(page);
    }
    const QString name = extractName();
    // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
    const QString status = u"Mengekstrak halaman…"_s;
    std::function<QCoro::Task<>()> work = [self, pages, name]() -> QCoro::Task<> {
        const QString path = co_await self->compose(pages, name);
        if (self)
            Q_EMIT self->exportRequested(path, name, self->sourceVariant());
    };
    co_await run(status, work);
}

// Only asks for confirmation; confirmSplit() starts the work.
void PdfEditorState::splitAll()
{
    if (!m_busy && !m_pages->empty())
        Q_EMIT splitConfirmRequested(pageCount());
}

// Checks again because the document may have become busy while the question was open.
void PdfEditorState::confirmSplit()
{
    if (!m_busy && !m_pages->empty())
        splitTask();
}

// Sets and clears the busy state itself instead of using run(), since it reports each page and
// goes on to share what was made before a failure.
QCoro::Task<> PdfEditorState::splitTask()
{
    QPointer<PdfEditorState> self(this);
    // A snapshot of the pages: "Hapus terpilih" stays usable while the split runs, and a live
    // list would lose or repeat pages under it.
    const std::vector<PageRef> pages = *m_pages;
    const QString subject = m_source ? m_source->baseName() : QString();
    // The names are fixed up front because splitName() reads the current source.
    std::vector<QString> names;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        names.push_back(splitName(i));
    m_busy = true;
    m_status = u"Memisahkan…"_s;
    Q_EMIT changed();
    QStringList paths;
    QStringList mimes;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        m_status = u"Halaman %1/%2…"_s.arg(i + 1).arg(pages.size());
        Q_EMIT changed();
        std::optional<QString> path;
        try {
            // A list of one page, so in its overlay this page is number 0 whatever its place in
            // the document.
            QCoro::Task<QString> one = compose({pages[i]}, names[i]);
            path = co_await std::move(one);
        } catch (...) {
            if (self)
                Q_EMIT toast(editor::editorError(std::current_exception()), true);
        }
        if (!self)
            co_return;
        // A failed page stops the split, but the files before it are kept: if page 3 of 5 fails,
        // two files are still shared.
        if (!path)
            break;
        paths << *path;
        mimes << u"application/pdf"_s;
    }
    core::AppFiles::Told told;
    if (!paths.isEmpty())
        told = co_await core::AppFiles::shareTold(paths, mimes, subject);
    if (!self)
        co_return;
    if (!told.note.isEmpty())
        Q_EMIT toast(told.note, told.failed());
    // Cleared only after sharing has ended, so no other guarded action can start in between.
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::pdf_editor
