/*
 * Converts the JSON answers into the organisation's types under two regimes. OrgView is read in
 * full at once, and a list or project count of the wrong kind throws OrgTypeError, which fails the
 * whole load. HrSummary only stores the document and reads a member when asked, turning missing or
 * odd values into zero, an empty list or nullptr. Small helpers at the top carry these rules, so
 * choosing between strictCount and countOf, or maps and rowsOf, decides whether bad input is an
 * error.
 */
#include "features/org/org_models.h"

#include "core/json_text.h"
#include "features/people/people_models.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

using core::Json;

namespace {

QString text(const Json &map, const char *key, const QString &fallback = {})
{
    return core::memberText(map, key, fallback);
}

std::optional<QString> optionalText(const Json &map, const char *key)
{
    const auto value = core::memberText(map, key);
    // A text of blanks counts as absent, and other texts lose their outer blanks, so callers need
    // test only for a value.
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    return value->trimmed();
}

bool flag(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    // Only a JSON true sets the flag; 1 or "true" reads as false.
    return value.is_boolean() && value.get<bool>();
}

// A number truncated toward zero, 0 for absent or null; another kind throws.
qint64 strictCount(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    if (value.is_null())
        return 0;
    if (!value.is_number())
        throw OrgTypeError(std::string("\"") + key + "\" bukan angka");
    // 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<qint64>(std::trunc(value.get<double>()));
}

// The object entries of a list member (absent or null: none); another kind throws.
template <typename T>
std::vector<T> maps(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    std::vector<T> list;
    if (value.is_null())
        return list;
    if (!value.is_array())
        throw OrgTypeError(std::string("\"") + key + "\" bukan daftar");
    for (const Json &entry : value)
        if (entry.is_object())
            list.push_back(T::fromJson(entry));
    return list;
}

const Json &objectOrEmpty(const Json &map, const char *key)
{
    // The empty object is static so that the returned reference stays valid, and a lookup inside a
    // missing object then simply finds nothing.
    static const Json empty = Json::object();
    const Json &value = core::memberOf(map, key);
    return value.is_object() ? value : empty;
}

std::vector<HrRow> rowsOf(const Json &value)
{
    std::vector<HrRow> rows;
    // Unlike maps, this gives no rows for a value that is not a list, so one odd section leaves
    // the rest of the summary readable.
    if (!value.is_array())
        return rows;
    for (const Json &entry : value)
        if (entry.is_object())
            rows.push_back({countOf(core::memberOf(entry, "count")), text(entry, "name")});
    return rows;
}

} // namespace

qint64 countOf(const Json &value)
{
    // The lenient partner of strictCount: 7.9 gives 7, while null, an object or the text "12"
    // gives 0.
    return value.is_number() ? static_cast<qint64>(std::trunc(value.get<double>())) : 0;
}

OrgCard OrgCard::fromJson(const Json &json)
{
    return {text(json, "name"), optionalText(json, "position"), optionalText(json, "unit"),
            optionalText(json, "avatarUrl")};
}

QString OrgCard::initials() const
{
    return people::initialsOf(name);
}

OrgHolder OrgHolder::fromJson(const Json &json)
{
    OrgHolder holder;
    holder.kind = text(json, "kind", u"definitif"_s);
    // Without a card object the card stays unset, and OrgTree::search then adds an empty name for
    // this holder.
    if (const Json &card = core::memberOf(json, "card"); card.is_object())
        holder.card = OrgCard::fromJson(card);
    return holder;
}

OrgUnit OrgUnit::fromJson(const Json &json)
{
    return {text(json, "id"), text(json, "name")};
}

OrgPosition OrgPosition::fromJson(const Json &json)
{
    OrgPosition p;
    p.id = text(json, "id");
    p.title = text(json, "title");
    p.unitId = text(json, "unitId");
    // A blank parent id becomes no value, which OrgTree::group treats as a root.
    p.parentId = optionalText(json, "parentId");
    p.isHead = flag(json, "isHead");
    p.dotted = flag(json, "dotted");
    p.holders = maps<OrgHolder>(json, "holders");
    return p;
}

