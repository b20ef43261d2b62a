/*
 * Loads one delivery order and derives from the held JSON what its page shows. Setting an id
 * starts load(); until an order arrives, header(), items() and details() are empty. A status step
 * goes from operations() through question() to run(), and a step that worked loads the order again
 * instead of editing it in place. The public link has its own path: makeLink() stores it in
 * m_link, which shareLink(), copyLink() and openLink() then use. Each coroutine holds a QPointer
 * to this object, since the page can be destroyed while a request is pending.
 */
#include "features/center/assets/delivery_order_detail_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "core/ui/external_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/assets/delivery_orders_state.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/center_ui.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

// Only filled fields are joined, so no separator is left dangling: a recipient with name "A" and
// phone "1" but no company gives "A · 1".
QString joined(const Json &record, std::initializer_list<const char *> keys)
{
    QStringList parts;
    for (const char *key : keys)
        if (!textOf(record, key).isEmpty())
            parts.append(textOf(record, key));
    return parts.join(u" · "_s);
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

} // namespace

DeliveryOrderDetailState::DeliveryOrderDetailState(QObject *parent)
    : DeliveryOrderDetailState(CenterApi::instance(), parent)
{}

DeliveryOrderDetailState::DeliveryOrderDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

DeliveryOrderDetailState::~DeliveryOrderDetailState() = default;

void DeliveryOrderDetailState::setOrderId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

// A held order wins over a failure, so a page that has loaded once stays "ready" through later
// reloads. Before that, an empty m_failure means that no load has failed yet.
QString DeliveryOrderDetailState::phase() const
{
    if (m_order)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

void DeliveryOrderDetailState::reload()
{
    if (m_id.isEmpty())
        return;
    // A retry after a failed first load clears the failure so that phase() returns to "loading".
    // With an order in hand this is skipped, and the old content stays visible during the request.
    if (!m_order && !m_failure.isEmpty()) {
        m_failure.clear();
        Q_EMIT changed();
    }
    core::detach(load(), lcAssets(), "delivery order");
}

QCoro::Task<> DeliveryOrderDetailState::load()
{
    QPointer<DeliveryOrderDetailState> self(this);
    // Only the newest load is taken: a pull while a step's reload runs must not go back in time.
    const quint64 generation = ++m_generation;
    try {
        Json fresh = co_await m_api.obj(orderPath(m_id));
        // self is tested first, since m_generation may only be read while the object exists. If
        // loads 1 and 2 overlap and 2 answers first, m_generation is 2 when 1 arrives, and its
        // answer, or its error in the catch below, is dropped.
        if (!self || generation != m_generation)
            co_return;
        m_order = std::make_unique<Json>(std::move(fresh));
        m_failure.clear();
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        // Only a load that fails with no order in hand fills the failure panel; a failed reload
        // keeps the order on screen and reports by toast.
        if (!m_order)
            m_failure = failureMap(std::current_exception());
        else
            Q_EMIT toast(errorText(std::current_exception()), true);
    }
    Q_EMIT changed();
}

// A place without a name becomes a dash in the route, as in "—  →  Gudang" for an order with no
// from_location_name.
QVariantMap DeliveryOrderDetailState::header() const
{
    if (!m_order)
        return {};
    const Json &o = *m_order;
    return {{u"number"_s, textOf(o, "order_number")},
            {u"status"_s, textOf(o, "status")},
            // A status drawn in the muted grey (a draft) would be lost on the dark card.
            {u"quietStatus"_s, fmt::statusGroup(textOf(o, "status")) == u"muted"},
            {u"direction"_s, labelFor(directions(), textOf(o, "direction"))},
            {u"title"_s, textOf(o, "title")},
            {u"route"_s, orDash(textOf(o, "from_location_name")) + u"  →  "_s +
                             orDash(textOf(o, "to_location_name"))}};
}

QString DeliveryOrderDetailState::itemsTitle() const
{
    const auto count = m_order ? CenterApi::rows(core::memberOf(*m_order, "items")).size() : 0;
    return u"Barang · "_s + QString::number(count);
}

QVariantList DeliveryOrderDetailState::items() const
{
    if (!m_order)
        return {};
    QVariantList out;
    for (const Json &item : CenterApi::rows(core::memberOf(*m_order, "items"))) {
        const QString name = textOf(item, "item_name");
        // The code stored with the line comes before asset_code, so the row keeps showing the code
        // the goods were listed under when the order was made.
        const QString snapshot = textOf(item, "asset_code_snapshot");
        QStringList sub;
        for (const QString &part :
             {snapshot.isEmpty() ? textOf(item, "asset_code") : snapshot,
              textOf(item, "serial_number"), textOf(item, "item_description")})
            if (!part.isEmpty())
                sub.append(part);
        // Any number is accepted here and cut to a whole one: 2.5 with unit "Box" shows "2 Box".
        // Without a number the line counts as 1.
        const Json &q = core::memberOf(item, "quantity");
        out.append(QVariantMap{
            {u"icon"_s, categoryIcon(textOf(item, "category"))},
            {u"title"_s, name.isEmpty() ? textOf(item, "asset_name") : name},
            {u"subtitle"_s, sub.join(u" · "_s)},
            {u"trailing"_s, (q.is_number() ? QString::number(q.get<qint64>()) : u"1"_s) + u' ' +
                                textOf(item, "unit")}});
    }
    return out;
}

QVariantList DeliveryOrderDetailState::details() const
{
    if (!m_order)
        return {};
    const Json &o = *m_order;
    // The fixed rows keep their place when a value is empty and show a dash; notes and public link
    // further down add a row only when they have something to show.
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, orDash(value)}};
    };
    const QString letterhead = textOf(o, "letterhead_template_name");
    QVariantList rows{
        row(u"Nomor eksternal"_s, textOf(o, "external_number")),
        row(u"Tanggal surat"_s, fmt::fmtDay(textOf(o, "letter_date"))),
        row(u"Tujuan"_s, textOf(o, "purpose")),
        row(u"Pengirim"_s, textOf(o, "sender_name")),
        row(u"Penerima"_s, joined(o, {"recipient_name", "recipient_company", "recipient_phone"})),
        row(u"Driver"_s, joined(o, {"driver_name", "driver_phone"})),
        row(u"Kendaraan"_s, textOf(o, "vehicle_number")),
        row(u"Jadwal"_s, fmt::fmtDateTime(textOf(o, "scheduled_at"))),
        row(u"Diterima"_s, fmt::fmtDateTime(textOf(o, "delivered_at"))),
        row(u"Kop surat"_s, letterhead.isEmpty() ? textOf(o, "letterhead_variant") : letterhead)};
    if (!textOf(o, "notes").isEmpty())
        rows.append(row(u"Catatan"_s, textOf(o, "notes")));
    if (!textOf(o, "public_token").isEmpty())
        rows.append(
            row(u"Tautan publik"_s,
                u"aktif sejak "_s + fmt::fmtDateTime(textOf(o, "public_token_created_at"))));
    return rows;
}

