/*
 * Holds one offered file at a time and turns the user's choice on it into opening the file,
 * showing its folder or dropping it. Choosing to open or share takes the path out of the offer
 * first, so a later dismissal finds nothing to delete; only dismissal and replacement go through
 * the step that may remove the file. The free functions need no offer: one opens a path directly,
 * the other awaits a file or photo picker and pairs the path with its base name.
 */
#include "core/platform/open_or_share.h"

#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString noAppToOpenText()
{
    return u"Tidak ada aplikasi untuk membuka berkas ini. Gunakan Bagikan."_s;
}

// Only two outcomes produce a toast: a failure gives noApp marked bad, a folder shown instead
// gives a neutral text with the file name. An empty path and a file that opened both return
// nothing, so the result alone does not tell them apart.
std::optional<OfferToast> openOffered(const QString &path, const QString &noApp)
{
    if (path.isEmpty())
        return std::nullopt;
    switch (openDownloadedFile(path)) {
    case OpenedAs::Failed:
        return OfferToast{noApp, true};
    case OpenedAs::Folder:
        return OfferToast{shownInFolderText(QFileInfo(path).fileName()), false};
    case OpenedAs::File:
        break;
    }
    return std::nullopt;
}

void OpenOrShare::offer(const QString &path, const QString &mime, const QString &subject)
{
    // Offering the same path again must not drop it: under RemoveUnused that would delete the very
    // file being offered. Only the type and subject are refreshed then.
    if (path != m_path)
        drop();
    m_path = path;
    m_mime = mime;
    m_subject = subject;
}

QString OpenOrShare::title() const
{
    return QFileInfo(m_path).fileName();
}

std::optional<OfferToast> OpenOrShare::open(const QString &noApp)
{
    // The path is moved out before opening, so a dismiss() that follows the choice cannot remove a
    // file another program is reading.
    const QString path = std::exchange(m_path, {});
    return openOffered(path, noApp);
}

bool OpenOrShare::share()
{
    const QString path = std::exchange(m_path, {});
    if (path.isEmpty())
        return false;
    // Opens the directory that holds the file: for /tmp/a/b.pdf that is /tmp/a.
    return Launcher::instance().openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void OpenOrShare::dismiss()
{
    drop();
}

void OpenOrShare::drop()
{
    // Removal has to come before the clear, which forgets the path. With Keep the file stays on
    // disk and only the offer ends.
    if (m_ownership == Ownership::RemoveUnused && !m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
}

// The parameters are taken by value because the coroutine outlives the call while a picker is
// open; references to the caller's temporaries would dangle by then.
QCoro::Task<std::optional<PickedFile>>
pickOneFile(QString source, QString label, QStringList extensions, int maxWidth, int quality)
{
    FilePicker &picker = FilePicker::instance();
    if (source != u"camera"_s && source != u"gallery"_s) {
        FilePickRequest request;
        request.filters.push_back({label, extensions});
        const QStringList paths = co_await picker.pickFiles(std::move(request));
        if (paths.isEmpty())
            co_return std::nullopt;
        // Only the first path counts, even if the picker returns several.
        co_return PickedFile{paths.first(), AppFiles::basename(paths.first())};
    }
    ImagePickRequest request;
    request.source = source == u"camera"_s ? ImageSource::Camera : ImageSource::Gallery;
    request.maxWidth = maxWidth;
    request.quality = quality;
    const std::optional<QString> path = co_await picker.pickImage(request);
    if (!path)
        co_return std::nullopt;
    co_return PickedFile{*path, AppFiles::basename(*path)};
}

} // namespace velto::core
