// The share targets that hand the shared files to the screens of other features: the story
// composer, the editors, the scanner, the PDF tools and the storage AI chat.
#include "features/share/share_target_screen_state.h"

#include "core/json_variant.h"
#include "features/editor/editor_common.h"
#include "features/pdf_tools/pdf_tool_catalog.h"
#include "features/scanner/scan_models.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scanner_routes.h"
#include "features/share/share_actions.h"
#include "features/share/share_targets.h"

#include <QImageReader>
#include <QPointer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

// Corners for a photo on which no page was found: nearly the whole photo, so that the review
// starts from the picture as it was taken.
scanner::Quad shareScanFallbackQuad()
{
    return {{0.02, 0.02}, {0.98, 0.02}, {0.98, 0.98}, {0.02, 0.98}};
}

QVariantMap shareEditorSource(const SharedItem &item)
{
    return editor::EditorSource{item.path, item.name, std::nullopt}.toVariant();
}

} // namespace

QVariantList ShareTargetScreenState::sources() const
{
    QVariantList out;
    if (m_payload) {
        for (const SharedItem &item : m_payload->files)
            out.append(shareEditorSource(item));
    }
    return out;
}

void ShareTargetScreenState::runStatus()
{
    const SharePayload &p = *m_payload;
    if (p.files.empty())
        Q_EMIT storyRequested({}, p.text);
    else
        Q_EMIT storyRequested(p.files.front().path, {});
}

void ShareTargetScreenState::runEditor(ShareAction action)
{
    if (m_payload->files.empty())
        return;
    const QVariantMap source = shareEditorSource(m_payload->files.front());
    switch (action) {
    case ShareAction::photoEditor:
        Q_EMIT openRequested(u"/editor"_s, {{u"open"_s, u"photo"_s}, {u"source"_s, source}});
        return;
    case ShareAction::videoEditor:
        Q_EMIT openRequested(u"/editor"_s, {{u"open"_s, u"video"_s}, {u"source"_s, source}});
        return;
    case ShareAction::sign:
        Q_EMIT openRequested(u"/editor/sign"_s, source);
        return;
    case ShareAction::viewPdf:
        // The page editor, without its annotator.
        Q_EMIT openRequested(u"/editor/pdf"_s, source);
        return;
    default:
        return;
    }
}

bool ShareTargetScreenState::openPdfTool(const QString &toolId)
{
    if (toolId.isEmpty() || !pdf_tools::pdfToolById(toolId))
        return false;
    Q_EMIT openRequested(u"/pdf-tools/"_s + toolId, {{u"files"_s, sources()}});
    return true;
}

void ShareTargetScreenState::runPdfTools()
{
    if (m_payload->files.empty() || openPdfTool(pdfToolIdFor(*m_payload)))
        return;
    // The hub with the first file chosen: a single PDF lands here.
    Q_EMIT openRequested(u"/pdf-tools"_s, shareEditorSource(m_payload->files.front()));
}

QCoro::Task<> ShareTargetScreenState::runScan()
{
    QPointer<ShareTargetScreenState> self(this);
    const std::vector<SharedItem> files = m_payload->files;
    std::vector<std::unique_ptr<scanner::ScanPage>> pages;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const auto n = int(files.size());
        for (int i = 0; i < n; ++i) {
            if (!self)
                co_return;
            self->setStatus(u"Menyiapkan halaman %1/%2"_s.arg(i + 1).arg(n), double(i + 1) / n);
            const QString path = files[std::size_t(i)].path;
            // A file that is no picture would become a page that can never be drawn.
            if (!QImageReader(path).canRead())
                throw std::runtime_error("Gagal mengambil foto. Coba lagi.");
            const QString imported = co_await scanner::importScanPhoto(path);
            const std::optional<scanner::Quad> quad = co_await scanner::detectOnPhoto(imported);
            pages.push_back(std::make_unique<scanner::ScanPage>(
                imported, scanner::ScanPageOptions{quad.value_or(shareScanFallbackQuad()),
                                                   scanner::ScanFilter::magic}));
        }
    };
    const QString busyLabel = u"Menyiapkan…"_s;
    co_await guard(step, busyLabel);
    // The pages made before a failure are still reviewed.
    if (!self || pages.empty())
        co_return;
    const QString ticket = scanner::parkScanPages(std::move(pages));
    Q_EMIT openRequested(scanner::scanReviewLocation(ticket), {});
}

QCoro::Task<> ShareTargetScreenState::runAiFile()
{
    QPointer<ShareTargetScreenState> self(this);
    const std::vector<SharedItem> files = m_payload->files;
    QVariantList uploaded;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const auto status = [self](const QString &text, std::optional<double> fraction) {
            if (self)
                self->setStatus(text, fraction);
        };
        const DriveShareResult done = co_await uploadShareToDrive(files, status, true);
        if (done.uploaded.empty())
            throw std::runtime_error("Berkas gagal disiapkan. Periksa koneksi lalu coba lagi.");
        for (const core::Json &file : done.uploaded)
            uploaded.append(core::toVariant(file));
    };
    const QString busyLabel = u"Menyiapkan berkas untuk Velto AI…"_s;
    co_await guard(step, busyLabel);
    if (self && !uploaded.isEmpty())
        Q_EMIT driveAiRequested(uploaded);
}

} // namespace velto::share
