#pragma once

#include "core/json.h"
#include "features/editor/editor_common.h"
#include "features/editor/pdf_engine.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QSize>
#include <QString>

#include <stdexcept>
#include <vector>

namespace velto::pdf_tools {

// One file made on the device: where it lies, the name to show and save it under, and what the
// operation counted.
struct LocalOutput
{
    QString path;
    QString name;
    core::Json meta = core::Json::object();
};

// A page list the user typed that cannot be read; the message is shown as it stands.
class PageListError : public std::runtime_error
{
public:
    explicit PageListError(const QString &message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// The chosen pages of a list such as "1-3, 5; 8-", "ganjil", "semua", as sorted 0-based indices.
[[nodiscard]] std::vector<int> parsePageList(const QString &spec, int pageCount);
// The pixel size of an encoded image; an empty size when it cannot be read.
[[nodiscard]] QSize imageSize(const QByteArray &bytes);
// The longest side in pixels and the pixels-per-point cap for a JPEG export at dpi.
[[nodiscard]] double jpgExportMaxPixels(QSizeF pageSize, double dpi);
[[nodiscard]] double jpgExportMaxScale(double dpi);

// The operations below are plain calls for a background worker: they open and close their own
// documents and report progress through onStatus from that worker.
[[nodiscard]] std::vector<LocalOutput> pdfToJpg(const editor::EditorSource &source,
                                                const editor::StatusCallback &onStatus,
                                                const QString &pages, const QString &password,
                                                double dpi);
[[nodiscard]] LocalOutput pdfToText(const editor::EditorSource &source,
                                    const editor::StatusCallback &onStatus,
                                    const QString &password);
[[nodiscard]] LocalOutput imagesToPdf(const std::vector<editor::EditorSource> &images,
                                      const QString &name, const editor::StatusCallback &onStatus);
// The searchable PDF of a scanned document: pages rendered here, text recognised by the server.
// onStatus is called on the caller's event loop.
QCoro::Task<LocalOutput> ocrPdfOnDevice(editor::EditorSource source,
                                        editor::StatusCallback onStatus, QString password);

} // namespace velto::pdf_tools
