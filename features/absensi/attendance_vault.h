#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace velto::core {
class SecureStore;
}

namespace velto::absensi {

// A sealed blob that is not one of ours or was changed: the key was at hand and the blob still
// did not open.
class VaultDamaged : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device key could not be had: the key store failed, or the key is missing while sealed
// files exist. Nothing may be judged damaged, or deleted, while this holds.
class VaultKeyUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Seals and opens the offline clock-ins with AES-256-GCM under a device key kept in the secure
// store ("attq_key_v1"). Blob: 0x01, a 12-byte nonce, the ciphertext and the 16-byte tag.
class AttendanceVault final
{
public:
    static constexpr char kKeyName[] = "attq_key_v1";
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;
    static constexpr int kKeySize = 32;

    // hasSealedFiles tells whether any sealed entry exists; a new key is made only when none
    // does, so that a key store that answers empty never orphans the entries already sealed.
    explicit AttendanceVault(std::function<bool()> hasSealedFiles);

    // Throws VaultKeyUnavailable, or std::runtime_error when encryption itself fails.
    QCoro::Task<QByteArray> seal(QByteArray plain);
    // Throws VaultDamaged for a foreign or changed blob, VaultKeyUnavailable without a key.
    QCoro::Task<QByteArray> open(QByteArray blob);
    // Reads (or, with no sealed file around, makes) the key; throws VaultKeyUnavailable.
    QCoro::Task<QByteArray> key();

    // The cipher alone, for a key in hand (benchmarks and tests of the format).
    [[nodiscard]] static QByteArray sealWith(const QByteArray &key, const QByteArray &nonce,
                                             const QByteArray &plain);
    [[nodiscard]] static QByteArray openWith(const QByteArray &key, const QByteArray &blob);

private:
    QCoro::Task<QByteArray> readOrMakeKey();

    std::function<bool()> m_hasSealedFiles;
    QByteArray m_key;
    // The key being read or made, while it is: later callers wait for it rather than make a
    // second key (two first clock-ins at once would otherwise each store one, and the entry
    // sealed with the key the store did not keep could never be opened).
    std::optional<QFuture<QByteArray>> m_pending;
};

} // namespace velto::absensi
