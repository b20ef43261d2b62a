#include "features/activity/activity_seal.h"

#include "core/app_paths.h"
#include "core/sealed_store.h"
#include "features/activity/activity_user_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity::ActivitySeal {
namespace {

Q_LOGGING_CATEGORY(lcSeal, "velto.activity")

// The first byte of a sealed blob (core::SealedStore's format); plain JSON starts with "{" or "[".
constexpr char kSealedMark = '\x01';

const QStringList &folderNames()
{
    static const QStringList names{u"activity-outbox"_s, u"activity-rec"_s};
    return names;
}

// Anything sealed in the user's folders: then a key store that answers empty has lost the key,
// and a new one would orphan it.
bool hasSealedFiles()
{
    for (const QString &name : folderNames()) {
        QDirIterator it(ActivityUserFiles::folder(name), QDir::Files);
        while (it.hasNext()) {
            if (isSealed(it.next()))
                return true;
        }
    }
    return false;
}

struct Held
{
    QMutex mutex;
    // The key's name (one per user) and the key, once read.
    QString name;
    QByteArray key;
    std::shared_ptr<core::SealedStore> store;
};

Held &held()
{
    static Held state;
    return state;
}

QString keyName()
{
    return ActivityUserFiles::key("activity.seal");
}

QByteArray currentKey()
{
    Held &state = held();
    const QMutexLocker lock(&state.mutex);
    return state.name == keyName() ? state.key : QByteArray();
}

} // namespace

QCoro::Task<bool> open()
{
    const QString name = keyName();
    std::shared_ptr<core::SealedStore> store;
    {
        Held &state = held();
        const QMutexLocker lock(&state.mutex);
        if (state.name == name && !state.key.isEmpty())
            co_return true;
        if (state.name != name || !state.store) {
            state.name = name;
            state.key.clear();
            state.store =
                std::make_shared<core::SealedStore>(name, [] { return hasSealedFiles(); });
        }
        store = state.store;
    }
    try {
        auto reading = store->key();
        const QByteArray key = co_await std::move(reading);
        Held &state = held();
        const QMutexLocker lock(&state.mutex);
        if (state.name != name)
            co_return false;
        state.key = key;
        co_return true;
    } catch (const std::exception &e) {
        qCWarning(lcSeal) << "activity files not sealed:" << e.what();
        co_return false;
    }
}

bool isOpen()
{
    return !currentKey().isEmpty();
}

void forget()
{
    Held &state = held();
    const QMutexLocker lock(&state.mutex);
    state.name.clear();
    state.key.clear();
    state.store.reset();
}

void writeFile(const QString &path, const QByteArray &plain)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("folder aktivitas tidak dapat dibuat");
    // A track is where the user has been: without the key it stays in memory, never on disk in
    // the clear.
    core::SealedStore::sealToFileWith(currentKey(), path, plain);
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith(kSealedMark))
        return bytes; // an earlier version's file, in the clear
    const QByteArray key = currentKey();
    if (key.isEmpty())
        return std::nullopt;
    try {
        return core::SealedStore::openWith(key, bytes);
    } catch (const std::exception &e) {
        qCWarning(lcSeal) << "sealed activity file refused:" << e.what();
        return std::nullopt;
    }
}

bool isSealed(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1) == QByteArray(1, kSealedMark);
}

} // namespace velto::activity::ActivitySeal
