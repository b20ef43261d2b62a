// A sticker-pack archive (a ZIP, perhaps with one more inside) read from memory as the sticker
// import reads a picked file; small limits so that the limits' paths are reached too.
#include "features/chat/expression/wa_sticker_archive.h"
#include "tests/fuzz/fuzz_target.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    velto::chat::WaArchiveLimits limits;
    limits.entries = 16;
    limits.entryBytes = 64 * 1024;
    limits.totalBytes = 256 * 1024;
    try {
        const velto::chat::WaBundle bundle = velto::chat::extractWaStickers(bytes, limits);
        for (const auto &[name, picture] : bundle.files) {
            (void)velto::chat::sanitizedStickerName(name);
            (void)velto::chat::webpInfo(picture);
        }
    } catch (const velto::chat::WaArchiveError &) {
        // A refused archive: the reader's own answer.
    }
    return 0;
}
