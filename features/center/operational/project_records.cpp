/*
 * Turns JSON records of projects, tasks and columns into what the screens show, and form values
 * back into request bodies. The functions keep no state between calls except the fixed option
 * lists, which are built once on first use. The due rule in dueAt feeds taskLate, which the
 * filters, the counts and the board cards share, so a change there moves all three. The board
 * functions work with pointers into the caller's task vector, so that vector must not be resized
 * while they are in use.
 */
#include "features/center/operational/project_records.h"

#include "core/format/dates.h"
#include "features/center/core/center_format.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::operational {
namespace {

// Indexing a const Json needs the key to exist, so contains comes first. It is also false for a
// value that is not an object, so a null record reads like one with no fields.
QString text(const Json &record, const char *key)
{
    return fmt::s(record.contains(key) ? record[key] : Json());
}

// Returns an explicit null when fmt::nn finds no value, so a body built with it carries the key
// either way.
Json nullable(const Json &values, const char *key)
{
    const auto value = fmt::nn(values.contains(key) ? values[key] : Json());
    return value ? Json(value->toStdString()) : Json();
}

// Scans in list order and returns an empty string for an unknown value; callers have to test for
// that, as roleLabel does.
QString labelOf(const std::vector<std::pair<QString, QString>> &options, const QString &value)
{
    for (const auto &[key, label] : options)
        if (key == value)
            return label;
    return {};
}

// The moment a task is due: a day alone, or a day at midnight as the task form sends it, is the
// start of that local day (as its card shows it); any other time is the instant it names.
std::optional<QDateTime> dueAt(const Json &task)
{
    // A task whose date gives no moment here is neither late nor part of the "week" filter. For a
    // local zone of UTC+7, "2025-03-10T00:00:00Z" is due at 00:00 local time on 10 March, not at
    // 07:00.
    const auto at = core::Dates::parseIso(text(task, "due_date"));
    if (!at)
        return std::nullopt;
    // The time as written, in the zone it was written in.
    if (at->time() == QTime(0, 0))
        return at->date().startOfDay();
    return at;
}

// A task without a usable position sorts as 0, ahead of the tasks applyMove has numbered from 1.
double positionOf(const Json &task)
{
    return fmt::number(task.contains("position") ? task["position"] : Json()).value_or(0);
}

} // namespace

// The first text of a pair is the value records hold, the second is only shown. projectOverdue and
// countTasks compare against "completed" and "archived" literally, so renaming a value here means
// changing them too. The static list keeps the returned reference valid after the call.
const std::vector<std::pair<QString, QString>> &projectStatuses()
{
    static const std::vector<std::pair<QString, QString>> list = {{u"draft"_s, u"Draf"_s},
                                                                  {u"active"_s, u"Aktif"_s},
                                                                  {u"on_hold"_s, u"Ditunda"_s},
                                                                  {u"completed"_s, u"Selesai"_s},
                                                                  {u"archived"_s, u"Diarsipkan"_s}};
    return list;
}

const std::vector<std::pair<QString, QString>> &priorities()
{
    static const std::vector<std::pair<QString, QString>> list = {{u"low"_s, u"Rendah"_s},
                                                                  {u"medium"_s, u"Sedang"_s},
                                                                  {u"high"_s, u"Tinggi"_s},
                                                                  {u"critical"_s, u"Kritis"_s}};
    return list;
}

const std::vector<std::pair<QString, QString>> &memberRoles()
{
    static const std::vector<std::pair<QString, QString>> list = {{u"lead"_s, u"Lead"_s},
                                                                  {u"developer"_s, u"Developer"_s},
                                                                  {u"designer"_s, u"Designer"_s},
                                                                  {u"qa"_s, u"QA"_s},
                                                                  {u"member"_s, u"Member"_s}};
    return list;
}

QString roleLabel(const QString &role)
{
    if (role.isEmpty())
        return u"Member"_s;
    const QString label = labelOf(memberRoles(), role);
    return label.isEmpty() ? role : label;
}

