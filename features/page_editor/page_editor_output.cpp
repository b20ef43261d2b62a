// The page editor's output: names, the server or device build, ZIP results and the results sheet.
#include "features/page_editor/page_editor_state.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "features/editor/editor_drive.h"
#include "features/editor/pdf_engine_async.h"
#include "features/page_editor/zip_results.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

using editor::EditorSource;

namespace {

// The category goes to core::detach in shareAll, so the log of that detached task carries this
// name.
Q_LOGGING_CATEGORY(lcPageEditorOutput, "velto.page_editor")

QString outputPages(const std::vector<int> &numbers)
{
    // The page list goes into file names, so the en dash between the ends of a range becomes a
    // plain hyphen.
    return compactPages(numbers).replace(u"\u2013"_s, u"-"_s);
}

// The files' folder is shown; the toast says why when it cannot be.
QCoro::Task<> shareTelling(QPointer<PageEditorState> self, QStringList paths, QStringList mimes,
                           QString subject)
{
    // The task runs on after shareAll has returned, so it owns its lists and holds the editor
    // through a QPointer. The pointer is tested only after the await, because the editor may close
    // while the call is pending.
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareTold(std::move(paths), std::move(mimes), std::move(subject));
    if (self && !told.note.isEmpty())
        Q_EMIT self->toast(told.note, told.failed(), false);
}

} // namespace

// Decides which results may be handed to the platform to open. openOutput asks it about the
// display name and about the path on disk, since the two are kept separately and the name can come
// from the server.
bool pageOutputOpens(const QString &name)
{
    const QString ext = core::AppFiles::extension(name);
    return ext == u"pdf"_s || ext == u"zip"_s;
}

// Gives one base name per group, in the order of the plan, without an extension. buildDevice reads
// the list by group index, so its length must stay equal to that of the plan.
QStringList PageEditorState::names(const PagePlan &plan) const
{
    const QString base = m_source ? m_source->baseName() : QString();
    QStringList out;
    for (int g = 0; g < static_cast<int>(plan.size()); ++g) {
        const PageGroup &group = plan[static_cast<std::size_t>(g)];
        if (m_mode == Organize) {
            out << base + u" (disusun)"_s;
        } else if (m_mode == Extract) {
            // Extract names a file after the original page numbers, but only if every page of the
            // group comes from the first opened PDF. One blank, picture or page of another file
            // makes the numbers ambiguous, and the positions in the grid are used instead.
            bool ownPages = true;
            std::vector<int> numbers;
            for (const int p : group) {
                const EdPage &page = m_pages[static_cast<std::size_t>(p)];
                ownPages = ownPages && page.srcIndex == 0 && page.srcPage >= 1;
                // Source page numbers count from 1 and plan positions from 0. Taking one off lets
                // both lists go through the same outputPages call: source page 4 is stored as 3.
                numbers.push_back(page.srcPage - 1);
            }
            out << base + u" (hal "_s + outputPages(ownPages ? numbers : group) + u")"_s;
        } else if (plan.size() == 1) {
            out << base + u" (bagian 1)"_s;
        } else {
            // The running number comes first and counts from 1, so two groups with the same page
            // range still get different names.
            out << base + u" ("_s + QString::number(g + 1) + u" - hal "_s + outputPages(group) +
                       u")"_s;
        }
    }
    return out;
}

// Tells whether the server can build this plan. Every condition must hold: no pictures, at most
// one distinct password, the organize tool on offer and a total size within the limit. Otherwise
// buildPages composes on the device.
bool PageEditorState::usesServer(const PagePlan &plan, bool hasOrganize, int maxFileMb,
                                 qint64 totalBytes) const
{
    // A picture page has no opened file behind it, so organizeOptions could not name a file for
    // it. Blank pages are no obstacle, because they are described by their size alone.
    bool hasImages = false;
    for (const PageGroup &group : plan) {
        for (const int p : group)
            hasImages = hasImages || m_pages[static_cast<std::size_t>(p)].isImage();
    }
    // A set counts distinct passwords, so two files locked with the same one still qualify. The
    // request has room for a single password, and a second one could not be sent.
    QSet<QString> passwords;
    for (const EdSource &source : m_sources) {
        if (source.password)
            passwords.insert(*source.password);
    }
    // The server's own limit is used up to 40 MB at most. With maxFileMb at 100 the limit is 40 *
    // 1,048,576 = 41,943,040 bytes; with 25 it is 26,214,400. The cast comes before the product,
    // which is then computed in 64 bits.
    const qint64 limit = static_cast<qint64>(std::min(maxFileMb, 40)) * 1'048'576;
    return !hasImages && passwords.size() <= 1 && hasOrganize && totalBytes <= limit;
}

