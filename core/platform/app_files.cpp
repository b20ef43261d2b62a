/*
 * Turns names and bytes into files under the program's own folders, reads them back, and hands
 * finished files to the desktop. Names from outside pass through oneFileName() before they are
 * joined to a folder, and the bytes written go through write(), which makes the folder and
 * replaces the target in one step. Failed reads and writes throw through fail(), while removing,
 * opening and gallery saving tell of failure by a log line or a result. The sharing methods are
 * layers over shareAs(), which first tries to show the file's folder and falls back to the
 * clipboard. Apart from the constant type table no state is kept between calls.
 */
#include "core/platform/app_files.h"

#include "core/app_paths.h"
#include "core/platform/launcher.h"
#include "core/random.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcFiles, "velto.files")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Keys are lower case and without the dot, the form extension() returns; a key written otherwise
// would never be found.
const QHash<QString, QString> &mimeTable()
{
    static const QHash<QString, QString> table = {
        {u"pdf"_s, u"application/pdf"_s},
        {u"png"_s, u"image/png"_s},
        {u"jpg"_s, u"image/jpeg"_s},
        {u"jpeg"_s, u"image/jpeg"_s},
        {u"gif"_s, u"image/gif"_s},
        {u"webp"_s, u"image/webp"_s},
        {u"heic"_s, u"image/heic"_s},
        {u"svg"_s, u"image/svg+xml"_s},
        {u"mp4"_s, u"video/mp4"_s},
        {u"mov"_s, u"video/quicktime"_s},
        {u"webm"_s, u"video/webm"_s},
        {u"m4a"_s, u"audio/mp4"_s},
        {u"aac"_s, u"audio/aac"_s},
        {u"mp3"_s, u"audio/mpeg"_s},
        {u"wav"_s, u"audio/wav"_s},
        {u"ogg"_s, u"audio/ogg"_s},
        {u"opus"_s, u"audio/ogg"_s},
        {u"txt"_s, u"text/plain"_s},
        {u"csv"_s, u"text/csv"_s},
        {u"json"_s, u"application/json"_s},
        {u"zip"_s, u"application/zip"_s},
        {u"doc"_s, u"application/msword"_s},
        {u"docx"_s, u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s},
        {u"xls"_s, u"application/vnd.ms-excel"_s},
        {u"xlsx"_s, u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s},
        {u"ppt"_s, u"application/vnd.ms-powerpoint"_s},
        {u"pptx"_s, u"application/vnd.openxmlformats-officedocument.presentationml.presentation"_s},
    };
    return table;
}

// A name from outside as one file name: no folder parts, no dot-only name.
QString oneFileName(const QString &name)
{
    QString out = name;
    // Both kinds of slash are replaced, so "../a\b" becomes ".._a_b" and stays in the folder it is
    // joined to. A NUL would end the name early once it reaches a system call.
    out.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(u'\0'), u'_');
    // True for names made of dots alone: "" becomes "_" and ".." becomes "_..", so the joined path
    // can name neither the folder itself nor its parent.
    if (out.isEmpty() || out.count(u'.') == out.size())
        out.prepend(u'_');
    return out;
}

// Random lower-case letters and digits from the secure generator.
QString randomTag(int length)
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    while (tag.size() < length) {
        for (const char byte : Random::instance().secureBytes(length)) {
            const auto value = static_cast<unsigned char>(byte);
            // 252 is 7 * 36, so the values 0 to 251 fall on each of the 36 characters exactly
            // seven times. Bytes 252 to 255 are dropped, as they would favour the first four
            // letters; the outer loop then draws again until the tag is full.
            if (value < 252 && tag.size() < length)
                tag.append(QLatin1Char(kAlphabet[value % 36]));
        }
    }
    return tag;
}

// Never returns, so callers need no return after it. Thrown inside a coroutine, the exception
// reaches whoever awaits the task.
[[noreturn]] void fail(const QString &what, const QString &path, const QString &why)
{
    throw std::runtime_error((what + u" "_s + path + u": "_s + why).toStdString());
}

} // namespace

