/*
 * Holds the pages of one scan and drives what the review screen does with them: import, edit,
 * render, recognise text, export. An edit to crop, turn or filter drops the page's rendered result
 * and starts processAll, which renders the pages that lack one and stores each as a view file for
 * pages() to show. The long steps are coroutines started through core::detach, so the screen may
 * be gone when one resumes; the QPointer checks after co_await are there for that. m_pages owns
 * the pages, and a pointer into it can go stale across an await, so rendering looks pages up by
 * id. m_unsaved falls on discard or once a destination has taken the files.
 */
#include "features/scanner/scan_review_screen_state.h"

#include "core/async.h"
#include "core/json.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/prefs.h"
#include "features/editor/editor_common.h"
#include "features/editor/editor_drive.h"
#include "features/scanner/scan_camera_screen_state.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_stamps.h"
#include "features/scanner/scanner_routes.h"

#include <QClipboard>
#include <QCoroSignal>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {

Q_LOGGING_CATEGORY(lcScanReview, "velto.scanner")

constexpr ScanFilter kScanFilters[] = {ScanFilter::original, ScanFilter::magic,
                                       ScanFilter::bw,       ScanFilter::grayscale,
                                       ScanFilter::inkSaver, ScanFilter::photo};

// Document types whose scans hold personal data: their uploads stay private.
bool scanReviewPersonalType(const QString &type)
{
    // The match is exact, so a type spelled "ktp" would not count as personal.
    static const QStringList personal{u"KTP"_s, u"Ijazah"_s, u"Sertifikat"_s};
    return personal.contains(type);
}

// The text as a file whose folder is shown; where the folder cannot be shown the text itself is
// copied, and the toast says so.
QCoro::Task<> scanReviewShareText(QPointer<ScanReviewScreenState> self, QString body,
                                  QString subject)
{
    // The parameters are taken by value, so the text and subject live in the coroutine's frame
    // until it ends, whatever becomes of the caller's strings.
    QByteArray bytes = body.toUtf8();
    const QString name = editor::safeFileName(subject) + u".txt"_s;
    const QString path = co_await core::AppFiles::fromBytes(bytes, name);
    const QStringList paths{path};
    const QStringList mimes{u"text/plain"_s};
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareTold(paths, mimes, subject, body);
    // The file is handed over even if the screen has closed in the meantime; only the toast needs
    // it.
    if (self && !told.note.isEmpty())
        Q_EMIT self->toast(told.note, told.failed());
}

// Keeps the stored order, so a stamp's place in this list is the index that moveStamp and
// removeStamp expect.
QVariantList scanReviewStamps(const ScanPage &page)
{
    QVariantList out;
    for (const ScanStamp &stamp : page.stamps)
        out << scanStampToVariant(stamp);
    return out;
}

} // namespace

ScanReviewScreenState::ScanReviewScreenState(QObject *parent) : QObject(parent) {}

// The view files written by showRendered are removed together with the object; the pages' own
// photos are not touched here.
ScanReviewScreenState::~ScanReviewScreenState()
{
    for (const QString &path : std::as_const(m_images))
        QFile::remove(path);
}

QVariantList ScanReviewScreenState::pages() const
{
    QVariantList out;
    for (const auto &page : m_pages) {
        // Until a view file is stored, the page's own photo stands in, so a row always has a path.
        // While showRendered is still writing, processed can already be true with the photo still
        // shown.
        const QString image = m_images.value(page->id, page->path);
        out << QVariantMap{{u"id"_s, page->id},
                           {u"image"_s, QUrl::fromLocalFile(image)},
                           {u"processed"_s, page->processed.has_value()},
                           {u"width"_s, page->width},
                           {u"height"_s, page->height},
                           {u"filter"_s, int(page->filter)},
                           {u"filterLabel"_s, scanFilterLabel(page->filter)},
                           {u"composite"_s, page->composite},
                           {u"stamps"_s, scanReviewStamps(*page)}};
    }
    return out;
}

// setCurrentIndex stores what it is given, so the range is enforced here: with 3 pages, 7 reads as
// 2 and -1 as 0. An empty list also gives 0, so use current() to find out whether there is a page.
int ScanReviewScreenState::currentIndex() const
{
    return m_pages.empty() ? 0 : std::clamp(m_index, 0, pageCount() - 1);
}

