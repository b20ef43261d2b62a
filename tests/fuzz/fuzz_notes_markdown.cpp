// A note's light Markdown: its lines as the board shows them, inline marks, and a checkbox
// toggled on every line.
#include "features/notes/markdown_lite.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)velto::notes::MarkdownLite::lines(text);
    (void)velto::notes::MarkdownLite::lines(text, 3);
    (void)velto::notes::inlineSpans(text);
    const auto count = text.count(u'\n') + 1;
    for (qsizetype line = 0; line < count && line < 64; ++line)
        (void)velto::notes::toggleLine(text, static_cast<int>(line));
    return 0;
}
