/*
 * Stores the program's secrets in the system keychain, with a second store in memory that can be
 * told to fail. Each keychain call builds a job, awaits it through runJob and then turns the job's
 * error into a SecureStoreError. An entry that does not exist is not an error: reading gives no
 * value and removing succeeds, which lets removeAll run over keys that were never written.
 */
#include "core/platform/secure_store.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

SecureStore *g_secureStoreOverride = nullptr;

// Runs a job to its end without judging the result; the caller checks error() afterwards. It needs
// a running event loop.
template <typename JobT>
QCoro::Task<> runJob(JobT *job)
{
    // QtKeychain jobs delete themselves after finishing by default. The callers own the job
    // through a unique_ptr and still read its error and text, so that would leave a dangling
    // pointer and a second delete.
    job->setAutoDelete(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

QCoro::Task<> SecureStore::removeAll()
{
    // Keys go one at a time; the first that fails ends the loop with its exception.
    for (const auto &key : knownKeys())
        co_await remove(key);
}

const QStringList &SecureStore::knownKeys()
{
    // Every key the program stores; a new secret is added here, or removeAll() misses it.
    static const QStringList keys{u"one_access"_s, u"one_refresh"_s, u"app_pin"_s,
                                  u"app_pin_attempts"_s, u"app_pin_pepper"_s};
    return keys;
}

SecureStore &SecureStore::instance()
{
    static KeychainSecureStore keychain;
    return g_secureStoreOverride ? *g_secureStoreOverride : keychain;
}

// The store is not owned: it must outlive its use here, or be replaced with nullptr first.
void SecureStore::setInstance(SecureStore *store)
{
    g_secureStoreOverride = store;
}

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    co_await runJob(job.get());
    // Tested before the general error, so that callers can tell an absent secret from a keychain
    // that failed.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError("secure store read failed: " + job->errorString().toStdString());
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError("secure store write failed: " + job->errorString().toStdString());
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStoreError("secure store delete failed: " + job->errorString().toStdString());
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    if (m_failReads)
        throw SecureStoreError("secure store read failed");
    const auto it = m_entries.find(key);
    co_return it == m_entries.end() ? std::nullopt : std::optional<QString>(it->second);
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value)
{
    // The same switch makes remove() fail as well.
    if (m_failWrites)
        throw SecureStoreError("secure store write failed");
    m_entries[key] = value;
    // Makes this function a coroutine; without a co_return it would be a plain function that
    // returns no task.
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key)
{
    if (m_failWrites)
        throw SecureStoreError("secure store delete failed");
    m_entries.erase(key);
    co_return;
}

} // namespace velto::core
