/*
 * Reads loosely typed server answers, giving a null, an empty result or a fallback where a member
 * is missing. memberOf does the look-up for the other member readers, which differ in what they
 * accept: stringMember and tokenPair take strings only, while memberText takes any value but null
 * and writes it with textOf.
 */
#include "core/json_text.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString textOf(const Json &value)
{
    // Strings are taken out directly because dump() would put quotes around them.
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    // Parsed answers hold valid UTF-8; a value built in the program might not, and a text is
    // still better than an exception here.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

const Json &memberOf(const Json &map, const char *member)
{
    // Static, so the returned reference stays valid after the call. Otherwise the reference points
    // into map, which must outlive it.
    static const Json kNull;
    if (!map.is_object())
        return kNull;
    const auto it = map.find(member);
    return it == map.end() ? kNull : *it;
}

QString stringMember(const Json &map, const char *member)
{
    const Json &value = memberOf(map, member);
    return value.is_string() ? QString::fromStdString(value.get_ref<const std::string &>())
                             : QString();
}

std::optional<QString> memberText(const Json &map, const char *member)
{
    const Json &value = memberOf(map, member);
    if (value.is_null())
        return std::nullopt;
    return textOf(value);
}

QString memberText(const Json &map, const char *member, const QString &fallback)
{
    // The fallback stands in for a missing or null member only; an empty string is kept.
    return memberText(map, member).value_or(fallback);
}

std::optional<std::pair<QString, QString>> tokenPair(const Json &answer)
{
    const Json &access = memberOf(answer, "access_token");
    const Json &refresh = memberOf(answer, "refresh_token");
    if (!access.is_string() || !refresh.is_string())
        return std::nullopt;
    return std::pair(textOf(access), textOf(refresh));
}

bool isExpiredSession(int status, const QString &errorText)
{
    // The status alone is not enough: a 401 whose text begins otherwise does not count as an
    // expired session. The match is case-sensitive.
    return status == 401 &&
           (errorText.startsWith(u"Token"_s) || errorText.startsWith(u"Sesi tidak ditemukan"_s));
}

} // namespace velto::core
