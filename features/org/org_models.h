#pragma once

#include "core/json.h"

#include <QHash>
#include <QString>

// HrSummary holds its answer by value.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::org {

// An organisation answer with a list or a count of the wrong kind.
class OrgTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A person as the organisation views show them.
struct OrgCard
{
    QString name;
    std::optional<QString> position;
    std::optional<QString> unit;
    std::optional<QString> avatarUrl;

    [[nodiscard]] static OrgCard fromJson(const core::Json &json);
    [[nodiscard]] QString initials() const;
};

// Someone holding a position: "definitif", "plt", "plh", "rangkap" or another kind.
struct OrgHolder
{
    QString kind = QStringLiteral("definitif");
    std::optional<OrgCard> card;

    [[nodiscard]] static OrgHolder fromJson(const core::Json &json);
};

struct OrgUnit
{
    QString id;
    QString name;

    [[nodiscard]] static OrgUnit fromJson(const core::Json &json);
};

struct OrgPosition
{
    QString id;
    QString title;
    QString unitId;
    std::optional<QString> parentId;
    bool isHead = false;
    bool dotted = false;
    std::vector<OrgHolder> holders;

    [[nodiscard]] static OrgPosition fromJson(const core::Json &json);
    [[nodiscard]] bool vacant() const { return holders.empty(); }
};

// One of the signed-in user's own positions.
struct OrgMine
{
    QString positionId;
    QString title;
    std::optional<QString> unit;
    QString kind = QStringLiteral("definitif");
    bool primary = false;

    [[nodiscard]] static OrgMine fromJson(const core::Json &json);
};

// The staff of one project, apart from the position tree.
struct OrgProjectGroup
{
    QString name;
    qint64 count = 0;
    std::vector<OrgCard> leaders;

    [[nodiscard]] static OrgProjectGroup fromJson(const core::Json &json);
};

// The whole "/org" answer.
class OrgView final
{
public:
    // Throws OrgTypeError on a list or count of the wrong kind.
    [[nodiscard]] static OrgView fromJson(const core::Json &json);

    std::vector<OrgUnit> units;
    std::vector<OrgPosition> positions;
    std::vector<OrgProjectGroup> projects;
    std::vector<OrgMine> mine;
    std::optional<OrgHolder> manager;
    std::optional<QString> managerTitle;
    bool canSeeHrSummary = false;

    // The name of a unit ("" when it is not listed; a later unit of the same id wins).
    [[nodiscard]] QString unitName(const QString &unitId) const;

private:
    mutable std::shared_ptr<QHash<QString, QString>> m_unitNames;
};

// One (count, name) row of the HR summary.
struct HrRow
{
    qint64 count = 0;
    QString name;
};

struct HrEnding
{
    qint64 days = 0;
    qint64 people = 0;
    qint64 projects = 0;
};

// The "/org/hr-summary" answer, read through getters at each use.
class HrSummary final
{
public:
    explicit HrSummary(core::Json json = core::Json::object());

    [[nodiscard]] const core::Json &json() const { return *m_json; }
    [[nodiscard]] QString today() const;
    [[nodiscard]] qint64 active() const;
    [[nodiscard]] std::vector<HrRow> byType() const;
    [[nodiscard]] qint64 hires30() const;
    [[nodiscard]] qint64 exits30() const;
    [[nodiscard]] std::vector<HrRow> internalByDivision() const;
    [[nodiscard]] std::vector<HrRow> projectStaffByProject() const;
    [[nodiscard]] std::vector<HrEnding> projectEnding() const;
    // The objects, or null when the value is not an object.
    [[nodiscard]] const core::Json *leave() const;
    [[nodiscard]] const core::Json *attendance() const;

private:
    std::shared_ptr<const core::Json> m_json;
};

// A JSON number truncated toward zero; absent, null or another kind gives 0.
[[nodiscard]] qint64 countOf(const core::Json &value);

} // namespace velto::org
