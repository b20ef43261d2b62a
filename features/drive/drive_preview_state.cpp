/*
 * Works out how one stored file can be previewed and prepares what the view needs for it. open
 * resets the state and starts a coroutine that first probes the service if the kind is unknown,
 * then hands office documents to an external program, downloads PDFs and videos, or leaves the
 * rest to the view. The getters derive their values from the file map and a few progress fields,
 * so each change to those is followed by changed. Every coroutine holds a guarded pointer to the
 * object and tests it after an await, since the page can close meanwhile.
 */
#include "features/drive/drive_preview_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/pdf/pdf_check.h"
#include "core/ui/remote_file.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

// Declared here and defined in drive_screen_state.cpp, at global scope in both places.
Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

// m_file starts as an empty object and open keeps it one, because start assigns members by key,
// which throws on a list or a plain text.
DrivePreviewState::DrivePreviewState(QObject *parent) : QObject(parent), m_file(Json::object()) {}

DriveApi &DrivePreviewState::api() const
{
    return DriveApi::instance();
}

QString DrivePreviewState::id() const
{
    return core::memberText(m_file, "id", {});
}

QString DrivePreviewState::name() const
{
    return core::memberText(m_file, "name", u"file"_s);
}

QString DrivePreviewState::mime() const
{
    return core::memberText(m_file, "mime", {}).toLower();
}

// Only the last part counts: "arsip.tar.gz" gives "gz". A name without a dot has no extension, and
// neither has one ending in a dot.
QString DrivePreviewState::ext() const
{
    const QString lower = name().toLower();
    return lower.contains(u'.') ? lower.section(u'.', -1) : QString();
}

// Either sign is enough, so a file with a missing or generic mime type is still recognised by its
// extension.
bool DrivePreviewState::isImage() const
{
    return mime().startsWith(u"image/"_s) ||
           oneOf(ext(), {u"png", u"jpg", u"jpeg", u"webp", u"gif", u"heic", u"bmp"});
}

bool DrivePreviewState::isPdf() const
{
    return mime() == u"application/pdf"_s || ext() == u"pdf"_s;
}

bool DrivePreviewState::isVideo() const
{
    return mime().startsWith(u"video/"_s) ||
           oneOf(ext(), {u"mp4", u"mov", u"webm", u"m4v", u"3gp", u"mkv"});
}

// False makes open ask for a probe. A specific mime type counts as known even if no preview exists
// for it, since a probe would add nothing; application/octet-stream says nothing about the kind.
bool DrivePreviewState::typeKnown() const
{
    return isImage() || isPdf() || isVideo() || isOfficeDoc(m_file) ||
           (!mime().isEmpty() && mime() != u"application/octet-stream"_s);
}

// Only an extension of one to five characters serves as a label: "laporan.pdf" gives "PDF",
// "catatan.markdown" gives "berkas".
QString DrivePreviewState::typeLabel() const
{
    const QString e = ext();
    return e.size() >= 1 && e.size() <= 5 ? e.toUpper() : u"berkas"_s;
}

QString DrivePreviewState::previewPath(const Json &file)
{
    const QString name = core::memberText(file, "name", u"file"_s).toLower();
    const QString e = name.contains(u'.') ? name.section(u'.', -1) : QString();
    static const QRegularExpression plain(u"^[a-z0-9]{1,8}$"_s);
    const bool pdf =
        core::memberText(file, "mime", {}).toLower() == u"application/pdf"_s || e == u"pdf"_s;
    // The extension comes from a name others chose, so it is used only if it is one to eight plain
    // letters or digits. "laporan.versi akhir" has a space after the dot and ends as "bin", or as
    // "pdf" when the mime type says so.
    const QString extension = plain.match(e).hasMatch() ? e : (pdf ? u"pdf"_s : u"bin"_s);
    // Named by id and version: a file changed on the server is fetched anew.
    return core::AppPaths::privateTempFile(u"drive_"_s + core::memberText(file, "id", {}),
                                           core::memberText(file, "updatedAt", {}),
                                           u"."_s + extension);
}

void DrivePreviewState::open(const QVariantMap &file)
{
    m_file = core::fromVariant(file);
    if (!m_file.is_object())
        m_file = Json::object();
    // The error, local copy and progress belong to the previous file and must be gone before
    // changed lets the view read the new one.
    m_error.clear();
    m_local.clear();
    m_progress = 0;
    Q_EMIT changed();
    core::detach(start(!typeKnown()), lcDrive(), "drive preview");
}

QCoro::Task<> DrivePreviewState::start(bool resolve)
{
    QPointer<DrivePreviewState> self(this);
    if (resolve && !id().isEmpty()) {
        // While this is set, view reports "loading", so the page does not settle on a kind the
        // probe may still change.
        m_resolving = true;
        Q_EMIT changed();
        const auto probe = co_await api().probe(id());
        if (!self)
            co_return;
        m_resolving = false;
        if (probe) {
            const Json &old = core::memberOf(m_file, "name");
            // The name shown before the probe is kept apart, because the probe's name replaces it
            // below. title prefers this one, while ext and the kind tests read the new name.
            m_file["_title"] = old;
            if (!probe->name.isEmpty())
                m_file["name"] = probe->name.toStdString();
            if (!probe->mime.isEmpty())
                m_file["mime"] = probe->mime.toStdString();
        }
        Q_EMIT changed();
    }
    if (isOfficeDoc(m_file) && !isPdf()) {
        // Office documents open in the computer's own program; the page stays as a card.
        openExternally(false);
        co_return;
    }
    // Images need no local copy: imageSource gives the view an address to load them from.
    if (isPdf() || isVideo())
        co_await fetch();
}

