/*
 * Turns the queries of a picker sheet into rows and supplies the specs for choosing employees and
 * users. A query goes through the spec's own search function in a detached coroutine; its outcome
 * replaces the rows or sets the failure, and the view is then told once. A running counter decides
 * which answer counts, so answers may arrive in any order. The specs map the server's JSON to
 * rows, and the employee spec has a second step that gives a chosen user without an HR record an
 * employee id.
 */
#include "features/center/search/search_picker_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

SearchPickerState::SearchPickerState(std::shared_ptr<const PickerSpec> spec, QObject *parent)
    : QObject(parent), m_spec(std::move(spec))
{}

// The order of the checks matters: a failure wins over rows kept from an earlier search, and
// Loading lasts only until the first success. A later search therefore leaves the phase as it was
// until it lands.
SearchPickerState::Phase SearchPickerState::phase() const
{
    if (!m_failure.isEmpty())
        return Phase::Failed;
    if (!m_loaded)
        return Phase::Loading;
    return m_items.empty() ? Phase::Empty : Phase::Items;
}

QVariantList SearchPickerState::items() const
{
    QVariantList list;
    for (const PickItem &item : m_items) {
        QVariantMap row = toMap(item);
        // The view gets no raw record with its rows; itemAt still returns it for the row that is
        // picked.
        row.remove(u"raw"_s);
        row.insert(u"initials"_s, fmt::initialsOf(item.name));
        list.append(row);
    }
    return list;
}

void SearchPickerState::search(const QString &query)
{
    // The counter goes up before the coroutine starts, and the new value travels with it as its
    // own number. After two quick queries, run 1 finds m_sequence at 2 and drops its answer.
    core::detach(run(query, ++m_sequence), lcCenter(), "picker search");
}

