/*
 * Turns the JSON of an account into typed records and writes the user and app records back as
 * JSON. Me::fromJson takes the user object and the two lists out of the answer and hands each
 * object to the reader of its type. Those readers go through the small helpers at the top, which
 * replace a missing or mistyped member by a default, so a partial answer still gives a usable Me.
 */
#include "core/auth/me.h"

#include "core/json_text.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

QString str(const Json &json, const char *key)
{
    return memberText(json, key, QString());
}

std::optional<QString> opt(const Json &json, const char *key)
{
    return memberText(json, key);
}

// The type check comes first because get<bool>() throws on anything but a boolean. Only a real
// true counts: 1 or "true" gives false, so a mistyped member never sets internal or admin.
bool flag(const Json &json, const char *key)
{
    const Json &value = memberOf(json, key);
    return value.is_boolean() && value.get<bool>();
}

// The object elements of a list; other elements are skipped, anything but a list gives none.
std::vector<const Json *> maps(const Json &value)
{
    // The pointers refer to elements inside value and copy nothing, so value must outlive the
    // result and stay unchanged while it is used.
    std::vector<const Json *> out;
    if (!value.is_array())
        return out;
    for (const auto &element : value) {
        if (element.is_object())
            out.push_back(&element);
    }
    return out;
}

// Nothing becomes an explicit null, which keeps the key in the written object; opt() reads it back
// as nothing.
Json optJson(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

} // namespace

DidIzer DidIzer::fromJson(const Json &json)
{
    DidIzer user;
    user.sub = str(json, "sub");
    user.name = str(json, "name");
    user.email = str(json, "email");
    user.username = str(json, "username");
    user.phone = opt(json, "phone");
    user.picture = opt(json, "picture");
    user.position = opt(json, "position");
    user.department = opt(json, "department");
    user.absensiId = opt(json, "absensiId");
    user.internal = flag(json, "internal");
    user.admin = flag(json, "admin");
    return user;
}

Json DidIzer::toJson() const
{
    Json json = Json::object();
    json["sub"] = sub.toStdString();
    json["name"] = name.toStdString();
    json["email"] = email.toStdString();
    json["username"] = username.toStdString();
    json["phone"] = optJson(phone);
    json["picture"] = optJson(picture);
    json["position"] = optJson(position);
    json["department"] = optJson(department);
    json["absensiId"] = optJson(absensiId);
    json["internal"] = internal;
    json["admin"] = admin;
    return json;
}

// Takes the first two words, not the first and the last: "Ayu Dewi Lestari" gives "AD". One word
// gives one initial, and an empty or blank name gives the empty text.
QString DidIzer::initials() const
{
    // Any white space separates words, the no-break and wide spaces that names copied from
    // documents carry as well.
    static const QRegularExpression blanks(u"\\s+"_s,
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) {
        // A whole character: half of a surrogate pair would show as a broken glyph.
        const QString &word = words[i];
        const qsizetype length =
            word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
        // Upper case is applied to the text, not to a single character, since it can grow: "ß"
        // becomes "SS".
        out += word.left(length).toUpper();
    }
    return out;
}

OneApp OneApp::fromJson(const Json &json)
{
    OneApp app;
    app.clientId = str(json, "clientId");
    app.name = str(json, "name");
    app.description = str(json, "description");
    app.homeUrl = str(json, "homeUrl");
    app.role = opt(json, "role");
    app.color = opt(json, "color");
    app.iconUrl = opt(json, "iconUrl");
    app.module = opt(json, "module");
    return app;
}

Json OneApp::toJson() const
{
    Json json = Json::object();
    json["clientId"] = clientId.toStdString();
    json["name"] = name.toStdString();
    json["description"] = description.toStdString();
    json["homeUrl"] = homeUrl.toStdString();
    json["role"] = optJson(role);
    json["color"] = optJson(color);
    json["iconUrl"] = optJson(iconUrl);
    json["module"] = optJson(module);
    return json;
}

OneService OneService::fromJson(const Json &json)
{
    OneService service;
    service.key = str(json, "key");
    service.name = str(json, "name");
    service.description = str(json, "description");
    service.url = str(json, "url");
    service.color = opt(json, "color");
    service.iconUrl = opt(json, "iconUrl");
    return service;
}

Me Me::fromJson(const Json &json)
{
    Me me;
    const Json &user = memberOf(json, "user");
    // A user that is missing or not an object is read as an empty one, so every field takes its
    // default and sub stays empty.
    me.user = DidIzer::fromJson(user.is_object() ? user : Json::object());
    for (const Json *app : maps(memberOf(json, "apps")))
        me.apps.append(OneApp::fromJson(*app));
    for (const Json *service : maps(memberOf(json, "services")))
        me.services.append(OneService::fromJson(*service));
    me.tier = opt(json, "tier");
    return me;
}

// Compares case-sensitively and scans the list on each call; an account without apps gives false.
bool Me::has(const QString &clientId) const
{
    return std::any_of(apps.begin(), apps.end(),
                       [&](const OneApp &app) { return app.clientId == clientId; });
}

} // namespace velto::core
