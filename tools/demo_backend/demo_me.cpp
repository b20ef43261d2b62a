#include "tools/demo_backend/demo_me.h"

#include "core/json.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

// The object at the path of keys in the file name of dir, or an empty object when the folder
// has no such file or the file no such object.
core::Json objectIn(const QDir &dir, const QString &name, std::initializer_list<const char *> keys)
{
    const QString path = dir.filePath(name);
    if (!QFileInfo::exists(path))
        return core::Json::object();
    core::Json node = readJsonFile(path);
    for (const char *key : keys) {
        if (!node.is_object() || !node.contains(key))
            return core::Json::object();
        node = core::Json(node[key]);
    }
    return node.is_object() ? node : core::Json::object();
}

// Sets field from object[key] when it is a non-empty text (or a number, as the Center's ids are).
void take(std::string &field, const core::Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return;
    if (found->is_string() && !found->get<std::string>().empty())
        field = found->get<std::string>();
    else if (found->is_number_integer())
        field = std::to_string(found->get<long long>());
}

} // namespace

std::string DemoMe::firstName() const
{
    return name.substr(0, name.find(' '));
}

DemoMe loadDemoMe(const QString &dataDir)
{
    const QDir dir(dataDir);
    DemoMe me;
    const core::Json user = objectIn(dir, u"me.json"_s, {"user"});
    take(me.sub, user, "sub");
    take(me.name, user, "name");
    take(me.email, user, "email");
    take(me.username, user, "username");
    take(me.position, user, "position");
    take(me.department, user, "department");
    take(me.absensiId, user, "absensiId");
    take(me.chatId, objectIn(dir, u"chat_me.json"_s, {"user"}), "id");
    take(me.centerId, objectIn(dir, u"center_auth_me.json"_s, {"data", "user"}), "id");
    return me;
}

} // namespace velto::demo
