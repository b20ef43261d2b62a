// The JSON reader of the server's records (nesting bounded), and the text form of the same.
#include "core/json_parse.h"
#include "tests/fuzz/fuzz_target.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    bool tooDeep = false;
    const velto::core::Json json = velto::core::parseJson(bytes, &tooDeep);
    if (!json.is_discarded())
        (void)json.dump();
    (void)velto::core::parseJsonText(QString::fromUtf8(bytes));
    return 0;
}
