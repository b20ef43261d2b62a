/*
 * Hashes a file chunk by chunk through the crypto library and reports failures to open, read,
 * start or finish as exceptions.
 */
#include "core/file_digest.h"

#include "core/platform/crypto_library.h"

#include <QByteArray>
#include <QFile>

#include <memory>
#include <stdexcept>

namespace velto::core {

namespace {
// 1 MiB per read, so memory use does not grow with the file. A file of 2.5 MiB takes three full or
// partial reads, and a fourth returning 0 ends the loop.
constexpr qint64 kDigestChunk = 1 << 20;
} // namespace

QString sha256OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + QFile::encodeName(path).toStdString());
    // The crypto library's digest uses the processor's SHA instructions where there are any:
    // several times the speed of the portable one on a large PDF.
    const CryptoLibrary &crypto = cryptoLibrary();
    // The library's own free function is the deleter, so the context is released on every exit,
    // including the throws below.
    const std::unique_ptr<EVP_MD_CTX, decltype(CryptoLibrary::digestContextFree)> context(
        crypto.digestContextNew(), crypto.digestContextFree);
    if (!context || crypto.digestInit(context.get(), crypto.sha256(), nullptr) != 1)
        throw std::runtime_error("cannot start the SHA-256 digest");
    QByteArray buffer(kDigestChunk, Qt::Uninitialized);
    while (true) {
        const qint64 n = file.read(buffer.data(), kDigestChunk);
        if (n < 0)
            throw std::runtime_error("cannot read " + QFile::encodeName(path).toStdString());
        if (n == 0)
            break;
        crypto.digestUpdate(context.get(), buffer.constData(), static_cast<size_t>(n));
    }
    // Sized for the largest digest the library knows. SHA-256 fills 32 bytes, so the rest is cut
    // off and the result has 64 characters, for an empty file too.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (crypto.digestFinal(context.get(), reinterpret_cast<unsigned char *>(digest.data()),
                           &length) != 1)
        throw std::runtime_error("cannot finish the SHA-256 digest");
    digest.truncate(static_cast<qsizetype>(length));
    return QString::fromLatin1(digest.toHex());
}

} // namespace velto::core
