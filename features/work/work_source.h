#pragma once

#include "core/json.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <vector>

namespace velto::core {
class Me;
class VovOda;
} // namespace velto::core

namespace velto::work {

// How soon an item needs the user, most urgent first; overdue and today are "urgent".
enum class Urgency { Overdue, Today, Soon, Later };

[[nodiscard]] inline bool isUrgent(Urgency urgency)
{
    return urgency == Urgency::Overdue || urgency == Urgency::Today;
}

// One thing that waits for the user, as a source loaded it.
struct WorkItem
{
    QString id; // unique across sources: the source's prefix and the record's id
    QString title;
    QString subtitle; // empty: no second line
    QString glyph;
    Urgency urgency = Urgency::Later;
    std::optional<QDateTime> due; // local time
    std::optional<QString> route;
    std::optional<QString> url; // opened when there is no route
    std::optional<QString> actionLabel;
    // What the button does; empty: the button opens the item like a tap.
    std::function<QCoro::Task<>()> onAction;
    std::optional<QString> amount;
};

// Items of a source; none means that the source does not apply to the user.
using WorkItems = std::optional<std::vector<WorkItem>>;

// One module's contribution to the Work tab: what it is called, where its full list lives,
// whether it applies to the user, and its current items.
class WorkSource
{
public:
    virtual ~WorkSource() = default;

    [[nodiscard]] virtual QString key() const = 0;
    [[nodiscard]] virtual QString title() const = 0;
    [[nodiscard]] virtual QString glyph() const = 0;
    [[nodiscard]] virtual QColor colorLight() const = 0;
    [[nodiscard]] virtual QColor colorDark() const = 0;
    [[nodiscard]] virtual std::optional<QString> allRoute() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<QString> allUrl() const { return std::nullopt; }
    [[nodiscard]] virtual bool enabled(const core::Me *me) const;
    // Its data lives in a local store that announces its changes.
    [[nodiscard]] virtual bool isLocal() const { return false; }
    // The current items; throws for a failed load.
    virtual QCoro::Task<WorkItems> load() = 0;
    // The current items from what is already held: a local source reads its store without
    // syncing it, so that reading after the store announced a change starts no new sync (and with
    // it no new change); any other source loads.
    virtual QCoro::Task<WorkItems> loadHeld() { return load(); }
};

// The urgency of a due time (local): overdue before now, today before tomorrow's midnight,
// soon within the three calendar days after it, later beyond or without a due time.
[[nodiscard]] Urgency urgencyFor(const std::optional<QDateTime> &due);

// GET "/center/api/v1/" + path; none when the Center is not linked, not permitted or not
// offered (401, 403, 404, 405, 501, 502, 503). Other failures propagate.
QCoro::Task<std::optional<core::Json>> centerGet(core::VovOda &api, QString path,
                                                 QUrlQuery query = {});
// Turns one record into an item; none leaves the record out.
using WorkItemMap = std::function<std::optional<WorkItem>(const core::Json &row)>;
// The objects among rows, each mapped, in order.
[[nodiscard]] std::vector<WorkItem> mapWorkItems(const std::vector<core::Json> &rows,
                                                 const WorkItemMap &map);
// The records of an answer mapped: those of the list under listKey when one is given, else
// those pickList finds; none when there is no answer.
[[nodiscard]] WorkItems workItemsOf(const std::optional<core::Json> &answer, const char *listKey,
                                    const WorkItemMap &map);
// A Center list read with centerGet and mapped; none when the Center does not offer it.
QCoro::Task<WorkItems> centerItems(core::VovOda &api, QString path, QUrlQuery query,
                                   WorkItemMap map);
// Whether a failure status means "does not apply" for the Center and mail sources.
[[nodiscard]] bool isNotOfferedStatus(int status);

// The records of an answer: a list's objects, or the first non-empty list under "data",
// "items", "results", "rows", "tasks", "letters" of an object; else empty.
[[nodiscard]] std::vector<core::Json> pickList(const core::Json &value);
// The first present value under keys whose text form is not blank, as its full text form.
[[nodiscard]] std::optional<QString> workStr(const core::Json &row, const QStringList &keys);
// The age of an ISO time: "<n> mnt lalu" (1..59), "<n> jam lalu", else "d MMM"; empty when
// it does not parse.
[[nodiscard]] QString workAgo(const QString &isoText);
// The date of a local time as "d MMM" in Indonesian.
[[nodiscard]] QString workShortDate(const QDateTime &time);
// Whether row holds the JSON value true under key (any other value, or none, is false).
[[nodiscard]] bool workFlag(const core::Json &row, const char *key);
// Present parts joined with " · ".
[[nodiscard]] QString workJoin(const QStringList &parts);

} // namespace velto::work
