/*
 * Reads the directory answer into typed values. PeopleDirectory::fromJson() moves each person's
 * record into a Person, which keeps the raw JSON and reads a field only when its method is called,
 * while departments, filter options, rights and counts are converted at once. Copies of a Person
 * share one unchangeable record. A wrong kind for a main list or a count throws PeopleTypeError
 * and fails the whole load, whereas wrong flags and nested objects fall back to false or empty.
 */
#include "features/people/people_models.h"

#include "core/format/people_match.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

using core::Json;

namespace {

// The entries of a list member that are objects; absent gives none, another kind throws.
std::vector<Json> objectList(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    std::vector<Json> list;
    if (value.is_null())
        return list;
    if (!value.is_array())
        throw PeopleTypeError(std::string("\"") + member + "\" bukan daftar");
    for (const Json &entry : value)
        if (entry.is_object())
            list.push_back(entry);
    return list;
}

// Returns a reference, so the fallback object is static and outlives the call.
const Json &objectOrEmpty(const Json &map, const char *member)
{
    static const Json empty = Json::object();
    const Json &value = core::memberOf(map, member);
    return value.is_object() ? value : empty;
}

// Only a JSON true counts: the text "true" or the number 1 reads as false, so a right is not
// granted by a loosely typed value.
bool strictFlag(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    return value.is_boolean() && value.get<bool>();
}

// A number truncated to an integer, 0 for null; another kind throws.
qint64 countOf(const Json &value, const char *what)
{
    if (value.is_null())
        return 0;
    if (!value.is_number())
        throw PeopleTypeError(std::string("\"") + what + "\" bukan angka");
    // Cuts toward zero: 12.9 becomes 12 and -1.5 becomes -1.
    return static_cast<qint64>(std::trunc(value.get<double>()));
}

std::vector<FilterOption> options(const Json &filters, const char *member)
{
    std::vector<FilterOption> list;
    // An option without a name gets an empty one, and a missing or null count becomes 0.
    for (const Json &entry : objectList(filters, member))
        list.push_back({core::memberText(entry, "name", QString()),
                        countOf(core::memberOf(entry, "count"), "count")});
    return list;
}

} // namespace

// Takes the first character of at most two words: "Siti Nur Aisyah" gives "SN", "budi" gives "B"
// and a blank name gives an empty text.
QString initialsOf(const QString &name)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        result += words[i].left(1).toUpper();
    return result;
}

// Starts from an empty object and not a null pointer, because the field methods dereference m_raw
// without a check.
Person::Person() : m_raw(std::make_shared<const Json>(Json::object())) {}

Person::Person(Json raw) : m_raw(std::make_shared<const Json>(std::move(raw))) {}

