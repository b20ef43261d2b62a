/*
 * Runs the blocking PDF calls as jobs on a pool with a single thread, so that they are done one
 * after another and away from the screens. Each coroutine packs its arguments into a job that owns
 * copies of them, then awaits runOnPdfEngine. Page lists are copied together with their marks
 * first, progress texts travel back as queued calls on the application's thread, and opened
 * documents are wrapped so that their last release happens on the engine thread.
 */
#include "features/editor/pdf_engine_async.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

// Every job below is named before it is awaited: GCC 12 destroys a lambda (or another temporary)
// built inside a co_await expression twice.

QThreadPool &pdfEngineThread()
{
    // Created on first use and never deleted, so no static destructor can take the pool away from
    // late releases of documents.
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setObjectName(u"pdf-engine"_s);
        p->setMaxThreadCount(1);
        // The thread stays for the whole run: the documents it opened live on it. When the
        // application goes, the jobs still queued are waited for first.
        p->setExpiryTimeout(-1);
        // The lambda runs only when the application object is destroyed; calling pdfEngineThread()
        // right here would re-enter the initialization of pool.
        qAddPostRoutine([] { pdfEngineThread().waitForDone(); });
        return p;
    }();
    return *pool;
}

// Returns without waiting. The job must handle its own exceptions, as nothing here catches them.
void startOnPdfEngine(std::function<void()> job)
{
    pdfEngineThread().start(std::move(job));
}

// Being a PdfEngineError, it passes through composePdf unchanged; a caller that treats cancelling
// apart must catch it before PdfEngineError.
PdfCancelled::PdfCancelled() : PdfEngineError(u"Dibatalkan."_s) {}

void PdfCancel::check() const
{
    if (cancelled())
        throw PdfCancelled();
}

StatusCallback postedStatus(StatusCallback onStatus, PdfCancel cancel)
{
    // The returned function is never empty, even if onStatus is, so composePdf calls it at each
    // step and a cancel is noticed without a listener too.
    return [onStatus = std::move(onStatus), cancel](const QString &text) {
        cancel.check();
        // This runs on the engine thread, so the text is queued for the application's thread; the
        // job does not wait for it to be shown.
        if (onStatus && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [onStatus, text] { onStatus(text); },
                Qt::QueuedConnection);
    };
}

std::vector<PageRef> snapshotPages(const std::vector<PageRef> &refs)
{
    std::vector<PageRef> out = refs;
    // Copying the list copied only pointers to the marks. Each mark is cloned so that edits made
    // on screen cannot reach a job that is painting it. The keys stay the same.
    for (PageRef &ref : out)
        for (PdfMarkPtr &mark : ref.marks)
            mark = std::make_shared<PdfMark>(*mark);
    return out;
}

namespace {

// A document made on the engine thread: its rendering-library object belongs to that thread, so
// when the screens let go of it, it is deleted there too.
PdfDocPtr engineOwned(PdfDocPtr doc)
{
    // Two counts are at work: held keeps the real one alive, and the returned pointer has its own.
    // When that drops to zero, its deleter only queues a job, and deleting held there releases the
    // document.
    auto *held = new PdfDocPtr(std::move(doc));
    return PdfDocPtr(held->get(), [held](PdfDoc *) { startOnPdfEngine([held] { delete held; }); });
}

} // namespace

// Parameters are taken by value because a coroutine outlives the call: references to the caller's
// strings could dangle after the first suspension.
QCoro::Task<PdfDocPtr> openPdf(QString path, QString password)
{
    auto work = [path, password] { return engineOwned(PdfDoc::open(path, password)); };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<PdfDocPtr> blankPdfPageAsync(QSizeF size)
{
    auto work = [size] { return engineOwned(blankPdfPage(size)); };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<PdfDocPtr> pdfFromImageAsync(QString path)
{
    auto work = [path] { return engineOwned(pdfFromImage(path)); };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<QByteArray> flattenPageAsync(PageRef ref, double maxPixels)
{
    auto refs = snapshotPages({ref});
    auto work = [one = std::move(refs.front()), maxPixels] { return flattenPage(one, maxPixels); };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<QByteArray> composePdfAsync(std::vector<PageRef> refs, bool applyMarks,
                                        bool flattenRotated, StatusCallback onStatus,
                                        PdfCancel cancel)
{
    auto pages = snapshotPages(refs);
    // Otherwise the coroutine would hold on to the original marks until the job is done.
    refs.clear();
    auto work = [pages = std::move(pages), applyMarks, flattenRotated,
                 status = postedStatus(std::move(onStatus), cancel), cancel] {
        // A job cancelled while still queued ends here before any page is drawn.
        cancel.check();
        return composePdf(pages, applyMarks, flattenRotated, status);
    };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<std::optional<QString>> normalizeForSigningAsync(PdfDocPtr document, QString name,
                                                             StatusCallback onStatus,
                                                             PdfCancel cancel)
{
    // The captured pointer keeps the document alive until the job has run.
    auto work = [document, name, status = postedStatus(std::move(onStatus), cancel), cancel] {
        cancel.check();
        return normalizeForSigning(document, name, status);
    };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<QString> writeTempPdfAsync(QByteArray bytes, QString name)
{
    auto work = [bytes, name] { return writeTempPdf(bytes, name); };
    co_return co_await runOnPdfEngine(std::move(work));
}

QCoro::Task<PageTextFractions> pageTextAsync(PageRef ref)
{
    // Text does not depend on marks, so dropping them avoids a snapshot; the extra turns stay, as
    // the fractions need them.
    ref.marks.clear();
    auto work = [ref] {
        PageText text = ref.document->textGeometry(ref.pageIndex);
        PageTextFractions out{std::move(text.text), {}};
        out.rects.reserve(text.boxes.size());
        // An empty box stays in the list as an empty rectangle, so that index i still belongs to
        // character i; textLinesOfFractions skips it.
        for (const QRectF &box : text.boxes)
            out.rects.push_back(box.isNull() ? QRectF() : pdfRectToFraction(box, ref));
        return out;
    };
    co_return co_await runOnPdfEngine(std::move(work));
}

} // namespace velto::editor
