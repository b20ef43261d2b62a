/*
 * Keeps string values as sealed files, one file per key, in a folder that belongs to a single
 * signed-in user. open() has to succeed first: it binds user, folder and key together, and waits
 * only for the key. After that the reads and writes run synchronously, and each asks isOpen(),
 * which compares the binding with the user signed in at that moment. A changed sign-in therefore
 * closes the store by itself, while clear() deletes the bound folder and forgets the key.
 */
#include "features/mobility/trip_store.h"

#include "core/app_paths.h"
#include "core/auth/auth_controller.h"
#include "core/prefs.h"
#include "core/random.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcTripStore, "velto.mobility.store")

constexpr auto kKeyPrefix = "mobility_key_v1.";
// Values are files named by the hex of their key, so a trip id from the server never becomes
// part of a path.
constexpr auto kSuffix = ".sealed";

// Two hex digits per UTF-8 byte, so key "ab" is stored as "6162.sealed".
QString fileNameOf(const QString &key)
{
    return QString::fromLatin1(key.toUtf8().toHex()) + QString::fromLatin1(kSuffix);
}

std::optional<QString> keyOf(const QString &fileName)
{
    if (!fileName.endsWith(QString::fromLatin1(kSuffix)))
        return std::nullopt;
    const QByteArray hex = fileName.chopped(qsizetype(strlen(kSuffix))).toLatin1();
    const QByteArray raw = QByteArray::fromHex(hex);
    // fromHex() skips characters that are not hex, so a foreign name could still decode to
    // something. Encoding again and comparing accepts just the names fileNameOf() writes: "6162"
    // gives "ab", while "4A" comes back as "4a" and is refused.
    if (raw.toHex() != hex)
        return std::nullopt;
    return QString::fromUtf8(raw);
}

// The same tag names the user's folder and the user's key, so the two stay paired and the account
// id does not appear in the path.
QString userTag(const QString &user)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

bool hasFiles(const QString &folder)
{
    return !QDir(folder).entryList({u"*"_s + QString::fromLatin1(kSuffix)}, QDir::Files).isEmpty();
}

} // namespace

TripStore::TripStore()
{
    currentUser = [] {
        const core::AuthController &auth = core::AuthController::instance();
        return auth.status() == core::AuthStatus::SignedIn && auth.me() ? auth.me()->user.sub
                                                                        : QString();
    };
}

TripStore::~TripStore() = default;

TripStore &TripStore::instance()
{
    static TripStore *store = new TripStore; // lives as long as the process
    return *store;
}

QString TripStore::folderFor(const QString &user)
{
    return core::AppPaths::dataDir() + u"/mobility/"_s + userTag(user);
}

bool TripStore::isOpen() const
{
    // The key stays empty while open() waits for it, so a user and folder already bound do not
    // count as open yet.
    if (m_key.isEmpty() || m_user.isEmpty())
        return false;
    try {
        return currentUser() == m_user && folderFor(m_user) == m_folder;
    } catch (const std::exception &) {
        return false;
    }
}

QCoro::Task<bool> TripStore::open()
{
    if (isOpen())
        co_return true;
    const QString user = currentUser();
    if (user.isEmpty())
        co_return false;
    QString folder;
    try {
        folder = folderFor(user);
    } catch (const std::exception &e) {
        qCWarning(lcTripStore) << "no data folder:" << e.what();
        co_return false;
    }
    // Emptied before the new user is bound; otherwise isOpen() would pair the new folder with the
    // previous user's key during the wait below.
    m_key.clear();
    m_user = user;
    m_folder = folder;
    // Held here too: a sign-out while the key is read drops the store's copy, not this one.
    const auto sealed = std::make_shared<core::SealedStore>(
        QString::fromLatin1(kKeyPrefix) + userTag(user), [folder] { return hasFiles(folder); });
    m_sealed = sealed;
    try {
        auto reading = sealed->key();
        QByteArray key = co_await std::move(reading);
        // Another sign-in while the key was read: that user's store opens on its own call.
        if (sealed != m_sealed || currentUser() != user)
            co_return false;
        m_key = std::move(key);
        core::AppPaths::makePrivateFolder(folder);
    } catch (const std::exception &e) {
        qCWarning(lcTripStore) << "trip store not opened:" << e.what();
        // The key may already be set when creating the folder throws, so it is dropped again to
        // keep the store closed. If another call has replaced m_sealed meanwhile, the key is that
        // call's and stays.
        if (sealed == m_sealed)
            m_key.clear();
        co_return false;
    }
    // Earlier versions kept the stores in the clear in the preference file.
    core::Prefs &prefs = core::Prefs::instance();
    for (const QString &key : prefs.keys(u"mobility."_s))
        prefs.remove(key);
    co_return true;
}

QString TripStore::pathOf(const QString &key) const
{
    return m_folder + u'/' + fileNameOf(key);
}

std::optional<QString> TripStore::text(const QString &key) const
{
    if (!isOpen())
        return std::nullopt;
    QFile file(pathOf(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray blob = file.readAll();
    // Closed before the value is opened, because the failure path removes this file and some
    // platforms refuse that while it is open.
    file.close();
    try {
        return QString::fromUtf8(core::SealedStore::openWith(m_key, blob));
    } catch (const std::exception &e) {
        qCWarning(lcTripStore) << "stored trip value refused:" << e.what();
        QFile::remove(pathOf(key));
        return std::nullopt;
    }
}

void TripStore::setText(const QString &key, const QString &value)
{
    if (!isOpen())
        return;
    try {
        // A fresh nonce for each write, since the same key seals every value.
        const QByteArray nonce =
            core::Random::instance().secureBytes(core::SealedStore::kNonceSize);
        const QByteArray blob = core::SealedStore::sealWith(m_key, nonce, value.toUtf8());
        const QString path = pathOf(key);
        // QSaveFile writes beside the target and replaces it on commit(), so a failed or short
        // write leaves the previous value in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(blob) != blob.size() || !file.commit())
            throw std::runtime_error("berkas tersegel gagal ditulis");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const std::exception &e) {
        qCWarning(lcTripStore) << "trip value not stored:" << e.what();
    }
}

void TripStore::remove(const QString &key)
{
    if (isOpen())
        QFile::remove(pathOf(key));
}

bool TripStore::contains(const QString &key) const
{
    return isOpen() && QFile::exists(pathOf(key));
}

QStringList TripStore::keys(const QString &prefix) const
{
    QStringList out;
    if (!isOpen())
        return out;
    // Sorted by file name, which for lower-case hex is the byte order of the keys. Names that
    // keyOf() refuses are passed over.
    const QStringList names =
        QDir(m_folder).entryList({u"*"_s + QString::fromLatin1(kSuffix)}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const std::optional<QString> key = keyOf(name);
        if (key && key->startsWith(prefix))
            out.append(*key);
    }
    return out;
}

void TripStore::clear()
{
    // Works on the bound folder without asking isOpen(), because at sign-out the current user may
    // already be gone. The check matters: an empty path would make QDir mean the working
    // directory.
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_key.clear();
    m_user.clear();
    m_folder.clear();
    if (m_sealed)
        m_sealed->forgetKey();
    m_sealed.reset();
}

} // namespace velto::mobility
