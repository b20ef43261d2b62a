#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace velto::core {

// A sealed blob that is not one of ours or was changed: the key was at hand and the blob still
// did not open.
class SealedDataDamaged : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device key could not be had: the key store failed, or the key is missing while sealed
// data exists. Nothing may be judged damaged, or deleted, while this holds.
class SealKeyUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Seals and opens a user's data kept on the device with AES-256-GCM under a device key of its
// own in the secure store. Blob: 0x01, a 12-byte nonce, the ciphertext and the 16-byte tag.
class SealedStore final
{
public:
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;
    static constexpr int kKeySize = 32;

    // keyName: the secure-store entry of the key. hasSealedData tells whether anything sealed
    // under it exists; a new key is made only when nothing does, so that a key store that
    // answers empty never orphans what was sealed already. Without it a new key is made
    // whenever the store has none (for data that may be thrown away).
    SealedStore(QString keyName, std::function<bool()> hasSealedData);

    // Throws SealKeyUnavailable, or std::runtime_error when encryption itself fails.
    QCoro::Task<QByteArray> seal(QByteArray plain);
    // Throws SealedDataDamaged for a foreign or changed blob, SealKeyUnavailable without a key.
    QCoro::Task<QByteArray> open(QByteArray blob);
    // Reads (or, with nothing sealed around, makes) the key; throws SealKeyUnavailable.
    QCoro::Task<QByteArray> key();
    // Drops the key held in memory; the next seal or open reads it from the store again.
    void forgetKey() { m_key.clear(); }

    // Seals plain into the file at path through a temporary file and an atomic rename (the
    // folder is made private). Throws as seal() does, std::runtime_error when writing fails.
    QCoro::Task<> sealToFile(QString path, QByteArray plain);
    // Seals plain under a key in hand into the file at path, as sealToFile does, on any thread.
    // Throws SealKeyUnavailable for an empty key (nothing is written then), std::runtime_error
    // when writing fails.
    static void sealToFileWith(const QByteArray &key, const QString &path, const QByteArray &plain);
    // The opened contents of the file at path, or nothing when there is no such file. Throws as
    // open() does, std::runtime_error when the file cannot be read.
    QCoro::Task<std::optional<QByteArray>> openFile(QString path);

    // The cipher alone, for a key in hand (benchmarks and tests of the format).
    [[nodiscard]] static QByteArray sealWith(const QByteArray &key, const QByteArray &nonce,
                                             const QByteArray &plain);
    [[nodiscard]] static QByteArray openWith(const QByteArray &key, const QByteArray &blob);

private:
    QCoro::Task<QByteArray> readOrMakeKey();

    QString m_keyName;
    std::function<bool()> m_hasSealedData;
    QByteArray m_key;
    // The key being read or made, while it is: later callers wait for it rather than make a
    // second key (two first seals at once would otherwise each store one, and the data sealed
    // with the key the store did not keep could never be opened).
    std::optional<QFuture<QByteArray>> m_pending;
};

} // namespace velto::core
