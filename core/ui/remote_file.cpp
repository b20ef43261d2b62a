/*
 * Turns the address of a remote file into a local copy and hands that copy, or its folder, to the
 * system. openRemoteFile() gets the path from remoteFileCachePath(), downloads unless a copy for
 * the given version is already there, and then opens it. safeFileName() serves the texts shown to
 * the user, not the path.
 */
#include "core/ui/remote_file.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/platform/launcher.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString safeFileName(const QString &name)
{
    QString out = name;
    for (const QChar c : u"\\/:*?\"<>|")
        out.replace(c, u'_');
    return out;
}

QString remoteFileCachePath(const QString &address, const QString &name, const QString &version)
{
    // The version joins the address after a character neither can hold, so no address and
    // version pair reads as another.
    const QString keyed = version.isEmpty() ? address : address + u'\n' + version;
    // The first 32 hex digits keep 128 bits of the digest, so the name has a fixed length and no
    // character of the address reaches the path.
    const QByteArray key =
        QCryptographicHash::hash(keyed.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString suffix = QFileInfo(name).suffix().toLower();
    static const QRegularExpression plain(u"^[a-z0-9]{1,8}$"_s);
    // "Laporan.PDF" ends in ".pdf"; a suffix of more than eight characters is left out together
    // with its dot.
    return AppPaths::privateTempDir() + u"/lampiran_"_s + QString::fromLatin1(key) +
           (plain.match(suffix).hasMatch() ? u'.' + suffix : QString());
}

// The strings and callbacks are taken by value because the coroutine can be suspended in the
// download after the caller's own are gone; client is a reference and must outlive the task.
QCoro::Task<> openRemoteFile(VovOda &client, QString address, QString name, bool share,
                             std::function<void(const QString &)> onError,
                             std::function<void(const QString &)> onInfo, QString version)
{
    if (address.isEmpty())
        co_return;
    const QString to = remoteFileCachePath(address, name, version);
    QString failure;
    try {
        // The download replaces the copy only once it is complete.
        if (version.isEmpty() || !QFileInfo::exists(to))
            co_await client.download(address, to);
        if (share) {
            if (!Launcher::instance().openUrl(QUrl::fromLocalFile(QFileInfo(to).absolutePath())))
                failure = u"Tidak ada aplikasi untuk membuka "_s + safeFileName(name);
        } else {
            const OpenedAs opened = openDownloadedFile(to);
            if (opened == OpenedAs::Failed)
                failure = u"Tidak ada aplikasi untuk membuka "_s + safeFileName(name);
            else if (opened == OpenedAs::Folder && onInfo)
                onInfo(shownInFolderText(safeFileName(name)));
        }
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty() && onError)
        onError(failure);
}

} // namespace velto::core
