/*
 * Schedules reminders about assets and lists the ones already scheduled. ReminderForms::open turns
 * a row map into a record, builds the form from reminderSpec and reminderInitial, and hands it to
 * the view through formRequested. On submit, reminderBody shapes the values and they are posted to
 * the same path the list is read from. When the form finishes, the scheduled signal makes
 * AssetRemindersState reload. The status filter works on the loaded records, so changing it
 * fetches nothing.
 */
#include "features/center/assets/asset_reminders_state.h"

#include "core/json_text.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::assets {
namespace {

const Options &reminderStatuses()
{
    static const Options table = {{u"pending"_s, u"Menunggu"_s},
                                  {u"sent"_s, u"Terkirim"_s},
                                  {u"failed"_s, u"Gagal"_s},
                                  {u"skipped"_s, u"Dilewati"_s}};
    return table;
}

// True for a JSON true and nothing else: null, 1 and "true" all read as off. The type test comes
// first because get<bool>() throws on a value of another type.
bool isOn(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

} // namespace

// An asset counts as given when it has a non-empty "id". Without one the form gets no subtitle and
// starts with a pick field for the asset, whose value reminderBody later reads as "asset_id".
FormPageState::Spec reminderSpec(CenterApi &api, const Json &asset)
{
    const bool withAsset = !textOf(asset, "id").isEmpty();
    FormPageState::Spec spec;
    spec.title = u"Pengingat aset"_s;
    if (withAsset)
        spec.subtitle = textOf(asset, "asset_code") + u" · "_s + textOf(asset, "name");
    spec.submitLabel = u"Jadwalkan"_s;
    if (!withAsset) {
        FF pick = field(u"asset_id"_s, u"Aset"_s, FT::Pick);
        pick.onPick = assetSearchPicker(api, u"Pilih aset"_s, true, false);
        pick.labelKey = u"asset_label"_s;
        spec.fields.push_back(pick);
    }
    FF when = field(u"remind_at"_s, u"Waktu pengingat"_s, FT::Datetime);
    when.required = true;
    FF message = field(u"message"_s, u"Pesan"_s, FT::Multiline);
    message.required = true;
    // The order of this list is the order on the form. Each element is copied into f, since the
    // elements of an initializer list are const, and the copy is then moved into the spec.
    for (FF f :
         {field(u"recipient_name"_s, u"Nama penerima"_s, FT::Text),
          field(u"recipient_email"_s, u"Email penerima"_s, FT::Email),
          field(u"recipient_phone"_s, u"WhatsApp penerima"_s, FT::Phone),
          field(u"channel_email"_s, u"Kirim lewat email"_s, FT::Toggle),
          field(u"channel_whatsapp"_s, u"Kirim lewat WhatsApp"_s, FT::Toggle), when, message})
        spec.fields.push_back(std::move(f));
    // The lambda outlives this call, so it holds the client weakly and the asset by value. If the
    // client is gone by the time of submitting, the shared instance sends the request.
    QPointer<CenterApi> client(&api);
    spec.onSubmit = [client, asset](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        co_await center.post(u"/assets/reminders"_s, reminderBody(asset, values));
        co_return true;
    };
    return spec;
}

// The current time is passed in, so the result depends on the arguments alone. The reminder time
// starts 86400 seconds later in local time: 09:00 today gives 09:00 tomorrow, or an hour off when
// the clocks change in between.
Json reminderInitial(const Json &asset, const QDateTime &now)
{
    const bool withAsset = asset.is_object() && !asset.empty();
    // Holder details come from the asset's "assigned_to_…" members. A blank one becomes null, as
    // does every one of them when there is no asset.
    const auto holder = [&](const char *key) {
        return withAsset ? nnJson(core::memberOf(asset, key)) : Json();
    };
    return {{"recipient_name", holder("assigned_to_name")},
            {"recipient_email", holder("assigned_to_email")},
            {"recipient_phone", holder("assigned_to_phone")},
            {"channel_email", true},
            {"channel_whatsapp", !textOf(asset, "assigned_to_phone").isEmpty()},
            {"remind_at", now.toLocalTime().addSecs(86400).toString(Qt::ISODate).toStdString()},
            {"message",
             withAsset ? (u"Mohon konfirmasi kondisi/pengembalian aset "_s + textOf(asset, "name") +
                          u" ("_s + textOf(asset, "asset_code") + u")."_s)
                             .toStdString()
                       : std::string()}};
}

// The id of the given asset wins over a picked one; "asset_id" is null when neither is there.
// Blank recipient fields are sent as null, but a blank message is sent as "". The reminder time
// passes through unchanged.
Json reminderBody(const Json &asset, const Json &values)
{
    const QString given = textOf(asset, "id");
    Json body = Json::object();
    body["asset_id"] =
        given.isEmpty() ? nnJson(core::memberOf(values, "asset_id")) : core::memberOf(asset, "id");
    for (const char *key : {"recipient_name", "recipient_email", "recipient_phone"})
        body[key] = nnJson(core::memberOf(values, key));
    body["channel_email"] = isOn(core::memberOf(values, "channel_email"));
    body["channel_whatsapp"] = isOn(core::memberOf(values, "channel_whatsapp"));
    body["remind_at"] = core::memberOf(values, "remind_at");
    body["message"] = textOf(values, "message").trimmed().toStdString();
    return body;
}

ReminderForms::ReminderForms(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// One form exists at a time: opening another deletes the one before it. m_form is a QPointer, so
// it is null when that form is already gone, and deleting null does nothing.
void ReminderForms::open(const QVariantMap &asset)
{
    const Json record = asset.isEmpty() ? Json::object() : jsonOf(asset);
    delete m_form;
    auto *form = new FormPageState(reminderSpec(m_api, record),
                                   reminderInitial(record, QDateTime::currentDateTime()), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this] {
        Q_EMIT toast(u"Pengingat dijadwalkan"_s, false);
        Q_EMIT scheduled();
    });
    Q_EMIT formRequested(form);
}

AssetRemindersState::AssetRemindersState(QObject *parent)
    : AssetRemindersState(CenterApi::instance(), parent)
{}

// The forms object is a child of this state and goes with it. A scheduled reminder triggers a
// reload so that the new row shows up, and its toasts are passed on as this state's own.
AssetRemindersState::AssetRemindersState(CenterApi &api, QObject *parent)
    : LoadedListState(api, parent), m_forms(new ReminderForms(api, this))
{
    connect(m_forms, &ReminderForms::scheduled, this, &AssetRemindersState::reload);
    connect(m_forms, &ReminderForms::toast, this, &AssetRemindersState::toast);
}

QCoro::Task<std::vector<Json>> AssetRemindersState::fetch()
{
    co_return co_await api().list(u"/assets/reminders"_s);
}

QVariantList AssetRemindersState::filters() const
{
    QVariantList out;
    for (const auto &[value, label] : reminderStatuses())
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

// Takes one of the values from filters(), or "" for no filter. The changed signal makes the view
// read rows() again; setting the same value again stays silent.
void AssetRemindersState::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT changed();
}

// Joins time, recipient, channels and last error, leaving out empty parts so that no separator
// stands alone. With both channels on and the error "timeout", the line ends in "Email+WhatsApp ·
// Error: timeout".
QString AssetRemindersState::metaOf(const Json &reminder)
{
    QStringList channels;
    if (isOn(core::memberOf(reminder, "channel_email")))
        channels.append(u"Email"_s);
    if (isOn(core::memberOf(reminder, "channel_whatsapp")))
        channels.append(u"WhatsApp"_s);
    const QString error = textOf(reminder, "last_error");
    QStringList parts;
    for (const QString &part :
         {fmt::fmtDateTime(textOf(reminder, "remind_at")), textOf(reminder, "recipient_name"),
          channels.join(u'+'), error.isEmpty() ? QString() : u"Error: "_s + error})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(u" · "_s);
}

QVariantList AssetRemindersState::rows() const
{
    QVariantList out;
    for (const Json &r : records()) {
        const QString status = textOf(r, "status");
        // The comparison is exact, so a reminder with a status outside the filter table shows up
        // when no filter is set.
        if (!m_filter.isEmpty() && status != m_filter)
            continue;
        // The title falls back from the asset's name to the order number, then to a fixed word, so
        // a row is never without one.
        const QString title = !textOf(r, "asset_name").isEmpty()     ? textOf(r, "asset_name")
                              : !textOf(r, "order_number").isEmpty() ? textOf(r, "order_number")
                                                                     : u"Pengingat"_s;
        out.append(QVariantMap{{u"title"_s, title},
                               {u"subtitle"_s, textOf(r, "message")},
                               {u"meta"_s, metaOf(r)},
                               {u"status"_s, status}});
    }
    return out;
}

} // namespace velto::center::assets

#include "moc_asset_reminders_state.cpp"