// Writes the plan as the request's JSON and fills files with the inputs to upload. The two belong
// together: each "file" number in the groups is an index into files, so neither may be reordered
// afterwards.
core::Json PageEditorState::organizeOptions(const PagePlan &plan, const QStringList &outNames,
                                            const std::optional<QString> &password,
                                            std::vector<EditorSource> &files) const
{
    // Only sources that the plan still uses are uploaded. Blank pages carry the index -1 and are
    // passed over.
    std::vector<int> used;
    for (const PageGroup &group : plan) {
        for (const int p : group) {
            const int src = m_pages[static_cast<std::size_t>(p)].srcIndex;
            if (src >= 0 && std::find(used.begin(), used.end(), src) == used.end())
                used.push_back(src);
        }
    }
    std::sort(used.begin(), used.end());
    files.clear();
    for (const int src : used)
        files.push_back(m_sources[static_cast<std::size_t>(src)].source);
    // A plan of nothing but blank pages uses no source. The first opened file is then sent along,
    // so that the request has an input.
    if (files.empty() && !m_sources.empty())
        files.push_back(m_sources.front().source);
    core::Json groupsJson = core::Json::array();
    for (const PageGroup &group : plan) {
        core::Json entries = core::Json::array();
        for (const int p : group) {
            const EdPage &page = m_pages[static_cast<std::size_t>(p)];
            if (page.blank) {
                // shownSize already has the turns worked in, so a blank page is sent without a
                // rotation of its own.
                const QSizeF size = page.shownSize();
                entries.push_back(
                    {{"blank", true}, {"width", size.width()}, {"height", size.height()}});
                continue;
            }
            // The number sent is the place in used, not the place in m_sources. If the plan uses
            // sources 0 and 2, a page of source 2 gets file 1. Pages go by their zero-based index,
            // and 3 turns become a rotation of 270.
            const auto file = std::find(used.begin(), used.end(), page.srcIndex) - used.begin();
            entries.push_back({{"file", file}, {"page", page.index}, {"rotate", page.turns * 90}});
        }
        groupsJson.push_back(std::move(entries));
    }
    core::Json namesJson = core::Json::array();
    for (const QString &name : outNames)
        namesJson.push_back(name.toStdString());
    core::Json options{{"groups", std::move(groupsJson)},
                       {"names", std::move(namesJson)},
                       {"name", (m_source ? m_source->baseName() : QString()).toStdString()}};
    if (password)
        options["password"] = password->toStdString();
    return options;
}

// Checks the plan before any work starts and tells the user what is missing; build runs only when
// there is something to write.
void PageEditorState::finish()
{
    if (m_busy)
        return;
    const PagePlan plan = groups();
    // all_of is true for an empty list too, so a plan without groups and a plan of empty groups
    // both end here. This also gives buildServer the first group it reads for its page count.
    const bool empty =
        std::all_of(plan.begin(), plan.end(), [](const auto &g) { return g.empty(); });
    if (empty) {
        const QString text = m_mode == Extract ? u"Pilih halaman yang akan diekstrak."_s
                             : m_rangeError    ? *m_rangeError
                                               : u"Tidak ada halaman."_s;
        Q_EMIT toast(text, true, false);
        return;
    }
    // Without a cut mark the whole document is one group, and the split would only repeat the
    // input.
    if (m_mode == Split && m_splitMode == SplitMode::Cuts && plan.size() == 1) {
        Q_EMIT toast(
            u"Ketuk halaman untuk menandai awal berkas baru (✂), atau pilih \"Tiap N hal\"."_s,
            true, false);
        return;
    }
    build();
}

// Runs the build from the busy state to the finished outputs. A failure leaves made empty, so the
// earlier outputs and the undo history stay as they were.
QCoro::Task<> PageEditorState::build()
{
    QPointer<PageEditorState> self(this);
    const PagePlan plan = groups();
    const QStringList outNames = names(plan);
    beginBusy(u"Menyusun PDF…"_s);
    std::vector<PageOut> made;
    try {
        std::vector<PageOut> built = co_await buildPages(plan, outNames);
        made = std::move(built);
    } catch (...) {
        if (!self)
            co_return;
        failBusy(std::current_exception());
    }
    // The editor may have closed during the build, so no member is touched before this test.
    // endBusy runs after success and failure alike.
    if (!self)
        co_return;
    endBusy();
    if (made.empty())
        co_return;
    // The history is dropped only now that the files exist. m_saved holds the paths of earlier
    // outputs and starts over with the new ones.
    m_history.clear();
    m_outputs = std::move(made);
    m_saved.clear();
    refresh();
    Q_EMIT outputsChanged();
    // A single file goes straight to export, several go to the results sheet.
    if (m_outputs.size() == 1) {
        const QVariant source = m_source ? QVariant(m_source->toVariant()) : QVariant();
        Q_EMIT exportRequested(m_outputs.front().path, m_outputs.front().name, source);
    } else {
        Q_EMIT resultsReady();
    }
}

