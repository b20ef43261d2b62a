#include "core/json_text.h"

#include <nlohmann/json.hpp>

namespace velto::core {

std::optional<QString> memberText(const Json &map, const char *member)
{
    if (!map.is_object())
        return std::nullopt;
    const auto it = map.find(member);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

QString memberText(const Json &map, const char *member, const QString &fallback)
{
    return memberText(map, member).value_or(fallback);
}

} // namespace velto::core
