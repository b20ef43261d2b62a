/*
 * Builds the forms, request bodies and coroutines behind lending, returning, editing, moving and
 * photographing an asset. A form action pairs a spec with initial values in a FormPageState; its
 * submit handler sends the request and its finished signal feeds the updated callback. Move and
 * photo take two steps: the record waits in m_pending while the view shows a sheet, and the choice
 * made there starts a detached coroutine. Those coroutines check a QPointer after each await,
 * since the object may be gone by then.
 */
#include "features/center/assets/asset_actions.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// Defined at global scope because the detail state declares the same category there; inside a
// namespace it would be a different function and that declaration would not link.
Q_LOGGING_CATEGORY(lcAssets, "velto.center.assets")

namespace velto::center::assets {
namespace {

QString subtitleOf(const Json &asset)
{
    return textOf(asset, "asset_code") + u" · "_s + textOf(asset, "name");
}

// Copies the listed members that have a value. A null is left out entirely, so the form gets no
// entry for it.
Json pick(const Json &record, std::initializer_list<const char *> keys)
{
    Json out = Json::object();
    for (const char *key : keys) {
        const Json &value = core::memberOf(record, key);
        if (!value.is_null())
            out[key] = value;
    }
    return out;
}

} // namespace

FormPageState::Spec assetFormSpec(CenterApi &api, const Json &asset)
{
    // The id alone decides between creating and editing, for the title here and for POST or PUT in
    // the handler. A record that has other fields but no id is posted as a new asset.
    const QString id = textOf(asset, "id");
    FormPageState::Spec spec;
    spec.title = id.isEmpty() ? u"Aset baru"_s : u"Ubah aset"_s;
    if (asset.is_object())
        spec.subtitle = textOf(asset, "asset_code");
    spec.fields = assetFields(api);
    // The handler runs long after this function has returned, so it holds a QPointer instead of
    // the reference. If that client has been destroyed, the request goes through
    // CenterApi::instance().
    QPointer<CenterApi> client(&api);
    spec.onSubmit = [client, id](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        Json body = assetBody(values);
        // GCC 12 miscompiles a co_await in either arm of a conditional expression (the answer
        // it hands on is not the one that came): one statement per request.
        Json answer;
        if (id.isEmpty())
            answer = co_await center.post(u"/assets"_s, std::move(body));
        else
            answer = co_await center.put(assetPath(id), std::move(body));
        co_return CenterApi::map(answer);
    };
    return spec;
}

Json assetFormInitial(const Json &asset)
{
    // Anything but an object, null included, starts from the defaults. An object without an id
    // keeps its own values even though it will be created as new.
    return asset.is_object() ? asset : newAssetDefaults();
}

FormPageState::Spec assignSpec(CenterApi &api, const Json &asset)
{
    FormPageState::Spec spec;
    spec.title = u"Pinjamkan aset"_s;
    spec.subtitle = subtitleOf(asset);
    spec.submitLabel = u"Pinjamkan"_s;
    // Built ahead of the list because its required flag is set after field() returns.
    FF name = field(u"assigned_to_name"_s, u"Nama peminjam"_s, FT::Text);
    name.required = true;
    spec.fields = {name,
                   field(u"assigned_to_email"_s, u"Email peminjam"_s, FT::Email),
                   field(u"assigned_to_phone"_s, u"WhatsApp peminjam"_s, FT::Phone),
                   locationField(api, u"location_id"_s, u"Lokasi tujuan"_s),
                   field(u"project_name"_s, u"Proyek"_s, FT::Text),
                   field(u"project_location"_s, u"Lokasi proyek"_s, FT::Text),
                   field(u"next_audit_due_at"_s, u"Jadwal audit / kembali"_s, FT::Date),
                   field(u"note"_s, u"Catatan"_s, FT::Multiline),
                   field(u"notify_email"_s, u"Kirim email ke peminjam"_s, FT::Toggle),
                   field(u"notify_whatsapp"_s, u"Kirim WhatsApp ke peminjam"_s, FT::Toggle)};
    QPointer<CenterApi> client(&api);
    const QString id = textOf(asset, "id");
    spec.onSubmit = [client, id](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        co_return CenterApi::map(
            co_await center.post(assetPath(id, u"/assign"_s), assignBody(values)));
    };
    return spec;
}

Json assignInitial(const Json &asset)
{
    // The note and the audit date are not carried over, so handing an asset on starts with both
    // blank. location_name is for the form only: assignBody() does not send it.
    Json initial =
        pick(asset, {"assigned_to_name", "assigned_to_email", "assigned_to_phone", "location_id",
                     "location_name", "project_name", "project_location"});
    initial["notify_email"] = true;
    initial["notify_whatsapp"] = false;
    return initial;
}

Json assignBody(const Json &values)
{
    Json body = Json::object();
    // Each of these keys is written whatever the form returned, so the body has the same shape for
    // a sparse form as for a full one.
    for (const char *key :
         {"location_id", "assigned_to_name", "assigned_to_email", "assigned_to_phone",
          "project_name", "project_location", "next_audit_due_at", "note"})
        body[key] = nnJson(core::memberOf(values, key));
    for (const char *key : {"notify_email", "notify_whatsapp"}) {
        // Only a JSON true switches a notice on; a missing toggle, a null or the text "true" sends
        // false. The type test has to come first, because get<bool>() throws on another type.
        const Json &on = core::memberOf(values, key);
        body[key] = on.is_boolean() && on.get<bool>();
    }
    return body;
}

FormPageState::Spec returnSpec(CenterApi &api, const Json &asset)
{
    FormPageState::Spec spec;
    spec.title = u"Kembalikan aset"_s;
    spec.subtitle = subtitleOf(asset);
    spec.submitLabel = u"Terima kembali"_s;
    spec.fields = {locationField(api, u"location_id"_s, u"Disimpan di"_s),
                   field(u"note"_s, u"Catatan kondisi"_s, FT::Multiline)};
    QPointer<CenterApi> client(&api);
    const QString id = textOf(asset, "id");
    spec.onSubmit = [client, id](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        co_return CenterApi::map(
            co_await center.post(assetPath(id, u"/return"_s), returnBody(values)));
    };
    return spec;
}

Json returnInitial(const Json &asset)
{
    return pick(asset, {"location_id", "location_name"});
}

Json returnBody(const Json &values)
{
    // nlohmann reads a list of pairs that each begin with a string as an object, so this is one
    // object with two members and not an array.
    return {{"location_id", nnJson(core::memberOf(values, "location_id"))},
            {"note", nnJson(core::memberOf(values, "note"))}};
}

Json moveBody(const Json &current, const QString &locationId)
{
    Json copy = current.is_object() ? current : Json::object();
    // Set before assetBody() runs, so the new location passes through the same conversion as the
    // other fields.
    copy["location_id"] = locationId.toStdString();
    Json body = assetBody(copy);
    for (auto it = body.begin(); it != body.end();) {
        // The key is looked up in current, not in the copy. If assetBody() yields a null brand, it
        // stays when the record itself holds brand as null and goes when the record has no brand
        // at all. erase() returns the next element, so the iterator advances only in the other
        // branch.
        if (it.value().is_null() && !current.contains(it.key()))
            it = body.erase(it);
        else
            ++it;
    }
    return body;
}

QCoro::Task<Json> moveAsset(CenterApi &api, QString id, QString locationId)
{
    // The caller's copy may be stale (a chip of an earlier scan): the body starts from the record
    // as the server holds it now, so a move never undoes someone else's change.
    const Json current = co_await api.obj(assetPath(id));
    co_return CenterApi::map(co_await api.put(assetPath(id), moveBody(current, locationId)));
}

core::ImagePickRequest photoRequest(core::ImageSource source)
{
    core::ImagePickRequest request;
    request.source = source;
    request.maxWidth = 2000;
    request.quality = 85;
    return request;
}

QString labelsFileName(const QDateTime &now)
{
    // Milliseconds since the epoch do not depend on the time zone, so a local and a UTC value of
    // the same moment give the same name.
    return u"label-aset-"_s + QString::number(now.toMSecsSinceEpoch()) + u".html"_s;
}

QString labelIds(const QStringList &ids)
{
    return ids.join(u',');
}

AssetActions::AssetActions(CenterApi &api, Updated onUpdated, QObject *parent)
    : QObject(parent), m_api(api), m_onUpdated(std::move(onUpdated))
{}

void AssetActions::openForm(FormPageState::Spec spec, const Json &initial, QString action)
{
    // One form exists at a time. The QPointer reads null once the earlier form has been destroyed
    // elsewhere, so it is not deleted twice.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    // An empty result skips the callback and leaves the owner's record alone. The action name is
    // captured by value because the form finishes long after this call.
    connect(form, &FormPageState::finished, this, [this, action](const QVariant &result) {
        const QVariantMap record = result.toMap();
        if (m_onUpdated && !record.isEmpty())
            m_onUpdated(jsonOf(record), action);
    });
    // Emitted after the connection is made, so that even a form finished at once by its receiver
    // is heard.
    Q_EMIT formRequested(form);
}

void AssetActions::assign(const Json &asset)
{
    openForm(assignSpec(m_api, asset), assignInitial(asset), u"assign"_s);
}

void AssetActions::giveBack(const Json &asset)
{
    openForm(returnSpec(m_api, asset), returnInitial(asset), u"return"_s);
}

void AssetActions::edit(const Json &asset)
{
    openForm(assetFormSpec(m_api, asset), assetFormInitial(asset), u"edit"_s);
}

void AssetActions::move(const Json &asset)
{
    // A copy is kept because the owner may replace its record while the sheet is open. The photo
    // action uses the same slot, so the sheet opened last decides which record is pending.
    m_pending = std::make_unique<Json>(asset);
    delete m_picker;
    m_picker = new SearchPickerState(locationPicker(m_api, false), this);
    Q_EMIT locationSheetRequested(m_picker);
}

void AssetActions::moveTo(const QVariantMap &item)
{
    const QString locationId = core::variantText(item, u"id"_s);
    // A choice without an id leaves the pending record in place, so the sheet can still answer.
    // After a valid choice the slot is empty and a repeated one is ignored, which keeps a double
    // tap from sending two moves.
    if (!m_pending || locationId.isEmpty())
        return;
    const QString id = textOf(*m_pending, "id");
    m_pending.reset();
    core::detach(runMove(id, locationId, item.value(u"name"_s).toString()), lcAssets(),
                 "asset move");
}

// The texts are taken by value because the coroutine outlives the caller's variables.
QCoro::Task<> AssetActions::runMove(QString id, QString locationId, QString locationName)
{
    QPointer<AssetActions> self(this);
    try {
        const Json updated = co_await moveAsset(m_api, id, locationId);
        if (!self)
            co_return;
        Q_EMIT toast(u"Dipindahkan ke "_s + locationName, false);
        if (m_onUpdated)
            m_onUpdated(updated, u"move"_s);
    } catch (...) {
        // The request can also fail after the object has gone, so the guard is tested here too
        // before the signal is sent through it.
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

void AssetActions::photo(const Json &asset)
{
    m_pending = std::make_unique<Json>(asset);
    Q_EMIT photoSheetRequested();
}

void AssetActions::photoFrom(const QString &source)
{
    if (!m_pending)
        return;
    const QString id = textOf(*m_pending, "id");
    m_pending.reset();
    // Any source other than "camera" picks from the gallery.
    core::detach(runPhoto(id, source == u"camera"_s), lcAssets(), "asset photo");
}

QCoro::Task<> AssetActions::runPhoto(QString id, bool camera)
{
    QPointer<AssetActions> self(this);
    try {
        const auto picked = co_await core::FilePicker::instance().pickImage(
            photoRequest(camera ? core::ImageSource::Camera : core::ImageSource::Gallery));
        // An empty pick ends the action silently: no upload, no toast and no callback.
        if (!self || !picked)
            co_return;
        // GCC 12 cannot keep a braced list alive across a suspension: the parts are built first.
        std::vector<std::pair<QString, QString>> files;
        files.emplace_back(u"photo"_s, *picked);
        const Json answer = co_await m_api.upload(assetPath(id, u"/photo"_s), std::move(files));
        if (!self)
            co_return;
        Q_EMIT toast(u"Foto diperbarui"_s, false);
        if (m_onUpdated)
            m_onUpdated(CenterApi::map(answer), u"photo"_s);
    } catch (const core::PickerUnavailableError &error) {
        // Shows the picker's own message instead of errorText(). This handler has to stand before
        // the catch-all, which would otherwise take the error.
        if (self)
            Q_EMIT self->toast(error.message(), true);
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

} // namespace velto::center::assets

#include "moc_asset_actions.cpp"
