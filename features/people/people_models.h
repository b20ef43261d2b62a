#pragma once

#include "core/json.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velto::people {

// A reply of the directory that does not have the shape the program reads.
class PeopleTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The upper-cased first letters of the first two words of a trimmed name; "" for a blank name.
// The one initials rule of the people and organisation views.
[[nodiscard]] QString initialsOf(const QString &name);

// One person of the directory over the JSON object the server sent; every member is read on
// demand and the record never changes. Texts other than id, sub, employeeId, name and email are
// trimmed, and a text that is blank after trimming is absent.
class Person final
{
public:
    Person();
    explicit Person(core::Json raw);

    [[nodiscard]] const core::Json &raw() const { return *m_raw; }

    [[nodiscard]] QString id() const;
    [[nodiscard]] std::optional<QString> sub() const;
    [[nodiscard]] std::optional<QString> employeeId() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] std::optional<QString> phone() const { return trimmed("phone"); }
    [[nodiscard]] std::optional<QString> code() const { return trimmed("code"); }
    [[nodiscard]] std::optional<QString> avatarUrl() const { return trimmed("avatarUrl"); }
    [[nodiscard]] std::optional<QString> position() const { return trimmed("position"); }
    [[nodiscard]] std::optional<QString> employmentType() const
    {
        return trimmed("employmentType");
    }
    [[nodiscard]] std::optional<QString> employmentStatus() const
    {
        return trimmed("employmentStatus");
    }
    [[nodiscard]] std::optional<QString> status() const { return trimmed("status"); }
    [[nodiscard]] std::optional<QString> department() const { return trimmed("department"); }
    [[nodiscard]] std::optional<QString> division() const { return trimmed("division"); }
    [[nodiscard]] std::optional<QString> location() const { return trimmed("location"); }
    [[nodiscard]] std::optional<QString> city() const { return trimmed("city"); }
    [[nodiscard]] std::optional<QString> bio() const { return trimmed("bio"); }
    [[nodiscard]] std::optional<QString> linkedin() const { return trimmed("linkedin"); }
    [[nodiscard]] std::optional<QString> joinedAt() const { return trimmed("joinedAt"); }
    [[nodiscard]] std::optional<QString> endedAt() const { return trimmed("endedAt"); }
    [[nodiscard]] std::optional<QString> endReason() const { return trimmed("endReason"); }
    [[nodiscard]] bool isHead() const;
    // The "project" object, or null when it is not an object.
    [[nodiscard]] const core::Json *project() const;
    [[nodiscard]] std::optional<QString> projectName() const;
    // The object entries of "projects", in order.
    [[nodiscard]] std::vector<core::Json> projects() const;
    [[nodiscard]] QStringList projectNames() const;
    // The "supervisor" object, or null.
    [[nodiscard]] const core::Json *supervisor() const;
    // The supervisor's "id" as text; nothing without a record, without an id, or a blank one:
    // an empty id names nobody.
    [[nodiscard]] std::optional<QString> supervisorId() const;
    [[nodiscard]] std::optional<qint64> version() const;
    [[nodiscard]] QStringList lockedFields() const;
    // "fieldSources" in the order sent (an empty object when absent).
    [[nodiscard]] core::Json fieldSources() const;
    // "appRoles" as (application, role) pairs in the order sent.
    [[nodiscard]] std::vector<std::pair<QString, QString>> appRoles() const;
    [[nodiscard]] QStringList absensiLinks() const;

    [[nodiscard]] bool isInternal() const;
    [[nodiscard]] bool isProject() const;
    [[nodiscard]] bool isOff() const;
    [[nodiscard]] std::optional<QString> title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString initials() const { return initialsOf(name()); }

    // Whether every word of query occurs in the person's searchable texts.
    [[nodiscard]] bool matches(const QString &query) const;

private:
    [[nodiscard]] std::optional<QString> trimmed(const char *member) const;

    std::shared_ptr<const core::Json> m_raw;
};

// One department of the directory's "departments" list (texts as sent, not trimmed).
struct Department
{
    QString name;
    std::optional<QString> description;
    std::optional<QString> headId;
    std::optional<QString> headName;

    [[nodiscard]] static Department fromJson(const core::Json &json);
};

// One choice of a filter sheet with its head count.
struct FilterOption
{
    QString name;
    qint64 count = 0;
};

// The whole directory as one reply delivered it, with the viewer's rights.
class PeopleDirectory final
{
public:
    // Throws PeopleTypeError when a list or a count has the wrong type. The second form takes
    // the people's records over from the answer instead of copying them.
    [[nodiscard]] static PeopleDirectory fromJson(const core::Json &json);
    [[nodiscard]] static PeopleDirectory fromJson(core::Json &&json);

    std::vector<Person> people;
    std::vector<Department> departments;
    std::vector<FilterOption> departmentOptions;
    std::vector<FilterOption> projectOptions;
    std::vector<FilterOption> positionOptions;
    std::vector<FilterOption> locationOptions;
    bool canManageCreate = false;
    bool canManageEdit = false;
    QString viewerRole = QStringLiteral("internal");
    bool viewerCanEdit = false;
    bool viewerCanSeeOff = false;
    std::vector<std::pair<QString, qint64>> counts;
    bool sourceCenter = false;
    QString me;

    // The count under key, or nothing.
    [[nodiscard]] std::optional<qint64> count(const QString &key) const;
    // The first person whose id, sub or employeeId equals x, or null.
    [[nodiscard]] const Person *byId(const QString &x) const;
};

} // namespace velto::people
