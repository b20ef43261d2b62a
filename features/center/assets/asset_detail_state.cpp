/*
 * Holds one asset record for the detail screen and turns it into cards, tiles, rows and texts
 * whenever they are read. Setting an id starts load(), which fetches the record and then hands
 * over to loadExtras() for the history and the barcode. Successful actions pass the server's
 * answer to apply(), which merges it, announces it and reloads. One record load runs at a time: a
 * request made meanwhile sets m_again, and the running load starts the next one when its answer
 * arrives. The getters keep no copies, so a change to the record, history or barcode must be
 * followed by changed().
 */
#include "features/center/assets/asset_detail_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "features/center/assets/asset_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/assets/asset_reminders_state.h"
#include "features/center/assets/delivery_orders_state.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/center_ui.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

// Keeps a separator from standing beside a blank part: "A" and "" give "A", and blanks alone give
// an empty string.
QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept.append(part);
    return kept.join(separator);
}

QVariantMap tile(const char *key, const char *label, const char *icon, const char *tone)
{
    return {{u"key"_s, QString::fromLatin1(key)},
            {u"label"_s, QString::fromUtf8(label)},
            {u"icon"_s, QString::fromLatin1(icon)},
            {u"tone"_s, QString::fromLatin1(tone)}};
}

QVariantMap row(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"copyable"_s, copyable}};
}

QString figure(const Json &record, const char *key)
{
    return fmt::s(core::memberOf(record, key), u"0"_s);
}

} // namespace

AssetDetailState::AssetDetailState(QObject *parent)
    : AssetDetailState(CenterApi::instance(), parent)
{}

// The callback captures this, which works because m_actions is a child of this object and is
// destroyed with it. The action name is ignored: each kind of change is merged the same way.
AssetDetailState::AssetDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_events(std::make_unique<Json>(Json::array())),
      m_actions(new AssetActions(
          api, [this](const Json &record, const QString &) { apply(record); }, this)),
      m_reminders(new ReminderForms(api, this)), m_orders(new DeliveryOrderForms(api, this))
{
    connect(m_reminders, &ReminderForms::toast, this, &AssetDetailState::toast);
    connect(m_orders, &DeliveryOrderForms::toast, this, &AssetDetailState::toast);
}

// Defined here, where json.hpp makes Json a complete type, as the unique_ptr members need in order
// to delete it.
AssetDetailState::~AssetDetailState() = default;

