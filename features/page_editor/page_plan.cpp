/*
 * Turns a split request into groups of zero-based page positions, one group per output file, and
 * formats such positions back into text. Typed page numbers count from 1, so parsing subtracts one
 * and printing adds it back. splitGroups hands typed ranges to parseRangeGroups, whose
 * RangeFormatError passes through to the caller; its other modes build their groups directly and
 * cover each page exactly once.
 */
#include "features/page_editor/page_plan.h"

#include <QRegularExpression>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

namespace {

// A typed page number; a number past what the program counts with is refused as unreadable.
qint64 planNumber(const QString &digits, const QString &part)
{
    bool ok = false;
    // The range pattern lets only ASCII digits through and empty captures never get here, so
    // conversion fails only on overflow.
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        throw RangeFormatError(u"Nomor halaman terlalu besar: \""_s + part + u"\"."_s);
    return value;
}

} // namespace

RangeFormatError::RangeFormatError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

PagePlan parseRangeGroups(const QString &text, int total)
{
    QString normal = text.trimmed().toLower();
    normal.remove(u' ');
    PagePlan plan;
    if (normal.isEmpty())
        return plan;
    // Both numbers are optional: "-3" starts at page 1, "8-" runs to the last page, and a lone "-"
    // takes the whole document.
    static const QRegularExpression part(u"^([0-9]*)(-([0-9]*))?$"_s);
    for (const QString &piece : normal.split(QRegularExpression(u"[,;]"_s), Qt::SkipEmptyParts)) {
        PageGroup group;
        if (piece == u"genap"_s || piece == u"ganjil"_s) {
            // Even pages start at position 1 (page 2), odd ones at position 0 (page 1).
            for (int p = piece == u"genap"_s ? 1 : 0; p < total; p += 2)
                group.push_back(p);
        } else {
            const QRegularExpressionMatch m = part.match(piece);
            if (!m.hasMatch())
                throw RangeFormatError(u"Rentang tidak dikenali: \""_s + piece +
                                       u"\". Contoh: 1-3, 5, 8-"_s);
            const qint64 start = m.captured(1).isEmpty() ? 1 : planNumber(m.captured(1), piece);
            qint64 end = start;
            if (m.hasCaptured(2) && !m.captured(2).isEmpty())
                end = m.captured(3).isEmpty() ? total : planNumber(m.captured(3), piece);
            if (start < 1 || end < 1)
                throw RangeFormatError(u"Nomor halaman dimulai dari 1."_s);
            const qint64 low = std::min(start, end);
            // An end past the document is cut back: "3-99" of 10 pages gives positions 2 to 9,
            // while "12" is refused below because its low end is missing. The inner max keeps the
            // clamp's bounds in order when total is 0.
            const qint64 high = std::clamp<qint64>(std::max(start, end), 1, std::max(total, 1));
            if (low > total)
                throw RangeFormatError(
                    u"Halaman %1 tidak ada (dokumen %2 halaman)."_s.arg(low).arg(total));
            for (qint64 p = low; p <= high; ++p)
                group.push_back(static_cast<int>(p - 1));
        }
        // "genap" in a one-page document selects nothing and must not become an empty file.
        if (!group.empty())
            plan.push_back(std::move(group));
    }
    return plan;
}

PagePlan splitGroups(int total, SplitMode mode, const QSet<int> &cutPositions, int n,
                     const QString &rangeText)
{
    PagePlan plan;
    if (total < 1)
        return plan;
    switch (mode) {
    case SplitMode::Ranges:
        return parseRangeGroups(rangeText, total);
    case SplitMode::Every: {
        // At least 1, since the remainder below would otherwise divide by zero.
        const int chunk = std::max(n, 1);
        for (int i = 0; i < total; ++i) {
            if (i % chunk == 0)
                plan.emplace_back();
            plan.back().push_back(i);
        }
        return plan;
    }
    case SplitMode::Cuts:
        plan.emplace_back();
        for (int i = 0; i < total; ++i) {
            // A cut at i makes i the first page of a new group: 5 pages cut at 2 give [0, 1] and
            // [2, 3, 4]. A cut at 0 would leave an empty first group.
            if (i > 0 && cutPositions.contains(i))
                plan.emplace_back();
            plan.back().push_back(i);
        }
        return plan;
    }
    return plan;
}

QString compactPages(const std::vector<int> &positions)
{
    QStringList pieces;
    std::size_t i = 0;
    while (i < positions.size()) {
        std::size_t j = i;
        // Only steps of exactly +1 extend a run, so order and duplicates survive: [4, 3, 3] gives
        // "5, 4, 4".
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        const QString first = QString::number(positions[i] + 1);
        pieces << (j == i ? first : first + u"\u2013"_s + QString::number(positions[j] + 1));
        i = j + 1;
    }
    return pieces.join(u", "_s);
}

std::vector<int> rangeBetween(int a, int b)
{
    std::vector<int> out;
    for (int v = std::min(a, b); v <= std::max(a, b); ++v)
        out.push_back(v);
    return out;
}

int gridColumnsFor(double width, double tileWidth)
{
    if (tileWidth <= 0)
        return 2;
    const double columns = std::floor(width / tileWidth);
    // Clamping before the cast keeps a huge quotient within int's range.
    return static_cast<int>(std::clamp(columns, 2.0, 8.0));
}

QString outputSummary(const PagePlan &groups)
{
    std::size_t pages = 0;
    for (const PageGroup &group : groups)
        pages += group.size();
    return u"%1 berkas · %2 halaman"_s.arg(groups.size()).arg(pages);
}

} // namespace velto::page_editor