QVariantList DeliveryOrderDetailState::operations() const
{
    if (!m_order || !m_api.can(u"operational:asset:transfer"_s))
        return {};
    const QString status = textOf(*m_order, "status");
    if (status == u"cancelled"_s || status == u"delivered"_s)
        return {};
    const auto op = [](const char16_t *action, const char16_t *label, const char16_t *tone) {
        return QVariantMap{{u"action"_s, QString::fromUtf16(action)},
                           {u"label"_s, QString::fromUtf16(label)},
                           {u"tone"_s, QString::fromUtf16(tone)}};
    };
    QVariantList out;
    // A draft offers issue and cancel, an issued order mark-delivered and cancel; a status not
    // named in this method still gets cancel.
    if (status == u"draft"_s)
        out.append(op(u"issue", u"Terbitkan", u"accent"));
    else if (status == u"issued"_s)
        out.append(op(u"mark-delivered", u"Tandai terkirim", u"success"));
    out.append(op(u"cancel", u"Batalkan", u"danger"));
    return out;
}

// Doubles as the list of known actions: any other name yields an empty map, by which run() refuses
// it before it can become part of a request path.
QVariantMap DeliveryOrderDetailState::question(const QString &action) const
{
    QString title;
    QString confirm;
    if (action == u"issue"_s) {
        title = u"Terbitkan surat jalan?"_s;
        confirm = u"Terbitkan"_s;
    } else if (action == u"mark-delivered"_s) {
        title = u"Tandai terkirim?"_s;
        confirm = u"Terkirim"_s;
    } else if (action == u"cancel"_s) {
        title = u"Batalkan surat jalan?"_s;
        confirm = u"Batalkan"_s;
    } else {
        return {};
    }
    return {{u"title"_s, title},
            {u"message"_s, u"Status surat jalan akan diperbarui."_s},
            {u"confirmLabel"_s, confirm},
            {u"danger"_s, action == u"cancel"_s}};
}

void DeliveryOrderDetailState::run(const QString &action)
{
    if (question(action).isEmpty() || m_id.isEmpty())
        return;
    core::detach(runStep(action), lcAssets(), "delivery-order step");
}

