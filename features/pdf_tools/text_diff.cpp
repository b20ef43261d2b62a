/*
 * Compares two texts in two passes. diffText turns both into normalised lines and aligns them with
 * myersDiff, then passes each run of changed lines to diffRefine, which uses myersDiff again on
 * words and whitespace. Limits on edits and tokens bound the time and memory; beyond them the
 * lines or the block count as removed and added whole. diffStats, diffReport and diffFolded only
 * read the finished parts.
 */
#include "features/pdf_tools/text_diff.h"

#include <algorithm>
#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

namespace {

// The edit limits bound memory, since myersDiff keeps 2d + 3 numbers for each round d: 2000 edits
// come to about 4 million numbers, or 16 MB, and 3000 to about 36 MB.
constexpr int kDiffLineEdits = 2000;
constexpr int kDiffWordEdits = 3000;
constexpr qsizetype kDiffWordTokens = 30000;
constexpr qsizetype kDiffFoldPieces = 26;
// Kept at both ends this makes 24 pieces, below the limit of 26, so a fold between two changes
// hides at least 3.
constexpr qsizetype kDiffFoldKept = 12;

// The whitespace of the texts compared: tab, line breaks, vertical tab, form feed, space,
// no-break space, the Unicode space separators, the line and paragraph separators and the
// byte-order mark.
bool diffIsSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0x1680 ||
           (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
           u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// Alternating runs of whitespace and of other characters, which joined give back the text.
QStringList diffTokens(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    // Running up to size() itself closes the last run. "a  b" gives "a", two spaces and "b"; an
    // empty text gives no tokens.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i == text.size() || diffIsSpace(text[i]) != diffIsSpace(text[start])) {
            out << text.mid(start, i - start);
            start = i;
        }
    }
    return out;
}

// Blank lines are left out, so texts that differ only in blank lines or in the amount of spacing
// within lines compare as equal.
QStringList diffLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        QString norm = diffNormLine(line);
        if (!norm.isEmpty())
            out << std::move(norm);
    }
    return out;
}

int diffWords(const QString &text)
{
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool word = !diffIsSpace(c);
        // Counts the step from whitespace into a word, so " ab c" gives 2.
        words += word && !inWord ? 1 : 0;
        inWord = word;
    }
    return words;
}

// Parts built through this function are never empty, and no two neighbours share a kind.
void diffAppend(std::vector<DiffPart> &parts, DiffKind kind, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!parts.empty() && parts.back().kind == kind)
        parts.back().text += text;
    else
        parts.push_back({kind, text});
}

// One changed block: word steps when they can be found within bounds, else the block whole.
void diffRefine(std::vector<DiffPart> &parts, const QStringList &removed, const QStringList &added)
{
    const QString r = removed.join(u'\n');
    const QString a = added.join(u'\n');
    const QStringList rt = diffTokens(r);
    const QStringList at = diffTokens(a);
    std::optional<std::vector<DiffStep>> words;
    if (rt.size() + at.size() < kDiffWordTokens)
        words = myersDiff(rt, at, kDiffWordEdits);
    // Reached when there are too many tokens or too many edits. An empty side adds nothing, not
    // even a line break, as it stands for no line.
    if (!words) {
        diffAppend(parts, DiffKind::Removed, removed.isEmpty() ? QString() : r + u'\n');
        diffAppend(parts, DiffKind::Added, added.isEmpty() ? QString() : a + u'\n');
        return;
    }
    for (const auto &[kind, token] : *words)
        diffAppend(parts, kind, token);
    // Joining leaves out the break after the last line. It is added as unchanged text, even when
    // the whole block was added or removed.
    diffAppend(parts, DiffKind::Same, u"\n"_s);
}

} // namespace

