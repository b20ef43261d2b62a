#include "core/file_digest.h"

#include <QByteArray>
#include <QFile>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace velto::core {

namespace {
constexpr qint64 kDigestChunk = 1 << 20;
} // namespace

QString sha256OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + QFile::encodeName(path).toStdString());
    // The crypto library's digest uses the processor's SHA instructions where there are any:
    // several times the speed of the portable one on a large PDF.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot start the SHA-256 digest");
    QByteArray buffer(kDigestChunk, Qt::Uninitialized);
    while (true) {
        const qint64 n = file.read(buffer.data(), kDigestChunk);
        if (n < 0)
            throw std::runtime_error("cannot read " + QFile::encodeName(path).toStdString());
        if (n == 0)
            break;
        EVP_DigestUpdate(context.get(), buffer.constData(), static_cast<size_t>(n));
    }
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char *>(digest.data()),
                           &length) != 1)
        throw std::runtime_error("cannot finish the SHA-256 digest");
    digest.truncate(static_cast<qsizetype>(length));
    return QString::fromLatin1(digest.toHex());
}

} // namespace velto::core
