/*
 * Turns the JSON answer into a FeatureSet value and looks up switched-off keys in it. parse
 * rejects a wrong overall shape or key list by throwing, but reads "context", "off" and the date
 * leniently: a misshapen one is passed over. The set holds no link to its source, so callers
 * change state by replacing the whole value.
 */
#include "core/features/feature_set.h"

#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// An absent or null member gives an empty set, and repeated elements collapse into one key.
QSet<QString> keyList(const Json &answer, const char *member)
{
    QSet<QString> keys;
    const auto it = answer.find(member);
    if (it == answer.end() || it->is_null())
        return keys;
    if (!it->is_array())
        throw std::invalid_argument(std::string(member) + " is not a list");
    for (const Json &element : *it)
        keys.insert(textOf(element));
    return keys;
}

} // namespace

FeatureSet FeatureSet::loadingSet()
{
    FeatureSet set;
    set.loading = true;
    return set;
}

FeatureSet FeatureSet::parse(const Json &answer, bool loading)
{
    if (!answer.is_object())
        throw std::invalid_argument("feature set is not an object");
    FeatureSet set;
    set.fromServer = true;
    set.loading = loading;
    set.features = keyList(answer, "features");
    set.version = memberText(answer, "version");
    const auto context = answer.find("context");
    // After parse the pointer is never null: without a usable object it holds an empty one. Copies
    // of the set share this one constant object.
    set.context = std::make_shared<const Json>(
        context != answer.end() && context->is_object() ? *context : Json::object());
    if (const auto computedAt = memberText(answer, "computedAt")) {
        const QDateTime parsed = QDateTime::fromString(*computedAt, Qt::ISODateWithMs);
        if (parsed.isValid())
            set.computedAt = parsed;
    }
    const auto off = answer.find("off");
    if (off != answer.end() && off->is_object()) {
        for (auto it = off->begin(); it != off->end(); ++it)
            set.off.emplace_back(QString::fromStdString(it.key()),
                                 it->is_null() ? QString() : textOf(*it));
    }
    set.beta = keyList(answer, "beta");
    set.flagsVersion = memberText(answer, "flagsVersion");
    return set;
}

bool FeatureSet::isOff(const QString &key) const
{
    // A key stored with an empty message still counts as off, because only the presence of an
    // entry is tested.
    return offMessage(key).has_value();
}

std::optional<QString> FeatureSet::offMessage(const QString &key) const
{
    for (const auto &[offKey, message] : off) {
        if (offKey == key)
            return message;
    }
    return std::nullopt;
}

FeatureSet FeatureSet::copyWith() const
{
    FeatureSet copy = *this;
    copy.loading = false;
    return copy;
}

} // namespace velto::core
