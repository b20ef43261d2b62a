#include "core/json_variant.h"

#include "core/json_parse.h"

#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace velto::core {
namespace {

QVariant converted(const Json &value, int depth)
{
    // Values read from outside never nest deeper than the parser allows; one built in code that
    // does is cut there rather than run the stack out.
    if (value.is_structured() && depth >= kMaxJsonDepth)
        return {};
    switch (value.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (const auto &[key, member] : value.items())
            map.insert(QString::fromStdString(key), converted(member, depth + 1));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        for (const auto &element : value)
            list.append(converted(element, depth + 1));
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

} // namespace

QVariant toVariant(const Json &value)
{
    return converted(value, 0);
}

Json fromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        Json out = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out[it.key().toStdString()] = fromVariant(it.value());
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json out = Json::array();
        for (const QVariant &item : value.toList())
            out.push_back(fromVariant(item));
        return out;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    default:
        break;
    }
    if (!value.isValid() || value.isNull())
        return nullptr;
    if (value.canConvert<QVariantMap>() && value.typeId() != QMetaType::QString)
        return fromVariant(QVariant(value.toMap()));
    return value.toString().toStdString();
}

} // namespace velto::core
