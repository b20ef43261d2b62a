// An AI answer's Markdown read whole, and read as it streams in (every prefix the first byte's
// step makes), as the answer view reads it.
#include "features/ai/ai_markdown.h"
#include "tests/fuzz/fuzz_target.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    (void)velto::ai::markdownBlocks(text);
    (void)velto::ai::markdownInline(text);
    velto::ai::MarkdownReader reader;
    // The network hands a long answer over in pieces of many characters: at most 256 reads.
    const qsizetype step = std::max<qsizetype>(1 + data[0] % 64, text.size() / 256);
    for (qsizetype end = 0; end < text.size(); end += step)
        (void)reader.read(text.left(end));
    (void)reader.read(text);
    return 0;
}
