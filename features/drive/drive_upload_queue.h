#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::drive {

class DriveScreenState;

// One request of the queue: a local file, the name it is stored under and its target folder.
struct UploadRequest
{
    QString path;
    QString name;
    QString folderId;
};

// One file of a folder upload: its folder relative to the picked one ("" at its top), name,
// size and local path.
struct FolderItem
{
    QString dir;
    QString name;
    qint64 size = 0;
    QString source;
};

// The files of a picked folder, hidden ones (any segment below the folder starting with ".")
// left out, links not followed. Throws std::runtime_error when the folder cannot be listed.
[[nodiscard]] std::vector<FolderItem> walkFolder(const QString &root);
// The distinct folder paths of a folder upload ("<root>" or "<root>/<dir>"), in first order.
[[nodiscard]] QStringList folderPaths(const QString &rootName,
                                      const std::vector<FolderItem> &items);

// The browser's sequential upload queue: each entry with its own upload token, one worker that
// sends them one after another, progress, retry and dismissal of failed entries, indexing of
// uploaded text files, and the panel's headline and rows.
class DriveUploadQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the storage browser")
    // Whether the panel shows (any entry).
    Q_PROPERTY(bool active READ active NOTIFY changed)
    // "Mengunggah <done>/<total>[ · <n> gagal]", "<n> file terunggah" or "<d> terunggah · <f>
    // gagal".
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    // At most 50 rows, failed first: {key, name, note, state, progress, error}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    struct Entry
    {
        int key = 0;
        QString path;
        QString name;
        QString folderId;
        QString token;
        QString visibility;
        double progress = 0;
        bool running = false;
        bool done = false;
        bool indexing = false;
        bool indexed = false;
        QString error; // empty: none
    };

    DriveUploadQueue(DriveScreenState &browser, QObject *parent = nullptr);

    [[nodiscard]] bool active() const { return !m_entries.empty(); }
    [[nodiscard]] QString headline() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] const std::vector<std::shared_ptr<Entry>> &entries() const { return m_entries; }
    [[nodiscard]] bool uploading() const { return m_uploading; }

    Q_INVOKABLE void retry(int key);
    Q_INVOKABLE void dismiss(int key);

    // Queues the requests and runs the worker unless one runs; completes when that run and the
    // refresh after it are over.
    QCoro::Task<> startUploads(std::vector<UploadRequest> requests);
    // Checks the count, confirms, creates the folder structure under the open folder and queues
    // every file.
    QCoro::Task<> uploadTree(QString rootName, std::vector<FolderItem> items);
    // Reads a picked local folder and hands its files to uploadTree().
    QCoro::Task<> uploadDirectory(QString path);
    // Starts uploads where nobody waits: a failure of the run becomes a toast.
    void start(std::vector<UploadRequest> requests);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> runUpload(std::shared_ptr<Entry> entry);
    QCoro::Task<> retryTask(std::shared_ptr<Entry> entry);
    [[nodiscard]] std::shared_ptr<Entry> find(int key) const;

    DriveScreenState &m_browser;
    std::vector<std::shared_ptr<Entry>> m_entries;
    bool m_uploading = false;
    int m_nextKey = 1;
};

} // namespace velto::drive