QCoro::Task<> DrivePreviewState::fetch()
{
    // Two runs for one file would write the same ".part" file, so a second call returns at once.
    if (m_fetching)
        co_return;
    m_fetching = true;
    QPointer<DrivePreviewState> self(this);
    try {
        const QString path = previewPath(m_file);
        // A copy that exists and is not empty is reused without a download. A new one is written
        // under the ".part" name and renamed only when complete, so an interrupted download is
        // never taken for a finished copy.
        if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
            const QString part = path + u".part"_s;
            QFile::remove(part);
            // A named callback: a lambda made inside the awaited call is destroyed twice by the
            // compiler in use.
            std::function<void(double)> onProgress = [self](double f) {
                if (self) {
                    self->m_progress = f;
                    Q_EMIT self->changed();
                }
            };
            co_await api().client().download(api().previewUrl(id()), part, onProgress);
            if (!self)
                co_return;
            // QFile::rename does not overwrite, so an empty file left at the target has to go
            // first.
            QFile::remove(path);
            if (!QFile::rename(part, path))
                throw std::runtime_error("preview copy cannot be kept");
        }
        if (!self)
            co_return;
        // A file from outside reaches the viewer's PDF library only once the checker passed it.
        if (isPdf())
            co_await core::pdf::requireSafePdf(path);
        // The PDF check stands outside the download branch, so a reused copy passes it too.
        // m_local is set last, and view shows the document only once it is filled.
        if (!self)
            co_return;
        m_local = path;
    } catch (const core::ApiException &e) {
        if (self)
            m_error = e.message();
    } catch (const core::pdf::PdfRefusedError &) {
        if (self)
            m_error = core::pdf::pdfRefusedText();
    } catch (const std::exception &) {
        if (self)
            m_error = u"Pratinjau gagal dimuat. Coba lagi atau buka dengan aplikasi lain."_s;
    }
    if (!self)
        co_return;
    // Reached after success and after each handled failure; otherwise retry would find the flag
    // set and do nothing.
    m_fetching = false;
    Q_EMIT changed();
}

// Only fetches again, without another probe. The error is cleared first so that view returns to
// "loading".
void DrivePreviewState::retry()
{
    m_error.clear();
    Q_EMIT changed();
    core::detach(fetch(), lcDrive(), "drive preview retry");
}

void DrivePreviewState::openExternally(bool share)
{
    // The callbacks may run after the page is closed, hence the guarded pointer. The first reports
    // a failure (bad is true), the second a plain message.
    QPointer<DrivePreviewState> self(this);
    core::detach(core::openRemoteFile(
                     api().client(), api().downloadUrl(id()), name(), share,
                     [self](const QString &text) {
                         if (self)
                             Q_EMIT self->toast(text, true);
                     },
                     [self](const QString &text) {
                         if (self)
                             Q_EMIT self->toast(text, false);
                     }),
                 lcDrive(), "drive open file");
}

QString DrivePreviewState::view() const
{
    // The order matters. Office documents and images are settled before the error is looked at,
    // and the error comes before the local copy, so a failed download shows its message instead of
    // loading forever.
    if (m_resolving)
        return u"loading"_s;
    if (isOfficeDoc(m_file) && !isPdf())
        return u"other"_s;
    if (isImage())
        return u"image"_s;
    if (!m_error.isEmpty())
        return u"error"_s;
    if (isPdf())
        return m_local.isEmpty() ? u"loading"_s : u"pdf"_s;
    if (isVideo())
        return m_local.isEmpty() ? u"loading"_s : u"video"_s;
    return u"other"_s;
}

QString DrivePreviewState::title() const
{
    const auto old = core::memberText(m_file, "_title");
    return old && !old->isEmpty() ? *old : name();
}

bool DrivePreviewState::darkViewer() const
{
    return (isPdf() || isVideo()) && !m_resolving;
}

QString DrivePreviewState::loadingText() const
{
    // A percentage appears only strictly between 0 and 1: 0.426 gives "Mengunduh 43%", while 0 and
    // 1 both give "Memuat…".
    if (m_progress > 0 && m_progress < 1)
        return u"Mengunduh "_s + QString::number(std::lround(m_progress * 100)) + u"%"_s;
    return u"Memuat…"_s;
}

QString DrivePreviewState::localUrl() const
{
    return m_local.isEmpty() ? QString() : QUrl::fromLocalFile(m_local).toString();
}

QString DrivePreviewState::imageSource() const
{
    return id().isEmpty() ? QString() : core::AuthImageProvider::sourceFor(api().previewUrl(id()));
}

QString DrivePreviewState::sizeLine() const
{
    const Json &size = core::memberOf(m_file, "size");
    return core::formatBytes(size.is_number() ? size.get<double>() : 0) + u" · "_s + typeLabel();
}

QString DrivePreviewState::summary() const
{
    return core::memberText(m_file, "summary", {});
}

} // namespace velto::drive
