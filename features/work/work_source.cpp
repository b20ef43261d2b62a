/*
 * Shared helpers for turning a JSON answer into work items: centerGet fetches it, pickList finds
 * its records and a caller's WorkItemMap makes an item of each. An empty optional passes through
 * this chain as "does not apply to the user", which differs from an empty list, where nothing is
 * waiting. The other functions read single fields of a record or derive an item's texts and
 * urgency. No state is kept here; the present time comes from core::Clock.
 */
#include "features/work/work_source.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/format/dates.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

QString workTextForm(const core::Json &value)
{
    // Strings are taken bare because dump() would keep their quotes; the number 12 becomes "12"
    // and true becomes "true".
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

bool WorkSource::enabled(const core::Me *) const
{
    return true;
}

Urgency urgencyFor(const std::optional<QDateTime> &due)
{
    if (!due)
        return Urgency::Later;
    // Read once, so that all limits are measured from the same moment. At 15:00 on the 10th, 14:59
    // is overdue, 23:00 is today, 23:59 on the 13th is soon and midnight starting the 14th is
    // later.
    const QDateTime now = core::Clock::instance().now().toLocalTime();
    const QDateTime tomorrow(now.date().addDays(1), QTime(0, 0));
    if (*due < now)
        return Urgency::Overdue;
    if (*due < tomorrow)
        return Urgency::Today;
    // Three calendar days after tomorrow, so that a change to or from summer time does not
    // move the window's end by an hour.
    if (*due < QDateTime(now.date().addDays(4), QTime(0, 0)))
        return Urgency::Soon;
    return Urgency::Later;
}

bool isNotOfferedStatus(int status)
{
    switch (status) {
    case 401:
    case 403:
    case 404:
    case 405:
    case 501:
    case 502:
    case 503:
        return true;
    default:
        return false;
    }
}

QCoro::Task<std::optional<core::Json>> centerGet(core::VovOda &api, QString path, QUrlQuery query)
{
    try {
        co_return co_await api.get(u"/center/api/v1/"_s + path, query);
    } catch (const core::ApiException &e) {
        if (isNotOfferedStatus(e.status()))
            co_return std::nullopt;
        // A 500, for instance, stays an exception: when a load fails, WorkSources keeps the
        // source's previous count, while an empty optional would set it to zero.
        throw;
    }
}

std::vector<WorkItem> mapWorkItems(const std::vector<core::Json> &rows, const WorkItemMap &map)
{
    std::vector<WorkItem> items;
    for (const core::Json &row : rows) {
        if (!row.is_object())
            continue;
        if (auto item = map(row))
            items.push_back(std::move(*item));
    }
    return items;
}

WorkItems workItemsOf(const std::optional<core::Json> &answer, const char *listKey,
                      const WorkItemMap &map)
{
    if (!answer)
        return std::nullopt;
    if (!listKey)
        return mapWorkItems(pickList(*answer), map);
    // An answer of another shape, or without an array under listKey, means no items, not a source
    // that does not apply.
    if (!answer->is_object())
        return std::vector<WorkItem>();
    const auto list = answer->find(listKey);
    if (list == answer->end() || !list->is_array())
        return std::vector<WorkItem>();
    return mapWorkItems(pickList(*list), map);
}

// The path, query and map are taken by value so that they outlive the caller's temporaries while
// the coroutine is suspended; api is a reference and must live until the task ends.
QCoro::Task<WorkItems> centerItems(core::VovOda &api, QString path, QUrlQuery query,
                                   WorkItemMap map)
{
    const auto answer = co_await centerGet(api, std::move(path), std::move(query));
    co_return workItemsOf(answer, nullptr, map);
}

std::vector<core::Json> pickList(const core::Json &value)
{
    std::vector<core::Json> rows;
    if (value.is_array()) {
        for (const core::Json &element : value) {
            if (element.is_object())
                rows.push_back(element);
        }
        return rows;
    }
    if (!value.is_object())
        return rows;
    for (const char *key : {"data", "items", "results", "rows", "tasks", "letters"}) {
        const auto it = value.find(key);
        if (it == value.end())
            continue;
        // Wrappers may be nested: {"data": {"items": [{"id": 1}]}} gives the inner record. A key
        // that yields nothing does not end the search, so an empty "data" still lets "rows"
        // answer.
        rows = pickList(*it);
        if (!rows.empty())
            return rows;
    }
    return {};
}

std::optional<QString> workStr(const core::Json &row, const QStringList &keys)
{
    if (!row.is_object())
        return std::nullopt;
    for (const QString &key : keys) {
        const auto it = row.find(key.toStdString());
        if (it == row.end() || it->is_null())
            continue;
        const QString text = workTextForm(*it);
        // Trimming serves only this test; the text is returned with its spaces.
        if (!text.trimmed().isEmpty())
            return text;
    }
    return std::nullopt;
}

QString workAgo(const QString &isoText)
{
    const auto at = core::Dates::parseIso(isoText);
    if (!at)
        return {};
    const QDateTime local = at->toLocalTime();
    const qint64 seconds = local.secsTo(core::Clock::instance().now());
    // The lower bound makes an age under a minute, or a time still in the future, read as 1
    // minute.
    if (seconds < 3600)
        return u"%1 mnt lalu"_s.arg(std::clamp<qint64>(seconds / 60, 1, 59));
    if (seconds < 86'400)
        return u"%1 jam lalu"_s.arg(seconds / 3600);
    return workShortDate(local);
}

QString workShortDate(const QDateTime &time)
{
    return core::Dates::indonesian().toString(time.toLocalTime(), u"d MMM"_s);
}

bool workFlag(const core::Json &row, const char *key)
{
    if (!row.is_object())
        return false;
    const auto it = row.find(key);
    // The type is checked first because get<bool>() throws on anything else; 1 and "true"
    // therefore count as false.
    return it != row.end() && it->is_boolean() && it->get<bool>();
}

QString workJoin(const QStringList &parts)
{
    // Empty parts are dropped before joining so that no separator dangles: "A", "" and "B" give "A
    // · B".
    QStringList present;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            present.append(part);
    }
    return present.join(u" · "_s);
}

} // namespace velto::work
