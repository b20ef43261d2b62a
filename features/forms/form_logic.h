#pragma once

#include "core/json.h"
#include "features/forms/forms_model.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velto::forms {

// The uploaded answer files of a fill, by question id.
using FileMap = QMap<QString, QList<FFile>>;
// Question id to message, in question order.
using ErrorList = std::vector<std::pair<QString, QString>>;

// Where a section leads: its own next, replaced by the target of the last question whose text
// answer has a jump.
[[nodiscard]] QString nextTarget(const FSection &section, const core::Json &answers);
// The index of the section after index on this path, or none when the form ends there.
[[nodiscard]] std::optional<int> nextIndex(const FSchema &schema, int index,
                                           const core::Json &answers, const QList<int> &visited);
// The ids of the sections on the respondent's path, in path order.
[[nodiscard]] QStringList visitedSections(const FSchema &schema, const core::Json &answers);
// The branch targets offered for section currentIndex: (key, label).
[[nodiscard]] std::vector<std::pair<QString, QString>> logicTargets(const FSchema &schema,
                                                                    int currentIndex);
// The messages that keep a section from being left; empty when it may be left.
[[nodiscard]] ErrorList validateSection(const FSection &section, const core::Json &answers,
                                        const FileMap &files);
[[nodiscard]] bool isEmptyAnswer(const core::Json &value);
// The "answers" of a submission: the answers of the sections on the path only.
[[nodiscard]] core::Json collectAnswers(const FSchema &schema, const core::Json &answers,
                                        const FileMap &files);
// One answer of a response as text; empty when not answered.
[[nodiscard]] QString answerText(const FQuestion &question, const core::Json &answers,
                                 const std::function<QString(const QString &)> &fileName);
// "5 Agu 2025" (or "5 Agu 2025 09:07"); a zoned time in local time; anything else unchanged.
[[nodiscard]] QString formDateText(const QString &text, bool withTime);

// A typed number: "," as the decimal mark, integer first, then real; none when unreadable.
[[nodiscard]] std::optional<core::Json> readNumber(const QString &text);
// A bound as a message writes it: 5 for 5.0, 2.5 as it is.
[[nodiscard]] QString boundText(double value);

} // namespace velto::forms
