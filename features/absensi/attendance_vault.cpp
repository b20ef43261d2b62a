#include "features/absensi/attendance_vault.h"

#include "core/platform/secure_store.h"
#include "core/random.h"
#include "features/absensi/absensi_log.h"

#include <QCoroFuture>
#include <QPromise>

#include <openssl/evp.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi {

namespace {

constexpr char kFormat = 0x01;
constexpr int kHeader = 1 + AttendanceVault::kNonceSize;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw std::runtime_error("EVP_CIPHER_CTX_new gagal");
    return context;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

AttendanceVault::AttendanceVault(std::function<bool()> hasSealedFiles)
    : m_hasSealedFiles(std::move(hasSealedFiles))
{}

QByteArray AttendanceVault::sealWith(const QByteArray &key, const QByteArray &nonce,
                                     const QByteArray &plain)
{
    if (key.size() != kKeySize || nonce.size() != kNonceSize)
        throw std::runtime_error("kunci atau nonce tidak sah");
    const CipherContext context = newContext();
    EVP_CIPHER_CTX *ctx = context.get();
    if (EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx, nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        throw std::runtime_error("enkripsi gagal dimulai");
    QByteArray blob(kHeader + plain.size() + kTagSize, Qt::Uninitialized);
    blob[0] = kFormat;
    std::copy(nonce.cbegin(), nonce.cend(), blob.begin() + 1);
    auto *out = reinterpret_cast<unsigned char *>(blob.data()) + kHeader;
    int written = 0;
    if (!plain.isEmpty() &&
        EVP_EncryptUpdate(ctx, out, &written, bytes(plain), static_cast<int>(plain.size())) != 1)
        throw std::runtime_error("enkripsi gagal");
    int last = 0;
    if (EVP_EncryptFinal_ex(ctx, out + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out + written + last) != 1)
        throw std::runtime_error("enkripsi gagal diselesaikan");
    return blob;
}

QByteArray AttendanceVault::openWith(const QByteArray &key, const QByteArray &blob)
{
    if (blob.size() < kHeader + kTagSize + 1 || blob.at(0) != kFormat)
        throw VaultDamaged("format antrean tidak dikenal");
    const QByteArray nonce = blob.mid(1, kNonceSize);
    const qsizetype cipherSize = blob.size() - kHeader - kTagSize;
    const CipherContext context = newContext();
    EVP_CIPHER_CTX *ctx = context.get();
    if (EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx, nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        throw std::runtime_error("dekripsi gagal dimulai");
    QByteArray plain(cipherSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    if (EVP_DecryptUpdate(ctx, out, &written, bytes(blob) + kHeader,
                          static_cast<int>(cipherSize)) != 1)
        throw VaultDamaged("dekripsi gagal");
    QByteArray tag = blob.right(kTagSize);
    int last = 0;
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx, out + written, &last) != 1)
        throw VaultDamaged("tag autentikasi tidak cocok");
    return plain;
}

QCoro::Task<QByteArray> AttendanceVault::key()
{
    if (!m_key.isEmpty())
        co_return m_key;
    if (m_pending) {
        const QFuture<QByteArray> pending = *m_pending;
        co_return co_await pending;
    }
    auto promise = std::make_shared<QPromise<QByteArray>>();
    m_pending = promise->future();
    promise->start();
    std::exception_ptr failure;
    QByteArray made;
    try {
        made = co_await readOrMakeKey();
        promise->addResult(made);
    } catch (...) {
        failure = std::current_exception();
        promise->setException(failure);
    }
    promise->finish();
    m_pending.reset();
    if (failure)
        std::rethrow_exception(failure);
    co_return made;
}

QCoro::Task<QByteArray> AttendanceVault::readOrMakeKey()
{
    core::SecureStore &store = core::SecureStore::instance();
    const QString name = QString::fromLatin1(kKeyName);
    std::optional<QString> stored;
    try {
        stored = co_await store.read(name);
    } catch (const std::exception &e) {
        throw VaultKeyUnavailable(std::string("penyimpanan kunci gagal dibaca: ") + e.what());
    }
    if (stored && !stored->isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.size() != kKeySize)
            throw VaultKeyUnavailable("kunci antrean rusak");
        m_key = decoded.decoded;
        co_return m_key;
    }
    // An empty answer next to sealed entries is a key store that lost or hides the key: a new
    // key would orphan every entry, so they are kept until the old key is back.
    if (m_hasSealedFiles && m_hasSealedFiles()) {
        qCWarning(lcAbsensi).noquote()
            << "[attq] kunci antrean tidak ada, berkas tersegel dibiarkan";
        throw VaultKeyUnavailable("kunci antrean tidak ada");
    }
    const QByteArray fresh = core::Random::instance().secureBytes(kKeySize);
    if (fresh.size() != kKeySize)
        throw VaultKeyUnavailable("acak aman tidak tersedia");
    try {
        co_await store.write(name, QString::fromLatin1(fresh.toBase64()));
    } catch (const std::exception &e) {
        throw VaultKeyUnavailable(std::string("kunci antrean gagal disimpan: ") + e.what());
    }
    m_key = fresh;
    co_return m_key;
}

QCoro::Task<QByteArray> AttendanceVault::seal(QByteArray plain)
{
    const QByteArray nonce = core::Random::instance().secureBytes(kNonceSize);
    if (nonce.size() != kNonceSize)
        throw std::runtime_error("acak aman tidak tersedia");
    const QByteArray k = co_await key();
    co_return sealWith(k, nonce, plain);
}

QCoro::Task<QByteArray> AttendanceVault::open(QByteArray blob)
{
    if (blob.size() < kHeader + kTagSize + 1 || blob.at(0) != kFormat)
        throw VaultDamaged("format antrean tidak dikenal");
    const QByteArray k = co_await key();
    co_return openWith(k, blob);
}

} // namespace velto::absensi