// Searches by rising number of edits d. On each diagonal k = x - y, v holds the furthest x
// reached, where x counts tokens taken from a and y those from b. The first round to reach (n, m)
// is therefore the shortest script, and the second loop walks back through the saved rounds to
// collect its steps.
std::optional<std::vector<DiffStep>> myersDiff(const QStringList &a, const QStringList &b, int maxD)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    const int max = n + m;
    std::vector<DiffStep> steps;
    if (max == 0)
        return steps;
    // Diagonals run from -max - 1 to max + 1, so the offset maps them to the indexes 0 to 2 * max
    // + 2.
    const int offset = max + 1;
    std::vector<std::int32_t> v(static_cast<std::size_t>(2 * max + 3), 0);
    // One copy of the diagonals -d-1 .. d+1 for every d, to walk back through.
    std::vector<std::vector<std::int32_t>> trace;
    int last = -1;
    for (int d = 0; last < 0; ++d) {
        if (d > max || d > maxD)
            return std::nullopt;
        // Saved before this round writes, so trace[d] holds what round d - 1 reached, which is
        // what the walk back needs.
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        // Diagonals of round d share its parity, so both neighbours read here come from the round
        // before and are not overwritten in this one.
        for (int k = -d; k <= d; k += 2) {
            const std::int32_t down = v[static_cast<std::size_t>(offset + k + 1)];
            const std::int32_t right = v[static_cast<std::size_t>(offset + k - 1)];
            // Moving down inserts a token of b and keeps x; moving right deletes one of a. The
            // outermost diagonals have only one neighbour to come from. For "A" against "B", round
            // 2 reaches the end from k = 1, which gives the deletion first and then the insertion.
            int x = (k == -d || (k != d && right < down)) ? down : right + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[static_cast<std::size_t>(offset + k)] = x;
            if (x >= n && y >= m) {
                last = d;
                break;
            }
        }
    }
    int x = n;
    int y = m;
    for (int d = last; d >= 0; --d) {
        const std::vector<std::int32_t> &w = trace[static_cast<std::size_t>(d)];
        // The saved copy starts at diagonal -d - 1, hence the index k + d + 1.
        const auto at = [&](int k) { return w[static_cast<std::size_t>(k + d + 1)]; };
        const int k = x - y;
        const int prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const int prevX = at(prevK);
        const int prevY = prevX - prevK;
        // The matching run came after the round's edit, so going backwards it is undone first.
        while (x > prevX && y > prevY) {
            --x;
            --y;
            steps.emplace_back(DiffKind::Same, a[x]);
        }
        if (d > 0) {
            // With the run undone, an unchanged x means that the edit was an insertion. Round 0
            // has no edit, only its run.
            if (x == prevX) {
                --y;
                steps.emplace_back(DiffKind::Added, b[y]);
            } else {
                --x;
                steps.emplace_back(DiffKind::Removed, a[x]);
            }
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

QString diffNormLine(const QString &line)
{
    QString out;
    out.reserve(line.size());
    bool space = false;
    for (const QChar c : line) {
        if (diffIsSpace(c)) {
            space = true;
            continue;
        }
        // A space is written only once another character follows, so whitespace at either end
        // disappears: "  a   b " gives "a b".
        if (space && !out.isEmpty())
            out += u' ';
        space = false;
        out += c;
    }
    return out;
}

std::vector<DiffPart> diffText(const QString &oldText, const QString &newText)
{
    const QStringList oldLines = diffLines(oldText);
    const QStringList newLines = diffLines(newText);
    std::vector<DiffStep> steps;
    if (auto found = myersDiff(oldLines, newLines, kDiffLineEdits)) {
        steps = std::move(*found);
    } else {
        // Too many line edits make everything one changed block, which diffRefine may still align
        // by words.
        for (const QString &line : oldLines)
            steps.emplace_back(DiffKind::Removed, line);
        for (const QString &line : newLines)
            steps.emplace_back(DiffKind::Added, line);
    }
    std::vector<DiffPart> parts;
    for (std::size_t i = 0; i < steps.size();) {
        if (steps[i].first == DiffKind::Same) {
            diffAppend(parts, DiffKind::Same, steps[i].second + u'\n');
            ++i;
            continue;
        }
        QStringList removed;
        QStringList added;
        // Gathers up to the next unchanged line, so removals and additions that alternate are
        // refined together as one block.
        for (; i < steps.size() && steps[i].first != DiffKind::Same; ++i)
            (steps[i].first == DiffKind::Removed ? removed : added) << steps[i].second;
        diffRefine(parts, removed, added);
    }
    return parts;
}

std::pair<int, int> diffStats(const std::vector<DiffPart> &parts)
{
    int added = 0;
    int removed = 0;
    for (const DiffPart &part : parts) {
        if (part.kind == DiffKind::Added)
            added += diffWords(part.text);
        else if (part.kind == DiffKind::Removed)
            removed += diffWords(part.text);
    }
    return {added, removed};
}

QString diffReport(const std::vector<DiffPart> &parts)
{
    QString out;
    for (const DiffPart &part : parts) {
        if (part.kind == DiffKind::Added)
            out += u"[+"_s + part.text + u"+]"_s;
        else if (part.kind == DiffKind::Removed)
            out += u"[-"_s + part.text + u"-]"_s;
        else
            out += part.text;
    }
    return out;
}

std::vector<DiffPart> diffFolded(const std::vector<DiffPart> &parts)
{
    std::vector<DiffPart> out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DiffPart &part = parts[i];
        // Pieces end after each whitespace character: words with their trailing space, or
        // single whitespace characters.
        QStringList pieces;
        // Only unchanged parts are cut up. Changed ones keep an empty list and so pass through
        // below, whatever their length.
        if (part.kind == DiffKind::Same) {
            qsizetype start = 0;
            for (qsizetype c = 0; c < part.text.size(); ++c) {
                if (diffIsSpace(part.text[c])) {
                    pieces << part.text.mid(start, c + 1 - start);
                    start = c + 1;
                }
            }
            if (start < part.text.size())
                pieces << part.text.mid(start);
        }
        if (pieces.size() <= kDiffFoldPieces) {
            out.push_back(part);
            continue;
        }
        // The kept ends give context to a neighbouring change. The first part has none before it
        // and the last none after it, so that end is dropped; a single long unchanged part shrinks
        // to the ellipsis alone.
        if (i > 0)
            out.push_back({DiffKind::Same, pieces.mid(0, kDiffFoldKept).join(QString())});
        out.push_back({DiffKind::Same, u" \u2026 \n\n"_s});
        if (i + 1 < parts.size())
            out.push_back(
                {DiffKind::Same, pieces.mid(pieces.size() - kDiffFoldKept).join(QString())});
    }
    return out;
}

} // namespace velto::pdf_tools