// Text made only of blanks counts as absent, so callers can fall back to another field without
// testing for emptiness themselves.
std::optional<QString> Person::trimmed(const char *member) const
{
    const auto text = core::memberText(*m_raw, member);
    if (!text)
        return std::nullopt;
    QString value = text->trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

QString Person::id() const
{
    return core::memberText(*m_raw, "id", QString());
}

std::optional<QString> Person::sub() const
{
    return core::memberText(*m_raw, "sub");
}

std::optional<QString> Person::employeeId() const
{
    return core::memberText(*m_raw, "employeeId");
}

QString Person::name() const
{
    return core::memberText(*m_raw, "name", QString());
}

QString Person::email() const
{
    return core::memberText(*m_raw, "email", QString());
}

bool Person::isHead() const
{
    return strictFlag(*m_raw, "isHead");
}

// The pointer leads into the shared record, so it must not outlive the last Person that holds that
// record.
const Json *Person::project() const
{
    const Json &value = core::memberOf(*m_raw, "project");
    return value.is_object() ? &value : nullptr;
}

std::optional<QString> Person::projectName() const
{
    const Json *p = project();
    if (!p)
        return std::nullopt;
    const auto text = core::memberText(*p, "name");
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

std::vector<Json> Person::projects() const
{
    // A wrong kind here gives no projects instead of an error, so one odd record does not break a
    // search or a list that reads it.
    try {
        return objectList(*m_raw, "projects");
    } catch (const PeopleTypeError &) {
        return {};
    }
}

QStringList Person::projectNames() const
{
    QStringList names;
    for (const Json &entry : projects()) {
        const QString name = core::memberText(entry, "name", QString());
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

const Json *Person::supervisor() const
{
    const Json &value = core::memberOf(*m_raw, "supervisor");
    return value.is_object() ? &value : nullptr;
}

std::optional<QString> Person::supervisorId() const
{
    const Json *record = supervisor();
    if (!record)
        return std::nullopt;
    // Trimming serves only the blank test. The id is returned as it stands in the record, unlike
    // projectName(), which returns trimmed text.
    const auto id = core::memberText(*record, "id");
    if (!id || id->trimmed().isEmpty())
        return std::nullopt;
    return id;
}

std::optional<qint64> Person::version() const
{
    // Without a numeric version the answer is empty, not 0, so a caller can tell "no version" from
    // version 0.
    const Json &value = core::memberOf(*m_raw, "version");
    if (!value.is_number())
        return std::nullopt;
    return static_cast<qint64>(std::trunc(value.get<double>()));
}

QStringList Person::lockedFields() const
{
    QStringList list;
    const Json &value = core::memberOf(*m_raw, "lockedFields");
    if (value.is_array())
        for (const Json &entry : value)
            list.append(core::textOf(entry));
    return list;
}

// Returns a copy, and an empty object for a missing or wrong member, so callers can look up keys
// without a null check.
Json Person::fieldSources() const
{
    const Json &value = core::memberOf(*m_raw, "fieldSources");
    return value.is_object() ? value : Json::object();
}

std::vector<std::pair<QString, QString>> Person::appRoles() const
{
    std::vector<std::pair<QString, QString>> roles;
    const Json &value = core::memberOf(*m_raw, "appRoles");
    if (value.is_object())
        for (const auto &[key, role] : value.items())
            roles.emplace_back(QString::fromStdString(key), core::textOf(role));
    return roles;
}

QStringList Person::absensiLinks() const
{
    QStringList list;
    const Json &links = core::memberOf(*m_raw, "links");
    const Json &absensi = core::memberOf(links, "absensi");
    if (absensi.is_array())
        for (const Json &entry : absensi)
            list.append(core::textOf(entry));
    return list;
}

// An absent type is unequal to the text, so such a person is neither internal nor project.
// isInternal() and isProject() are therefore not opposites.
bool Person::isInternal() const
{
    return employmentType() == u"internal"_s;
}

bool Person::isProject() const
{
    const auto type = employmentType();
    return type && *type != u"internal"_s;
}

// A missing or unfamiliar status means the person is still active.
bool Person::isOff() const
{
    const auto status = employmentStatus();
    return status &&
           (*status == u"off"_s || *status == u"terminated"_s || *status == u"resigned"_s);
}

// Falls back to the employment type when there is no position, and is empty only when both are
// missing.
std::optional<QString> Person::title() const
{
    if (auto p = position())
        return p;
    return employmentType();
}

// The project name appears only when there is no department. Position "Analis" with department
// "IT" gives "Analis · IT", and missing parts leave no stray separator.
QString Person::subtitle() const
{
    QStringList parts;
    if (auto t = title())
        parts.append(*t);
    if (auto d = department())
        parts.append(*d);
    else if (auto p = projectName())
        parts.append(*p);
    return parts.join(u" · "_s);
}

bool Person::matches(const QString &query) const
{
    if (query.isEmpty())
        return true;
    // The fields a search looks through. Both the single project and the names in the project list
    // are included, so a person is found by either.
    std::vector<std::optional<QString>> fields{name(),       email(),       phone(),
                                               code(),       position(),    employmentType(),
                                               department(), projectName(), location()};
    for (const QString &project : projectNames())
        fields.emplace_back(project);
    return core::matchesPeople(query, fields);
}

Department Department::fromJson(const Json &json)
{
    return {core::memberText(json, "name", QString()), core::memberText(json, "description"),
            core::memberText(json, "headId"), core::memberText(json, "headName")};
}

// Works on a copy so that the caller's JSON stays whole, since the other overload empties the
// records it reads. Pass an rvalue to avoid copying the full answer.
PeopleDirectory PeopleDirectory::fromJson(const Json &json)
{
    return fromJson(Json(json));
}

PeopleDirectory PeopleDirectory::fromJson(Json &&json)
{
    PeopleDirectory dir;
    // The records are moved out of the answer: a directory holds thousands of them.
    if (json.is_object()) {
        if (const auto it = json.find("people"); it != json.end() && !it->is_null()) {
            // An absent or null list means no people, but any other kind is an error. Entries that
            // are not objects are skipped.
            if (!it->is_array())
                throw PeopleTypeError("\"people\" bukan daftar");
            // One allocation for the whole list, as the size is an upper limit on the people kept.
            dir.people.reserve(it->size());
            for (Json &entry : *it)
                if (entry.is_object())
                    dir.people.emplace_back(std::move(entry));
        }
    }
    // Only the entries of "people" have been moved out by now, so the other members can still be
    // read from the same JSON.
    for (const Json &entry : objectList(json, "departments"))
        dir.departments.push_back(Department::fromJson(entry));
    const Json &filters = objectOrEmpty(json, "filters");
    dir.departmentOptions = options(filters, "departments");
    dir.projectOptions = options(filters, "projects");
    dir.positionOptions = options(filters, "positions");
    dir.locationOptions = options(filters, "locations");
    const Json &manage = objectOrEmpty(json, "canManage");
    dir.canManageCreate = strictFlag(manage, "create");
    dir.canManageEdit = strictFlag(manage, "edit");
    const Json &viewer = objectOrEmpty(json, "viewer");
    // A missing role is read as "internal". It does not by itself give edit rights, which come
    // from the separate flags.
    dir.viewerRole = core::memberText(viewer, "role", u"internal"_s);
    dir.viewerCanEdit = strictFlag(viewer, "canEdit");
    dir.viewerCanSeeOff = strictFlag(viewer, "canSeeOff");
    const Json &counts = core::memberOf(json, "counts");
    // A null count becomes 0, while a text count throws and fails the load.
    if (counts.is_object())
        for (const auto &[key, value] : counts.items())
            dir.counts.emplace_back(QString::fromStdString(key), countOf(value, "counts"));
    // False when "sources" or its flag is missing, and the org chart then shows its note about the
    // heads.
    dir.sourceCenter = strictFlag(objectOrEmpty(json, "sources"), "center");
    dir.me = core::memberText(json, "me", QString());
    return dir;
}

// An unknown key gives an empty answer, which differs from a key counted as 0.
std::optional<qint64> PeopleDirectory::count(const QString &key) const
{
    for (const auto &[name, value] : counts)
        if (name == key)
            return value;
    return std::nullopt;
}

// Accepts any of a person's three identifiers and returns the first person in list order that
// matches one. The pointer leads into the people list, so it holds only while the directory lives
// and that list is unchanged. id() is empty for a record without one, so an empty x can match such
// a person; the org chart tests for a blank head id before it calls this.
const Person *PeopleDirectory::byId(const QString &x) const
{
    for (const Person &person : people) {
        if (person.id() == x || person.sub() == x || person.employeeId() == x)
            return &person;
    }
    return nullptr;
}

} // namespace velto::people
