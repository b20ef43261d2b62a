#pragma once

#include <cstdint>
#include <string>

namespace velto::pdfcheck {

// What the page-tree library makes of a file before the rendering library sees it.
enum class TreeVerdict {
    Sound,         // the tree and every page's declared sizes are within the bounds
    NeedsPassword, // locked, and the password given (if any) does not open it
    Unreadable,    // the page-tree library cannot read it (the renderer may still)
    Refused,       // a loop, a tree too deep, too many pages, content or pictures too large
};

struct TreeReport
{
    TreeVerdict verdict = TreeVerdict::Unreadable;
    int pages = 0;
    std::string reason;
};

// The bounds a file must keep to be opened by the program.
struct TreeBounds
{
    int maxPages = 2000;
    int maxDepth = 64;
    // Decoded content of one page (its streams and forms together) and its pictures together,
    // in bytes.
    std::uint64_t maxPageContent = 64ull << 20;
    std::uint64_t maxImageBytes = 256ull << 20;
    // The content a page draws when every use of a form counts (a form drawn a hundred times
    // counts a hundred times).
    std::uint64_t maxPageDrawn = 256ull << 20;
};

// Walks the page tree by hand (no library call that follows it unbounded), then checks every
// page's content streams by decoding them into a counter that stops at the bound and its
// pictures by their declared size.
[[nodiscard]] TreeReport inspectPdf(const std::string &path, const std::string &password,
                                    const TreeBounds &bounds = {});

// The same walk over a file made in memory, with the bounds of a file from outside (a waiting
// checker walks a page of its own, so that the walk of the file it is given finds the library's
// code and data ready).
[[nodiscard]] TreeReport inspectPdfBytes(const std::string &bytes);

} // namespace velto::pdfcheck
