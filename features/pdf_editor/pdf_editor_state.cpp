/*
 * Holds the list of pages being edited and carries out the changes made to it: opening, turning,
 * copying, removing, moving and selecting. The list is shared with the annotator, which writes
 * marks into it directly, while the view reads a separate copy in the model. A change therefore
 * becomes visible only after refresh(), which copies pages and selection over and signals. Pages
 * are selected by key, not by position, so a selection survives reordering. Longer work goes
 * through run(), which keeps the busy state and reports errors.
 */
#include "features/pdf_editor/pdf_editor_state.h"

#include "core/json_variant.h"
#include "core/pdf/pdf_check.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/page_editor/pdf_metatypes.h"
#include "features/pdf_editor/pdf_annotate_state.h"
#include "features/pdf_tools/pdf_thumbs.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include <nlohmann/json.hpp>

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_editor {

using editor::EditorSource;
using editor::PageRef;

// The list is flat, so a valid parent has no rows.
int PdfPagesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_pages.size());
}

QVariant PdfPagesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_pages.size()))
        return {};
    const PageRef &page = m_pages[static_cast<std::size_t>(index.row())];
    switch (role) {
    case KeyRole:
        return page.key;
    case DocRole:
        return QVariant::fromValue(page.document);
    case IndexRole:
        return page.pageIndex;
    case TurnsRole:
        return page.quarterTurns;
    case MarksRole:
        return QVariant::fromValue(page.marks);
    case MarkCountRole:
        return static_cast<int>(page.marks.size());
    case LabelRole:
        return page.sourceLabel;
    case SelectedRole:
        return m_selected.contains(page.key);
    default:
        return {};
    }
}

QHash<int, QByteArray> PdfPagesModel::roleNames() const
{
    return {{KeyRole, "pageKey"}, {DocRole, "doc"},          {IndexRole, "pageIndex"},
            {TurnsRole, "turns"}, {MarksRole, "marks"},      {MarkCountRole, "markCount"},
            {LabelRole, "label"}, {SelectedRole, "selected"}};
}

// Replaces everything at once, so views rebuild their rows after each change. The model keeps its
// own copies and never sees later edits to the caller's list.
void PdfPagesModel::reset(const std::vector<PageRef> &pages, const QSet<QString> &selected)
{
    beginResetModel();
    m_pages = pages;
    m_selected = selected;
    endResetModel();
}

// Pages without marks are left out, but the rest keep their zero-based position: if only the third
// of three pages is marked, the list has one entry with page 2.
core::Json overlayPages(const std::vector<PageRef> &pages)
{
    core::Json list = core::Json::array();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].marks.empty())
            continue;
        core::Json marks = core::Json::array();
        for (const editor::PdfMarkPtr &mark : pages[i].marks)
            marks.push_back(mark->toOverlayJson());
        list.push_back({{"page", static_cast<int>(i)}, {"marks", std::move(marks)}});
    }
    return list;
}

PdfEditorState::PdfEditorState(QObject *parent)
    : QObject(parent), m_model(new PdfPagesModel(this)),
      m_pages(std::make_shared<std::vector<PageRef>>())
{}

// Running work is told to stop first. Then the thumbnails of every document opened here are
// dropped, including those whose pages have since been removed.
PdfEditorState::~PdfEditorState()
{
    m_cancel.cancel();
    for (const editor::PdfDocPtr &doc : m_docs)
        pdf_tools::PdfThumbCache::instance().evictDoc(doc);
}

void PdfEditorState::refresh()
{
    m_model->reset(*m_pages, m_selected);
    Q_EMIT changed();
}

QVariant PdfEditorState::sourceVariant() const
{
    return m_source ? QVariant(m_source->toVariant()) : QVariant();
}

// Shows the loading state before opening begins. A source that cannot be read from the variant
// becomes a failed load in openSource().
void PdfEditorState::start(const QVariant &source, bool annotateFirst)
{
    m_source = EditorSource::fromVariant(source);
    m_loading = true;
    m_failed = false;
    refresh();
    openSource(annotateFirst);
}

QCoro::Task<editor::PdfDocPtr> PdfEditorState::load(QString path)
{
    // No password: a default argument would be a temporary of the co_await, which GCC 12 may
    // destroy twice.
    const QString none;
    // A file from outside is opened only once the gate passed it.
    co_await core::pdf::requireSafePdf(path, none);
    co_return co_await editor::openPdf(path, none);
}

QCoro::Task<> PdfEditorState::openSource(bool annotateFirst)
{
    QPointer<PdfEditorState> self(this);
    try {
        // Thrown inside the try so that a missing source ends in the same failed state as a file
        // that does not open.
        if (!m_source)
            throw editor::PdfEngineError(u"Tidak ada berkas."_s);
        const EditorSource source = *m_source;
        editor::PdfDocPtr doc = co_await load(source.path);
        if (!self)
            co_return;
        adopt(source, std::move(doc));
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_loading = false;
        m_failed = true;
        refresh();
        co_return;
    }
    // Asked for only after adopt() has filled the list, so page 0 exists.
    if (annotateFirst && !m_pages->empty())
        Q_EMIT annotateRequested(0);
}

// Makes the opened document the whole content: the old pages go, and one unturned page is added
// for each of its own.
void PdfEditorState::adopt(EditorSource source, editor::PdfDocPtr doc)
{
    m_source = std::move(source);
    m_docs.push_back(doc);
    m_pages->clear();
    for (int i = 0; i < doc->pageCount(); ++i)
        m_pages->emplace_back(doc, i, 0, m_source->name);
    m_loading = false;
    m_failed = false;
    refresh();
}