void AssetDetailState::setAssetId(const QString &id)
{
    // Setting the same id again does not fetch anything; reload() is the way to refresh.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

void AssetDetailState::setInitial(const QVariantMap &record)
{
    // A record handed in by the view only bridges the time until the server answers. Once any
    // record is held it is ignored, so a late call cannot replace fresher data.
    if (record.isEmpty() || m_record)
        return;
    m_record = std::make_unique<Json>(jsonOf(record));
    Q_EMIT changed();
}

QString AssetDetailState::phase() const
{
    // A record outranks a failure: after a failed refresh the page stays "ready" with what it
    // already shows.
    if (m_record)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

QVariantMap AssetDetailState::card() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    QVariantMap card = assetCard(r);
    card.insert(u"condition"_s, textOf(r, "condition"));
    card.insert(u"conditionLabel"_s,
                u"Kondisi "_s + fmt::statusLabel(textOf(r, "condition")).toLower());
    const QString mode = textOf(r, "tracking_mode");
    // A record without a tracking mode is labelled as the mode "asset".
    card.insert(u"tracking"_s, labelFor(trackingModes(), mode.isEmpty() ? u"asset"_s : mode));
    return card;
}

QVariantList AssetDetailState::actionTiles() const
{
    if (!m_record)
        return {};
    const bool held = isHeld(*m_record);
    QVariantList tiles;
    if (m_api.can(u"operational:asset:assign"_s)) {
        if (!held)
            tiles.append(tile("assign", "Pinjamkan", "person_add", "info"));
        // A held asset gets the assign tile as well, under another label. The key is the same, so
        // act() opens the same form and handing over is simply a new assignment.
        if (held) {
            tiles.append(tile("return", "Kembalikan", "assignment_return", "ok"));
            tiles.append(tile("assign", "Alihkan", "swap_horiz", "info"));
        }
    }
    if (m_api.can(u"operational:asset:edit"_s)) {
        tiles.append(tile("move", "Pindah lokasi", "place", "accentCareers"));
        tiles.append(tile("photo", "Foto", "photo_camera", "accentCenter"));
    }
    // Printing a label asks for no permission, so this tile is there for every loaded record.
    tiles.append(tile("label", "Cetak label", "qr_code_2", "ink3"));
    if (m_api.can(u"operational:asset:transfer"_s))
        tiles.append(tile("do", "Surat jalan", "local_shipping", "accent"));
    if (m_api.can(u"operational:asset:reminder:manage"_s))
        tiles.append(tile("remind", "Pengingat", "notifications_active", "warn"));
    return tiles;
}

QVariantMap AssetDetailState::custody() const
{
    // Without a holder the map has no other keys, so a view has to test held before it reads the
    // rest.
    if (!m_record || !isHeld(*m_record))
        return {{u"held"_s, false}};
    const Json &r = *m_record;
    const QString name = textOf(r, "assigned_to_name");
    const QString since = textOf(r, "custody_started_at");
    // The project location is shown only behind a project name; on its own it is left out. The
    // contact line, by contrast, shows whichever of e-mail and phone is filled.
    return {
        {u"held"_s, true},
        {u"name"_s, name.isEmpty() ? u"—"_s : name},
        {u"initials"_s, fmt::initialsOf(name)},
        {u"contact"_s,
         joinNonEmpty({textOf(r, "assigned_to_email"), textOf(r, "assigned_to_phone")}, u" · "_s)},
        {u"since"_s, since.isEmpty() ? QString() : fmt::fmtDateTime(since)},
        {u"project"_s,
         textOf(r, "project_name").isEmpty()
             ? QString()
             : joinNonEmpty({textOf(r, "project_name"), textOf(r, "project_location")}, u" · "_s)}};
}

QVariantList AssetDetailState::dataRows() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    QVariantList rows = {
        row(u"Kode"_s, textOf(r, "asset_code"), true),
        row(u"Barcode"_s, textOf(r, "barcode_value"), true),
        row(u"Nomor seri"_s, textOf(r, "serial_number"), true),
        row(u"Kategori"_s, textOf(r, "category").isEmpty()
                               ? QString()
                               : labelFor(categories(), textOf(r, "category"))),
        row(u"Merek / model"_s, joinNonEmpty({textOf(r, "brand"), textOf(r, "model")}, u" "_s)),
        row(u"Lokasi"_s,
            joinNonEmpty({textOf(r, "location_name"), textOf(r, "location_code")}, u" · "_s)),
    };
    // Only consumables have a stock row. With unit pcs, 7 left, 10 at first, none in and 3 out it
    // reads "7 pcs (awal 10, masuk 0, keluar 3)".
    if (textOf(r, "tracking_mode") == u"consumable"_s)
        rows.append(row(u"Stok"_s, figure(r, "stock_quantity") + u' ' + textOf(r, "stock_unit") +
                                       u" (awal "_s + figure(r, "stock_initial") + u", masuk "_s +
                                       figure(r, "stock_in") + u", keluar "_s +
                                       figure(r, "stock_out") + u')'));
    const auto cost = fmt::number(core::memberOf(r, "purchase_cost"));
    rows.append(row(u"Tanggal beli"_s, fmt::fmtDay(textOf(r, "purchase_date"))));
    rows.append(row(u"Harga beli"_s, cost ? fmt::idr(cost) : u"—"_s));
    rows.append(row(u"Garansi hingga"_s, fmt::fmtDay(textOf(r, "warranty_until"))));
    rows.append(row(u"Audit berikutnya"_s, fmt::fmtDay(textOf(r, "next_audit_due_at"))));
    rows.append(row(u"Asal data"_s, textOf(r, "asset_origin")));
    // Both kinds of notes get a row only when there is text, unlike the serial number or location,
    // whose rows stay even when blank.
    if (!textOf(r, "notes").isEmpty())
        rows.append(row(u"Catatan"_s, textOf(r, "notes")));
    if (!textOf(r, "import_notes").isEmpty())
        rows.append(row(u"Catatan impor"_s, textOf(r, "import_notes")));
    return rows;
}

QVariantMap AssetDetailState::barcode() const
{
    // Until the picture has arrived only an empty svg is returned, without label or value keys.
    if (!m_record || m_svg.isEmpty())
        return {{u"svg"_s, QString()}};
    const Json &r = *m_record;
    const QString payload = textOf(r, "qr_payload");
    // The picture travels inside the address itself, so no file is needed. Base64 spares the
    // escaping of characters such as # and quotes, which have a meaning in an address.
    return {{u"svg"_s,
             u"data:image/svg+xml;base64,"_s + QString::fromLatin1(m_svg.toUtf8().toBase64())},
            {u"label"_s, u"Barcode "_s + textOf(r, "barcode_value")},
            {u"value"_s, textOf(r, "barcode_value")},
            {u"qrLine"_s,
             u"QR label berisi: "_s + (payload.isEmpty() ? textOf(r, "asset_code") : payload)}};
}