void ScanReviewScreenState::setCurrentIndex(int index)
{
    // Staying silent on an equal value keeps a two-way QML binding from signalling in circles.
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
}

// Null without pages. The pointer holds until its page is erased or replaced; adding pages moves
// only the unique_ptrs, not the pages they own.
ScanPage *ScanReviewScreenState::current() const
{
    return m_pages.empty() ? nullptr : m_pages[std::size_t(currentIndex())].get();
}

// Built anew on each call, so it changes with the page count, the type and the number; exportRun
// therefore takes a copy before it starts.
QString ScanReviewScreenState::title() const
{
    return applyScanName(m_template, m_docType, pageCount(), m_seq);
}

QString ScanReviewScreenState::subtitle() const
{
    const ScanPage *page = current();
    return QString::number(pageCount()) + u" halaman · "_s +
           (page ? scanFilterLabel(page->filter) : QString());
}

// Names by the same rule as title() but from values not stored yet, so a pattern can be shown
// while it is being edited.
QString ScanReviewScreenState::previewName(const QString &pattern, const QString &type) const
{
    return applyScanName(pattern, type, pageCount(), m_seq);
}

// A missing template or type leaves the member as it is, and a missing number starts at 1.
void ScanReviewScreenState::loadPrefs()
{
    const core::Prefs &prefs = core::Prefs::instance();
    m_template = prefs.text(u"scan.template"_s).value_or(m_template);
    m_docType = prefs.text(u"scan.doctype"_s).value_or(m_docType);
    m_seq = int(prefs.integer(u"scan.seq"_s).value_or(1));
    m_quality = scanQualityFromName(prefs.text(u"scan.quality"_s).value_or(QString()));
    Q_EMIT changed();
}

// The export paths raise m_seq before calling this, so the next visit starts with a number that
// has not been used.
void ScanReviewScreenState::savePrefs()
{
    core::Prefs &prefs = core::Prefs::instance();
    prefs.setText(u"scan.template"_s, m_template);
    prefs.setText(u"scan.doctype"_s, m_docType);
    prefs.setInteger(u"scan.seq"_s, m_seq);
    prefs.setText(u"scan.quality"_s, scanQualityName(m_quality));
}

// Flag and text change under one signal, so QML does not see one without the other. Deleting and
// moving pages is refused while the flag is on, which matters because ocrPages and the exporters
// work on raw page pointers.
void ScanReviewScreenState::setBusy(bool on, const QString &status)
{
    m_busy = on;
    m_status = status;
    Q_EMIT changed();
}

std::vector<ScanPage *> ScanReviewScreenState::rawPages() const
{
    std::vector<ScanPage *> out;
    for (const auto &page : m_pages)
        out.push_back(page.get());
    return out;
}

// How a coroutine gets back to its page after an await; null means the page was deleted meanwhile.
ScanPage *ScanReviewScreenState::findPage(const QString &id) const
{
    for (const auto &page : m_pages)
        if (page->id == id)
            return page.get();
    return nullptr;
}

void ScanReviewScreenState::addPhotos(const QStringList &paths)
{
    core::detach(addPhotosTask(paths), lcScanReview(), "scan import");
}

void ScanReviewScreenState::importFromGallery()
{
    if (!m_importing && !m_busy)
        core::detach(importGallery(), lcScanReview(), "scan gallery");
}

QCoro::Task<> ScanReviewScreenState::importGallery()
{
    // Taken before the first await, because afterwards only this pointer can tell whether the
    // object still exists.
    QPointer<ScanReviewScreenState> self(this);
    core::ImagePickRequest request;
    request.quality = 95;
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickImages(request, 100);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Gagal mengambil foto. Coba lagi."_s), true);
        co_return;
    }
    // An empty list means nothing was picked and ends the task without a toast.
    if (self && !paths.isEmpty())
        co_await addPhotosTask(paths);
}