void PdfEditorState::rotate(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    PageRef &page = (*m_pages)[static_cast<std::size_t>(index)];
    // Quarter turns stay within 0 to 3; a fourth turn leads back to 0.
    page.quarterTurns = (page.quarterTurns + 1) % 4;
    // Marks lie on the page as it was shown; after a turn they would sit elsewhere.
    page.marks.clear();
    m_dirty = true;
    refresh();
}

void PdfEditorState::duplicate(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    const PageRef copy = (*m_pages)[static_cast<std::size_t>(index)].copyFresh();
    m_pages->insert(m_pages->begin() + index + 1, copy);
    m_dirty = true;
    refresh();
}

// The last remaining page cannot be removed. The key leaves the selection first, while the page
// can still be read.
void PdfEditorState::remove(int index)
{
    if (index < 0 || index >= pageCount() || pageCount() <= 1)
        return;
    m_selected.remove((*m_pages)[static_cast<std::size_t>(index)].key);
    m_pages->erase(m_pages->begin() + index);
    m_dirty = true;
    refresh();
}

void PdfEditorState::reorder(int from, int to)
{
    if (from < 0 || from >= pageCount() || to < 0 || to > pageCount() || from == to)
        return;
    // The target names a gap in the list before the move. Taking out an earlier page shifts that
    // gap down by one: from 1 to 4 inserts at 3, while from 3 to 1 inserts at 1.
    const int target = from < to ? to - 1 : to;
    PageRef moved = (*m_pages)[static_cast<std::size_t>(from)];
    m_pages->erase(m_pages->begin() + from);
    m_pages->insert(m_pages->begin() + target, std::move(moved));
    m_dirty = true;
    refresh();
}

void PdfEditorState::toggleSelected(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    const QString key = (*m_pages)[static_cast<std::size_t>(index)].key;
    // remove() tells whether the key was there, so one lookup decides between deselecting and
    // selecting.
    if (!m_selected.remove(key))
        m_selected.insert(key);
    refresh();
}

void PdfEditorState::selectAll()
{
    for (const PageRef &page : *m_pages)
        m_selected.insert(page.key);
    refresh();
}

void PdfEditorState::clearSelection()
{
    m_selected.clear();
    refresh();
}

// Refused when the selection covers the whole document, so at least one page remains.
void PdfEditorState::removeSelected()
{
    if (m_selected.isEmpty() || static_cast<int>(m_selected.size()) >= pageCount())
        return;
    std::erase_if(*m_pages, [&](const PageRef &page) { return m_selected.contains(page.key); });
    m_selected.clear();
    m_dirty = true;
    refresh();
}

// Hands over the shared list itself, not a copy. An object of another type is ignored.
void PdfEditorState::attachAnnotator(QObject *annotator, int index)
{
    if (auto *state = qobject_cast<PdfAnnotateState *>(annotator))
        state->attach(m_pages, index);
}

// The annotator changes marks without telling the editor, so they are looked for on closing. An
// earlier dirty state is kept even when no marks are left.
void PdfEditorState::annotatorClosed()
{
    m_dirty = m_dirty || std::any_of(m_pages->begin(), m_pages->end(),
                                     [](const PageRef &page) { return !page.marks.empty(); });
    refresh();
}

// Only clears the flag; the pages keep their changes.
void PdfEditorState::discard()
{
    m_dirty = false;
    Q_EMIT changed();
}

QString PdfEditorState::outName() const
{
    return (m_source ? m_source->baseName() : QString()) + (m_dirty ? u" (diedit)"_s : QString()) +
           u".pdf"_s;
}

// Page numbers count from 1 in document order: pages 1 and 3 of "Laporan" give "Laporan (hal.
// 1,3).pdf".
QString PdfEditorState::extractName() const
{
    QStringList numbers;
    for (int i = 0; i < pageCount(); ++i) {
        if (m_selected.contains((*m_pages)[static_cast<std::size_t>(i)].key))
            numbers << QString::number(i + 1);
    }
    return (m_source ? m_source->baseName() : QString()) + u" (hal. "_s + numbers.join(u',') +
           u").pdf"_s;
}

// Cuts at the last dot only, so "a.b.pdf" with i = 0 gives "a.b - hal 1.pdf". A name without a dot
// is used whole.
QString PdfEditorState::splitName(int i) const
{
    const QString name = m_source ? m_source->name : QString();
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + u" - hal "_s + QString::number(i + 1) + u".pdf"_s;
}

// Wraps a piece of work in the busy state. It does not check whether other work is running;
// callers do that first. The task is taken by value because a lambda coroutine reads its captures
// from the function object, which must live until the work ends.
QCoro::Task<> PdfEditorState::run(QString status, std::function<QCoro::Task<>()> task)
{
    QPointer<PdfEditorState> self(this);
    m_busy = true;
    m_status = status;
    Q_EMIT changed();
    try {
        QCoro::Task<> work = task();
        co_await std::move(work);
    } catch (...) {
        if (self)
            Q_EMIT toast(editor::editorError(std::current_exception()), true);
    }
    // The work may outlive the editor. Otherwise the busy state is cleared after success and
    // failure alike.
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::pdf_editor
