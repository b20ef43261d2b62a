#include "features/recorder/recorder_store.h"

#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/session_scope.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// Writes bytes to path and forces them to disk before the rename makes them visible.
void storeWriteSynced(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
    ::fsync(file.handle());
    file.close();
}

Q_LOGGING_CATEGORY(lcRecorderStore, "velto.recorder")

// Recordings that an earlier build saved straight into the shared folder belong to whoever used
// the program then: the first account that signs in after the update takes them into its own
// folder, and the shared folder's marker names that account, so that no other account ever sees
// them. A pass cut short (the program stopped, a folder that could not move) is taken up again by
// the same account only.
void adoptSharedRecordings(const QString &shared, const QString &own)
{
    const QString marker = shared + u"/.adopted"_s;
    const QByteArray ownName = QFileInfo(own).fileName().toUtf8();
    if (QFileInfo::exists(marker)) {
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly) || file.read(64).trimmed() != ownName)
            return;
    } else {
        // The claim is written before anything moves: a second account never shares the pass.
        QSaveFile claim(marker);
        if (!claim.open(QIODevice::WriteOnly) || claim.write(ownName) != ownName.size() ||
            !claim.commit()) {
            qCWarning(lcRecorderStore) << "earlier recordings not claimed";
            return;
        }
    }
    const QStringList names = QDir(shared).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!RecorderStore::isValidId(name) ||
            !QFileInfo(shared + u'/' + name + u"/meta.json"_s).isFile())
            continue;
        const QString target = own + u'/' + name;
        // The account's own recording of that id stays; the shared one is listed for nobody.
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().rename(shared + u'/' + name, target))
            qCWarning(lcRecorderStore) << "earlier recording not moved:" << name;
    }
}

QString storeSignedInUser()
{
    const core::AuthController &auth = core::AuthController::instance();
    return auth.status() == core::AuthStatus::SignedIn && auth.me() ? auth.me()->user.sub
                                                                    : QString();
}

} // namespace

RecorderStore &RecorderStore::instance()
{
    static RecorderStore store;
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"recorder"_s, [] { store.reset(); });
        return true;
    }();
    return store;
}

RecorderStore::RecorderStore() : currentUser(&storeSignedInUser) {}

bool RecorderStore::isValidId(const QString &id)
{
    static const QRegularExpression pattern(u"^rec_[0-9]+$"_s);
    return pattern.match(id).hasMatch();
}

QString RecorderStore::root()
{
    // The account is asked on every use: the store is often first touched before sign-in has
    // finished, and a folder remembered then would hide the account's own recordings.
    const QString user = m_fixedRoot.isEmpty() && currentUser ? currentUser() : QString();
    if (m_rootPath.isEmpty() || user != m_rootUser) {
        QString shared = m_fixedRoot;
        if (shared.isEmpty()) {
            const QString docs =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (docs.isEmpty())
                throw std::runtime_error("Unable to get application documents directory");
            shared = docs + u"/recordings"_s;
        }
        QString path = shared;
        // One folder per account, named by a digest so that no account id reaches a path.
        if (!user.isEmpty())
            path += u"/u_"_s + QString::fromLatin1(QCryptographicHash::hash(
                                                       user.toUtf8(), QCryptographicHash::Sha256)
                                                       .toHex()
                                                       .left(16));
        if (!QDir().mkpath(path))
            throw std::runtime_error("cannot create " + path.toStdString());
        if (!user.isEmpty())
            adoptSharedRecordings(shared, path);
        if (!m_rootPath.isEmpty())
            m_cache.clear();
        m_rootPath = path;
        m_rootUser = user;
    }
    return m_rootPath;
}

QString RecorderStore::folderOf(const QString &id)
{
    return root() + u'/' + id;
}

QString RecorderStore::dirFor(const QString &id)
{
    if (!isValidId(id))
        throw std::invalid_argument("not a recording id");
    const QString dir = folderOf(id);
    if (!QDir().mkpath(dir))
        throw std::runtime_error("cannot create " + dir.toStdString());
    return dir;
}

QString RecorderStore::audioPath(const Recording &recording)
{
    return dirFor(recording.id) + u'/' + QFileInfo(recording.audioFile).fileName();
}

qint64 RecorderStore::audioSize(const Recording &recording)
{
    const QFileInfo info(audioPath(recording));
    return info.isFile() ? info.size() : 0;
}

std::vector<RecordingPtr> RecorderStore::list()
{
    const QStringList names = QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::vector<RecordingPtr> out;
    for (const QString &name : std::as_const(names)) {
        if (RecordingPtr recording = load(name))
            out.push_back(std::move(recording));
    }
    std::stable_sort(out.begin(), out.end(), [](const RecordingPtr &a, const RecordingPtr &b) {
        return a->startedAt > b->startedAt;
    });
    return out;
}

RecordingPtr RecorderStore::load(const QString &id)
{
    if (!isValidId(id))
        return nullptr;
    try {
        // The folder first: a changed account drops the cache of the one before.
        const QString path = folderOf(id) + u"/meta.json"_s;
        if (const auto it = m_cache.constFind(id); it != m_cache.constEnd())
            return *it;
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return nullptr;
        // Malformed UTF-8 is replaced rather than refused, as in any text read from disk.
        const QByteArray bytes = QString::fromUtf8(file.readAll()).toUtf8();
        const core::Json json = core::parseJson(bytes);
        if (json.is_discarded() || !json.is_object())
            return nullptr;
        auto recording = std::make_shared<Recording>(Recording::fromJson(json));
        if (recording->id != id)
            recording->id = id;
        m_cache.insert(id, recording);
        return recording;
    } catch (const std::exception &) {
        return nullptr;
    }
}

void RecorderStore::save(const RecordingPtr &recording, bool notify)
{
    if (!recording)
        return;
    recording->updatedAt = core::Clock::instance().now();
    const QString dir = dirFor(recording->id);
    m_cache.insert(recording->id, recording);
    const QString temp = dir + u"/meta.json.tmp"_s;
    storeWriteSynced(temp, QByteArray::fromStdString(recording->toJson().dump()));
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(dir + u"/meta.json"_s).toStdString(), error);
    if (error)
        throw std::runtime_error("cannot replace meta.json: " + error.message());
    if (notify)
        bump();
}

void RecorderStore::remove(const QString &id)
{
    m_cache.remove(id);
    if (isValidId(id)) {
        QDir dir(folderOf(id));
        if (dir.exists() && !dir.removeRecursively())
            throw std::runtime_error("cannot delete the recording");
    }
    bump();
}

void RecorderStore::deleteSegmentFiles(const Recording &recording)
{
    if (!isValidId(recording.id))
        return;
    const QString dir = folderOf(recording.id);
    for (const AudioSegment &segment : recording.audioSegments) {
        if (segment.file == recording.audioFile)
            continue;
        // Only plain names inside the folder: a stored name never leads elsewhere.
        const QString name = QFileInfo(segment.file).fileName();
        if (name != segment.file || name.isEmpty())
            continue;
        QFile::remove(dir + u'/' + name);
    }
}

void RecorderStore::setRootForTests(const QString &rootPath)
{
    m_fixedRoot = rootPath;
    reset();
}

void RecorderStore::reset()
{
    m_cache.clear();
    m_rootPath.clear();
    m_rootUser.clear();
    bump();
}

void RecorderStore::bump()
{
    ++m_changes;
    Q_EMIT changesChanged();
}

} // namespace velto::recorder

#include "moc_recorder_store.cpp"
