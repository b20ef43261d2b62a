#pragma once

#include "features/editor/pdf_engine.h"

#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <vector>

// Finding and marking what a redaction blacks out, in fractions of the displayed page.
namespace velto::pdf_tools {

struct RedactPattern
{
    QString label;
    QString pattern; // as written for an ECMAScript engine
};

// NIK, NPWP, No. HP, Email, No. rekening, in the order the chips show them.
[[nodiscard]] const std::vector<RedactPattern> &redactPatterns();
// The pattern for the matcher: ECMAScript's white-space set and its ASCII digit and word classes
// spelled out, so that they mean what they mean there.
[[nodiscard]] QRegularExpression redactRegex(const QString &pattern);
// Typed text: every character literal, letters in either case.
[[nodiscard]] QRegularExpression redactLiteral(const QString &text);
// The character ranges (start, end) of every non-empty match in text.
[[nodiscard]] std::vector<std::pair<int, int>> redactMatches(const QRegularExpression &regex,
                                                             const QString &text);
// The rectangles that cover every match on one page: one per printed line a match touches, each
// grown by 0.002 on every side.
[[nodiscard]] std::vector<QRectF> redactFind(const QRegularExpression &regex, const QString &text,
                                             const std::vector<QRectF> &boxes,
                                             const editor::PageRef &ref);
// What one find over every page gave: the rectangles of each page, in page order, up to the page
// that failed, if one did.
struct RedactFound
{
    std::vector<std::vector<QRectF>> rects;
    bool failed = false;
};
// Finds every match on every page; onStatus hears of each page before it is read (and throws
// to stop the find). Runs where the pages' document lives: on the engine thread.
[[nodiscard]] RedactFound redactSearch(const std::vector<editor::PageRef> &pages,
                                       const QRegularExpression &regex,
                                       const editor::StatusCallback &onStatus);
// The status text of a find reading page index of count.
[[nodiscard]] QString redactFindStatus(int index, int count);
// The rectangle spanned by the drag's anchor and point, or nothing when it is too small to keep.
[[nodiscard]] std::optional<QRectF> redactDragResult(QPointF anchor, QPointF point);
// Removes the last rectangle that, grown by 0.01, holds point; false when none does.
bool redactRemoveAt(std::vector<QRectF> &rects, QPointF point);
// The find summary toast.
[[nodiscard]] QString redactSummary(int count, const QString &label);
// The confirmation of applying.
[[nodiscard]] QString redactConfirmText(int total, int pages);
// The output pages: the same pages, those with rectangles carrying opaque redact marks.
[[nodiscard]] std::vector<editor::PageRef>
redactOutputPages(const std::vector<editor::PageRef> &pages,
                  const std::vector<std::vector<QRectF>> &marks);

} // namespace velto::pdf_tools