// Takes the photos one after another, so pages keep the order of paths and each appears as soon as
// it is ready; rendering starts after the last one.
QCoro::Task<> ScanReviewScreenState::addPhotosTask(QStringList paths)
{
    QPointer<ScanReviewScreenState> self(this);
    m_importing = true;
    Q_EMIT changed();
    bool failed = false;
    for (const QString &path : std::as_const(paths)) {
        try {
            const QString imported = co_await importScanPhoto(path);
            const std::optional<Quad> quad = co_await detectOnPhoto(imported);
            if (!self)
                co_return;
            // A photo without detected corners starts on the inset quad, which can be corrected by
            // cropping.
            m_pages.push_back(std::make_unique<ScanPage>(
                imported, ScanPageOptions{quad.value_or(Quad::inset()), ScanFilter::magic}));
            m_unsaved = true;
            Q_EMIT changed();
        } catch (const std::exception &e) {
            // One photo that cannot be taken must not cost the others.
            qCWarning(lcScanReview) << "import failed:" << e.what();
            // Only noted here, so ten bad photos lead to a single toast after the loop.
            failed = true;
        }
        // The catch branch also resumes after an await, so the check is repeated before members
        // are touched again.
        if (!self)
            co_return;
    }
    m_importing = false;
    Q_EMIT changed();
    if (failed)
        Q_EMIT toast(u"Gagal mengambil foto. Coba lagi."_s, true);
    // Runs after failures too, for the photos that did arrive. m_importing is already off, so a
    // new import need not wait for the renders.
    co_await processAll();
}

// Each edit starts a run of its own, so several can overlap; a page that already has its result is
// passed over.
QCoro::Task<> ScanReviewScreenState::processAll()
{
    QPointer<ScanReviewScreenState> self(this);
    // Collects ids, not pointers, since pages can be deleted or moved while a render is awaited.
    // The current page goes first so that the one on screen is ready soonest.
    std::vector<QString> order;
    if (const ScanPage *page = current())
        order.push_back(page->id);
    for (const auto &page : m_pages)
        if (order.empty() || page->id != order.front())
            order.push_back(page->id);
    for (const QString &id : order) {
        if (!self)
            co_return;
        // Looked up again on each round, as the page may have gone during the previous render.
        ScanPage *page = findPage(id);
        if (!page || page->processed)
            continue;
        try {
            const bool landed = co_await processPage(page, m_quality, this);
            if (!self)
                co_return;
            if (landed)
                co_await showRendered(id);
        } catch (const std::exception &e) {
            // A failed page is logged and the loop goes on to the next one.
            qCWarning(lcScanReview) << "page render failed:" << e.what();
        }
        if (self)
            Q_EMIT changed();
    }
}

// Writes a page's rendered JPEG to a file that QML can load and makes it the page's picture.
QCoro::Task<> ScanReviewScreenState::showRendered(QString pageId)
{
    ScanPage *page = findPage(pageId);
    if (!page || !page->processed)
        co_return;
    // Noted before the awaits and compared after them. If the number differs by then, the file
    // just written shows an outdated look, so it is deleted and m_images is left alone.
    const quint64 generation = page->generation;
    // A copy, because the page can be deleted or lose its result while the file is being written.
    QByteArray bytes = *page->processed;
    const QString prefix = u"view-"_s;
    const QString suffix = u".jpg"_s;
    const QString path = co_await scanOutputPath(prefix, suffix);
    co_await writeScanFile(path, bytes);
    // The earlier pointer may be dangling by now, hence the second lookup.
    page = findPage(pageId);
    if (!page || page->generation != generation) {
        QFile::remove(path);
        co_return;
    }
    // At most one view file is kept per page; without this removal each edit would leave one
    // behind.
    const QString old = m_images.value(pageId);
    if (!old.isEmpty())
        QFile::remove(old);
    m_images.insert(pageId, path);
}

// The common end of a crop or a turn. invalidate() has to come before processAll, which skips
// pages that still have a result. Taking the entry out of m_images makes pages() show the photo
// until the new render lands.
void ScanReviewScreenState::changedPage(ScanPage *page)
{
    page->invalidate();
    const QString old = m_images.take(page->id);
    if (!old.isEmpty())
        QFile::remove(old);
    m_unsaved = true;
    Q_EMIT changed();
    core::detach(processAll(), lcScanReview(), "scan render");
}

