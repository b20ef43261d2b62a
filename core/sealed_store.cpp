/*
 * Encrypts byte arrays and files with AES-256-GCM under a key held in the platform's secure store.
 * seal() and open() wait for key(), which reads or makes the key once and keeps it in m_key, then
 * hand over to sealWith() and openWith(), which work on a given key without waiting. The file
 * methods add reading and writing around these. Callers can tell a missing or unusable key
 * (SealKeyUnavailable) from a blob that fails its checks (SealedDataDamaged).
 */
#include "core/sealed_store.h"

#include "core/app_paths.h"
#include "core/platform/crypto_library.h"
#include "core/platform/secure_store.h"
#include "core/random.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QSaveFile>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

Q_LOGGING_CATEGORY(lcSealed, "velto.sealed")

constexpr char kSealFormat = 0x01;
// A blob is the format byte, the nonce, the ciphertext and the tag, in that order; the offsets in
// sealWith() and openWith() both rest on this.
constexpr int kSealHeader = 1 + SealedStore::kNonceSize;

using SealCipherContext =
    std::unique_ptr<EVP_CIPHER_CTX, decltype(CryptoLibrary::cipherContextFree)>;

SealCipherContext newSealContext(const CryptoLibrary &crypto)
{
    SealCipherContext context(crypto.cipherContextNew(), crypto.cipherContextFree);
    if (!context)
        throw std::runtime_error("EVP_CIPHER_CTX_new gagal");
    return context;
}

const unsigned char *sealBytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

bool looksSealed(const QByteArray &blob)
{
    // The least length is header, tag and one byte of ciphertext, which keeps the offsets in
    // openWith() inside the blob. This checks the shape alone; the tag decides whether the content
    // is genuine.
    return blob.size() >= kSealHeader + SealedStore::kTagSize + 1 && blob.at(0) == kSealFormat;
}

} // namespace

SealedStore::SealedStore(QString keyName, std::function<bool()> hasSealedData)
    : m_keyName(std::move(keyName)), m_hasSealedData(std::move(hasSealedData))
{}

QByteArray SealedStore::sealWith(const QByteArray &key, const QByteArray &nonce,
                                 const QByteArray &plain)
{
    // The cipher takes key and nonce as bare pointers without a length, so a short array would be
    // read past its end.
    if (key.size() != kKeySize || nonce.size() != kNonceSize)
        throw std::runtime_error("kunci atau nonce tidak sah");
    const CryptoLibrary &crypto = cryptoLibrary();
    const SealCipherContext context = newSealContext(crypto);
    EVP_CIPHER_CTX *ctx = context.get();
    // Three steps in a fixed order: choose the cipher, set the nonce length, then give key and
    // nonce, since the nonce is read at the length set before.
    if (crypto.encryptInit(ctx, crypto.aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
        crypto.cipherContextCtrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        crypto.encryptInit(ctx, nullptr, nullptr, sealBytes(key), sealBytes(nonce)) != 1)
        throw std::runtime_error("enkripsi gagal dimulai");
    // GCM ciphertext is as long as its plaintext, so the whole blob can be sized up front and
    // encrypted in place.
    QByteArray blob(kSealHeader + plain.size() + kTagSize, Qt::Uninitialized);
    blob[0] = kSealFormat;
    std::copy(nonce.cbegin(), nonce.cend(), blob.begin() + 1);
    auto *out = reinterpret_cast<unsigned char *>(blob.data()) + kSealHeader;
    int written = 0;
    if (!plain.isEmpty() && crypto.encryptUpdate(ctx, out, &written, sealBytes(plain),
                                                 static_cast<int>(plain.size())) != 1)
        throw std::runtime_error("enkripsi gagal");
    int last = 0;
    // The tag exists only after the final step, hence the order; it goes directly behind the
    // ciphertext.
    if (crypto.encryptFinal(ctx, out + written, &last) != 1 ||
        crypto.cipherContextCtrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out + written + last) != 1)
        throw std::runtime_error("enkripsi gagal diselesaikan");
    return blob;
}

