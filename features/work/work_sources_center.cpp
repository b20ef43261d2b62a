// The four sources that read the Center: reimbursements to approve, letters to sign, letter
// dispositions and operational tasks.
#include "features/work/work_source_kinds.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/format/dates.h"
#include "features/reminders/reminder.h"
#include "features/work/work_source.h"

#include <nlohmann/json.hpp>

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

// Matched whole and case-sensitively, both against the names that grant approval and against the
// restricted list in mayApproveReimbursements().
const QString kApprovePermission = u"hris:reimbursement:approve"_s;

// A missing text and one that parseIso() cannot read both end as nullopt, so callers have one case
// to handle. The result is in local time because callers take its date() and show it to the user.
std::optional<QDateTime> centerLocalTime(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const auto at = core::Dates::parseIso(*text);
    return at ? std::optional(at->toLocalTime()) : std::nullopt;
}

// A row without an id gives an empty string and is still listed. Callers put a prefix such as
// "reimb-" before it, which keeps the ids of different sources apart: 12 becomes "reimb-12" here
// and "task-12" there.
QString centerIdOf(const core::Json &row)
{
    return workStr(row, {u"id"_s}).value_or(QString());
}

// The Center sources share one test: the account holds the Center app.
class CenterWorkSource : public WorkSource
{
public:
    // The client is kept by reference, not owned: it has to outlive the source and any load still
    // waiting for an answer.
    explicit CenterWorkSource(core::VovOda &api) : m_api(api) {}
    // The null test comes first, so with nobody signed in the Center sources are off instead of
    // dereferencing me.
    bool enabled(const core::Me *me) const override { return me && me->has(u"velto-center"_s); }

protected:
    core::VovOda &m_api;
};

// Every permission name listed anywhere in the answer, under any key that names permissions.
void collectPermissions(const core::Json &value, QSet<QString> &names)
{
    // Walks the whole answer depth first and adds to the one set.
    // {"data":{"permissions":["a"],"roles":[{"permissions":[{"name":"b"}]}]}} gives a and b.
    // Strings, numbers and null match neither branch, which ends the recursion.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Lower-casing lets "userPermissions" match as well as "permissions", and makes the
            // "restricted" prefix test independent of case.
            const QString key = QString::fromStdString(it.key()).toLower();
            // A restricted list names what the user may not do: it grants nothing.
            if (key.contains(u"permission"_s) && !key.startsWith(u"restricted"_s) &&
                it->is_array()) {
                // Three shapes of list entry are read: an object gives its name, or else its key;
                // a string is taken as it is; anything else is taken as its JSON text, so the
                // number 7 becomes "7".
                for (const core::Json &element : *it) {
                    if (element.is_object())
                        names.insert(
                            workStr(element, {u"name"_s})
                                .value_or(workStr(element, {u"key"_s}).value_or(QString())));
                    else if (element.is_string())
                        names.insert(QString::fromStdString(element.get<std::string>()));
                    else
                        names.insert(QString::fromStdString(element.dump()));
                }
            }
            // Runs whether or not the key matched, since permissions may sit deeper, for example
            // below a list of roles.
            collectPermissions(*it, names);
        }
    } else if (value.is_array()) {
        for (const core::Json &element : value)
            collectPermissions(element, names);
    }
}

// Decides in two steps. A permission listed in the answer says yes at once; without one, the
// super-admin flag says yes unless the account's restricted list holds that same name. A super
// admin with an empty restricted list may approve, one restricted from hris:reimbursement:approve
// may not.
bool mayApproveReimbursements(const core::Json &me)
{
    QSet<QString> names;
    collectPermissions(me, names);
    if (names.contains(kApprovePermission))
        return true;
    // The account may be wrapped in "data" or be the answer itself. Both branches are lvalues of
    // the same type, so account refers into me and nothing is copied; it is valid as long as me
    // is.
    const auto data = me.find("data");
    const core::Json &account = data != me.end() && data->is_object() ? *data : me;
    QSet<QString> restricted;
    if (const auto it = account.find("restricted_permissions");
        it != account.end() && it->is_array()) {
        for (const core::Json &element : *it)
            restricted.insert(element.is_string()
                                  ? QString::fromStdString(element.get<std::string>())
                                  : QString::fromStdString(element.dump()));
    }
    return workFlag(account, "is_super_admin") && !restricted.contains(kApprovePermission);
}

