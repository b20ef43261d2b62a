#include "pdfcheck/page_text.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace velto::pdfcheck {
namespace {

// Whether the library draws something for the character: it keeps no box for spaces, line
// breaks and other characters it made up between runs of text.
bool engineInked(QChar c)
{
    return !c.isSpace() && c.category() != QChar::Other_Control;
}

// Spreads the inked characters first..last of text over the runs the library reports for them
// (one run is one piece of text drawn at once: a character, a word or a whole line), each run
// shared out evenly among the characters that fall into it by its share of the total width.
void engineSpread(const QString &text, int first, int last, const std::vector<QRectF> &runs,
                  std::vector<QRectF> &boxes)
{
    std::vector<int> inked;
    for (int i = first; i < last; ++i)
        if (engineInked(text[i]))
            inked.push_back(i);
    if (inked.empty() || runs.empty())
        return;
    if (inked.size() == runs.size()) {
        for (std::size_t k = 0; k < runs.size(); ++k)
            boxes[static_cast<std::size_t>(inked[k])] = runs[k];
        return;
    }
    double total = 0;
    for (const QRectF &r : runs)
        total += r.width();
    std::size_t next = 0;
    double before = 0;
    for (std::size_t k = 0; k < runs.size() && next < inked.size(); ++k) {
        before += runs[k].width();
        const bool lastRun = k + 1 == runs.size();
        const auto upTo =
            lastRun ? inked.size()
                    : std::min(inked.size(),
                               static_cast<std::size_t>(std::llround(
                                   total > 0 ? before / total * static_cast<double>(inked.size())
                                             : static_cast<double>(k + 1))));
        const std::size_t count = upTo > next ? upTo - next : 0;
        const QRectF &run = runs[k];
        for (std::size_t j = 0; j < count; ++j) {
            const double step = run.width() / static_cast<double>(count);
            boxes[static_cast<std::size_t>(inked[next + j])] =
                QRectF(run.left() + step * static_cast<double>(j), run.top(), step, run.height());
        }
        next += count;
    }
}

std::vector<QRectF> engineRuns(const QPdfSelection &selection)
{
    std::vector<QRectF> runs;
    for (const QPolygonF &polygon : selection.bounds())
        runs.push_back(polygon.boundingRect());
    return runs;
}

} // namespace

PageTextBoxes readPageText(QPdfDocument &document, int page, double pageHeight)
{
    PageTextBoxes out;
    // Asking the library one character at a time loads the page again for every character (two
    // seconds for a full page); the whole text with its runs is one load.
    const QPdfSelection all = document.getAllText(page);
    out.text = all.text();
    const auto count = static_cast<int>(out.text.size());
    std::vector<QRectF> top(static_cast<std::size_t>(count));
    const std::vector<QRectF> runs = engineRuns(all);
    const auto inked = std::count_if(out.text.cbegin(), out.text.cend(), engineInked);
    if (static_cast<std::size_t>(inked) == runs.size()) {
        engineSpread(out.text, 0, count, runs, top);
    } else {
        // Runs longer than a character: which run holds which characters is known line by
        // line, one selection per printed line.
        int first = 0;
        while (first < count) {
            int last = first;
            while (last < count && out.text[last] != u'\n' && out.text[last] != u'\r')
                ++last;
            if (last > first)
                engineSpread(out.text, first, last,
                             engineRuns(document.getSelectionAtIndex(page, first, last - first)),
                             top);
            first = last + 1;
        }
    }
    // The library gives boxes from the page's top.
    out.boxes.reserve(top.size());
    for (const QRectF &r : top)
        out.boxes.push_back(r.isNull() ? QRectF()
                                       : QRectF(QPointF(r.left(), pageHeight - r.top()),
                                                QPointF(r.right(), pageHeight - r.bottom())));
    return out;
}

} // namespace velto::pdfcheck