QByteArray SealedStore::openWith(const QByteArray &key, const QByteArray &blob)
{
    if (!looksSealed(blob))
        throw SealedDataDamaged("format data tersegel tidak dikenal");
    if (key.size() != kKeySize)
        throw std::runtime_error("kunci tidak sah");
    const QByteArray nonce = blob.mid(1, kNonceSize);
    const qsizetype cipherSize = blob.size() - kSealHeader - kTagSize;
    const CryptoLibrary &crypto = cryptoLibrary();
    const SealCipherContext context = newSealContext(crypto);
    EVP_CIPHER_CTX *ctx = context.get();
    if (crypto.decryptInit(ctx, crypto.aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
        crypto.cipherContextCtrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        crypto.decryptInit(ctx, nullptr, nullptr, sealBytes(key), sealBytes(nonce)) != 1)
        throw std::runtime_error("dekripsi gagal dimulai");
    QByteArray plain(cipherSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    // What this yields is not yet authenticated: plain must not leave the function before the tag
    // check below has passed.
    if (crypto.decryptUpdate(ctx, out, &written, sealBytes(blob) + kSealHeader,
                             static_cast<int>(cipherSize)) != 1)
        throw SealedDataDamaged("dekripsi gagal");
    QByteArray tag = blob.right(kTagSize);
    int last = 0;
    // The expected tag has to be set before the final step, which compares it. A wrong key ends
    // here just as an altered blob does.
    if (crypto.cipherContextCtrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        crypto.decryptFinal(ctx, out + written, &last) != 1)
        throw SealedDataDamaged("tag autentikasi tidak cocok");
    return plain;
}

QCoro::Task<QByteArray> SealedStore::key()
{
    // Each return hands out a copy: the task library moves from a non-const value given to
    // co_return, which would empty the kept key.
    if (!m_key.isEmpty())
        co_return QByteArray(m_key);
    if (m_pending) {
        // A copy of the future, because the call that does the work resets m_pending while others
        // may still be waiting on it.
        const QFuture<QByteArray> pending = *m_pending;
        co_return co_await pending;
    }
    auto promise = std::make_shared<QPromise<QByteArray>>();
    // Set before the first co_await, so a call arriving while the key store is busy joins this one
    // instead of making a second key.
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
    // Cleared after a failure too: those waiting get the same exception, but the next call asks
    // the key store again.
    m_pending.reset();
    if (failure)
        std::rethrow_exception(failure);
    co_return made;
}

QCoro::Task<QByteArray> SealedStore::readOrMakeKey()
{
    SecureStore &store = SecureStore::instance();
    std::optional<QString> stored;
    try {
        stored = co_await store.read(m_keyName);
    } catch (const std::exception &e) {
        throw SealKeyUnavailable(std::string("penyimpanan kunci gagal dibaca: ") + e.what());
    }
    if (stored && !stored->isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // A stored key that does not decode to the exact size is refused, not replaced, so it is
        // never overwritten from here.
        if (!decoded || decoded.decoded.size() != kKeySize)
            throw SealKeyUnavailable("kunci tersimpan rusak");
        m_key = decoded.decoded;
        co_return QByteArray(m_key);
    }
    // An empty answer next to sealed data is a key store that lost or hides the key: a new key
    // would orphan all of it, so it is kept until the old key is back.
    if (m_hasSealedData && m_hasSealedData()) {
        qCWarning(lcSealed).noquote()
            << "kunci" << m_keyName << "tidak ada, data tersegel dibiarkan";
        throw SealKeyUnavailable("kunci tidak ada");
    }
    // Reached when the store has no key and no sealed data is reported, or no such check was
    // given.
    const QByteArray fresh = Random::instance().secureBytes(kKeySize);
    if (fresh.size() != kKeySize)
        throw SealKeyUnavailable("acak aman tidak tersedia");
    try {
        co_await store.write(m_keyName, QString::fromLatin1(fresh.toBase64()));
    } catch (const std::exception &e) {
        throw SealKeyUnavailable(std::string("kunci gagal disimpan: ") + e.what());
    }
    // Kept only after the write succeeded; otherwise data could be sealed with a key that is lost
    // when the program ends.
    m_key = fresh;
    co_return QByteArray(m_key);
}

QCoro::Task<QByteArray> SealedStore::seal(QByteArray plain)
{
    // A new nonce for each call: GCM loses its protection when one key meets the same nonce twice.
    const QByteArray nonce = Random::instance().secureBytes(kNonceSize);
    if (nonce.size() != kNonceSize)
        throw std::runtime_error("acak aman tidak tersedia");
    const QByteArray k = co_await key();
    co_return sealWith(k, nonce, plain);
}

QCoro::Task<QByteArray> SealedStore::open(QByteArray blob)
{
    // A foreign blob is refused before the key store is asked.
    if (!looksSealed(blob))
        throw SealedDataDamaged("format data tersegel tidak dikenal");
    const QByteArray k = co_await key();
    co_return openWith(k, blob);
}

namespace {

void writePrivateFile(const QString &path, const QByteArray &blob)
{
    AppPaths::makePrivateFolder(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(blob) != blob.size() || !file.commit())
        throw std::runtime_error("berkas tersegel gagal ditulis");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QCoro::Task<> SealedStore::sealToFile(QString path, QByteArray plain)
{
    const QByteArray blob = co_await seal(std::move(plain));
    writePrivateFile(path, blob);
}

void SealedStore::sealToFileWith(const QByteArray &key, const QString &path,
                                 const QByteArray &plain)
{
    // Without the key nothing is written: the clear text of sealed data never reaches the disk.
    if (key.isEmpty())
        throw SealKeyUnavailable("kunci perangkat tidak tersedia");
    // A nonce that comes back short is refused by sealWith(), before the file is touched.
    const QByteArray nonce = Random::instance().secureBytes(kNonceSize);
    writePrivateFile(path, sealWith(key, nonce, plain));
}

QCoro::Task<std::optional<QByteArray>> SealedStore::openFile(QString path)
{
    QFile file(path);
    if (!file.exists())
        co_return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("berkas tersegel tidak dapat dibuka");
    const QByteArray blob = file.readAll();
    // Closed before the wait for the key, so the file is not held open meanwhile. An existing but
    // empty file is refused by open() as damaged, unlike a missing one, which gives nullopt.
    file.close();
    co_return co_await open(blob);
}

} // namespace velto::core
