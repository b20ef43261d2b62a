#pragma once

#include "core/sealed_store.h"

#include <QByteArray>
#include <QCoroTask>

#include <functional>

namespace velto::absensi {

// A sealed clock-in that is not one of ours or was changed.
using VaultDamaged = core::SealedDataDamaged;
// The device key could not be had; nothing may be judged damaged, or deleted, while this holds.
using VaultKeyUnavailable = core::SealKeyUnavailable;

// Seals and opens the offline clock-ins under their own device key in the secure store
// ("attq_key_v1"), in the shared sealed format.
class AttendanceVault final
{
public:
    static constexpr char kKeyName[] = "attq_key_v1";
    static constexpr int kNonceSize = core::SealedStore::kNonceSize;
    static constexpr int kTagSize = core::SealedStore::kTagSize;
    static constexpr int kKeySize = core::SealedStore::kKeySize;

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
                                             const QByteArray &plain)
    {
        return core::SealedStore::sealWith(key, nonce, plain);
    }
    [[nodiscard]] static QByteArray openWith(const QByteArray &key, const QByteArray &blob)
    {
        return core::SealedStore::openWith(key, blob);
    }

private:
    core::SealedStore m_store;
};

} // namespace velto::absensi