// Loads in two requests, the second depending on the first: the account's permissions decide
// whether the submitted reimbursements are asked for at all.
class CenterApprovalsWorkSource final : public CenterWorkSource
{
public:
    using CenterWorkSource::CenterWorkSource;
    // Counts of a refresh are held by source key, so a key has to be unique among the sources and
    // must stay the same between loads.
    QString key() const override { return u"center-approvals"_s; }
    QString title() const override { return u"Persetujuan"_s; }
    QString glyph() const override { return u"fact_check"_s; }
    // fromRgba() reads the value as alpha, red, green, blue. The leading FF is the alpha; without
    // it the colour would be fully transparent.
    QColor colorLight() const override { return QColor::fromRgba(0xFF6A4A9A); }
    QColor colorDark() const override { return QColor::fromRgba(0xFFB094DD); }
    std::optional<QString> allUrl() const override
    {
        // The full list opens at a web address, while a single item below has a route inside the
        // app. The other Center sources give a route for both.
        return core::FeatureRegistry::centerWebUrl() + u"/hris/reimbursements"_s;
    }

    QCoro::Task<WorkItems> load() override
    {
        const auto me = co_await centerGet(m_api, u"auth/me"_s);
        // No answer, or an account that may not approve, ends with nullopt rather than an empty
        // list, and the second request is not sent.
        if (!me || !mayApproveReimbursements(*me))
            co_return std::nullopt;
        // Asks for one page of 20, oldest first, so that when more are waiting it is the longest
        // waiting ones that appear.
        QUrlQuery query;
        query.addQueryItem(u"status"_s, u"submitted"_s);
        query.addQueryItem(u"per_page"_s, u"20"_s);
        query.addQueryItem(u"sort_by"_s, u"created_at"_s);
        query.addQueryItem(u"sort_order"_s, u"asc"_s);
        // approvalOf is a plain static function without captures, so it can be passed inside the
        // co_await operand; the letters source below has to take a detour for its capturing
        // lambda.
        co_return co_await centerItems(m_api, u"hris/reimbursements"_s, query, approvalOf);
    }

private:
    static std::optional<WorkItem> approvalOf(const core::Json &row)
    {
        const QString id = centerIdOf(row);
        WorkItem item;
        item.id = u"reimb-"_s + id;
        item.title = u"Reimburse · "_s +
                     workStr(row, {u"employee_name"_s, u"submitted_by"_s}).value_or(u"Karyawan"_s);
        // Filled for a JSON number alone. An amount sent as a string leaves this empty, and the
        // subtitle is then built from the title or category.
        QString amount;
        if (const auto it = row.find("amount"); it != row.end() && it->is_number())
            amount = reminders::rupiah(it->get<double>());
        item.subtitle =
            workJoin({workStr(row, {u"title"_s, u"category"_s}).value_or(QString()), amount});
        item.glyph = u"receipt_long"_s;
        const auto created = centerLocalTime(workStr(row, {u"created_at"_s}));
        // A reimbursement has no due date of its own, so three days after its creation stand in:
        // one created on the 1st is ranked as if due on the 4th. That day is used for the ranking
        // and is not stored in item.due. Without a readable creation time the item ranks as Later.
        item.urgency = created ? urgencyFor(created->addDays(3)) : Urgency::Later;
        item.route = core::apiPath({u"center"_s, u"reimbursements"_s, id});
        item.actionLabel = u"Tinjau"_s;
        return item;
    }
};

