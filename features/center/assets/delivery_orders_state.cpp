/*
 * Takes a new delivery order from its goods to the saved draft, and lists the existing orders.
 * DeliveryOrderForms::open() creates the items page; once that is accepted, header() fetches the
 * letterhead templates and asks for the detail form, whose submit handler builds the request with
 * deliveryOrderBody() and posts it. The created signal then makes DeliveryOrdersState load its
 * list again. The list side filters loaded records in rows(), and its m_selection decides the
 * title, whether creating is offered, what a tap does and which orders printRequest() names.
 */
#include "features/center/assets/delivery_orders_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/assets/asset_records.h"
#include "features/center/assets/delivery_items_state.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

const Options &orderStatuses()
{
    static const Options table = {{u"draft"_s, u"Draf"_s},
                                  {u"issued"_s, u"Terbit"_s},
                                  {u"delivered"_s, u"Terkirim"_s},
                                  {u"cancelled"_s, u"Dibatalkan"_s}};
    return table;
}

// Strict on type: a null or a string is neither false here nor true in isTrue(), so each caller
// decides what an unclear flag means.
bool isFalse(const Json &value)
{
    return value.is_boolean() && !value.get<bool>();
}

bool isTrue(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

} // namespace

const Options &directions()
{
    static const Options table = {{u"outgoing"_s, u"Keluar"_s},
                                  {u"incoming"_s, u"Masuk"_s},
                                  {u"return"_s, u"Pengembalian"_s},
                                  {u"internal"_s, u"Internal"_s},
                                  {u"release"_s, u"Pengeluaran"_s}};
    return table;
}

// Any direction not named here, an empty one included, gets the outgoing title.
QString defaultTitle(const QString &direction)
{
    if (direction == u"incoming"_s)
        return u"Surat Jalan Masuk Barang"_s;
    if (direction == u"return"_s)
        return u"Surat Pengembalian Barang"_s;
    if (direction == u"internal"_s)
        return u"Surat Jalan Internal"_s;
    if (direction == u"release"_s)
        return u"Surat Pengeluaran Barang"_s;
    return u"Surat Jalan Keluar Barang"_s;
}

QString orderPath(const QString &id, const QString &suffix)
{
    // The id goes through core::pathSegment() but the suffix does not, so the suffix must be a
    // ready piece of path with its own slash, such as "/print".
    return u"/assets/delivery-orders/"_s + core::pathSegment(id) + suffix;
}

std::vector<Json> activeTemplates(const std::vector<Json> &templates)
{
    std::vector<Json> kept;
    // Only an explicit false drops a template; one whose is_active is null or not a boolean is
    // kept.
    for (const Json &t : templates)
        if (!isFalse(core::memberOf(t, "is_active")))
            kept.push_back(t);
    return kept;
}

