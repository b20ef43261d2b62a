#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velto::editor {

// What keeping copies told: the toast's text and whether it reports a failure.
struct KeptCopies
{
    QString text;
    bool bad = false;
};

// A name in folder not yet taken: "hasil.pdf", then "hasil (2).pdf" and so on.
[[nodiscard]] QString freeCopyTarget(const QString &folder, const QString &name);

// Where the desktop can neither open nor show a tool's results, the person picks a folder and
// copies of files ({path, name}) are kept there, never over a file already there. Nothing when
// the pick was dismissed; a picker's failure is told as its text.
[[nodiscard]] QCoro::Task<std::optional<KeptCopies>>
keepCopiesInPickedFolder(std::vector<std::pair<QString, QString>> files);

} // namespace velto::editor
