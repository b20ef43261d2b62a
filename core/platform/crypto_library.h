#pragma once

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace velto::core {

// The few functions of the system's crypto library that the program calls: the sealed store's
// AES-256-GCM, the lock's PBKDF2 and constant-time comparison, and the file digest. The library
// (several megabytes, and thousands of names to relocate) is opened the first time one of them is
// needed, not with the program: nothing before the login screen uses it. The declarations come
// from the library's own headers, so a call takes exactly the types the library defines.
struct CryptoLibrary
{
    decltype(&::EVP_CIPHER_CTX_new) cipherContextNew = nullptr;
    decltype(&::EVP_CIPHER_CTX_free) cipherContextFree = nullptr;
    decltype(&::EVP_CIPHER_CTX_ctrl) cipherContextCtrl = nullptr;
    decltype(&::EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&::EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&::EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&::EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&::EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&::EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&::EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&::EVP_MD_CTX_new) digestContextNew = nullptr;
    decltype(&::EVP_MD_CTX_free) digestContextFree = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    decltype(&::EVP_DigestInit_ex) digestInit = nullptr;
    decltype(&::EVP_DigestUpdate) digestUpdate = nullptr;
    decltype(&::EVP_DigestFinal_ex) digestFinal = nullptr;
    decltype(&::PKCS5_PBKDF2_HMAC) pbkdf2Hmac = nullptr;
    decltype(&::CRYPTO_memcmp) memcmp = nullptr;
    decltype(&::OPENSSL_cleanse) cleanse = nullptr;
};

// The table, opened and resolved once (thread-safe); every entry is set. Throws
// std::runtime_error when the library or one of its functions cannot be found: the caller's
// operation fails as it would on any other failure of the library.
[[nodiscard]] const CryptoLibrary &cryptoLibrary();

} // namespace velto::core
