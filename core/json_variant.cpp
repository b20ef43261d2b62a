#include "core/json_variant.h"

#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace velto::core {

QVariant toVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (const auto &[key, member] : value.items())
            map.insert(QString::fromStdString(key), toVariant(member));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        for (const auto &element : value)
            list.append(toVariant(element));
        return list;
    }
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QVariant::fromValue(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    default:
        return {};
    }
}

} // namespace velto::core