// Letters waiting for a signature carry no deadline here; how long ago they were finalized decides
// between Today and Overdue.
class CenterLettersWorkSource final : public CenterWorkSource
{
public:
    using CenterWorkSource::CenterWorkSource;
    QString key() const override { return u"center-letters"_s; }
    QString title() const override { return u"Perlu tanda tangan"_s; }
    QString glyph() const override { return u"draw"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFF85602F); }
    QColor colorDark() const override { return QColor::fromRgba(0xFFE6C597); }
    std::optional<QString> allRoute() const override { return u"/center/letters?tab=sign"_s; }

    QCoro::Task<WorkItems> load() override
    {
        // Taken once before the request and captured by value, so every row is judged against the
        // same moment. If now is the 10th at 09:00, the limit is the 7th at 09:00: a letter
        // finalized at 08:59 that day is overdue, one finalized at 09:00 is not yet.
        const QDateTime staleBefore = core::Clock::instance().now().toLocalTime().addDays(-3);
        // Started before the await: GCC 12 destroys a capturing lambda in a co_await operand twice.
        auto loading = centerItems(
            m_api, u"letters/inbox/signing"_s, {},
            [staleBefore](const core::Json &row) -> std::optional<WorkItem> {
                const QString id = centerIdOf(row);
                WorkItem item;
                item.id = u"letter-"_s + id;
                item.title = workStr(row, {u"subject"_s}).value_or(u"Surat"_s);
                item.subtitle =
                    workJoin({workStr(row, {u"letter_number"_s}).value_or(QString()),
                              workStr(row, {u"letter_type_name"_s}).value_or(QString()),
                              workStr(row, {u"created_by_name"_s}).value_or(QString())});
                item.glyph = u"history_edu"_s;
                // A letter without a readable finalization time ranks as Today.
                const auto finalized = centerLocalTime(workStr(row, {u"finalized_at"_s}));
                item.urgency =
                    finalized && *finalized < staleBefore ? Urgency::Overdue : Urgency::Today;
                item.route = core::apiPath({u"center"_s, u"letters"_s, id});
                item.actionLabel = u"Tanda tangani"_s;
                return item;
            });
        // A QCoro task can be moved but not copied, so the named task is handed over here. It must
        // not be used after this line.
        co_return co_await std::move(loading);
    }
};

// Turns open dispositions into items that lead to the letter they belong to. The due day ranks
// them when there is one, otherwise their status does.
class CenterDispositionsWorkSource final : public CenterWorkSource
{
public:
    using CenterWorkSource::CenterWorkSource;
    QString key() const override { return u"center-dispositions"_s; }
    QString title() const override { return u"Disposisi surat"_s; }
    QString glyph() const override { return u"forward_to_inbox"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFF2F5A9E); }
    QColor colorDark() const override { return QColor::fromRgba(0xFF7FA6E6); }
    std::optional<QString> allRoute() const override
    {
        return u"/center/letters?tab=dispositions"_s;
    }

    QCoro::Task<WorkItems> load() override
    {
        QUrlQuery query;
        query.addQueryItem(u"open_only"_s, u"true"_s);
        co_return co_await centerItems(m_api, u"letters/inbox/dispositions"_s, query,
                                       dispositionOf);
    }

private:
    static std::optional<WorkItem> dispositionOf(const core::Json &row)
    {
        WorkItem item;
        item.id = u"disposition-"_s + centerIdOf(row);
        item.title = u"Disposisi · "_s + workStr(row, {u"letter_subject"_s}).value_or(u"Surat"_s);
        // The due day counts until its last minute.
        const auto dueDay = centerLocalTime(workStr(row, {u"due_date"_s}));
        // Keeps the local date and replaces the time: a due date on the 10th at 00:00 becomes the
        // 10th at 23:59, so it does not count as late during that day.
        if (dueDay)
            item.due = QDateTime(dueDay->date(), QTime(23, 59));
        // Kept optional so that the word "dari" is added together with a name and does not stand
        // alone. The "batas" part follows the same rule.
        const auto from = workStr(row, {u"from_user_name"_s});
        item.subtitle = workJoin({workStr(row, {u"instruction"_s}).value_or(QString()),
                                  from ? u"dari "_s + *from : QString(),
                                  item.due ? u"batas "_s + workShortDate(*item.due) : QString()});
        item.glyph = u"assignment_ind"_s;
        // Without a due day, a pending disposition ranks as Today. Any other status ranks as Soon,
        // and so does a missing one, because an empty optional compares unequal to the text.
        if (item.due)
            item.urgency = urgencyFor(item.due);
        else
            item.urgency =
                workStr(row, {u"status"_s}) == u"pending"_s ? Urgency::Today : Urgency::Soon;
        // The route takes the letter's id, not the disposition's. Without a letter_id the item
        // keeps no route.
        if (const auto letter = workStr(row, {u"letter_id"_s}))
            item.route = core::apiPath({u"center"_s, u"letters"_s, *letter});
        item.actionLabel = u"Tindak lanjut"_s;
        return item;
    }
};

