#pragma once

#include <QString>

namespace velto::core {

// count bytes of the secure random source in base64url form without "=" (48 bytes give 64
// characters, 16 give 22).
[[nodiscard]] QString randomUrlText(int count);

// The S256 code challenge of a PKCE verifier: the SHA-256 digest of its UTF-8 bytes in base64url
// form without "=" (43 characters).
[[nodiscard]] QString pkceChallenge(const QString &verifier);

} // namespace velto::core
