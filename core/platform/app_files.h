#pragma once

#include "core/api/multipart_form.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velto::core {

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
    // Hands the files to the desktop: the folder that holds them is shown, so that the user can
    // pass them on. True when it was shown.
    static QCoro::Task<bool> share(QStringList paths, QStringList mimes = {}, QString subject = {},
                                   QString text = {});
    // Copies an image into the album under the user's pictures (a video into the user's videos);
    // false on any failure.
    static QCoro::Task<bool> saveToGallery(QString path, QString album, bool video = false);
    // An upload part that streams the file.
    [[nodiscard]] static MultipartForm::Part
    multipart(const QString &path, const QString &contentType = {}, const QString &filename = {});
};

} // namespace velto::core