void ScanReviewScreenState::rotate()
{
    if (ScanPage *page = current(); page && !m_busy) {
        // Stays within 0 to 3, the range applyCrop keeps as well: after 3 comes 0.
        page->turns = (page->turns + 1) % 4;
        changedPage(page);
    }
}

void ScanReviewScreenState::deletePage()
{
    ScanPage *page = current();
    if (!page || m_busy)
        return;
    const int index = currentIndex();
    // Has to happen before the erase, which destroys the page and its id.
    const QString old = m_images.take(page->id);
    if (!old.isEmpty())
        QFile::remove(old);
    m_pages.erase(m_pages.begin() + index);
    // The next page moves up into the freed place; deleting the last of 3 pages (index 2) selects
    // index 1. The inner max covers the emptied list, where the upper bound would otherwise be -1,
    // below the lower one.
    m_index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_unsaved = true;
    Q_EMIT changed();
    if (m_pages.empty())
        Q_EMIT emptied();
}

// The target is a gap in the list as it stands before the move, from 0 up to and including
// pageCount(). The moved page becomes the current one.
void ScanReviewScreenState::movePage(int from, int to)
{
    if (from < 0 || from >= pageCount() || to < 0 || to > pageCount() || m_busy)
        return;
    // Taking the page out shifts the later ones down by one. Moving A from 0 to gap 3 in A B C D
    // makes the target 2 and gives B C A D.
    if (from < to)
        --to;
    auto page = std::move(m_pages[std::size_t(from)]);
    m_pages.erase(m_pages.begin() + from);
    m_pages.insert(m_pages.begin() + to, std::move(page));
    m_index = to;
    m_unsaved = true;
    Q_EMIT changed();
}

int ScanReviewScreenState::currentFilter() const
{
    // -1 lies outside the range chooseFilter accepts, so it cannot be taken for a real filter.
    const ScanPage *page = current();
    return page ? int(page->filter) : -1;
}

void ScanReviewScreenState::chooseFilter(int filter, bool all)
{
    // Uses photo as the highest value, so a filter added behind it in the enum would be refused
    // until this bound is moved.
    if (filter < 0 || filter > int(ScanFilter::photo) || m_pages.empty())
        return;
    const auto chosen = ScanFilter(filter);
    std::vector<ScanPage *> targets = all ? rawPages() : std::vector<ScanPage *>{current()};
    for (ScanPage *page : targets) {
        // Pages that already have the filter keep their render, so choosing one for all pages
        // redoes only those that differ. changedPage is not used here because it would signal and
        // start a run for each page.
        if (page->filter != chosen) {
            page->filter = chosen;
            page->invalidate();
            const QString old = m_images.take(page->id);
            if (!old.isEmpty())
                QFile::remove(old);
        }
    }
    m_unsaved = true;
    Q_EMIT changed();
    core::detach(processAll(), lcScanReview(), "scan render");
}

void ScanReviewScreenState::previewFilters()
{
    if (const ScanPage *page = current())
        core::detach(previews(page->id), lcScanReview(), "scan previews");
}

QCoro::Task<> ScanReviewScreenState::previews(QString pageId)
{
    QPointer<ScanReviewScreenState> self(this);
    const ScanPage *page = findPage(pageId);
    if (!page)
        co_return;
    // Copied before the first await, as the page may be deleted while previews are made. All tiles
    // also show the same crop, even if the page is edited halfway.
    const QString path = page->path;
    const Quad quad = page->quad;
    const int turns = page->turns;
    for (ScanFilter filter : kScanFilters) {
        QByteArray jpeg = co_await previewFilter(path, quad, turns, filter);
        const QString name = u"pratinjau-"_s + QString::number(int(filter)) + u".jpg"_s;
        const QString file = co_await core::AppFiles::fromBytes(jpeg, name);
        if (!self)
            co_return;
        // Reported one by one, so the first choices show up without waiting for the whole set.
        Q_EMIT previewReady(int(filter), QUrl::fromLocalFile(file).toString());
    }
}

