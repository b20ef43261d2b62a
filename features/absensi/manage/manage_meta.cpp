/*
 * Keeps the server's answer as one JSON document and looks members up on each call instead of
 * copying them into fields. The QVariantList getters go through list, which converts what objects
 * has filtered.
 */
#include "features/absensi/manage/manage_meta.h"

#include "core/json_text.h"
#include "core/json_variant.h"

#include <nlohmann/json.hpp>

using velto::core::Json;

namespace velto::absensi::manage {

ManageMeta::ManageMeta(Json answer, QObject *parent) : QObject(parent), m_json(answer) {}

ManageMeta::~ManageMeta() = default;

bool ManageMeta::isAdmin() const
{
    // Compared as JSON, so a missing or non-text role is simply unequal.
    return core::memberOf(core::memberOf(*m_json, "actor"), "role") == Json("admin");
}

QString ManageMeta::actorKode() const
{
    return core::memberText(core::memberOf(*m_json, "actor"), "kode_kary", QString());
}

QString ManageMeta::actorName() const
{
    return core::memberText(core::memberOf(*m_json, "actor"), "nama", QString());
}

std::vector<Json> ManageMeta::objects(const char *key) const
{
    std::vector<Json> result;
    const Json &items = core::memberOf(*m_json, key);
    if (!items.is_array())
        return result;
    for (const Json &item : items) {
        // Entries that aren't objects are dropped, so a position in the result can differ from the
        // one in the server's list.
        if (item.is_object())
            result.push_back(item);
    }
    return result;
}

QVariantList ManageMeta::list(const QString &key) const
{
    QVariantList result;
    for (const Json &item : objects(key.toUtf8().constData()))
        result.append(core::toVariant(item));
    return result;
}

bool ManageMeta::can(const QString &permission) const
{
    // The comparison includes the JSON type: a 1 or the text "true" grants nothing.
    return core::memberOf(core::memberOf(*m_json, "can"), permission.toUtf8().constData()) ==
           Json(true);
}

} // namespace velto::absensi::manage