QVariantList AssetDetailState::events() const
{
    QVariantList out;
    const std::size_t count = m_events->size();
    for (std::size_t i = 0; i < count; ++i) {
        const Json &event = (*m_events)[i];
        const QString kind = textOf(event, "event_type");
        const QString to = textOf(core::memberOf(event, "metadata"), "assigned_to_name");
        // The last flag marks the final entry: with three events it is set at index 2, where i + 1
        // equals the count.
        out.append(QVariantMap{{u"label"_s, eventLabel(kind)},
                               {u"note"_s, textOf(event, "note")},
                               {u"to"_s, to.isEmpty() ? QString() : u"Kepada "_s + to},
                               {u"at"_s, fmt::fmtDateTime(textOf(event, "event_at"))},
                               {u"tone"_s, kind == u"assigned"_s         ? u"info"_s
                                           : kind == u"returned"_s       ? u"ok"_s
                                           : kind == u"delivery_order"_s ? u"accent"_s
                                                                         : u"muted"_s},
                               {u"last"_s, i + 1 == count}});
    }
    return out;
}

bool AssetDetailState::canEdit() const
{
    return m_api.can(u"operational:asset:edit"_s);
}

bool AssetDetailState::canDelete() const
{
    return m_api.can(u"operational:asset:delete"_s);
}

void AssetDetailState::reload()
{
    if (m_id.isEmpty())
        return;
    // Requests made during a load are merged into one flag: five calls while one load is running
    // lead to one further load, not five.
    if (m_loading) {
        m_again = true;
        return;
    }
    core::detach(load(), lcAssets(), "asset detail");
}

// Starts the load that was asked for meanwhile. True tells the caller that its own answer is
// outdated and must be dropped. The flag is cleared first, so a request made during the new load
// is noted afresh.
bool AssetDetailState::loadAgain()
{
    if (!m_again)
        return false;
    m_again = false;
    core::detach(load(), lcAssets(), "asset detail");
    return true;
}

QCoro::Task<> AssetDetailState::load()
{
    QPointer<AssetDetailState> self(this);
    m_loading = true;
    // Copied because m_id may change during the await; the history and barcode must be asked for
    // the same asset as the record.
    const QString id = m_id;
    try {
        Json fresh = co_await m_api.obj(assetPath(id));
        if (!self)
            co_return;
        // Cleared before loadAgain(), because the load started there sets the flag itself. In the
        // opposite order the flag would read false while that load is still running, and a second
        // one could start beside it.
        m_loading = false;
        // An answer older than a change made meanwhile is not shown: the next one is.
        if (loadAgain())
            co_return;
        m_record = std::make_unique<Json>(std::move(fresh));
        m_failure.clear();
        Q_EMIT changed();
    } catch (...) {
        if (!self)
            co_return;
        m_loading = false;
        if (loadAgain())
            co_return;
        // A record already on screen stays; only a page without one shows the failure.
        if (!m_record)
            m_failure = failureMap(std::current_exception());
        Q_EMIT changed();
        co_return;
    }
    // Reached only when the record was stored, since the failed and the outdated case return
    // earlier. m_loading is already false here, so slow extras do not hold back the next reload.
    core::detach(loadExtras(id), lcAssets(), "asset history");
}

QCoro::Task<> AssetDetailState::loadExtras(QString id)
{
    QPointer<AssetDetailState> self(this);
    // Both requests start at once; each failure leaves the previous value in place.
    auto eventsTask = m_api.list(assetPath(id, u"/events"_s));
    auto svgTask = m_api.text(assetPath(id, u"/barcode.svg"_s));
    try {
        std::vector<Json> rows = co_await std::move(eventsTask);
        if (!self)
            co_return;
        *m_events = Json(rows);
        Q_EMIT changed();
    } catch (...) {
    }
    // A separate try block, so that a failed history request does not keep the barcode from being
    // shown.
    try {
        const QString svg = co_await std::move(svgTask);
        if (!self)
            co_return;
        m_svg = svg;
        Q_EMIT changed();
    } catch (...) {
    }
}