// Chooses between the server and the device. The plan and names are taken by value, because a
// coroutine's reference parameters could dangle after its first suspension.
QCoro::Task<std::vector<PageOut>> PageEditorState::buildPages(PagePlan plan, QStringList outNames)
{
    QPointer<PageEditorState> self(this);
    QSet<QString> passwords;
    for (const EdSource &source : m_sources) {
        if (source.password)
            passwords.insert(*source.password);
    }
    const pdf_tools::PdfToolCaps caps = co_await pdf_tools::PdfToolsApi::instance().caps();
    if (!self)
        co_return {};
    qint64 total = 0;
    // The paths are copied out first, so the loop with its awaits reads no member of an editor
    // that may have closed meanwhile.
    std::vector<QString> paths;
    for (const EdSource &source : m_sources)
        paths.push_back(source.source.path);
    for (const QString &path : paths) {
        try {
            total += co_await core::AppFiles::length(path);
        } catch (const std::exception &) {
            // An unreadable input counts nothing towards the server's limit.
        }
    }
    if (!self)
        co_return {};
    // The password set holds at most one entry once this is true, so taking its first element
    // below loses nothing.
    if (usesServer(plan, caps.has(u"organize"_s), caps.maxFileMb, total)) {
        const std::optional<QString> password =
            passwords.isEmpty() ? std::nullopt : std::optional<QString>(*passwords.begin());
        try {
            std::vector<PageOut> outs = co_await buildServer(plan, outNames, password);
            co_return outs;
        } catch (...) {
            // Any server failure falls through to the device build while the editor is open. Once
            // it has closed there is no state left to build from, so the error goes on to build,
            // which ends quietly.
            if (!self)
                throw;
        }
        m_busyLabel = u"Server tidak terjangkau — menyusun di perangkat…"_s;
        Q_EMIT changed();
    }
    std::vector<PageOut> outs = co_await buildDevice(plan, outNames);
    co_return outs;
}

// Composes the groups one after another, each into its own temporary PDF. Only the finished list
// is returned, so a failure in a later group yields no partial result.
QCoro::Task<std::vector<PageOut>> PageEditorState::buildDevice(PagePlan plan, QStringList outNames)
{
    QPointer<PageEditorState> self(this);
    std::vector<PageOut> outs;
    for (int g = 0; g < static_cast<int>(plan.size()); ++g) {
        m_busyLabel = plan.size() == 1 ? u"Menyusun PDF…"_s
                                       : u"Menyusun berkas %1/%2…"_s.arg(g + 1).arg(plan.size());
        Q_EMIT changed();
        std::vector<editor::PageRef> refs;
        for (const int p : plan[static_cast<std::size_t>(g)]) {
            const EdPage &page = m_pages[static_cast<std::size_t>(p)];
            refs.emplace_back(page.doc, page.index, page.turns);
        }
        const int pages = static_cast<int>(refs.size());
        // Composed and written on the engine thread; the window keeps drawing meanwhile.
        // Named before the await: GCC 12 destroys a temporary inside co_await twice.
        editor::StatusCallback noStatus;
        // The copy lets the destructor's cancel call reach a composition that is still running.
        const editor::PdfCancel cancel = m_cancel;
        const QByteArray bytes =
            co_await editor::composePdfAsync(std::move(refs), false, false, noStatus, cancel);
        const QString fileName = editor::safeFileName(outNames[g]) + u".pdf"_s;
        const QString path = co_await editor::writeTempPdfAsync(bytes, fileName);
        // Both awaits above work on locals alone, so one test after them is enough before the next
        // round reads m_pages and m_busyLabel.
        if (!self)
            co_return {};
        outs.push_back({path, fileName, pages});
    }
    co_return outs;
}