// The field keys are the ones deliveryOrderBody() reads, so a key changed here must change there
// too. The items are taken by value because the submit handler keeps them until the form is sent.
FormPageState::Spec deliveryOrderSpec(CenterApi &api, std::vector<Json> items,
                                      const std::vector<Json> &templates)
{
    FormPageState::Spec spec;
    spec.title = u"Detail surat jalan"_s;
    spec.subtitle = QString::number(items.size()) + u" barang"_s;
    spec.submitLabel = u"Simpan sebagai draf"_s;
    const auto text = [](const char16_t *key, const char16_t *label, FT type) {
        return field(QString::fromUtf16(key), QString::fromUtf16(label), type);
    };
    FF direction = text(u"direction", u"Arah", FT::Select);
    direction.required = true;
    direction.options = directions();
    FF title = text(u"title", u"Judul", FT::Text);
    title.hint = u"Otomatis sesuai arah bila kosong"_s;
    FF number = text(u"order_number", u"Nomor surat", FT::Text);
    number.hint = u"Otomatis bila kosong"_s;
    spec.fields = {direction, title, number, text(u"external_number", u"Nomor eksternal", FT::Text),
                   text(u"letter_date", u"Tanggal surat", FT::Date)};
    // With no templates there is nothing to choose from, so the field is left out of the form
    // altogether.
    if (!templates.empty()) {
        FF letterhead = text(u"letterhead_template_id", u"Template kop", FT::Select);
        for (const Json &t : templates)
            letterhead.options.emplace_back(textOf(t, "id"), textOf(t, "name"));
        spec.fields.push_back(letterhead);
    }
    FF recipient = text(u"recipient_name", u"Penerima", FT::Text);
    recipient.section = u"Penerima & pengiriman"_s;
    FF body = text(u"template_body", u"Isi surat (opsional)", FT::Multiline);
    body.section = u"Lainnya"_s;
    // Elements of an initializer list are const, so the loop copies each field and moves the copy
    // into the spec. The order written here is the order in spec.fields.
    for (FF f :
         {text(u"sender_name", u"Pengirim / pengantar", FT::Text),
          locationField(api, u"from_location_id"_s, u"Dari lokasi"_s, u"from_location_name"_s),
          locationField(api, u"to_location_id"_s, u"Ke lokasi"_s, u"to_location_name"_s),
          text(u"purpose", u"Tujuan / keperluan", FT::Multiline), recipient,
          text(u"recipient_phone", u"Telepon penerima", FT::Phone),
          text(u"recipient_company", u"Perusahaan penerima", FT::Text),
          text(u"driver_name", u"Driver", FT::Text),
          text(u"driver_phone", u"Telepon driver", FT::Phone),
          text(u"vehicle_number", u"Nomor kendaraan", FT::Text),
          text(u"scheduled_at", u"Jadwal kirim", FT::Datetime), body,
          text(u"notes", u"Catatan", FT::Multiline)})
        spec.fields.push_back(std::move(f));
    // The handler may outlive the API object it was made with; the QPointer then turns null and
    // the shared instance is used instead of a dangling reference.
    QPointer<CenterApi> client(&api);
    spec.onSubmit = [client, items = std::move(items)](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        co_return CenterApi::map(
            co_await center.post(u"/assets/delivery-orders"_s, deliveryOrderBody(values, items)));
    };
    return spec;
}

Json deliveryOrderInitial(const std::vector<Json> &templates, const QDate &today)
{
    Json initial = {{"direction", "outgoing"},
                    {"letter_date", today.toString(u"yyyy-MM-dd"_s).toStdString()}};
    // The first template marked as default is preselected. header() passes in the same filtered
    // templates that fill the form's options, so the preset is one of them. With no default the
    // key stays absent.
    for (const Json &t : templates)
        if (isTrue(core::memberOf(t, "is_default"))) {
            initial["letterhead_template_id"] = textOf(t, "id").toStdString();
            break;
        }
    return initial;
}

Json deliveryOrderBody(const Json &values, const std::vector<Json> &items)
{
    const auto value = [&values](const char *key) { return nnJson(core::memberOf(values, key)); };
    const QString direction = textOf(values, "direction");
    // Trimmed before the test, so a title of blanks counts as empty and gets the default for its
    // direction: "return" gives "Surat Pengembalian Barang".
    const QString title = textOf(values, "title").trimmed();
    Json body = Json::object();
    body["order_number"] = textOf(values, "order_number").trimmed().toStdString();
    body["title"] = (title.isEmpty() ? defaultTitle(direction) : title).toStdString();
    body["direction"] = core::memberOf(values, "direction");
    for (const char *key :
         {"external_number", "purpose", "letter_date", "sender_name", "from_location_id",
          "to_location_id", "recipient_name", "recipient_phone", "recipient_company",
          "vehicle_number", "driver_name", "driver_phone", "scheduled_at", "letterhead_template_id",
          "template_body", "notes"})
        body[key] = value(key);
    body["letterhead_variant"] = "velto";
    Json lines = Json::array();
    for (const Json &item : items) {
        Json line = Json::object();
        // A typed item has no asset_id, and the key is then left out rather than sent empty.
        if (!textOf(item, "asset_id").trimmed().isEmpty())
            line["asset_id"] = core::memberOf(item, "asset_id");
        for (const char *key : {"item_name", "asset_code_snapshot", "unit", "item_description"})
            line[key] = nnJson(core::memberOf(item, key));
        const Json &q = core::memberOf(item, "quantity");
        // Same rule as on the items page: anything but an integer counts as 1, so the quantity
        // sent matches the one shown there.
        line["quantity"] = q.is_number_integer() ? q.get<int>() : 1;
        line["item_notes"] = nnJson(core::memberOf(item, "item_notes"));
        lines.push_back(std::move(line));
    }
    body["items"] = std::move(lines);
    return body;
}

