#pragma once

#include "core/json.h"
#include "features/editor/editor_common.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::pdf_tools {

// The descriptor of one finished server operation.
struct PdfToolResult
{
    QString id;
    QString name;
    qint64 size = 0;
    qint64 inputSize = 0;
    core::Json meta = core::Json::object();

    // Throws when a field has the wrong JSON type.
    [[nodiscard]] static PdfToolResult fromJson(const core::Json &reply);
};

// What the server's PDF service offers and its limits.
struct PdfToolCaps
{
    QHash<QString, bool> ops;
    int maxFileMb = 50;
    int maxFiles = 20;
    int maxPages = 500;
    int maxOcrPages = 60;

    [[nodiscard]] bool has(const QString &op) const { return ops.value(op, false); }
    [[nodiscard]] static PdfToolCaps fromJson(const core::Json &reply);
    [[nodiscard]] static PdfToolCaps fallback() { return {}; }
};

// The state of one server DOCX conversion.
struct DocxJob
{
    QString status = QStringLiteral("queued");
    double progress = 0;
    QString stage;
    std::optional<int> queuePosition;
    std::optional<QString> error;
    std::optional<PdfToolResult> result;

    // The progress line: queue position or stage and percent.
    [[nodiscard]] QString label() const;
    [[nodiscard]] static DocxJob fromJson(const core::Json &reply);
};

struct OcrWord
{
    QString t;
    double x = 0, y = 0, w = 0, h = 0;
};

struct OcrPage
{
    QString text;
    std::vector<OcrWord> words;
};

// The client of the server's PDF service: runs operations on uploaded files, downloads results,
// reads capabilities (cached for ten minutes), inspects forms, recognises text on images and
// runs DOCX conversions as jobs.
class PdfToolsApi final
{
public:
    using Progress = std::function<void(double)>;

    explicit PdfToolsApi(core::VovOda &api);

    static PdfToolsApi &instance();
    // Replaces the process instance (tests); nullptr restores the default one.
    static void setInstance(PdfToolsApi *api);

    QCoro::Task<PdfToolResult> run(QString op, std::vector<editor::EditorSource> files,
                                   core::Json options, Progress onProgress = {});
    // The result file in a new temporary file; gives its path.
    QCoro::Task<QString> download(PdfToolResult result);
    // Never fails: the cache, else the fallback.
    QCoro::Task<PdfToolCaps> caps();
    QCoro::Task<core::Json> inspect(editor::EditorSource source,
                                    std::optional<QString> password = std::nullopt);
    QCoro::Task<std::vector<OcrPage>> ocrImages(QStringList paths);
    QCoro::Task<QString> startDocxJob(editor::EditorSource source, Progress onProgress,
                                      core::Json options);
    QCoro::Task<DocxJob> docxJob(QString id);
    // Never fails.
    QCoro::Task<> cancelDocxJob(QString id);

private:
    core::VovOda &m_api;
    std::optional<PdfToolCaps> m_caps;
    qint64 m_capsAtMs = 0;
};

} // namespace velto::pdf_tools
