#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::core {

// One file of a folder picked through the system's document picker.
struct SafEntry
{
    QString dir;
    QString mime;
    qint64 modified = 0;
    QString name;
    qint64 size = 0;
    QString uri;
};

// A folder picked through the system's document picker, with its sticker images.
struct SafFolder
{
    QString name = QStringLiteral("Folder");
    QString treeUri;
    bool truncated = false; // the listing stopped at its limit
    std::vector<SafEntry> entries;
};

// The file is larger than the caller's limit.
class SafTooLarge : public std::runtime_error
{
public:
    explicit SafTooLarge(QString uri);
    [[nodiscard]] const QString &uri() const { return m_uri; }
    [[nodiscard]] static QString text();

private:
    QString m_uri;
};

// The system took back the access to a kept folder.
class SafPermissionLost : public std::runtime_error
{
public:
    SafPermissionLost();
    [[nodiscard]] static QString text();
};

// The native side gave no answer for a file.
class SafReadError : public std::runtime_error
{
public:
    SafReadError();
};

// Access to folders and files picked through the system's own document picker (tree and content
// addresses), over the channel "velto/saf". Where no native side serves that channel (the
// desktop), a folder is picked with the system's folder dialog instead: its address is the
// folder's file URL, the program keeps a list of the folders picked that way as its grants,
// and only files inside a granted folder are listed or read; linked files and folders are
// never followed. copyToCache() has no desktop side and fails with MissingPluginError there.
class Saf final
{
public:
    Saf() = delete;

    // Opens the picker on the sticker folder of the messaging app waApp; nothing when cancelled.
    // On the desktop the folder dialog's failure is a PickerUnavailableError.
    static QCoro::Task<std::optional<SafFolder>> pickFolder(QString waApp);
    static QCoro::Task<SafFolder> listTree(QString treeUri);
    static QCoro::Task<QByteArray> readBytes(QString uri, qint64 max);
    // The local path of a copy of the file in the program's cache.
    static QCoro::Task<QString> copyToCache(QString uri, QString name);
    static QCoro::Task<QStringList> persistedTrees();
    static QCoro::Task<> releaseTree(QString treeUri);
    // Deletes the folder that holds a cached copy; only folders inside the program's own
    // temporary or cache folder are deleted, failures are ignored.
    static void discard(const QString &path);
};

} // namespace velto::core
