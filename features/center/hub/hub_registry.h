#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velto::center {

class CenterSession;

// Who may see a hub entry.
struct HubVisibility
{
    enum class Kind { Always, Can, Any, Crm };
    Kind kind = Kind::Always;
    QStringList permissions; // Can: one, Any: several
};

// One function of the Center hub: what it shows, who sees it and what it opens (a route, or,
// for a screen without one, the screen by name).
struct HubEntry
{
    QString title;
    QString subtitle;
    QString icon; // the icon's name
    QString tint; // a palette colour name, or "accent" for entries that call for action
    HubVisibility visibility;
    QString screen;
    QString location; // empty: the screen has no route of its own
};

// A titled group of entries; titles are the key by which sections merge.
struct HubSection
{
    QString title;
    QString subtitle;
    std::vector<HubEntry> entries;
};

// The Center hub's registry: the fixed sections, the modules' sections and the merge.
namespace HubRegistry {

[[nodiscard]] std::vector<HubSection> baseSections();
[[nodiscard]] std::vector<HubSection> moduleSections();
// Further sections merged after the modules' (none by default).
[[nodiscard]] std::vector<HubSection> &extensions();
// base with each extra section appended, or its entries added to the base section of the same
// title (the base subtitle kept unless it has none).
[[nodiscard]] std::vector<HubSection> merge(std::vector<HubSection> base,
                                            const std::vector<HubSection> &extra);
// merge(base, modules followed by extensions).
[[nodiscard]] std::vector<HubSection> sections();

// CRM is for internal accounts only: the signed-in account's flag (true when nobody is signed
// in), and whether a CRM request was refused as internal-only during this user's session.
void setUserInternal(bool internal);
[[nodiscard]] bool userInternal();
void setCrmInternalOnly(bool only);
[[nodiscard]] bool crmInternalOnly();
// Hands the CRM refusal flag to the session scope, so that sign-out and a change of account clear
// it (once per process; start-up calls it).
void registerSessionReset();

[[nodiscard]] bool visible(const HubEntry &entry, const CenterSession &session);
// The sections with only the entries visible to session; empty sections dropped.
[[nodiscard]] std::vector<HubSection> visibleSections(const CenterSession &session);

} // namespace HubRegistry
} // namespace velto::center
