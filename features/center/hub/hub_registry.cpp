/*
 * Builds the Center hub's sections from a JSON resource and narrows them to what one session may
 * see. load() turns resource rows into sections, sections() merges base, modules and extensions()
 * by title, and visibleSections() filters that result through visible(). Nothing stores the merged
 * list, so a change to extensions() or to the two CRM flags shows at the next call. Those flags
 * are process-wide, and registerSessionReset() has the session scope clear the refusal flag.
 */
#include "features/center/hub/hub_registry.h"

#include "core/json_text.h"
#include "features/center/core/center_session.h"

#include "core/session_scope.h"

#include <QFile>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::HubRegistry {
namespace {

bool g_userInternal = true;
bool g_crmInternalOnly = false;

// "show" comes as a string, as {"can": p} or as {"any": [p, q]}. A string other than "crm" means
// Always, and "can" wins when an object holds both keys.
HubVisibility visibilityOf(const Json &show)
{
    if (show.is_string())
        return {show == "crm" ? HubVisibility::Kind::Crm : HubVisibility::Kind::Always, {}};
    if (show.contains("can"))
        return {HubVisibility::Kind::Can, {core::stringMember(show, "can")}};
    HubVisibility any{HubVisibility::Kind::Any, {}};
    for (const auto &permission : show.value("any", Json::array()))
        any.permissions.append(QString::fromStdString(permission.get<std::string>()));
    return any;
}

// The sections of the registry resource under key ("base" or "modules").
std::vector<HubSection> load(const char *key)
{
    // Parsed on the first call and shared by both keys. A file that won't open gives an empty
    // object and malformed text a discarded value; the check below turns both into an empty list
    // instead of an exception.
    static const Json table = [] {
        QFile file(u":/qt/qml/Velto/Center/hub_sections.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return Json::object();
        return Json::parse(file.readAll().toStdString(), nullptr, false);
    }();
    std::vector<HubSection> sections;
    if (!table.is_object() || !table.contains(key))
        return sections;
    for (const auto &row : table[key]) {
        HubSection section{
            core::stringMember(row, "title"), core::stringMember(row, "subtitle"), {}};
        // An entry without "show" counts as "always".
        for (const auto &entry : row.value("entries", Json::array()))
            section.entries.push_back(
                {core::stringMember(entry, "title"), core::stringMember(entry, "subtitle"),
                 core::stringMember(entry, "icon"), core::stringMember(entry, "tint"),
                 visibilityOf(entry.value("show", Json("always"))),
                 core::stringMember(entry, "screen"), core::stringMember(entry, "location")});
        sections.push_back(std::move(section));
    }
    return sections;
}

} // namespace

std::vector<HubSection> baseSections()
{
    return load("base");
}

std::vector<HubSection> moduleSections()
{
    return load("modules");
}

std::vector<HubSection> &extensions()
{
    // Callers get the list itself, so what they add stays for the life of the process.
    static std::vector<HubSection> list;
    return list;
}

std::vector<HubSection> merge(std::vector<HubSection> base, const std::vector<HubSection> &extra)
{
    // Base [A: a1] with extra [A: a2, B: b1] gives [A: a1, a2; B: b1]. An appended section joins
    // the search, so a later extra of the same title merges into it.
    for (const HubSection &section : extra) {
        auto same = std::find_if(base.begin(), base.end(),
                                 [&](const HubSection &s) { return s.title == section.title; });
        if (same == base.end()) {
            base.push_back(section);
            continue;
        }
        if (same->subtitle.isEmpty())
            same->subtitle = section.subtitle;
        same->entries.insert(same->entries.end(), section.entries.begin(), section.entries.end());
    }
    return base;
}

std::vector<HubSection> sections()
{
    std::vector<HubSection> extra = moduleSections();
    const auto &more = extensions();
    extra.insert(extra.end(), more.begin(), more.end());
    return merge(baseSections(), extra);
}

void setUserInternal(bool internal)
{
    g_userInternal = internal;
}

bool userInternal()
{
    return g_userInternal;
}

void setCrmInternalOnly(bool only)
{
    g_crmInternalOnly = only;
}

void registerSessionReset()
{
    // The static's initializer runs once, so repeated calls add one reset.
    static const bool registered = [] {
        // A refusal of CRM was the previous account's; the next one starts unrestricted.
        core::SessionScope::instance().add(u"center_hub"_s, [] { g_crmInternalOnly = false; });
        return true;
    }();
    (void)registered;
}

bool crmInternalOnly()
{
    return g_crmInternalOnly;
}

bool visible(const HubEntry &entry, const CenterSession &session)
{
    switch (entry.visibility.kind) {
    case HubVisibility::Kind::Always:
        return true;
    case HubVisibility::Kind::Can:
        // value(0) yields an empty string on an empty list, where indexing would be out of range.
        return session.can(entry.visibility.permissions.value(0));
    case HubVisibility::Kind::Any:
        return session.canAny(entry.visibility.permissions);
    case HubVisibility::Kind::Crm:
        // The permission alone is not enough: an external account or an earlier refusal hides CRM
        // too.
        return g_userInternal && !g_crmInternalOnly && session.can(u"marketing:crm:view"_s);
    }
    return false;
}

std::vector<HubSection> visibleSections(const CenterSession &session)
{
    std::vector<HubSection> result;
    // Each section is a copy, so entries can be erased and the rest moved out.
    for (HubSection section : sections()) {
        std::erase_if(section.entries,
                      [&](const HubEntry &entry) { return !visible(entry, session); });
        if (!section.entries.empty())
            result.push_back(std::move(section));
    }
    return result;
}

} // namespace velto::center::HubRegistry