QCoro::Task<std::vector<PageOut>> PageEditorState::buildServer(PagePlan plan, QStringList outNames,
                                                               std::optional<QString> password)
{
    QPointer<PageEditorState> self(this);
    std::vector<EditorSource> files;
    core::Json options = organizeOptions(plan, outNames, password, files);
    // The callback can fire after the editor has closed, so it captures the guarded pointer rather
    // than this.
    pdf_tools::PdfToolsApi::Progress onProgress = [self](double p) {
        if (!self)
            return;
        // Below 1 the value is the share uploaded: 0.426 shows as 43%. At 1, or when it is not a
        // finite number, the upload counts as done and the label changes to the server's part of
        // the work.
        if (std::isfinite(p) && p < 1) {
            self->m_progress = p;
            self->m_busyLabel = u"Mengunggah… "_s + QString::number(std::lround(p * 100)) + u"%"_s;
        } else {
            self->m_progress.reset();
            self->m_busyLabel = u"Menyusun di server…"_s;
        }
        Q_EMIT self->changed();
    };
    const QString op = u"organize"_s;
    pdf_tools::PdfToolResult result =
        co_await pdf_tools::PdfToolsApi::instance().run(op, files, options, onProgress);
    if (self) {
        m_progress.reset();
        m_busyLabel = u"Mengunduh hasil…"_s;
        Q_EMIT changed();
    }
    const QString path = co_await pdf_tools::PdfToolsApi::instance().download(result);
    std::vector<PageOut> outs;
    // The answer is either one file or a ZIP, told apart by the ending of its name in lower case.
    // A single file takes its page count from the first group.
    if (!result.name.toLower().endsWith(u".zip"_s)) {
        outs.push_back({path, result.name, static_cast<int>(plan.front().size())});
        co_return outs;
    }
    const QByteArray zip = co_await core::AppFiles::read(path);
    const std::vector<ZipEntry> entries = readZip(zip);
    QSet<QString> taken;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // The server names the entries: only a plain file name of ours goes to the disk.
        const QString name = editor::safeFileName(entries[static_cast<std::size_t>(i)].name);
        // Two entries may end up with the same cleaned name. The later one gets its number in
        // front, so the third entry becomes "3-name" and does not overwrite the first. The name
        // shown to the user stays without the prefix.
        QString target = editor::editorTempPath(name);
        if (taken.contains(target))
            target = editor::editorTempPath(QString::number(i + 1) + u"-"_s + name);
        taken.insert(target);
        co_await core::AppFiles::write(target, entries[static_cast<std::size_t>(i)].bytes);
        // Entries are matched to groups by their order. An entry beyond the plan has no group to
        // count and reports 0 pages.
        const int pages = i < static_cast<int>(plan.size())
                              ? static_cast<int>(plan[static_cast<std::size_t>(i)].size())
                              : 0;
        outs.push_back({target, name, pages});
    }
    co_return outs;
}

void PageEditorState::openOutput(int index)
{
    if (index < 0 || index >= static_cast<int>(m_outputs.size()))
        return;
    const PageOut &out = m_outputs[static_cast<std::size_t>(index)];
    if (pageOutputOpens(out.name) && pageOutputOpens(out.path))
        core::AppFiles::open(out.path, out.name);
}

void PageEditorState::shareAll()
{
    QStringList paths;
    QStringList mimes;
    for (const PageOut &out : m_outputs) {
        // Paths and types are parallel lists, so one entry goes into each per output.
        paths << out.path;
        mimes << u"application/pdf"_s;
    }
    if (!paths.isEmpty())
        core::detach(shareTelling(QPointer<PageEditorState>(this), paths, mimes,
                                  m_source ? m_source->baseName() : QString()),
                     lcPageEditorOutput(), "outputs share");
}

// A second call during a run is ignored, as both runs would save the same files.
void PageEditorState::saveAll()
{
    if (!m_saving)
        saveEvery();
}

void PageEditorState::stopSaving()
{
    // The flag is read between files, so a transfer already under way is still completed and
    // recorded.
    m_stopSaving = true;
}

void PageEditorState::answerFolder(const QString &folderId)
{
    Q_EMIT folderAnswered(folderId);
}

// Saves the outputs one by one and stops at the first error, refusal or stop request. Files
// already in m_saved are skipped, so a later call goes on where this one ended.
QCoro::Task<> PageEditorState::saveEvery()
{
    QPointer<PageEditorState> self(this);
    m_saving = true;
    m_stopSaving = false;
    Q_EMIT outputsChanged();
    const editor::FolderAsk ask = editor::folderAskOf(this);
    // The list and the source are copied, since the members may be replaced, or vanish with the
    // editor, during an await.
    const std::vector<PageOut> outs = m_outputs;
    const std::optional<EditorSource> source = m_source;
    for (const PageOut &out : outs) {
        if (!self || m_stopSaving)
            break;
        if (m_saved.contains(out.path))
            continue;
        std::optional<core::Json> stored;
        try {
            stored = co_await editor::saveToDrive(out.path, out.name, source, ask);
        } catch (...) {
            if (self)
                Q_EMIT toast(editor::saveToDriveError(std::current_exception()), true, false);
            break;
        }
        // An empty result ends the run without a message, unlike an exception, which is told in a
        // toast.
        if (!self || !stored)
            break;
        Q_EMIT toast(u"Tersimpan di VelDrive: "_s + out.name, false, false);
        // The path is the key rather than the name, because two outputs may share a name but not a
        // path.
        m_saved.insert(out.path);
        Q_EMIT outputsChanged();
    }
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT outputsChanged();
}

} // namespace velto::page_editor
