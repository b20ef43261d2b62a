// The answer of the tender analysis (and any long AI request) as the facade reads it: whatever the
// server sends, the reader gives an object or refuses it, and nothing it gives back nests deeper
// than the bounded reader allows.
#include "features/insights/insights_answer.h"

#include "core/json_parse.h"
#include "tests/fuzz/fuzz_target.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

int depthOf(const velto::core::Json &value)
{
    // By a list of its own, not by recursion: a reader that let a deep value through must show
    // as a failed check, not as this target running out of stack.
    int deepest = 0;
    std::vector<std::pair<const velto::core::Json *, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured())
            continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto &member : *at)
            open.emplace_back(&member, depth + 1);
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto answer = velto::insights::readLongAnswer(bytes);
    if (!answer)
        return 0;
    if (!answer->is_object() || depthOf(*answer) > velto::core::kMaxJsonDepth)
        std::abort();
    // What the analysis does with it: copies the decision into the record and reads it back.
    velto::core::Json record = velto::core::Json::object();
    record["decision"] = answer->value("decision", velto::core::Json());
    (void)record.dump();
    return 0;
}
