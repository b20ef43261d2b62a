#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::pdf_tools {

// Whether a part is in both texts, only in the new one or only in the old one.
enum class DiffKind {
    Same,
    Added,
    Removed,
};

// One stretch of the compared texts.
struct DiffPart
{
    DiffKind kind = DiffKind::Same;
    QString text;

    friend bool operator==(const DiffPart &, const DiffPart &) = default;
};

// One step of an edit script: a token kept, inserted or deleted.
using DiffStep = std::pair<DiffKind, QString>;

// The shortest edit script from a to b (tokens compared as exact texts), deletions before
// insertions within a changed stretch; nothing when it needs more than maxD edits.
[[nodiscard]] std::optional<std::vector<DiffStep>> myersDiff(const QStringList &a,
                                                             const QStringList &b, int maxD);
// The two texts compared line by line, changed blocks refined word by word: parts in document
// order, neighbours of different kinds, none empty.
[[nodiscard]] std::vector<DiffPart> diffText(const QString &oldText, const QString &newText);
// A line with its runs of whitespace made one space, trimmed.
[[nodiscard]] QString diffNormLine(const QString &line);
// The words added and the words removed.
[[nodiscard]] std::pair<int, int> diffStats(const std::vector<DiffPart> &parts);
// The whole text with "[+added+]" and "[-removed-]" marks.
[[nodiscard]] QString diffReport(const std::vector<DiffPart> &parts);
// The parts as shown with long unchanged stretches folded to their first and last 12 pieces.
[[nodiscard]] std::vector<DiffPart> diffFolded(const std::vector<DiffPart> &parts);

} // namespace velto::pdf_tools