void ScanReviewScreenState::crop()
{
    const ScanPage *page = current();
    if (!page || m_busy)
        return;
    if (page->composite) {
        Q_EMIT toast(u"Halaman gabungan (KTP/buku) sudah dipotong. Putar atau ganti filter saja."_s,
                     false);
        return;
    }
    // Flattened to x, y per corner, eight numbers in the order of points(); applyCrop reads the
    // same layout back.
    const auto pts = page->quad.points();
    QVariantList quad;
    for (const ScanPoint &p : pts)
        quad << p.x << p.y;
    // Hands over the photo, not the rendered view, because the quad's fractions refer to the
    // photo.
    Q_EMIT cropRequested(page->path, quad, page->turns);
}

// Returns true only when the page really changed and a new render was started; a list without
// exactly eight numbers is refused.
bool ScanReviewScreenState::applyCrop(const QVariantList &quad, int turns)
{
    ScanPage *page = current();
    if (!page || quad.size() != 8)
        return false;
    const auto at = [&](int i) {
        return ScanPoint{quad[i * 2].toDouble(), quad[i * 2 + 1].toDouble()};
    };
    const Quad next{at(0), at(1), at(2), at(3)};
    // Differences up to 0.0005 of the photo, about 2 pixels on a side of 4000, count as untouched,
    // so confirming an unchanged crop costs no render. Masking the turns makes a full turn equal
    // to none: 4 becomes 0 and -1 becomes 3.
    const bool changedAny = page->quad.maxDistance(next) > 0.0005 || page->turns != (turns & 3);
    if (!changedAny)
        return false;
    page->quad = next;
    page->turns = turns & 3;
    changedPage(page);
    return true;
}

void ScanReviewScreenState::showText()
{
    if (!m_busy && !m_pages.empty())
        core::detach(ocrRun(), lcScanReview(), "scan ocr");
}

QCoro::Task<> ScanReviewScreenState::ocrRun()
{
    QPointer<ScanReviewScreenState> self(this);
    // QCoro tasks run at once up to their first await, so busy is on before showText returns and a
    // second press is ignored.
    setBusy(true, u"Mengenali teks…"_s);
    try {
        std::vector<ScanPage *> pages = rawPages();
        // Captures the QPointer instead of this, because a status may arrive after the screen has
        // gone.
        ScanStatus onStatus = [self](const QString &status) {
            if (self)
                self->setBusy(true, status);
        };
        co_await ocrPages(pages, m_quality, onStatus);
    } catch (const std::exception &e) {
        qCWarning(lcScanReview) << "text recognition failed:" << e.what();
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Gagal memproses pindaian."_s), true);
    }
    if (!self)
        co_return;
    setBusy(false);
    // Also reached after a failure, with whatever text the pages hold by then. textReady is
    // emitted even if there is none, with an empty text.
    QStringList parts;
    for (int i = 0; i < pageCount(); ++i) {
        const QString text = m_pages[std::size_t(i)]->ocrText.trimmed();
        if (text.isEmpty())
            continue;
        // The number is the page's position, so with text on pages 1 and 3 only, the headings read
        // 1 and 3. A single page gets no heading.
        parts << (pageCount() > 1 ? u"— Halaman "_s + QString::number(i + 1) + u" —\n"_s + text
                                  : text);
    }
    Q_EMIT textReady(parts.join(u"\n\n"_s));
}

void ScanReviewScreenState::copyText(const QString &text)
{
    if (auto *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
        Q_EMIT toast(u"Teks disalin"_s, false);
    }
}

void ScanReviewScreenState::shareText(const QString &text)
{
    core::detach(scanReviewShareText(QPointer<ScanReviewScreenState>(this), text, title()),
                 lcScanReview(), "scan share text");
}

// Only drops the unsaved mark; pages and view files stay until the object is destroyed.
void ScanReviewScreenState::discard()
{
    m_unsaved = false;
    Q_EMIT changed();
}

void ScanReviewScreenState::exportWith(const QVariantMap &options)
{
    if (!m_busy && !m_pages.empty())
        core::detach(exportRun(options), lcScanReview(), "scan export");
}

