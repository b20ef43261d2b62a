#pragma once

#include "core/work_pool.h"
#include "features/editor/pdf_engine.h"

#include <QCoroTask>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace velto::editor {

// The one thread that does the PDF work of the screens. The rendering library behind Qt Pdf takes
// one process-wide lock for every call, and its documents belong to the thread that made them, so
// the documents the screens open are opened, read and composed there, one job after another,
// while the window's thread only waits for the results.
QThreadPool &pdfEngineThread();
// Queues job on the engine thread.
void startOnPdfEngine(std::function<void()> job);

// Runs work on the engine thread and completes with its result (or its failure) on the caller's
// event loop. work must own everything it touches: capture by copy.
template <typename F>
auto runOnPdfEngine(F work)
{
    return core::runInPool(pdfEngineThread(), std::move(work));
}

// Raised inside a job whose screen went away; the screen is gone, so nobody shows it.
class PdfCancelled : public PdfEngineError
{
public:
    PdfCancelled();
};

// A flag shared by a screen and the engine jobs it started: the screen raises it when it closes,
// and a job stops at its next page.
class PdfCancel
{
public:
    void cancel() const { m_flag->store(true); }
    [[nodiscard]] bool cancelled() const { return m_flag->load(); }
    // Throws PdfCancelled once the flag is raised.
    void check() const;

private:
    std::shared_ptr<std::atomic_bool> m_flag = std::make_shared<std::atomic_bool>(false);
};

// What a job reports on its way: a one-line status text, handed to the program's event loop
// before the step it announces starts. The callback runs on the window's thread; it must check
// that its screen is still there.
StatusCallback postedStatus(StatusCallback onStatus, PdfCancel cancel = {});

// The page's text with its character boxes as fractions of the displayed page.
struct PageTextFractions
{
    QString text;
    std::vector<QRectF> rects;
};

// The engine's operations for the screens, each a job on the engine thread. Marks are copied as
// they are at the call: a change made while a job runs does not reach it.
QCoro::Task<PdfDocPtr> openPdf(QString path, QString password = {});
QCoro::Task<PdfDocPtr> blankPdfPageAsync(QSizeF size);
QCoro::Task<PdfDocPtr> pdfFromImageAsync(QString path);
QCoro::Task<QByteArray> flattenPageAsync(PageRef ref, double maxPixels = 2400);
QCoro::Task<QByteArray> composePdfAsync(std::vector<PageRef> refs, bool applyMarks = true,
                                        bool flattenRotated = false, StatusCallback onStatus = {},
                                        PdfCancel cancel = {});
QCoro::Task<std::optional<QString>> normalizeForSigningAsync(PdfDocPtr document, QString name,
                                                             StatusCallback onStatus = {},
                                                             PdfCancel cancel = {});
QCoro::Task<QString> writeTempPdfAsync(QByteArray bytes, QString name);
QCoro::Task<PageTextFractions> pageTextAsync(PageRef ref);

// The page references with marks of their own: copies of the marks they hold now.
[[nodiscard]] std::vector<PageRef> snapshotPages(const std::vector<PageRef> &refs);

} // namespace velto::editor
