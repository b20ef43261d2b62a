/*
 * Turns the asset locations into searchable rows and runs their create, edit and delete flows.
 * Loading reads through the shared LocationCache with a forced refresh, so it also renews what the
 * location pickers offer. rows() filters the loaded records anew on each call, while the form and
 * delete steps find their record by id. A submitted form sends the body from locationBody(),
 * renews the cache and ends with true; its finished signal then reloads this list.
 */
#include "features/center/assets/asset_locations_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {

// The record's own "id" decides the mode: an empty object gives a create form that posts, a record
// with an id gives an edit form that puts to that id.
FormPageState::Spec locationSpec(CenterApi &api, const Json &location)
{
    const QString id = textOf(location, "id");
    FormPageState::Spec spec;
    spec.title = id.isEmpty() ? u"Lokasi baru"_s : u"Ubah lokasi"_s;
    FF code = field(u"code"_s, u"Kode lokasi"_s, FT::Text);
    code.required = true;
    code.maxLength = 64;
    FF name = field(u"name"_s, u"Nama lokasi"_s, FT::Text);
    name.required = true;
    name.maxLength = 180;
    FF type = field(u"type"_s, u"Jenis"_s, FT::Select);
    type.required = true;
    type.options = locationTypes();
    spec.fields = {code,
                   name,
                   type,
                   field(u"address"_s, u"Alamat"_s, FT::Multiline),
                   field(u"pic_name"_s, u"PIC"_s, FT::Text),
                   field(u"pic_phone"_s, u"Telepon PIC"_s, FT::Phone),
                   field(u"notes"_s, u"Catatan"_s, FT::Multiline),
                   field(u"is_active"_s, u"Aktif"_s, FT::Toggle)};
    // A QPointer turns null when the api object is destroyed, so a submit after that falls back to
    // the shared instance instead of using a dangling reference.
    QPointer<CenterApi> client(&api);
    spec.onSubmit = [client, id](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        Json body = locationBody(values);
        if (id.isEmpty())
            co_await center.post(u"/assets/locations"_s, std::move(body));
        else
            co_await center.put(u"/assets/locations/"_s + core::pathSegment(id), std::move(body));
        // Without the forced refresh the pickers would go on offering the cached list from before
        // this save. An exception from the save skips this step.
        co_await LocationCache::instance().locations(center, true);
        co_return true;
    };
    return spec;
}

Json locationBody(const Json &values)
{
    // Submitted values pass through by default, so a new form field reaches the request without a
    // change here. Anything but an object becomes an empty object, because nlohmann's operator[]
    // with a text key throws on arrays and scalars.
    Json body = values.is_object() ? values : Json::object();
    // These keys are written even when the values lack them, with null where nnJson() finds no
    // text.
    for (const char *key : {"address", "pic_name", "pic_phone", "notes"})
        body[key] = nnJson(core::memberOf(values, key));
    return body;
}

AssetLocationsState::AssetLocationsState(QObject *parent)
    : AssetLocationsState(CenterApi::instance(), parent)
{}

AssetLocationsState::AssetLocationsState(CenterApi &api, QObject *parent)
    : LoadedListState(api, parent)
{}

QCoro::Task<std::vector<Json>> AssetLocationsState::fetch()
{
    co_return co_await LocationCache::instance().locations(api(), true);
}

void AssetLocationsState::setQuery(const QString &query)
{
    // An unchanged text must not emit changed(), which would make QML read all the bound
    // properties again.
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
}

QString AssetLocationsState::typeIcon(const QString &type)
{
    // Types without an entry here, such as "office" and "other", take the fallback icon.
    static const Options icons = {{u"warehouse"_s, u"warehouse"_s},
                                  {u"project_site"_s, u"construction"_s},
                                  {u"client_site"_s, u"business"_s},
                                  {u"vendor"_s, u"storefront"_s}};
    return labelOr(icons, type, u"apartment"_s);
}

QVariantList AssetLocationsState::rows() const
{
    const QString needle = m_query.toLower();
    QVariantList out;
    for (const Json &l : records()) {
        // The spaces keep the end of one value from joining the start of the next: name "Gudang"
        // and code "GD-1" match "gudang gd" but not "ganggd".
        const QString hay =
            (textOf(l, "name") + u' ' + textOf(l, "code") + u' ' + textOf(l, "address")).toLower();
        if (!needle.isEmpty() && !hay.contains(needle))
            continue;
        // Only an explicit false marks a location inactive; a missing or null flag counts as
        // active.
        const Json &flag = core::memberOf(l, "is_active");
        const bool active = !(flag.is_boolean() && !flag.get<bool>());
        const QString type = textOf(l, "type");
        QStringList meta;
        const QString address = textOf(l, "address").trimmed();
        if (!address.isEmpty())
            meta.append(address);
        if (!textOf(l, "pic_name").isEmpty()) {
            // Trimming removes the space left by an empty phone. A phone without a contact name
            // isn't shown at all.
            const QString pic =
                (u"PIC "_s + textOf(l, "pic_name") + u' ' + textOf(l, "pic_phone")).trimmed();
            meta.append(pic);
        }
        out.append(QVariantMap{
            {u"id"_s, textOf(l, "id")},
            {u"title"_s, textOf(l, "name")},
            {u"subtitle"_s, textOf(l, "code") + u" · "_s +
                                (type.isEmpty() ? QString() : labelFor(locationTypes(), type))},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"icon"_s, typeIcon(type)},
            {u"active"_s, active}});
    }
    return out;
}

bool AssetLocationsState::canCreate() const
{
    return api().can(u"operational:asset:create"_s);
}

bool AssetLocationsState::canEdit() const
{
    return api().can(u"operational:asset:edit"_s);
}

bool AssetLocationsState::canDelete() const
{
    return api().can(u"operational:asset:delete"_s);
}

QString AssetLocationsState::nameAt(const QString &id) const
{
    const Json *location = recordById(id);
    return location ? textOf(*location, "name") : QString();
}

void AssetLocationsState::openForm(const QString &id)
{
    // An id the list no longer holds (removed by someone else since the tap) opens nothing.
    const Json *found = recordById(id);
    if (!id.isEmpty() && !found)
        return;
    const bool edit = found != nullptr;
    // The form works on a copy, so a reload that replaces the list's records can't change or
    // invalidate what is being edited.
    const Json location = edit ? *found : Json::object();
    const Json initial = edit ? location : Json({{"type", "office"}, {"is_active", true}});
    // One form exists at a time. m_form is a QPointer, so if the last form is already gone this
    // deletes null, which does nothing.
    delete m_form;
    auto *form = new FormPageState(locationSpec(api(), location), initial, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, &AssetLocationsState::reload);
    Q_EMIT formRequested(form);
}

void AssetLocationsState::remove(const QString &id)
{
    removeRecord(id, u"/assets/locations/"_s, u"Lokasi dihapus"_s);
}

} // namespace velto::center::assets

#include "moc_asset_locations_state.cpp"
