// A Server-Sent-Events stream cut into pieces where the first byte says, as the network hands it
// over; small limits so that the limits' paths are reached too.
#include "core/api/sse_parser.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t step = 1 + data[0] % 32;
    velto::core::SseParser parser(256, 1024);
    try {
        for (size_t at = 1; at < size; at += step) {
            const size_t length = std::min(step, size - at);
            (void)parser.feed(QByteArrayView(reinterpret_cast<const char *>(data + at),
                                             static_cast<qsizetype>(length)));
        }
    } catch (const velto::core::SseError &) {
        // The stream broke the rules: it is cut.
    }
    return 0;
}