// The same name gives the same path on each call, so a later file replaces an earlier one;
// fromBytes() is the one to use where both must stay.
QCoro::Task<QString> AppFiles::tempPath(QString name)
{
    co_return AppPaths::privateTempDir() + u'/' + oneFileName(name);
}

QString AppFiles::basename(const QString &path)
{
    // The query goes first, so that a slash inside it is not taken for a folder: "a/b.pdf?x=/c"
    // gives "b.pdf".
    const QString beforeQuery = path.section(u'?', 0, 0);
    const qsizetype cut = std::max(beforeQuery.lastIndexOf(u'/'), beforeQuery.lastIndexOf(u'\\'));
    return cut < 0 ? beforeQuery : beforeQuery.mid(cut + 1);
}

QString AppFiles::extension(const QString &path)
{
    const QString name = basename(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the part after the last dot counts: "a.tar.GZ" gives "gz". A name without a dot, or
    // ending in one, gives an empty string, which mimeOf() turns into the general binary type.
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

QString AppFiles::mimeOf(const QString &path)
{
    return mimeTable().value(extension(path), u"application/octet-stream"_s);
}

QCoro::Task<QString> AppFiles::supportDir()
{
    co_return AppPaths::dataDir();
}

QCoro::Task<QString> AppFiles::docsDir()
{
    co_return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool AppFiles::existsSync(const QString &path)
{
    return QFileInfo::exists(path);
}

QCoro::Task<bool> AppFiles::exists(QString path)
{
    co_return existsSync(path);
}

QCoro::Task<QByteArray> AppFiles::read(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"cannot read"_s, path, file.errorString());
    co_return file.readAll();
}

QByteArray AppFiles::readAtMost(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"cannot read"_s, path, file.errorString());
    // A file that already states too large a size is refused before a byte of it is read or memory
    // is reserved.
    const qint64 size = file.size();
    if (size > limit)
        throw FileTooLargeError("file larger than its limit: " + path.toStdString());
    // The size a device or a pipe states is no bound: read in pieces up to one byte past the limit.
    QByteArray bytes;
    bytes.reserve(std::min<qint64>(size, limit));
    constexpr qint64 kPiece = 1 << 20;
    while (true) {
        // Never asks for zero bytes, since bytes holds at most limit here; an empty piece
        // therefore means the end or an error. With a limit of 10 the first read asks for 11: if
        // 11 arrive the file is too large, if 10 arrive the next read asks for one more and finds
        // the end.
        const QByteArray piece = file.read(std::min(kPiece, limit + 1 - bytes.size()));
        if (piece.isEmpty()) {
            // An empty piece looks the same at the end and on a failed read; without this check a
            // file cut short by an error would pass as whole.
            if (file.error() != QFileDevice::NoError)
                fail(u"cannot read"_s, path, file.errorString());
            break;
        }
        bytes.append(piece);
        if (bytes.size() > limit)
            throw FileTooLargeError("file larger than its limit: " + path.toStdString());
    }
    return bytes;
}

QCoro::Task<QString> AppFiles::readString(QString path)
{
    const QByteArray bytes = co_await read(path);
    // The decoder puts U+FFFD in place of malformed sequences.
    QStringDecoder decoder(QStringDecoder::Utf8);
    co_return QString(decoder(bytes));
}

QCoro::Task<> AppFiles::write(QString path, QByteArray bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(u"cannot create folder for"_s, path, u"mkpath"_s);
    // QSaveFile writes to a temporary file beside the target and renames it in commit(). If any
    // step of the condition fails, commit() is not reached or fails itself, and the old content of
    // path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(u"cannot write"_s, path, file.errorString());
    // Comes after commit(), because only then does path name the newly written file.
    AppPaths::keepPrivate(path);
    co_return;
}

QCoro::Task<> AppFiles::writeString(QString path, QString text)
{
    co_await write(std::move(path), text.toUtf8());
}

QCoro::Task<qint64> AppFiles::length(QString path)
{
    // A folder counts as missing here, so its own size is never returned as a length.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        fail(u"cannot stat"_s, path, u"no such file"_s);
    co_return info.size();
}

QCoro::Task<> AppFiles::remove(QString path)
{
    // A failed removal, also of a file already gone, is no error for the caller. The log gets the
    // file's name without its folder.
    if (!QFile::remove(path))
        qCDebug(lcFiles) << "not deleted:" << QFileInfo(path).fileName();
    co_return;
}

QCoro::Task<QString> AppFiles::saveBytes(QByteArray bytes, QString name, QString mime, bool open)
{
    const QString path = co_await tempPath(name);
    co_await write(path, std::move(bytes));
    // The result of opening is not passed on: the path is returned even when no program took the
    // file. The class name is needed because the parameter open hides the method.
    if (open)
        co_await AppFiles::open(path, QString(), mime);
    co_return path;
}

QCoro::Task<QString> AppFiles::fromBytes(QByteArray bytes, QString name)
{
    // A folder of its own per call, so that two files of one name never replace each other; the
    // random tail keeps its name from being guessed, and mkdir refuses a folder planted there.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const QString folder =
        AppPaths::privateTempDir() + u"/mem_"_s + QString::number(micros) + u'-' + randomTag(12);
    // Makes one level only, readable by the owner alone, and fails when the folder exists already.
    // mkpath() would accept an existing folder, so it cannot stand in here.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        fail(u"cannot create"_s, folder, u"mkdir"_s);
    const QString path = folder + u'/' + oneFileName(name);
    co_await write(path, std::move(bytes));
    co_return path;
}

QString AppFiles::fromPicked(const QUrl &picked)
{
    return picked.isLocalFile() ? picked.toLocalFile() : picked.toString();
}

QUrl AppFiles::imageProvider(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

QCoro::Task<bool> AppFiles::open(QString path, QString filename, QString mime)
{
    // The system chooses the program by the file's own type; the type is worked out all the
    // same so that a file without one is still recognised where a platform needs it.
    [[maybe_unused]] const QString type =
        !mime.isEmpty() ? mime : (!filename.isEmpty() ? mimeOf(filename) : mimeOf(path));
    if (!existsSync(path))
        co_return false;
    co_return openDownloadedFile(path) != OpenedAs::Failed;
}

QString AppFiles::shareText(const QString &subject, const QString &text)
{
    const QString head = subject.trimmed();
    const QString body = text.trimmed();
    // A subject already found in the text, in the same letter case, is not repeated: "Report" with
    // "See Report 5" gives the text alone, while "Report" with "See page 5" gives both with an
    // empty line between.
    if (head.isEmpty() || body.contains(head))
        return body;
    return body.isEmpty() ? head : head + u"\n\n"_s + body;
}

QCoro::Task<AppFiles::Shared> AppFiles::shareAs(QStringList paths, QStringList mimes,
                                                QString subject, QString text)
{
    Q_UNUSED(mimes)
    if (!paths.isEmpty() && existsSync(paths.first())) {
        // Only the first path decides which folder is shown; once it opens, subject and text are
        // not used.
        const QString folder = QFileInfo(paths.first()).absolutePath();
        if (Launcher::instance().openUrl(QUrl::fromLocalFile(folder)))
            co_return Shared::FolderShown;
    }
    // Only a text of its own goes to the clipboard: a subject alone names the files, and copying
    // it would tell a caller that files which went nowhere were shared.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (text.trimmed().isEmpty() || !clipboard)
        co_return Shared::Failed;
    const QString copied = shareText(subject, text);
    clipboard->setText(copied);
    co_return Shared::TextCopied;
}

QCoro::Task<bool> AppFiles::share(QStringList paths, QStringList mimes, QString subject,
                                  QString text)
{
    // Copied text counts as success too; callers that must tell it from a shown folder use
    // shareAs() or shareTold().
    co_return co_await shareAs(std::move(paths), std::move(mimes), std::move(subject),
                               std::move(text)) != Shared::Failed;
}

QString AppFiles::sharedNote(Shared shared, bool hadFile)
{
    switch (shared) {
    case Shared::FolderShown:
        // An empty note means there is nothing to tell, as the opened folder is itself the answer.
        return {};
    case Shared::TextCopied:
        return hadFile ? u"Folder berkas tidak bisa dibuka di desktop ini. Teks dan tautannya "
                         u"disalin — tempel di aplikasi lain."_s
                       : u"Disalin ke papan klip — tempel di aplikasi lain."_s;
    case Shared::Failed:
        break;
    }
    return hadFile ? u"Folder berkas tidak bisa dibuka di desktop ini."_s
                   : u"Tidak ada yang bisa dibagikan."_s;
}

QCoro::Task<AppFiles::Told> AppFiles::shareTold(QStringList paths, QStringList mimes,
                                                QString subject, QString text)
{
    // Must be read before paths is moved from below.
    const bool hadFile = !paths.isEmpty();
    Told told;
    told.shared =
        co_await shareAs(std::move(paths), std::move(mimes), std::move(subject), std::move(text));
    told.note = sharedNote(told.shared, hadFile);
    co_return told;
}

QCoro::Task<AppFiles::Told> AppFiles::shareFileTold(QString path, QString mime, QString subject,
                                                    QString text)
{
    // Lists are filled one by one: GCC 12 cannot build a braced list inside a coroutine.
    QStringList paths;
    paths.append(std::move(path));
    QStringList mimes;
    if (!mime.isEmpty())
        mimes.append(std::move(mime));
    co_return co_await shareTold(std::move(paths), std::move(mimes), std::move(subject),
                                 std::move(text));
}

QCoro::Task<AppFiles::Told> AppFiles::shareTextTold(QString text, QString fileName, QString subject)
{
    // toUtf8() makes its own copy, so text is still whole for the move below, where it serves as
    // the clipboard fallback if the folder cannot be shown.
    QString path = co_await fromBytes(text.toUtf8(), std::move(fileName));
    co_return co_await shareFileTold(std::move(path), u"text/plain"_s, std::move(subject),
                                     std::move(text));
}

QCoro::Task<bool> AppFiles::saveToGallery(QString path, QString album, bool video)
{
    try {
        const auto location =
            video ? QStandardPaths::MoviesLocation : QStandardPaths::PicturesLocation;
        QString folder = QStandardPaths::writableLocation(location);
        if (folder.isEmpty())
            co_return false;
        // An album is a subfolder for pictures only; videos go straight into the movies folder.
        // write() creates the subfolder when it is missing.
        if (!video && !album.trimmed().isEmpty())
            folder += u'/' + oneFileName(album.trimmed());
        const QByteArray bytes = co_await read(path);
        const QString name = oneFileName(basename(path));
        QString target = folder + u'/' + name;
        // An existing picture is never replaced.
        for (int n = 1; existsSync(target); ++n) {
            // Built from the first name each time, so the numbers do not pile up: "a.tar.gz"
            // becomes "a.tar (1).gz", then "a.tar (2).gz".
            const QFileInfo info(name);
            target = folder + u'/' + info.completeBaseName() + u" ("_s + QString::number(n) +
                     u")"_s + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
        }
        co_await write(target, bytes);
        co_return true;
    } catch (const std::exception &e) {
        // Failures of read() and write() end here as false, so a caller learns that the saving
        // failed but finds the reason only in the log.
        qCDebug(lcFiles) << "saveToGallery failed:" << e.what();
        co_return false;
    }
}

MultipartForm::Part AppFiles::multipart(const QString &path, const QString &contentType,
                                        const QString &filename)
{
    MultipartForm::Part part;
    part.kind = MultipartForm::Part::Kind::File;
    part.name = u"file"_s;
    // The part carries only the path; the file is neither opened nor checked here.
    part.filePath = path;
    part.filename = filename.isEmpty() ? basename(path) : filename;
    part.contentType = contentType;
    return part;
}

} // namespace velto::core