// Turns open tasks into items that can lead to two places: a project route inside the app and a
// web address.
class CenterTasksWorkSource final : public CenterWorkSource
{
public:
    using CenterWorkSource::CenterWorkSource;
    QString key() const override { return u"center-tasks"_s; }
    QString title() const override { return u"Tugas"_s; }
    QString glyph() const override { return u"view_kanban"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFF0F7480); }
    QColor colorDark() const override { return QColor::fromRgba(0xFF4DB8C2); }
    std::optional<QString> allRoute() const override { return u"/tasks"_s; }

    QCoro::Task<WorkItems> load() override
    {
        QUrlQuery query;
        query.addQueryItem(u"status"_s, u"open"_s);
        query.addQueryItem(u"per_page"_s, u"30"_s);
        co_return co_await centerItems(m_api, u"operational/my-tasks"_s, query, taskOf);
    }

private:
    static std::optional<WorkItem> taskOf(const core::Json &row)
    {
        WorkItem item;
        item.id = u"task-"_s + centerIdOf(row);
        item.title = workStr(row, {u"title"_s, u"name"_s}).value_or(u"Tugas"_s);
        // The time of day is kept as sent, unlike a disposition's, which is moved to the end of
        // its day.
        item.due = centerLocalTime(workStr(row, {u"due_date"_s, u"due_at"_s, u"deadline"_s}));
        item.subtitle =
            workJoin({workStr(row, {u"project_name"_s, u"project"_s}).value_or(QString()),
                      workStr(row, {u"column_name"_s, u"status"_s}).value_or(QString()),
                      item.due ? u"tenggat "_s + workShortDate(*item.due) : QString()});
        item.glyph = u"task_alt"_s;
        item.urgency = urgencyFor(item.due);
        // Both the route and the fallback address are built from this id. A task without a project
        // gets no route, and a web address just when the row brings its own.
        const auto project = workStr(row, {u"project_id"_s});
        if (project)
            item.route = core::apiPath({u"center"_s, u"projects"_s, *project}) + u"?tab=1"_s;
        item.url = workStr(row, {u"url"_s, u"link"_s});
        // The row's own link wins; the project's address on the Center site is built when the row
        // has none.
        if (!item.url && project)
            item.url = core::FeatureRegistry::centerWebUrl() +
                       core::apiPath({u"operational"_s, u"projects"_s, *project});
        return item;
    }
};

} // namespace

// The source classes have internal linkage, so the four factories are the way to create them from
// other files. Each passes the client on by reference, and the source does not own it.
std::unique_ptr<WorkSource> makeCenterApprovalsWorkSource(core::VovOda &api)
{
    return std::make_unique<CenterApprovalsWorkSource>(api);
}

std::unique_ptr<WorkSource> makeCenterLettersWorkSource(core::VovOda &api)
{
    return std::make_unique<CenterLettersWorkSource>(api);
}

std::unique_ptr<WorkSource> makeCenterDispositionsWorkSource(core::VovOda &api)
{
    return std::make_unique<CenterDispositionsWorkSource>(api);
}

std::unique_ptr<WorkSource> makeCenterTasksWorkSource(core::VovOda &api)
{
    return std::make_unique<CenterTasksWorkSource>(api);
}

} // namespace velto::work
