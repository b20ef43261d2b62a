/*
 * Shared helpers for the marketing answers: the JSON envelopes for success and failure, paging,
 * and text search, id lookup and sorting over records kept as JSON arrays.
 */
#include "tools/demo_backend/demo_marketing_records.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

Json marketingOk(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

void marketingFail(test::Responder &r, int status, const char *code, const char *message)
{
    r.json(status, {{"success", false}, {"code", code}, {"message", message}});
}

void marketingPage(test::Responder &r, const test::RecordedRequest &request, const Json &rows)
{
    // A missing or unreadable page reads as 0 and becomes page 1.
    const int page = std::max(1, queryText(request, u"page"_s).toInt());
    const int asked = queryText(request, u"per_page"_s).toInt();
    // The default is 20 and the cap 100.
    const int per = asked > 0 ? std::min(asked, 100) : 20;
    Json slice = Json::array();
    // Page 3 of 20 starts at index 40; a page past the end gives an empty list, still with the
    // full total.
    for (auto i = static_cast<std::size_t>((page - 1) * per);
         i < rows.size() && slice.size() < static_cast<std::size_t>(per); ++i)
        slice.push_back(rows[i]);
    r.json(200, {{"success", true}, {"data", slice}, {"meta", {{"total", rows.size()}}}});
}

bool marketingMatches(const Json &record, const QString &needle,
                      std::initializer_list<const char *> keys)
{
    if (needle.isEmpty())
        return true;
    for (const char *key : keys)
        if (QString::fromStdString(recordText(record, key)).contains(needle, Qt::CaseInsensitive))
            return true;
    return false;
}

// The pointer leads into the list itself, so edits through it are stored, and it is valid only
// until the list grows or shrinks.
Json *marketingFind(Json &list, const std::string &id)
{
    for (Json &record : list)
        if (recordText(record, "id") == id)
            return &record;
    return nullptr;
}

Json marketingSortedDesc(Json rows, const char *key)
{
    // Compares as text, so times must share one sortable format; ties keep their order.
    std::stable_sort(rows.begin(), rows.end(), [key](const Json &a, const Json &b) {
        return recordText(a, key) > recordText(b, key);
    });
    return rows;
}

} // namespace velto::demo