const std::vector<std::pair<QString, QString>> &autoAssignModes()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {u"off"_s, u"Nonaktif"_s},
        {u"round_robin"_s, u"Round robin"_s},
        {u"least_busy"_s, u"Beban paling ringan"_s}};
    return list;
}

// Any mode other than the two tested, an empty or unknown one included, gets the sentence for
// manual assignment.
QString autoAssignExplanation(const QString &mode)
{
    if (mode == u"round_robin"_s)
        return u"Tugas baru tanpa penanggung jawab dibagi bergiliran ke anggota."_s;
    if (mode == u"least_busy"_s)
        return u"Tugas baru diberikan ke anggota dengan tugas aktif paling sedikit."_s;
    return u"Penanggung jawab tugas dipilih manual."_s;
}

const std::vector<std::pair<QString, QString>> &columnColours()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {u"#64748B"_s, u"Abu-abu"_s}, {u"#2456A5"_s, u"Biru"_s},   {u"#0E7C86"_s, u"Teal"_s},
        {u"#1F8A5B"_s, u"Hijau"_s},   {u"#B7791F"_s, u"Kuning"_s}, {u"#EA4A1F"_s, u"Oranye"_s},
        {u"#C63D2A"_s, u"Merah"_s},   {u"#6B3FA0"_s, u"Ungu"_s}};
    return list;
}

