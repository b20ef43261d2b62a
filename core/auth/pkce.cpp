/*
 * Encodes secure random bytes and SHA-256 digests as base64url text, which needs no escaping in a
 * URL; a 32-byte digest takes 44 characters, 43 without its "=".
 */
#include "core/auth/pkce.h"

#include "core/random.h"

#include <QCryptographicHash>

namespace velto::core {
namespace {

QString urlText(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QString randomUrlText(int count)
{
    return urlText(Random::instance().secureBytes(count));
}

QString pkceChallenge(const QString &verifier)
{
    return urlText(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

} // namespace velto::core