OrgMine OrgMine::fromJson(const Json &json)
{
    return {text(json, "positionId"), text(json, "title"), optionalText(json, "unit"),
            text(json, "kind", u"definitif"_s), flag(json, "primary")};
}

OrgProjectGroup OrgProjectGroup::fromJson(const Json &json)
{
    // A count that is not a number throws through maps and OrgView::fromJson, so one bad group
    // rejects the answer.
    return {text(json, "name"), strictCount(json, "count"), maps<OrgCard>(json, "leaders")};
}

OrgView OrgView::fromJson(const Json &json)
{
    OrgView view;
    view.units = maps<OrgUnit>(json, "units");
    view.positions = maps<OrgPosition>(json, "positions");
    view.projects = maps<OrgProjectGroup>(json, "projects");
    // When "me" is missing or not an object, the empty object stands in: no own positions, no
    // manager and no manager title, without an error.
    const Json &me = objectOrEmpty(json, "me");
    view.mine = maps<OrgMine>(me, "positions");
    if (const Json &manager = core::memberOf(me, "manager"); manager.is_object())
        view.manager = OrgHolder::fromJson(manager);
    view.managerTitle = optionalText(me, "managerTitle");
    view.canSeeHrSummary = flag(json, "canSeeHrSummary");
    return view;
}

QString OrgView::unitName(const QString &unitId) const
{
    // The map is built on the first call and then kept, so units must be complete by then; later
    // changes to them are not seen. An unknown id gives an empty string, and for a repeated id the
    // last name wins.
    if (!m_unitNames) {
        m_unitNames = std::make_shared<QHash<QString, QString>>();
        for (const OrgUnit &unit : units)
            m_unitNames->insert(unit.id, unit.name);
    }
    return m_unitNames->value(unitId);
}

// The document is moved into a shared constant object and not checked here. The accessors read
// from it anew on each call, so a caller that needs a list several times should keep the result.
HrSummary::HrSummary(Json json) : m_json(std::make_shared<const Json>(std::move(json))) {}

QString HrSummary::today() const
{
    return text(*m_json, "today");
}

qint64 HrSummary::active() const
{
    // A missing "headcount" and a missing "active" both end as 0, so the result cannot tell no
    // data from no staff.
    return countOf(core::memberOf(objectOrEmpty(*m_json, "headcount"), "active"));
}

std::vector<HrRow> HrSummary::byType() const
{
    return rowsOf(core::memberOf(objectOrEmpty(*m_json, "headcount"), "byType"));
}

qint64 HrSummary::hires30() const
{
    return countOf(core::memberOf(objectOrEmpty(*m_json, "newHires"), "d30"));
}

qint64 HrSummary::exits30() const
{
    return countOf(core::memberOf(objectOrEmpty(*m_json, "exits"), "d30"));
}

std::vector<HrRow> HrSummary::internalByDivision() const
{
    return rowsOf(core::memberOf(*m_json, "internalByDivision"));
}

std::vector<HrRow> HrSummary::projectStaffByProject() const
{
    return rowsOf(core::memberOf(*m_json, "projectStaffByProject"));
}

std::vector<HrEnding> HrSummary::projectEnding() const
{
    std::vector<HrEnding> list;
    const Json &value = core::memberOf(*m_json, "projectEnding");
    // Entries keep the order of the answer; those that are not objects are dropped, and a missing
    // number within one becomes 0.
    if (value.is_array())
        for (const Json &entry : value)
            if (entry.is_object())
                list.push_back({countOf(core::memberOf(entry, "days")),
                                countOf(core::memberOf(entry, "people")),
                                countOf(core::memberOf(entry, "projects"))});
    return list;
}

const Json *HrSummary::leave() const
{
    const Json &value = core::memberOf(*m_json, "leave");
    // Nullptr stands for an absent section or one of another kind, so callers test it first. The
    // pointer is not theirs to delete and must not be used once the summary's document is gone.
    return value.is_object() ? &value : nullptr;
}

const Json *HrSummary::attendance() const
{
    const Json &value = core::memberOf(*m_json, "attendance");
    return value.is_object() ? &value : nullptr;
}

} // namespace velto::org