// The action is taken by value because the coroutine goes on after run() has returned, when the
// caller's string may be gone.
QCoro::Task<> DeliveryOrderDetailState::runStep(QString action)
{
    QPointer<DeliveryOrderDetailState> self(this);
    const QString path = orderPath(m_id, u"/"_s + action);
    // The step captures the API pointer and the finished path, not this object, so it needs
    // nothing from the page once it has started.
    CenterApi *api = &m_api;
    // GCC 12 miscompiles lambdas built inside an awaited call: both are made first.
    std::function<QCoro::Task<>()> step = [api, path]() -> QCoro::Task<> {
        co_await api->post(path, Json::object());
    };
    Toast say = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool done = co_await runAction(QPointer<QObject>(this), std::move(step),
                                         u"Status diperbarui"_s, std::move(say));
    if (done && self)
        self->reload();
}

// A slash in the number would read as a folder separator, so "SJ/12/7" becomes
// "surat-jalan-SJ-12-7.html".
QString DeliveryOrderDetailState::printFileName(const QString &orderNumber)
{
    QString number = orderNumber;
    return u"surat-jalan-"_s + number.replace(u'/', u'-') + u".html"_s;
}

QVariantMap DeliveryOrderDetailState::printRequest() const
{
    return {{u"path"_s, orderPath(m_id, u"/print"_s)},
            {u"fileName"_s, printFileName(m_order ? textOf(*m_order, "order_number") : QString())},
            {u"mime"_s, u"text/html"_s},
            {u"query"_s, QVariantMap()}};
}

void DeliveryOrderDetailState::publicLink()
{
    if (m_linkBusy || m_id.isEmpty())
        return;
    // A QCoro task runs at once up to its first real wait, so m_linkBusy is already true when this
    // call returns, and a second tap is turned away.
    core::detach(makeLink(), lcAssets(), "delivery-order link");
}

QCoro::Task<> DeliveryOrderDetailState::makeLink()
{
    QPointer<DeliveryOrderDetailState> self(this);
    m_linkBusy = true;
    Q_EMIT changed();
    try {
        const Json answer = co_await m_api.post(orderPath(m_id, u"/public-link"_s), Json::object());
        if (!self)
            co_return;
        // Reset before the address is judged, so the busy state ends for a good and a refused link
        // alike; the catch below does the same for an error.
        m_linkBusy = false;
        const Json data = CenterApi::map(answer);
        m_link = textOf(data, "public_url");
        Q_EMIT changed();
        // Only a web address is handed on: shared, copied or opened, anything else could start
        // a program or a script on whoever follows it.
        const QUrl url(m_link);
        if (!url.isValid() || (url.scheme() != u"https"_s && url.scheme() != u"http"_s)) {
            // Emptying m_link turns shareLink(), copyLink() and openLink() into no-ops for the
            // refused address.
            m_link.clear();
            Q_EMIT toast(u"Tautan publik tidak valid."_s, true);
            co_return;
        }
        Q_EMIT linkReady(m_link);
    } catch (...) {
        if (!self)
            co_return;
        m_linkBusy = false;
        Q_EMIT changed();
        Q_EMIT toast(errorText(std::current_exception()), true);
    }
}

void DeliveryOrderDetailState::shareLink()
{
    // Needs the order as well as the link, because the text carries title and number on its first
    // line and the link on the second.
    if (m_link.isEmpty() || !m_order)
        return;
    const QString text =
        textOf(*m_order, "title") + u' ' + textOf(*m_order, "order_number") + u'\n' + m_link;
    core::detach(share(text, textOf(*m_order, "title")), lcAssets(), "delivery-order share");
}

QCoro::Task<> DeliveryOrderDetailState::share(QString text, QString subject)
{
    QPointer<DeliveryOrderDetailState> self(this);
    // The desktop has no share sheet: the text becomes a file whose folder is shown, as for
    // every text the program shares; where the folder cannot be shown the text is copied, and
    // the toast says so.
    try {
        const core::AppFiles::Told told =
            co_await core::AppFiles::shareTextTold(text, u"Tautan surat jalan.txt"_s, subject);
        if (self && !told.note.isEmpty())
            Q_EMIT self->toast(told.note, told.failed());
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

void DeliveryOrderDetailState::copyLink()
{
    if (m_link.isEmpty())
        return;
    CenterUi::copyText(m_link);
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

void DeliveryOrderDetailState::openLink()
{
    if (m_link.isEmpty())
        return;
    // Only an Ignored outcome is reported; any other result passes without a message.
    if (core::openExternal(m_link) == core::LinkOutcome::Ignored)
        Q_EMIT toast(u"Tidak dapat membuka tautan."_s, true);
}

} // namespace velto::center::assets

#include "moc_delivery_order_detail_state.cpp"