// Stores the chosen options, builds the files, then passes them to signing, the PDF tools,
// VelDrive or sharing. If building fails, m_seq and m_unsaved stay as they were, so the next try
// uses the same number.
QCoro::Task<> ScanReviewScreenState::exportRun(QVariantMap options)
{
    QPointer<ScanReviewScreenState> self(this);
    const ScanQuality quality = scanQualityFromName(options.value(u"quality"_s).toString());
    // Must be compared before m_quality is overwritten: results rendered at the old quality may
    // not go into the new files.
    if (quality != m_quality) {
        for (const auto &page : m_pages)
            page->invalidate();
    }
    m_quality = quality;
    m_template = options.value(u"template"_s, m_template).toString();
    m_docType = options.value(u"docType"_s, m_docType).toString();
    const QString target = options.value(u"target"_s).toString();
    const bool handedOn = target == u"sign"_s || target == u"tools"_s;
    // Signing and the PDF tools always work on a PDF.
    const bool asJpg = options.value(u"asJpg"_s).toBool() && !handedOn;
    const bool textLayer = options.value(u"textLayer"_s, true).toBool();
    const bool a4 = options.value(u"a4"_s).toBool();
    // An explicit choice wins; without one the type stored just above decides, so KTP gives true.
    const bool privateFiles =
        options.value(u"private"_s, scanReviewPersonalType(m_docType)).toBool();
    // Has to follow the assignments of template and type, which title() reads. The copy keeps the
    // name fixed while the export runs.
    const QString name = title();
    setBusy(true, u"Menyusun berkas…"_s);
    std::vector<std::pair<QString, QString>> files;
    try {
        std::vector<ScanPage *> pages = rawPages();
        if (asJpg) {
            files = co_await exportScanJpgs(pages, name, m_quality);
        } else {
            ScanStatus onStatus = [self](const QString &status) {
                if (self)
                    self->setBusy(true, status);
            };
            const QString docType = m_docType;
            const QString path =
                co_await exportScanPdf(pages, name, m_quality, docType, a4, onStatus, textLayer);
            files.emplace_back(path, name + u".pdf"_s);
        }
    } catch (const std::exception &e) {
        if (self) {
            // Busy must be cleared on this way out too, or the screen would stay locked.
            setBusy(false);
            Q_EMIT toast(editor::editorError(e, u"Gagal memproses pindaian."_s), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    setBusy(false);
    if (handedOn) {
        // Counts as saved on handing over, without waiting for what happens on the next screen.
        ++m_seq;
        m_unsaved = false;
        savePrefs();
        Q_EMIT changed();
        // files has exactly one entry here: handedOn rules out the JPG branch, and the PDF branch
        // adds one.
        const editor::EditorSource source{files.front().first, files.front().second, std::nullopt};
        Q_EMIT routeRequested(target == u"sign"_s ? u"/editor/sign"_s : u"/pdf-tools"_s,
                              source.toVariant());
        co_return;
    }
    if (target == u"drive"_s) {
        // saveDrive raises the number and clears the unsaved mark itself, since only it knows
        // whether anything was stored.
        co_await saveDrive(files, privateFiles);
        co_return;
    }
    QStringList paths;
    for (const auto &file : files)
        paths << file.first;
    const QStringList mimes;
    const bool shown = co_await core::AppFiles::share(paths, mimes, name);
    if (!self)
        co_return;
    if (shown) {
        // Only a destination that took the files counts as saved.
        ++m_seq;
        m_unsaved = false;
        savePrefs();
        Q_EMIT changed();
    } else {
        Q_EMIT toast(u"Berkas tidak dapat dibagikan."_s, true);
    }
}

QCoro::Task<> ScanReviewScreenState::saveDrive(std::vector<std::pair<QString, QString>> files,
                                               bool privateFiles)
{
    QPointer<ScanReviewScreenState> self(this);
    const editor::FolderAsk ask = editor::folderAskOf(this);
    // A source without a folder still asks for one; its visibility decides the upload's.
    std::optional<editor::EditorSource> source;
    if (privateFiles)
        source = editor::EditorSource{QString(), QString(), core::Json{{"visibility", "private"}}};
    int stored = 0;
    for (const auto &[path, fileName] : files) {
        if (!self)
            co_return;
        // The try block sits inside the loop, so a file that fails gets its toast and the
        // remaining ones are still uploaded.
        try {
            const auto file = co_await editor::saveToDrive(path, fileName, source, ask);
            if (!self)
                co_return;
            // An empty result passes quietly: no toast, and the file is not counted.
            if (file) {
                ++stored;
                Q_EMIT toast(u"Tersimpan di VelDrive: "_s + fileName, false);
            }
        } catch (...) {
            if (self)
                Q_EMIT toast(editor::saveToDriveError(std::current_exception()), true);
        }
    }
    // One stored file is enough, and the number goes up once per export, not per file: four of
    // five JPGs stored raise it by 1.
    if (self && stored > 0) {
        ++m_seq;
        m_unsaved = false;
        savePrefs();
        Q_EMIT changed();
    }
}

void ScanReviewScreenState::answerFolder(const QString &folderId)
{
    Q_EMIT folderAnswered(folderId);
}

// Takes over the pages from the camera screen. A retake replaces the current page; without a
// current page it falls through and appends.
void ScanReviewScreenState::receivePages(QObject *camera, bool retake)
{
    auto *screen = qobject_cast<ScanCameraScreenState *>(camera);
    if (!screen)
        return;
    std::vector<std::unique_ptr<ScanPage>> pages = screen->takePages();
    if (pages.empty())
        return;
    if (retake && current()) {
        const int index = currentIndex();
        ScanPage *old = current();
        // A retaken page keeps the look chosen for it; a combined page's own look stays.
        if (!old->composite)
            pages.front()->filter = old->filter;
        // Must come before the assignment below, which destroys the old page and with it the id.
        const QString image = m_images.take(old->id);
        if (!image.isEmpty())
            QFile::remove(image);
        m_pages[std::size_t(index)] = std::move(pages.front());
        // Further pages go right behind the replaced one in the order taken: with index 1 and
        // three pages they fill 1, 2 and 3.
        for (std::size_t i = 1; i < pages.size(); ++i)
            m_pages.insert(m_pages.begin() + index + qsizetype(i), std::move(pages[i]));
    } else {
        for (auto &page : pages)
            m_pages.push_back(std::move(page));
    }
    m_unsaved = true;
    Q_EMIT changed();
    core::detach(processAll(), lcScanReview(), "scan render");
}

// Appends the pages parked under this ticket; false tells the caller that none were waiting and
// nothing changed.
bool ScanReviewScreenState::receiveParked(const QString &ticket)
{
    std::vector<std::unique_ptr<ScanPage>> pages = takeParkedScanPages(ticket);
    if (pages.empty())
        return false;
    for (auto &page : pages)
        m_pages.push_back(std::move(page));
    m_unsaved = true;
    Q_EMIT changed();
    core::detach(processAll(), lcScanReview(), "scan render");
    return true;
}

QString ScanReviewScreenState::stampText(const QString &kind) const
{
    return defaultStampText(kind);
}

bool ScanReviewScreenState::addStamp(const QString &kind, const QString &text)
{
    ScanPage *page = current();
    // Trimmed before the test, so text made only of spaces is refused.
    const QString words = text.trimmed();
    if (!page || words.isEmpty())
        return false;
    // No invalidate() here: a render request carries no stamps, and pages() passes them to QML
    // beside the image, so the existing render stays valid.
    page->stamps.push_back(newScanStamp(kind, words));
    m_unsaved = true;
    Q_EMIT changed();
    // The hint is about dragging, which moveStamp refuses for a watermark.
    if (kind != u"watermark"_s)
        Q_EMIT toast(u"Seret cap untuk memindah · tahan untuk menghapus"_s, false);
    return true;
}

void ScanReviewScreenState::moveStamp(int index, qreal dx, qreal dy, qreal w, qreal h)
{
    ScanPage *page = current();
    // The index comes from QML and may belong to a stamp that has been removed since.
    if (!page || index < 0 || index >= int(page->stamps.size()))
        return;
    ScanStamp &stamp = page->stamps[std::size_t(index)];
    if (stamp.kind == u"watermark"_s)
        return;
    stamp = movedScanStamp(stamp, dx, dy, QSizeF(w, h));
    m_unsaved = true;
    Q_EMIT changed();
}

void ScanReviewScreenState::removeStamp(int index)
{
    ScanPage *page = current();
    if (!page || index < 0 || index >= int(page->stamps.size()))
        return;
    page->stamps.erase(page->stamps.begin() + index);
    Q_EMIT changed();
}

} // namespace velto::scanner
