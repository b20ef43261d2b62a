/*
 * Reads loosely shaped JSON without failing on a missing or wrong-kind value. The lookups go
 * through at(), which answers null for whatever is not there, and the text readers build on one
 * another: firstStr() uses str(), which uses text().
 */
#include "features/ai/ai_json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace velto::ai::json {

using core::Json;

const Json &at(const Json &map, const char *key)
{
    // One shared null outlives the calls, so the returned reference stays valid and lookups can be
    // nested, as in at(at(usage, "today"), "used").
    static const Json null;
    if (!map.is_object())
        return null;
    const auto found = map.find(key);
    return found == map.end() ? null : *found;
}

std::optional<QString> text(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return std::nullopt;
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        // The bound keeps the cast within qint64, and infinities never reach it: 12.0 gives "12",
        // 2.5 gives "2.5".
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return QString::fromStdString(value.dump());
    }
}

std::optional<QString> str(const Json &value)
{
    auto t = text(value);
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> firstStr(const Json &map, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        // An empty or null value is passed over like a missing one: "" under the first key and 7
        // under the second give "7".
        if (auto value = str(at(map, key)))
            return value;
    }
    return std::nullopt;
}

Json map(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

std::vector<Json> maps(const Json &value)
{
    std::vector<Json> out;
    if (!value.is_array())
        return out;
    for (const Json &entry : value) {
        if (entry.is_object())
            out.push_back(entry);
    }
    return out;
}

std::vector<Json> listOf(const Json &map, const char *key)
{
    for (const char *k : {key, "items", "data"}) {
        const Json &value = at(map, k);
        if (!value.is_null())
            return maps(value);
    }
    return {};
}

} // namespace velto::ai::json
