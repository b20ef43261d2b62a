// Learning material's Markdown: its blocks, and the inline marks of the whole text.
#include "features/assessment/asm_markdown.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const auto &block : velto::assessment::md::parse(text))
        (void)velto::assessment::md::inlineSpans(block.text);
    (void)velto::assessment::md::inlineSpans(text);
    return 0;
}
