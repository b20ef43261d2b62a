#include "core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::AppPaths {
namespace {

QString g_dataDir;

// Makes dir if missing and checks that it is a real folder of this user that nobody else can
// enter; a link or a folder of someone else planted at that name is refused, never followed.
void ensurePrivateDir(const QString &dir)
{
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the private folder");
    struct stat st
    {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw std::runtime_error("the private folder is not safe");
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw std::runtime_error("cannot restrict the private folder");
}

QString safeName(const QString &text)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9._-]"_s);
    QString out = text;
    out.replace(unsafe, u"_"_s);
    // A name of dots alone would name the folder itself or its parent.
    if (out.isEmpty() || out.count(u'.') == out.size())
        out.prepend(u'_');
    return out.left(120);
}

} // namespace

QString dataDir()
{
    QString dir = g_dataDir;
    if (dir.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (base.isEmpty())
            throw std::runtime_error("no data folder");
        dir = QDir(base).filePath(u"Velto Duz"_s);
    }
    makePrivateFolder(dir);
    return dir;
}

void makePrivateFolder(const QString &dir)
{
    const QString parent = QFileInfo(dir).absolutePath();
    if (!QDir().mkpath(parent))
        throw std::runtime_error("cannot create the folder's parent");
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the folder");
    struct stat st
    {};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw std::runtime_error("the folder's name is taken by a file");
    // A folder made by an earlier version with the default mode is narrowed.
    if ((st.st_mode & 0077) != 0 && st.st_uid == ::getuid() &&
        ::chmod(native.constData(), st.st_mode & 0700) != 0)
        throw std::runtime_error("cannot restrict the folder");
}

void setDataDir(const QString &dir)
{
    g_dataDir = dir;
}

QString privateTempDir()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        runtime = QDir::tempPath();
    const QString dir = QDir(runtime).filePath(u"velto-duz-"_s + QString::number(::getuid()));
    ensurePrivateDir(dir);
    return dir;
}

void keepPrivate(const QString &path)
{
    try {
        const QString folder = privateTempDir() + u'/';
        if (!QFileInfo(path).absoluteFilePath().startsWith(folder))
            return;
        ::chmod(QFile::encodeName(path).constData(), 0600);
    } catch (const std::exception &) {
        // Without a private folder there is nothing of ours to narrow.
    }
}

QString privateTempFile(const QString &id, const QString &version, const QString &extension)
{
    QString name = safeName(id) + u'-' + safeName(version);
    const QString ext = safeName(extension.startsWith(u'.') ? extension.mid(1) : extension);
    if (!extension.isEmpty())
        name += u'.' + ext;
    return QDir(privateTempDir()).filePath(name);
}

QString codeFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&codeFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace velto::core::AppPaths