DeliveryOrderForms::DeliveryOrderForms(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void DeliveryOrderForms::open(const QVariantList &preset)
{
    std::vector<Json> assets;
    for (const QVariant &asset : preset)
        assets.push_back(jsonOf(asset.toMap()));
    open(assets);
}

void DeliveryOrderForms::open(const std::vector<Json> &preset)
{
    // A new start discards the previous items page, even an unfinished one, so one list is live at
    // a time.
    delete m_items;
    auto *items = new DeliveryItemsState(m_api, preset, this);
    m_items = items;
    connect(items, &DeliveryItemsState::toast, this, &DeliveryOrderForms::toast);
    // The sender is items itself, so it exists whenever this runs. header() receives a copy of the
    // lines, because another open() may delete items while the templates are still loading.
    connect(items, &DeliveryItemsState::finished, this, [this, items](bool accepted) {
        if (!accepted || items->items().empty())
            return;
        core::detach(header(items->items()), lcAssets(), "delivery-order header");
    });
    Q_EMIT itemsRequested(items);
}

QCoro::Task<> DeliveryOrderForms::header(std::vector<Json> items)
{
    QPointer<DeliveryOrderForms> self(this);
    std::vector<Json> templates;
    try {
        templates = activeTemplates(co_await m_api.list(u"/assets/letterhead-templates"_s));
    } catch (...) {
        // Without templates the letter is still made, on the plain letterhead.
        templates.clear();
    }
    // The object may have gone during the wait above; m_api and m_form are members and can be used
    // only after this test.
    if (!self)
        co_return;
    delete m_form;
    auto *form = new FormPageState(deliveryOrderSpec(m_api, std::move(items), templates),
                                   deliveryOrderInitial(templates, QDate::currentDate()), this);
    m_form = form;
    // The result is what the submit handler returned, so number and id come from the server's
    // answer and not from what was typed.
    connect(form, &FormPageState::finished, this, [this](const QVariant &result) {
        const QVariantMap order = result.toMap();
        Q_EMIT toast(u"Surat jalan "_s + order.value(u"order_number"_s).toString() + u" dibuat"_s,
                     false);
        Q_EMIT created(order.value(u"id"_s).toString());
    });
    Q_EMIT formRequested(form);
}

DeliveryOrdersState::DeliveryOrdersState(QObject *parent)
    : DeliveryOrdersState(CenterApi::instance(), parent)
{}

DeliveryOrdersState::DeliveryOrdersState(CenterApi &api, QObject *parent)
    : LoadedListState(api, parent), m_forms(new DeliveryOrderForms(api, this))
{
    // Messages of the creation flow appear as the list's own toasts, and a created order reloads
    // the list.
    connect(m_forms, &DeliveryOrderForms::toast, this, &DeliveryOrdersState::toast);
    connect(m_forms, &DeliveryOrderForms::created, this, &DeliveryOrdersState::reload);
}

QCoro::Task<std::vector<Json>> DeliveryOrdersState::fetch()
{
    co_return co_await api().list(u"/assets/delivery-orders"_s);
}

QVariantList DeliveryOrdersState::filters() const
{
    QVariantList out;
    for (const auto &[value, label] : orderStatuses())
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

void DeliveryOrdersState::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    // Nothing is fetched: rows() applies the filter to the loaded records. The selection is
    // untouched, so picked orders that the filter hides still count in title() and printRequest().
    m_filter = filter;
    Q_EMIT changed();
}

// With item_count 3, to_location_name "Gudang" and recipient_name "Toko" the line reads "3 barang
// · ke Gudang · Toko" followed by the day. An empty place or recipient vanishes with its
// separator, while the count stays, as "0 barang" when it is not an integer.
QString DeliveryOrdersState::metaOf(const Json &order)
{
    const Json &count = core::memberOf(order, "item_count");
    QStringList parts{(count.is_number_integer() ? QString::number(count.get<qint64>()) : u"0"_s) +
                      u" barang"_s};
    if (!textOf(order, "to_location_name").isEmpty())
        parts.append(u"ke "_s + textOf(order, "to_location_name"));
    if (!textOf(order, "recipient_name").isEmpty())
        parts.append(textOf(order, "recipient_name"));
    const QString day = textOf(order, "letter_date");
    parts.append(fmt::fmtDay(day.isEmpty() ? textOf(order, "created_at") : day));
    return parts.join(u" · "_s);
}

QVariantList DeliveryOrdersState::rows() const
{
    QVariantList out;
    for (const Json &order : records()) {
        const QString status = textOf(order, "status");
        // An empty filter lets every status through, also one that orderStatuses() does not list.
        if (!m_filter.isEmpty() && status != m_filter)
            continue;
        const QString id = textOf(order, "id");
        out.append(
            QVariantMap{{u"id"_s, id},
                        {u"title"_s, textOf(order, "order_number")},
                        {u"subtitle"_s, textOf(order, "title") + u" · "_s +
                                            labelFor(directions(), textOf(order, "direction"))},
                        {u"meta"_s, metaOf(order)},
                        {u"status"_s, status},
                        {u"selected"_s, m_selection.contains(id)}});
    }
    return out;
}

QString DeliveryOrdersState::title() const
{
    return m_selection.isEmpty() ? u"Surat jalan"_s
                                 : QString::number(m_selection.size()) + u" dipilih"_s;
}

bool DeliveryOrdersState::canCreate() const
{
    return m_selection.isEmpty() && api().can(u"operational:asset:transfer"_s);
}

// True tells the caller to open the order. In selection mode the tap toggles instead and gives
// false, even when it removes the last id and so ends the mode.
bool DeliveryOrdersState::tap(const QString &id)
{
    if (m_selection.isEmpty())
        return true;
    toggle(id);
    return false;
}

void DeliveryOrdersState::toggle(const QString &id)
{
    if (id.isEmpty())
        return;
    // removeOne() reports whether the id was there, so one call both tests and removes. A new id
    // goes to the end: toggling a in [a, b] gives [b], and once more [b, a].
    if (!m_selection.removeOne(id))
        m_selection.append(id);
    Q_EMIT changed();
}

void DeliveryOrdersState::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    Q_EMIT changed();
}

// One document for several orders: ids holds them comma-separated in the order they were picked,
// as "b,a". The file name uses the current time in milliseconds, since no single order number
// would fit.
QVariantMap DeliveryOrdersState::printRequest() const
{
    return {{u"path"_s, u"/assets/delivery-orders/batch-print"_s},
            {u"fileName"_s,
             u"surat-jalan-"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) + u".html"_s},
            {u"mime"_s, u"text/html"_s},
            {u"query"_s, QVariantMap{{u"ids"_s, m_selection.join(u',')}}}};
}

} // namespace velto::center::assets

#include "moc_delivery_orders_state.cpp"
