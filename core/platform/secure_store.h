#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>

namespace velto::core {

// The operating system's credential store could not be read or written.
class SecureStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Secrets of the program (tokens, the app lock's secrets) in the operating system's credential
// store. The store cannot list its entries, so every key the program writes is named in
// knownKeys() and removeAll() deletes those.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The value under key, or nothing when the key is absent. Throws SecureStoreError.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Throws SecureStoreError.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing an absent key succeeds. Throws SecureStoreError.
    virtual QCoro::Task<> remove(QString key) = 0;

    // Deletes every entry of the program's store: all known keys; stops at the first failure.
    QCoro::Task<> removeAll();

    [[nodiscard]] static const QStringList &knownKeys();

    static SecureStore &instance();
    // Replaces the process store (tests); nullptr restores the credential store.
    static void setInstance(SecureStore *store);
};

// The real store: Secret Service on Linux, Credential Manager on Windows (through qtkeychain).
class KeychainSecureStore final : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Velto Duz"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

// In-memory store for tests; can be told to fail, so that failure paths are reachable.
class MemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    void setFailReads(bool fail) { m_failReads = fail; }
    void setFailWrites(bool fail) { m_failWrites = fail; }
    [[nodiscard]] const std::map<QString, QString> &entries() const { return m_entries; }
    void set(const QString &key, const QString &value) { m_entries[key] = value; }

private:
    std::map<QString, QString> m_entries;
    bool m_failReads = false;
    bool m_failWrites = false;
};

} // namespace velto::core