QCoro::Task<> SearchPickerState::run(QString query, quint64 sequence)
{
    QPointer<SearchPickerState> self(this);
    // The search lambda is itself a coroutine and reads its captures from the function object in
    // the spec, so this reference must last until the answer is there.
    const auto spec = m_spec; // the sheet may close before the answer
    std::vector<PickItem> found;
    // The exception is only kept here, because a failure of an outdated search must be dropped
    // just like its rows.
    std::exception_ptr failure;
    try {
        found = co_await spec->search(query);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the newest search of a sheet still open lands.
    if (!self || sequence != m_sequence)
        co_return;
    // A failure leaves m_items alone, so the rows of the last success are there again once a
    // search succeeds or are replaced by it.
    if (failure) {
        m_failure = failureMap(failure);
    } else {
        m_failure.clear();
        m_items = std::move(found);
        // Copied from m_items, since found has been moved from by now. From here on the phase can
        // no longer be Loading.
        m_loaded = m_items;
    }
    Q_EMIT changed();
}

QVariantMap SearchPickerState::itemAt(int index) const
{
    // An index outside the current rows gives an empty map, which also covers a tap that comes
    // after the list became shorter.
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    return toMap(m_items[static_cast<std::size_t>(index)]);
}

QVariantMap SearchPickerState::clearItem()
{
    return toMap(PickItem{QString(), u"Tidak ada"_s, std::nullopt, {}});
}

QVariantMap SearchPickerState::toMap(const PickItem &item)
{
    QVariantMap map{{u"id"_s, item.id}, {u"name"_s, item.name}, {u"raw"_s, item.raw}};
    // The key is present even without a subtitle, with an invalid value that fromMap reads back as
    // no subtitle.
    map.insert(u"subtitle"_s, item.subtitle ? QVariant(*item.subtitle) : QVariant());
    return map;
}

PickItem SearchPickerState::fromMap(const QVariantMap &map)
{
    PickItem item{map.value(u"id"_s).toString(), map.value(u"name"_s).toString(), std::nullopt,
                  map.value(u"raw"_s).toMap()};
    if (const QVariant subtitle = map.value(u"subtitle"_s);
        subtitle.isValid() && !subtitle.isNull())
        item.subtitle = subtitle.toString();
    return item;
}

namespace pickers {
namespace {

QString memberOr(const Json &row, const char *key)
{
    return core::memberText(row, key, QString());
}

QVariantMap rawOf(const Json &row)
{
    return core::toVariant(row).toMap();
}

// Whether every word of the query is in one of the texts (case folded).
bool matchesWords(const QStringList &words, const QStringList &texts)
{
    // With no words the loop does not run and the row matches. The words may be spread over the
    // texts: "budi hr" matches the name "Budi" with the department "HR".
    for (const QString &word : words) {
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const QString &text) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        if (!found)
            return false;
    }
    return true;
}

} // namespace

PickItem employeeItem(const Json &row)
{
    PickItem item;
    const Json &hasHris = core::memberOf(row, "has_hris");
    // Only an explicit false marks a user without an HR record. The "sub:" prefix keeps such an id
    // apart from employee ids, and the employee spec's resolve step looks for it.
    if (hasHris.is_boolean() && !hasHris.get<bool>())
        item.id = u"sub:"_s + memberOr(row, "sub");
    else
        item.id = memberOr(row, "id");
    item.name = memberOr(row, "full_name");
    QStringList parts;
    if (const QString position = memberOr(row, "position"); !position.isEmpty())
        parts.append(position);
    const QString department = memberOr(row, "department");
    // The project stands in only when the department is empty: position "Staf", no department and
    // project "Gudang" give "Staf · Gudang".
    const QString place = department.isEmpty() ? memberOr(row, "project") : department;
    if (!place.isEmpty())
        parts.append(place);
    static const QStringList gone{u"resigned"_s, u"terminated"_s, u"inactive_account"_s};
    if (gone.contains(memberOr(row, "employment_status")))
        parts.append(u"non-aktif"_s);
    item.subtitle = parts.join(u" · "_s);
    item.raw = rawOf(row);
    return item;
}

PickItem userItem(const Json &row)
{
    PickItem item;
    item.id = memberOr(row, "id");
    const QString name = memberOr(row, "full_name");
    // A user without a name is listed under the email, which then shows as both name and subtitle.
    item.name = name.isEmpty() ? memberOr(row, "email") : name;
    item.subtitle = memberOr(row, "email");
    item.raw = rawOf(row);
    return item;
}

std::shared_ptr<const PickerSpec> employee(CenterApi &api, QString title, bool allowClear,
                                           bool ensure, QString status,
                                           std::function<void(QString)> toast)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = std::move(title);
    spec->allowClear = allowClear;
    // The spec can outlive the api it was made with. The guarded pointer lets each call fall back
    // to the process-wide instance instead of using a dangling reference.
    QPointer<CenterApi> client(&api);
    spec->search = [client, status](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterQuery q{{u"q"_s, query.toStdString()}, {u"limit"_s, 30}};
        // Only "all" is sent on; with another status the request has no status parameter.
        if (status == u"all")
            q.emplace_back(u"status"_s, "all");
        CenterApi &api = client ? *client : CenterApi::instance();
        const QString path = u"/hris/employees/lookup"_s;
        const std::vector<Json> rows = co_await api.list(path, std::move(q));
        std::vector<PickItem> items;
        for (const Json &row : rows)
            items.push_back(employeeItem(row));
        co_return items;
    };
    spec->resolve = [client, ensure, toast](PickItem item) -> QCoro::Task<std::optional<PickItem>> {
        // An id without the prefix already belongs to an HR record, so the choice goes through
        // unchanged and without a request.
        if (!item.id.startsWith(u"sub:"))
            co_return item;
        // No value means that the choice is refused, which differs from an item with an empty id.
        if (!ensure) {
            if (toast)
                toast(item.name + u" belum punya catatan HRIS."_s);
            co_return std::nullopt;
        }
        try {
            Json body = Json::object();
            // Cuts off the four characters of "sub:", so "sub:abc" is sent as "abc".
            body["sub"] = item.id.mid(4).toStdString();
            CenterApi &api = client ? *client : CenterApi::instance();
            const QString path = u"/hris/employees/ensure"_s;
            const Json made = co_await api.post(path, std::move(body));
            const Json answer = CenterApi::map(made);
            const Json &id = core::memberOf(answer, "id");
            PickItem ensured = item;
            ensured.id = core::memberText(answer, "id", QString());
            // The raw record is brought in line with the new id and flag, so that code reading raw
            // sees the same employee as code reading the item's id.
            ensured.raw.insert(u"id"_s, core::toVariant(id));
            ensured.raw.insert(u"has_hris"_s, true);
            co_return ensured;
        } catch (...) {
            // Errors end here as a toast and a refused choice; they do not reach the caller.
            if (toast)
                toast(u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
            co_return std::nullopt;
        }
    };
    return spec;
}

std::shared_ptr<const PickerSpec> user(CenterApi &api, QString title, bool allowClear)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = std::move(title);
    spec->allowClear = allowClear;
    QPointer<CenterApi> client(&api);
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &api = client ? *client : CenterApi::instance();
        const std::vector<Json> rows = co_await api.availableUsers();
        // The query is not sent to the server. Runs of spaces collapse first, so "  budi   hr "
        // becomes the two words "budi" and "hr".
        const QStringList words = query.simplified().split(u' ', Qt::SkipEmptyParts);
        std::vector<PickItem> named;
        std::vector<PickItem> others;
        for (const Json &row : rows) {
            const QString name = memberOr(row, "full_name");
            const QStringList texts{name, memberOr(row, "email"), memberOr(row, "position"),
                                    memberOr(row, "department")};
            if (!matchesWords(words, texts))
                continue;
            // Rows whose name holds every word come first.
            (words.isEmpty() || matchesWords(words, {name}) ? named : others)
                .push_back(userItem(row));
        }
        // Joining two lists keeps the server's order within each group. For "budi", a row named
        // Budi comes before one that has it only in the email; an empty query puts all rows in the
        // first group.
        named.insert(named.end(), others.begin(), others.end());
        co_return named;
    };
    return spec;
}

} // namespace pickers
} // namespace velto::center

#include "moc_search_picker_state.cpp"
