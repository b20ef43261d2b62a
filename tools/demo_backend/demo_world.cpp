/*
 * Works on the records that the demo's areas share: it marks notifications read by what they refer
 * to, counts the unread ones and finds a person by id. Both marking methods touch only rows that
 * are still unread, so they return the number of real changes, and a repeated call gives 0.
 */
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <cstdio>

using velto::core::Json;

namespace velto::demo {

int DemoWorld::readNotificationsOf(const std::string &key, const std::string &value)
{
    int changed = 0;
    for (Json &n : notifications) {
        const Json data = n.value("data", Json::object());
        // The object test comes first because value() throws on anything else. A missing key
        // yields null, which equals no text.
        if (!n.value("read", false) && data.is_object() && data.value(key, Json()) == value) {
            n["read"] = true;
            ++changed;
        }
    }
    return changed;
}

int DemoWorld::readCenterNotificationsOf(const std::string &type, const std::string &id)
{
    int changed = 0;
    // An absent "reference_id" reads as null and so matches no id.
    for (Json &n : centerNotifications)
        if (!n.value("is_read", false) && n.value("reference_type", "") == type &&
            n.value("reference_id", Json()) == Json(id)) {
            n["is_read"] = true;
            ++changed;
        }
    return changed;
}

int DemoWorld::unreadNotifications() const
{
    int unread = 0;
    for (const Json &n : notifications)
        unread += n.value("read", false) ? 0 : 1;
    return unread;
}

void DemoWorld::logCount(const char *what, int n)
{
    std::fprintf(stderr, "count %s %d\n", what, n);
}

const Json *DemoWorld::person(const std::string &userId) const
{
    for (const Json &p : people)
        if (p.value("id", "") == userId)
            return &p;
    return nullptr;
}

} // namespace velto::demo
