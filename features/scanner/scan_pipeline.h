#pragma once

#include "features/scanner/scan_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velto::scanner {

using ScanStatus = std::function<void(const QString &)>;

// The scanner's service layer between screens and pixels: every pixel step runs on a one-shot
// background worker and its failure is raised again at the awaiting caller.

// A picked or captured photo copied into the scanner (upright, shorter side at most 2200 px).
QCoro::Task<QString> importScanPhoto(QString path);
// The page corners found on the photo, or nothing.
QCoro::Task<std::optional<Quad>> detectOnPhoto(QString path);
// Renders the page when it has no rendering. A rendering that finishes after the page was
// changed again, or after owner (which holds the page) is gone, is dropped; true when this call
// set the page's image.
QCoro::Task<bool> processPage(ScanPage *page, ScanQuality quality, const QObject *owner = nullptr);
// How the page would look with another filter, as a small JPEG.
QCoro::Task<QByteArray> previewFilter(QString path, Quad quad, int turns, ScanFilter filter);
// The page's JPEG as exported.
QCoro::Task<QByteArray> finalPageJpeg(ScanPage *page, ScanQuality quality);
// Recognises the text of every page not yet read, in one request.
QCoro::Task<> ocrPages(std::vector<ScanPage *> pages, ScanQuality quality, ScanStatus onStatus);
// The scan as one PDF (with an invisible text layer when withText); its path.
QCoro::Task<QString> exportScanPdf(std::vector<ScanPage *> pages, QString name, ScanQuality quality,
                                   QString docType, bool fitA4, ScanStatus onStatus, bool withText);
// One JPEG per page: (path, file name) pairs in page order.
QCoro::Task<std::vector<std::pair<QString, QString>>>
exportScanJpgs(std::vector<ScanPage *> pages, QString name, ScanQuality quality);

// The file names the JPEG export gives the pages of a scan called name.
[[nodiscard]] QStringList scanJpgNames(const QString &name, int pages);
// A path for a scanner output in the private temporary folder: prefix, an unguessable tail,
// then suffix.
QCoro::Task<QString> scanOutputPath(QString prefix, QString suffix);
// Writes bytes to path readable by the user only.
QCoro::Task<> writeScanFile(QString path, QByteArray bytes);
// Removes the temporary copies the program made in folder (scanner pictures, editor outputs and
// downloads, video covers) last changed more than 48 hours before now; how many.
int removeOldScanFilesIn(const QString &folder, const QDateTime &now);
// The same for the private temporary folder (run once at start).
QCoro::Task<> removeOldScanFiles();

} // namespace velto::scanner
