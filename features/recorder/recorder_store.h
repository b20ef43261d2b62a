#pragma once

#include "features/recorder/recorder_models.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velto::recorder {

using RecordingPtr = std::shared_ptr<Recording>;

// The meeting recordings on this computer: one folder per recording with its "meta.json" and
// audio, and one shared in-memory object per recording id that every holder changes in place.
// Each signed-in user has a folder of their own; a sign-out forgets the cache and the folder.
class RecorderStore final : public QObject
{
    Q_OBJECT
    // Grows after every notifying save and every deletion; listeners reload.
    Q_PROPERTY(int changes READ changes NOTIFY changesChanged)
public:
    static RecorderStore &instance();

    // Whether id can name a recording folder ("rec_" and digits): anything else is never
    // turned into a path.
    [[nodiscard]] static bool isValidId(const QString &id);

    // The folder of the signed-in user's recordings, created on first use and followed when the
    // account changes; the first account after the update takes in the recordings an earlier
    // build kept in the shared folder. Throws std::runtime_error when no folder can be made.
    [[nodiscard]] QString root();
    // root + "/" + id, created; throws std::invalid_argument for an id that is not valid.
    [[nodiscard]] QString dirFor(const QString &id);
    [[nodiscard]] QString audioPath(const Recording &recording);
    [[nodiscard]] qint64 audioSize(const Recording &recording);
    // Every readable recording, newest start first.
    [[nodiscard]] std::vector<RecordingPtr> list();
    // The shared object of id; null when absent, unreadable or not a valid id.
    [[nodiscard]] RecordingPtr load(const QString &id);
    // Stamps updatedAt, caches the object and writes "meta.json" through a temporary file.
    // Throws std::runtime_error when the file cannot be written.
    void save(const RecordingPtr &recording, bool notify = true);
    // Forgets id and deletes its folder. Throws std::runtime_error when that fails.
    void remove(const QString &id);
    // Deletes the numbered segment files of a recording (never its main audio file).
    void deleteSegmentFiles(const Recording &recording);

    [[nodiscard]] int changes() const { return m_changes; }

    // Tests: a fixed root folder (empty: the documents folder again) and a fresh cache.
    void setRootForTests(const QString &root);
    // Forgets the cache and the root (sign-out, another user).
    void reset();
    // The signed-in user's account id, which names the user's folder.
    std::function<QString()> currentUser;

Q_SIGNALS:
    void changesChanged();

private:
    RecorderStore();
    void bump();
    // The folder of id in the account's own folder (the shared one while nobody is signed in).
    [[nodiscard]] QString folderOf(const QString &id);

    QString m_fixedRoot;
    QString m_rootPath;
    QString m_rootUser;
    QHash<QString, RecordingPtr> m_cache;
    int m_changes = 0;
};

} // namespace velto::recorder
