#include "core/platform/crypto_library.h"

#include <openssl/opensslv.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace velto::core {
namespace {

// The soname of the major version the headers belong to: its functions and types stay put
// within the version.
static_assert(OPENSSL_SHLIB_VERSION == 3, "the headers are of another major version");
constexpr char kLibraryName[] = "libcrypto.so.3";

template <typename Function>
void resolve(void *library, Function &slot, const char *name)
{
    void *found = ::dlsym(library, name);
    if (!found)
        throw std::runtime_error(std::string("fungsi kripto tidak ditemukan: ") + name);
    slot = reinterpret_cast<Function>(found);
}

CryptoLibrary open()
{
    // Never closed: the functions are used until the process ends.
    void *library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char *why = ::dlerror();
        throw std::runtime_error(std::string("pustaka kripto tidak dapat dimuat: ") +
                                 (why ? why : kLibraryName));
    }
    CryptoLibrary table;
    resolve(library, table.cipherContextNew, "EVP_CIPHER_CTX_new");
    resolve(library, table.cipherContextFree, "EVP_CIPHER_CTX_free");
    resolve(library, table.cipherContextCtrl, "EVP_CIPHER_CTX_ctrl");
    resolve(library, table.aes256Gcm, "EVP_aes_256_gcm");
    resolve(library, table.encryptInit, "EVP_EncryptInit_ex");
    resolve(library, table.encryptUpdate, "EVP_EncryptUpdate");
    resolve(library, table.encryptFinal, "EVP_EncryptFinal_ex");
    resolve(library, table.decryptInit, "EVP_DecryptInit_ex");
    resolve(library, table.decryptUpdate, "EVP_DecryptUpdate");
    resolve(library, table.decryptFinal, "EVP_DecryptFinal_ex");
    resolve(library, table.digestContextNew, "EVP_MD_CTX_new");
    resolve(library, table.digestContextFree, "EVP_MD_CTX_free");
    resolve(library, table.sha256, "EVP_sha256");
    resolve(library, table.digestInit, "EVP_DigestInit_ex");
    resolve(library, table.digestUpdate, "EVP_DigestUpdate");
    resolve(library, table.digestFinal, "EVP_DigestFinal_ex");
    resolve(library, table.pbkdf2Hmac, "PKCS5_PBKDF2_HMAC");
    resolve(library, table.memcmp, "CRYPTO_memcmp");
    resolve(library, table.cleanse, "OPENSSL_cleanse");
    return table;
}

} // namespace

const CryptoLibrary &cryptoLibrary()
{
    // A failed open throws out of the initialisation, which is then tried again on the next call.
    static const CryptoLibrary table = open();
    return table;
}

} // namespace velto::core