void AssetDetailState::apply(const Json &returned)
{
    if (!returned.is_object())
        return;
    // Merges the top level only: {a: 1, b: 2} with an answer {b: 3} gives {a: 1, b: 3}. Fields the
    // answer omits stay, a null in the answer overwrites the old value, and nested objects are
    // replaced whole.
    Json merged = m_record ? *m_record : Json::object();
    for (auto it = returned.begin(); it != returned.end(); ++it)
        merged[it.key()] = it.value();
    m_record = std::make_unique<Json>(std::move(merged));
    Q_EMIT changed();
    // The merged record is on screen at once; this fetch then brings the full record and the
    // history entry of the change. If a load is already running, its older answer is discarded in
    // favour of a new one.
    reload();
}

// Takes the keys of actionTiles() and also "edit", which has no tile. An unknown key, or a call
// before a record is there, does nothing.
void AssetDetailState::act(const QString &key)
{
    if (!m_record)
        return;
    const Json &r = *m_record;
    if (key == u"assign"_s)
        m_actions->assign(r);
    else if (key == u"return"_s)
        m_actions->giveBack(r);
    else if (key == u"move"_s)
        m_actions->move(r);
    else if (key == u"photo"_s)
        m_actions->photo(r);
    else if (key == u"edit"_s)
        m_actions->edit(r);
    else if (key == u"label"_s)
        Q_EMIT labelsRequested(labelsRequest());
    else if (key == u"do"_s)
        m_orders->open(std::vector<Json>{r});
    else if (key == u"remind"_s)
        m_reminders->open(core::toVariant(r).toMap());
}

QVariantMap AssetDetailState::deleteQuestion() const
{
    if (!m_record)
        return {};
    return {{u"title"_s, u"Hapus aset?"_s},
            {u"message"_s, textOf(*m_record, "asset_code") + u" · "_s + textOf(*m_record, "name") +
                               u" akan dihapus permanen."_s}};
}

// Sends the request straight away and asks nothing; the wording for a confirmation comes from
// deleteQuestion().
void AssetDetailState::remove()
{
    core::detach(runDelete(), lcAssets(), "asset delete");
}

QCoro::Task<> AssetDetailState::runDelete()
{
    QPointer<AssetDetailState> self(this);
    try {
        co_await m_api.del(assetPath(m_id));
        if (!self)
            co_return;
        // Success is reported through removed() with its message, not through toast(). The record
        // held here is left as it was.
        Q_EMIT removed(u"Aset dihapus"_s);
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

QString AssetDetailState::shareText() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    // The first three lines are there for every record; location, holder and serial number follow
    // only when filled.
    QStringList lines = {textOf(r, "name") + u" ("_s + textOf(r, "asset_code") + u')',
                         assetSubtitle(r),
                         u"Status: "_s + fmt::statusLabel(textOf(r, "status")) + u" · Kondisi: "_s +
                             fmt::statusLabel(textOf(r, "condition"))};
    if (!textOf(r, "location_name").isEmpty())
        lines.append(u"Lokasi: "_s + textOf(r, "location_name"));
    if (!textOf(r, "assigned_to_name").isEmpty())
        lines.append(u"Pemegang: "_s + textOf(r, "assigned_to_name"));
    if (!textOf(r, "serial_number").isEmpty())
        lines.append(u"S/N: "_s + textOf(r, "serial_number"));
    return lines.join(u'\n');
}

// Both texts are percent-encoded, because an & in a name would end the subject and a line break is
// not allowed in an address: "A & B" becomes "A%20%26%20B". The encoded bytes are plain ASCII, so
// fromLatin1() loses nothing.
void AssetDetailState::share()
{
    if (!m_record)
        return;
    // On the desktop the share facility is a new e-mail with the subject and the text as body.
    (void)core::openExternal(
        u"mailto:?subject="_s +
        QString::fromLatin1(QUrl::toPercentEncoding(textOf(*m_record, "name"))) + u"&body="_s +
        QString::fromLatin1(QUrl::toPercentEncoding(shareText())));
}

void AssetDetailState::copyBarcode()
{
    if (!m_record)
        return;
    CenterUi::copyText(textOf(*m_record, "barcode_value"));
    Q_EMIT toast(u"Kode disalin"_s, false);
}

QVariantMap AssetDetailState::labelsRequest() const
{
    // The query carries the single id of this asset, which is the one-element case of the
    // comma-separated list that labelIds() builds.
    return {{u"path"_s, u"/assets/labels/print"_s},
            {u"fileName"_s, labelsFileName(QDateTime::currentDateTimeUtc())},
            {u"mime"_s, u"text/html"_s},
            {u"query"_s, QVariantMap{{u"ids"_s, m_id}}}};
}

} // namespace velto::center::assets

#include "moc_asset_detail_state.cpp"
