#pragma once

#include "core/api/multipart_form.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace velto::core {

// A file longer than the limit its reader set; nothing of it was kept.
class FileTooLargeError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The one way application code touches local files: where temporary, documents and support
// files live, reading and writing, MIME types by name, opening with the system's program,
// sharing, saving pictures and upload parts. Paths are plain texts joined with "/".
class AppFiles final
{
public:
    AppFiles() = delete;

    // --- Names and types
    // The private temporary folder, "/" and name; name stays one file inside that folder.
    [[nodiscard]] static QCoro::Task<QString> tempPath(QString name);
    // The text before the first "?", after its last "/" or "\".
    [[nodiscard]] static QString basename(const QString &path);
    // The lower-cased text after the last "." of basename(), or empty.
    [[nodiscard]] static QString extension(const QString &path);
    // The MIME type of extension(), "application/octet-stream" when unknown.
    [[nodiscard]] static QString mimeOf(const QString &path);

    // --- Folders
    [[nodiscard]] static QCoro::Task<QString> supportDir();
    [[nodiscard]] static QCoro::Task<QString> docsDir();

    // --- Reading and writing (failures are thrown as std::runtime_error)
    [[nodiscard]] static bool existsSync(const QString &path);
    [[nodiscard]] static QCoro::Task<bool> exists(QString path);
    [[nodiscard]] static QCoro::Task<QByteArray> read(QString path);
    // The whole file, read on the calling thread (any thread may call it), at most limit bytes:
    // a longer file (a device or a pipe that never ends included) throws FileTooLargeError once
    // the limit is passed, without holding more than limit bytes.
    [[nodiscard]] static QByteArray readAtMost(const QString &path, qint64 limit);
    // UTF-8 with malformed sequences replaced.
    [[nodiscard]] static QCoro::Task<QString> readString(QString path);
    // Creates the parent folders and replaces the file as a whole, flushed to disk.
    static QCoro::Task<> write(QString path, QByteArray bytes);
    static QCoro::Task<> writeString(QString path, QString text);
    [[nodiscard]] static QCoro::Task<qint64> length(QString path);
    // Deletes the file; a missing file and any failure are ignored.
    static QCoro::Task<> remove(QString path);
    // Writes bytes to tempPath(name) and, when open, opens it; returns the path.
    static QCoro::Task<QString> saveBytes(QByteArray bytes, QString name, QString mime = {},
                                          bool open = true);
    // Writes bytes under name in a new folder of its own in the temporary folder.
    static QCoro::Task<QString> fromBytes(QByteArray bytes, QString name);
    // The local path of a file chosen in a file dialog.
    [[nodiscard]] static QString fromPicked(const QUrl &picked);
    // An image source for image views.
    [[nodiscard]] static QUrl imageProvider(const QString &path);

    // --- Handing files to the system
    // Opens the file with the system's program for its type; true when it was opened.
    static QCoro::Task<bool> open(QString path, QString filename = {}, QString mime = {});
    // What a share did on this desktop.
    enum class Shared { FolderShown, TextCopied, Failed };
    // Hands the files to the desktop: the folder that holds them is shown, so that the user can
    // pass them on. The desktop has no share sheet for text: without a file, or when the folder
    // cannot be shown, the subject and text (a link, a place) go to the clipboard instead, to be
    // pasted where the user wants them. True when either was done.
    static QCoro::Task<bool> share(QStringList paths, QStringList mimes = {}, QString subject = {},
                                   QString text = {});
    // As share, telling which was done.
    static QCoro::Task<Shared> shareAs(QStringList paths, QStringList mimes = {},
                                       QString subject = {}, QString text = {});
    // What the user is told after shareAs: nothing when the folder shows (the folder is the
    // answer), else why and what happened instead.
    [[nodiscard]] static QString sharedNote(Shared shared, bool hadFile);
    // What a share did and the note for the user's toast (empty when the folder shows; shown
    // as an error when failed()).
    struct Told
    {
        Shared shared = Shared::Failed;
        QString note;
        [[nodiscard]] bool failed() const { return shared == Shared::Failed; }
    };
    // shareAs followed by sharedNote, the files counting as had when paths is not empty.
    static QCoro::Task<Told> shareTold(QStringList paths, QStringList mimes = {},
                                       QString subject = {}, QString text = {});
    // shareTold of one file of the given type.
    static QCoro::Task<Told> shareFileTold(QString path, QString mime, QString subject = {},
                                           QString text = {});
    // A text shared as a file of its own (fileName, in a new temporary folder), the text itself
    // copied where the folder cannot be shown. Throws when the file cannot be written.
    static QCoro::Task<Told> shareTextTold(QString text, QString fileName, QString subject);
    // The text a share puts on the clipboard: the subject, a blank line and the text; either
    // alone when the other is empty.
    [[nodiscard]] static QString shareText(const QString &subject, const QString &text);
    // Copies an image into the album under the user's pictures (a video into the user's videos);
    // false on any failure.
    static QCoro::Task<bool> saveToGallery(QString path, QString album, bool video = false);
    // An upload part that streams the file.
    [[nodiscard]] static MultipartForm::Part
    multipart(const QString &path, const QString &contentType = {}, const QString &filename = {});
};

} // namespace velto::core
