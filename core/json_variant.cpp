#include "core/json_variant.h"

#include "core/json_parse.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>

namespace velto::core::detail {

// The record a map handed to QML was made from, carried inside that map. QML reads the map's
// members and copies it as it likes; the carried record is opaque to it and comes back with the
// map, so the conversion back restores exactly what the server sent (integers beyond 2^53 too)
// wherever QML left a value as it was. The root is shared by every record it holds.
struct HeldRecord
{
    std::shared_ptr<const Json> root;
    const Json *node = nullptr;

    friend bool operator==(const HeldRecord &a, const HeldRecord &b)
    {
        return a.node == b.node || (a.node && b.node && *a.node == *b.node);
    }
};

} // namespace velto::core::detail

Q_DECLARE_METATYPE(velto::core::detail::HeldRecord)

namespace velto::core {
namespace {

using detail::HeldRecord;

// The member a converted record carries its source in. JavaScript code that lists a record's
// keys sees it; it starts with two underscores so no server key is taken for it.
const QString kHeldKey = QStringLiteral("__record");

// The largest integer every double above it cannot tell from its neighbours (2^53).
constexpr qint64 kExactInteger = qint64(1) << 53;

bool holdsRecords(const Json &value, int depth = 0)
{
    if (value.is_object())
        return !value.empty();
    if (value.is_array() && depth < kMaxJsonDepth)
        for (const Json &element : value)
            if (holdsRecords(element, depth + 1))
                return true;
    return false;
}

QVariant converted(const Json &value, int depth, const std::shared_ptr<const Json> &root)
{
    // Values read from outside never nest deeper than the parser allows; one built in code that
    // does is cut there rather than run the stack out.
    if (value.is_structured() && depth >= kMaxJsonDepth)
        return {};
    switch (value.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (const auto &[key, member] : value.items())
            map.insert(QString::fromStdString(key), converted(member, depth + 1, root));
        if (root && !value.empty())
            map.insert(kHeldKey, QVariant::fromValue(HeldRecord{root, &value}));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        for (const auto &element : value)
            list.append(converted(element, depth + 1, root));
        return list;
    }
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer: {
        const auto n = value.get<qint64>();
        // JavaScript holds a number as a double: past 2^53 it would round to a neighbour, and an
        // id handed on from QML as a bare value (an invokable's argument, a property) would name
        // another record. Its digits travel exactly, and print the same.
        if (n > kExactInteger || n < -kExactInteger)
            return QString::number(n);
        return QVariant::fromValue(n);
    }
    case Json::value_t::number_unsigned: {
        const auto n = value.get<quint64>();
        if (n > static_cast<quint64>(kExactInteger))
            return QString::number(n);
        return QVariant::fromValue(n);
    }
    case Json::value_t::number_float:
        return value.get<double>();
    default:
        return {};
    }
}

// A number QML handed over: JavaScript knows only doubles, so a whole one is an integer again
// unless the model holds a real at this place. Doubles beyond 2^53 are not exact integers any
// more and stay as they are.
Json number(double value, const Json *model)
{
    constexpr double kExact = 9007199254740992.0; // 2^53
    // A value QML left as the record held it is the record's own number, exact and of its kind
    // (an id beyond 2^53 comes back as a nearby double: it is still the record's id).
    if (model && model->is_number() && model->get<double>() == value)
        return *model;
    if (model && model->is_number_float())
        return value;
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExact)
        return static_cast<std::int64_t>(value);
    return value;
}

// The member of model that shapes the value at key; nothing when the model has none.
const Json *memberModel(const Json *model, const std::string &key)
{
    if (!model || !model->is_object())
        return nullptr;
    const auto it = model->find(key);
    return it == model->end() ? nullptr : &*it;
}

// The element of model that shapes the list's element at index; a list of one kind (all its
// elements shaped alike) shapes the elements it does not reach by its first one.
const Json *elementModel(const Json *model, std::size_t index)
{
    if (!model || !model->is_array() || model->empty())
        return nullptr;
    return index < model->size() ? &(*model)[index] : &model->front();
}

Json restored(const QVariant &value, const Json *model)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // The record the map was made from shapes it before any model the caller offers.
        const QVariant held = map.value(kHeldKey);
        if (held.metaType() == QMetaType::fromType<HeldRecord>())
            model = held.value<HeldRecord>().node;
        Json out = Json::object();
        // Members keep the record's order (the server's); what QML added follows in map order.
        const bool shaped = model && model->is_object();
        qsizetype taken = 0;
        if (shaped)
            for (const auto &[key, member] : model->items()) {
                const auto it = map.constFind(QString::fromStdString(key));
                if (it != map.cend() && it.key() != kHeldKey) {
                    out[key] = restored(it.value(), &member);
                    ++taken;
                }
            }
        if (taken < map.size() - (map.contains(kHeldKey) ? 1 : 0))
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Never sent, whatever became of it in QML (a copy through text turns it into "").
                if (it.key() == kHeldKey)
                    continue;
                const std::string key = it.key().toStdString();
                if (!shaped || !model->contains(key))
                    out[key] = restored(it.value(), nullptr);
            }
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json out = Json::array();
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i)
            out.push_back(restored(list[i], elementModel(model, static_cast<std::size_t>(i))));
        return out;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        if (model && model->is_number_float())
            return value.toDouble();
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        if (model && model->is_number_float())
            return value.toDouble();
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble(), model);
    case QMetaType::QString: {
        // A large integer QML was given as its digits (see converted) and left as it was.
        const std::string text = value.toString().toStdString();
        if (model && (model->is_number_integer() || model->is_number_unsigned()) &&
            model->dump() == text)
            return *model;
        return text;
    }
    default:
        break;
    }
    if (!value.isValid() || value.isNull())
        return nullptr;
    // A JavaScript object or array handed to a QVariant parameter arrives as a QJSValue; it
    // turns into a map or a list (an array read as a map would be empty).
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return restored(value.value<QJSValue>().toVariant(), model);
    if (value.canConvert<QVariantMap>() && value.typeId() != QMetaType::QString)
        return restored(QVariant(value.toMap()), model);
    return value.toString().toStdString();
}

} // namespace

QString variantText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const Json n = number(value.toDouble(), nullptr);
        if (n.is_number_integer())
            return QString::number(n.get<std::int64_t>());
    }
    return value.toString();
}

QString variantText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    const QVariant held = map.value(kHeldKey);
    if (held.metaType() == QMetaType::fromType<HeldRecord>() && value.isValid()) {
        const Json *model = memberModel(held.value<HeldRecord>().node, key.toStdString());
        const Json back = restored(value, model);
        if (back.is_number_integer() || back.is_number_unsigned())
            return QString::fromStdString(back.dump());
    }
    return variantText(value);
}

QVariant toVariant(const Json &value)
{
    // Records carry their source (one shared copy for the whole value); plain values need none.
    if (!holdsRecords(value))
        return converted(value, 0, nullptr);
    const auto root = std::make_shared<const Json>(value);
    return converted(*root, 0, root);
}

Json fromVariant(const QVariant &value)
{
    return restored(value, nullptr);
}

Json fromVariant(const QVariant &value, const Json &model)
{
    return restored(value, &model);
}

} // namespace velto::core