// The text is cut before it is parsed, with no zone conversion: "2025-03-10T23:30:00Z" gives 10
// March even where the local clock already shows the 11th.
std::optional<QDate> dayOf(const QString &value)
{
    const QDate day = QDate::fromString(value.left(10), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

// Keeps the day as written and drops its time and zone: "2025-03-10T17:00:00+07:00" becomes
// "2025-03-10T00:00:00Z". For tasks, dueAt reads that midnight back as the same local day.
Json deadlineIso(const Json &value)
{
    const QString day = fmt::s(value);
    if (day.isEmpty())
        return Json();
    // Passed on unchanged, since a time suffix after a partial day would not form a date.
    if (day.size() < 10)
        return day.toStdString();
    return (day.left(10) + u"T00:00:00Z"_s).toStdString();
}

// The values must be a JSON object, because value() throws on any other type. An absent name,
// status or priority is sent as null.
Json projectBody(const Json &values)
{
    Json body = Json::object();
    body["name"] = values.value("name", Json());
    body["description"] = nullable(values, "description");
    body["deadline"] = deadlineIso(values.value("deadline", Json()));
    body["status"] = values.value("status", Json());
    body["priority"] = values.value("priority", Json());
    // The creation form has no such field, so the key is left out then instead of being sent as
    // null.
    const Json mode = values.value("auto_assign_mode", Json());
    if (!mode.is_null())
        body["auto_assign_mode"] = mode;
    return body;
}

// Works on a copy, and anything but an object becomes an object holding only a null deadline.
// "2025-03-10T00:00:00Z" is cut to "2025-03-10", which projectBody expands to the same text again.
Json editableProject(const Json &project)
{
    Json copy = project.is_object() ? project : Json::object();
    const QString deadline = text(copy, "deadline");
    copy["deadline"] = deadline.isEmpty() ? Json() : Json(deadline.left(10).toStdString());
    return copy;
}

// Unlike dueAt, this does not move a UTC midnight to the local day: at UTC+7 a deadline of
// "2025-03-10T00:00:00Z" is late just after 07:00 on 10 March. A project without a readable
// deadline is not late.
bool projectOverdue(const Json &project, const QDateTime &now)
{
    const QString status = text(project, "status");
    if (status == u"completed"_s || status == u"archived"_s)
        return false;
    // The deadline is the moment it names (a day alone its local midnight), not the day: a
    // deadline sent as UTC midnight of today is late once that instant has passed.
    const auto deadline = core::Dates::parseIso(text(project, "deadline"));
    return deadline && *deadline < now;
}

// The field names are the keys projectBody reads from the submitted values, so a rename has to be
// made in both places.
std::vector<FF> projectFields(bool editing)
{
    FF name = field(u"name"_s, u"Nama proyek"_s, FT::Text);
    name.required = true;
    name.minLength = 3;
    name.maxLength = 150;
    FF status = field(u"status"_s, u"Status"_s, FT::Select);
    status.required = true;
    status.options = projectStatuses();
    FF priority = field(u"priority"_s, u"Prioritas"_s, FT::Select);
    priority.required = true;
    priority.options = priorities();
    std::vector<FF> fields = {name, field(u"description"_s, u"Deskripsi"_s, FT::Multiline),
                              field(u"deadline"_s, u"Tenggat"_s, FT::Date), status, priority};
    if (editing) {
        FF mode = field(u"auto_assign_mode"_s, u"Auto-assign tugas"_s, FT::Select);
        mode.required = true;
        mode.options = autoAssignModes();
        mode.helper = u"Tugas baru tanpa penanggung jawab dibagikan otomatis ke anggota proyek."_s;
        fields.push_back(mode);
    }
    return fields;
}

QVariantMap projectCard(const Json &project, const QDateTime &now)
{
    const QString deadline = text(project, "deadline");
    // Only a text that starts with a valid day reaches fmtDay; otherwise the card says there is no
    // deadline.
    const bool dated = dayOf(deadline).has_value();
    const QString priority = text(project, "priority");
    // A missing count shows as 0 members, and the cast below cuts any fraction.
    const auto members = fmt::number(project.value("member_count", Json())).value_or(0);
    return {
        {u"title"_s, text(project, "name")},
        {u"description"_s, text(project, "description")},
        {u"status"_s, text(project, "status")},
        {u"priority"_s, priority},
        {u"priorityText"_s, u"Prioritas "_s + fmt::statusLabel(priority).toLower()},
        {u"deadline"_s, dated ? fmt::fmtDay(deadline) : u"Tanpa tenggat"_s},
        {u"overdue"_s, projectOverdue(project, now)},
        {u"members"_s, QString::number(static_cast<qint64>(members)) + u" anggota"_s},
    };
}

Json taskBody(const Json &values)
{
    Json body = Json::object();
    // Without a column the key is omitted, so an edit that carries none says nothing about the
    // task's place, whereas the optional fields below go out as null.
    if (values.contains("column_id") && !values["column_id"].is_null())
        body["column_id"] = values["column_id"];
    body["title"] = values.value("title", Json());
    body["description"] = nullable(values, "description");
    body["assignee_id"] = nullable(values, "assignee_id");
    body["due_date"] = deadlineIso(values.value("due_date", Json()));
    body["priority"] = values.value("priority", Json());
    body["label"] = nullable(values, "label");
    return body;
}

// Lateness goes by whole days: a task due on 10 March at 09:00 is not late at 18:00 that day, but
// is from the start of 11 March.
bool taskLate(const Json &task, const QDate &today)
{
    const auto due = dueAt(task);
    return due && *due < today.startOfDay();
}

// Each test can only reject, so the quick filter, the priority and the label must all hold. A
// quick value that none of the tests knows restricts nothing.
bool taskPasses(const Json &task, const TaskFilter &filter, const QString &userId,
                const QDate &today)
{
    if (filter.quick == u"mine"_s && text(task, "assignee_id") != userId)
        return false;
    if (filter.quick == u"overdue"_s && !taskLate(task, today))
        return false;
    if (filter.quick == u"week"_s) {
        // A span of time from the start of today to the start of the seventh day after it, not
        // seven whole calendar days: a task due later on that day falls outside.
        const QDateTime start = today.startOfDay();
        // Both ends are included. With today as 10 March, a task due on 17 March as a day alone
        // passes, while one due on 17 March at 09:00 does not.
        const auto due = dueAt(task);
        if (!due || *due < start || *due > today.addDays(7).startOfDay())
            return false;
    }
    if (filter.quick == u"unassigned"_s && !text(task, "assignee_id").isEmpty())
        return false;
    if (!filter.priority.isEmpty() && text(task, "priority") != filter.priority)
        return false;
    return filter.label.isEmpty() || text(task, "label") == filter.label;
}

// The result points into the given vector and owns nothing, so it is valid only while that vector
// lives and is not resized.
std::vector<const Json *> columnTasks(const std::vector<Json> &tasks, const QString &columnId)
{
    std::vector<const Json *> out;
    for (const Json &task : tasks)
        if (text(task, "column_id") == columnId)
            out.push_back(&task);
    // The stable sort keeps tasks with equal positions in their given order, so unnumbered tasks
    // do not swap places between calls.
    std::stable_sort(out.begin(), out.end(),
                     [](const Json *a, const Json *b) { return positionOf(*a) < positionOf(*b); });
    return out;
}

std::optional<int> applyMove(std::vector<Json> &tasks, const QString &taskId,
                             const QString &columnId, const QString &beforeId)
{
    const auto moved = std::find_if(tasks.begin(), tasks.end(),
                                    [&](const Json &task) { return text(task, "id") == taskId; });
    // An unknown task id changes nothing, and neither does the early return below: the tasks are
    // written only once the move is known to be real.
    if (moved == tasks.end())
        return std::nullopt;
    // The column is taken before the move, so it holds the task only when the task already belongs
    // there; rest is the same column without it.
    const std::vector<const Json *> column = columnTasks(tasks, columnId);
    std::vector<const Json *> rest;
    for (const Json *task : column)
        if (task != &*moved)
            rest.push_back(task);
    // Starts at the end of the column, which stands unless beforeId is found among the other
    // tasks.
    auto index = static_cast<int>(rest.size());
    if (!beforeId.isEmpty())
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (text(*rest[i], "id") == beforeId) {
                index = static_cast<int>(i);
                break;
            }
    const auto current = std::find(column.begin(), column.end(), &*moved);
    // The index counts places without the moved task, which equals its own place exactly when
    // nothing would change. In A, B, C, moving A before B gives index 0, where A already is;
    // moving A before C gives index 1, so the order becomes B, A, C and 2 is returned.
    if (current != column.end() && current - column.begin() == index)
        return std::nullopt;
    rest.insert(rest.begin() + index, &*moved);
    // The pointers stay valid: only members change below, never the vector.
    int position = 0;
    // The list holds const pointers, so each task's offset in the vector is used to reach it for
    // writing. A column the task leaves is not renumbered; the gap does not affect its order.
    for (const Json *task : rest)
        tasks[static_cast<std::size_t>(task - tasks.data())]["position"] = ++position;
    (*moved)["column_id"] = columnId.toStdString();
    return index + 1;
}

// A task is done by the type of its column, not by a field of its own, and a done task does not
// count as overdue whatever its date.
TaskCounts countTasks(const std::vector<Json> &columns, const std::vector<Json> &tasks,
                      const QString &projectStatus, const QDate &today)
{
    QStringList doneColumns;
    for (const Json &column : columns)
        if (text(column, "column_type") == u"done"_s)
            doneColumns.append(text(column, "id"));
    TaskCounts counts;
    counts.total = static_cast<int>(tasks.size());
    for (const Json &task : tasks) {
        const bool inDone = doneColumns.contains(text(task, "column_id"));
        if (inDone)
            ++counts.done;
        if (!inDone && taskLate(task, today))
            ++counts.overdue;
    }
    // With no tasks there is nothing to divide by, so the project's status decides. Otherwise
    // halves round up: 1 of 8 is 12.5 and becomes 13.
    if (counts.total == 0)
        counts.percent = projectStatus == u"completed"_s ? 100 : 0;
    else
        counts.percent = static_cast<int>(std::floor(100.0 * counts.done / counts.total + 0.5));
    return counts;
}

QVariantList boardColumns(const std::vector<Json> &columns, const std::vector<Json> &tasks,
                          const TaskFilter &filter, const QString &userId, const QDate &today)
{
    // A board repeats a few due days and assignees over many cards: each is written once.
    QHash<QString, QString> dueTexts;
    QHash<QString, QString> initials;
    const auto dueText = [&dueTexts](const QString &due) {
        auto it = dueTexts.constFind(due);
        if (it == dueTexts.constEnd())
            it = dueTexts.insert(due, fmt::fmtDay(due));
        return *it;
    };
    const auto initialsText = [&initials](const QString &name) {
        auto it = initials.constFind(name);
        if (it == initials.constEnd())
            it = initials.insert(name, fmt::initialsOf(name));
        return *it;
    };
    // Every task read once into its column, each column then ordered as columnTasks orders it:
    // a scan of every task per column would read each one's column as often as there are
    // columns.
    QHash<QString, std::vector<const Json *>> byColumn;
    // Pointers are collected in the order of the tasks, which the stable sort below needs to keep
    // ties as given. Tasks whose column is not among the columns are grouped too, but never drawn.
    for (const Json &task : tasks)
        byColumn[text(task, "column_id")].push_back(&task);
    const bool filtered = filter.any();
    QVariantList out;
    for (const Json &column : columns) {
        const QString id = text(column, "id");
        // Indexing creates an empty list for a column without tasks, so that column is still
        // drawn, with a count of 0.
        std::vector<const Json *> &inColumn = byColumn[id];
        std::stable_sort(inColumn.begin(), inColumn.end(), [](const Json *a, const Json *b) {
            return positionOf(*a) < positionOf(*b);
        });
        QVariantList shown;
        QVariantList all;
        shown.reserve(static_cast<qsizetype>(inColumn.size()));
        for (const Json *task : inColumn) {
            const QString taskId = text(*task, "id");
            // A card hidden by the filter still counts for a drop's place among the column's
            // cards, by its id alone; with no filter, every card is shown and nothing more is
            // needed.
            if (filtered) {
                // Has to come before the filter test, or hidden cards would be missing from the
                // list that gives a drop its place.
                all.append(QVariantMap{{u"id"_s, taskId}});
                if (!taskPasses(*task, filter, userId, today))
                    continue;
            }
            const QString due = text(*task, "due_date");
            const auto dueDay = dayOf(due);
            const QString assignee = text(*task, "assignee_name");
            const QString label = text(*task, "label");
            // What a card leaves out it has not (no label, no due day, nobody, not late, not
            // by the rule): the board turns every card's map into a script object as it gets
            // them, shown or not yet.
            QVariantMap card{
                {u"id"_s, taskId},
                {u"title"_s, text(*task, "title")},
                {u"priority"_s, text(*task, "priority")},
            };
            if (!label.isEmpty())
                card.insert(u"label"_s, label);
            if (dueDay) {
                card.insert(u"due"_s, dueText(due));
                // Set in "done" columns as well, although countTasks leaves those tasks out of its
                // overdue figure.
                if (taskLate(*task, today))
                    card.insert(u"late"_s, true);
            }
            if (text(*task, "assigned_via") == u"auto"_s)
                card.insert(u"auto"_s, true);
            if (!assignee.isEmpty()) {
                card.insert(u"assignee"_s, assignee);
                card.insert(u"initials"_s, initialsText(assignee));
            }
            shown.append(card);
        }
        // Without a filter the id list stays empty, so the total has to come from the shown cards.
        const qsizetype total = filtered ? all.size() : shown.size();
        const QColor fallback =
            fmt::tone(text(column, "column_type") == u"done"_s ? u"ok"_s : u"muted"_s);
        // The count is a plain number while every card is visible, "7", and shown over total once
        // some are hidden, "3/7". A filter that hides nothing still gives the plain form.
        QVariantMap entry{
            {u"id"_s, id},
            {u"title"_s, text(column, "name")},
            {u"color"_s, fmt::hexColor(text(column, "color"), fallback)},
            {u"cards"_s, shown},
            {u"count"_s, shown.size() == total
                             ? QString::number(total)
                             : QString::number(shown.size()) + u'/' + QString::number(total)},
        };
        if (filtered)
            entry.insert(u"allCards"_s, all);
        out.append(entry);
    }
    return out;
}

} // namespace velto::center::operational
