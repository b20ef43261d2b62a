/*
 * Turns a scanned or picked code into an asset and leads the user on from there. handle() starts
 * run(), which parses the code, looks the asset up and then takes one of four ways: a failure
 * sheet, handing the asset to a picker, the quick sheet, or the detail page. These coroutines emit
 * a signal to the view and wait for its answer, which comes in through quickChosen(),
 * failureClosed() or resume(). m_busy covers a whole scan, up to the return from the page or sheet
 * it led to. The last assets found are kept as m_recent and updated when an action changes one of
 * them.
 */
#include "features/center/assets/asset_scanner_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "core/scan/barcode_reader.h"
#include "features/center/assets/asset_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/assets/asset_reminders_state.h"
#include "features/center/assets/delivery_orders_state.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

constexpr std::size_t kRecentMax = 6;

QVariantMap tile(const char16_t *key, const char16_t *label, const char16_t *icon,
                 const char16_t *tone)
{
    return {{u"key"_s, QString::fromUtf16(key)},
            {u"label"_s, QString::fromUtf16(label)},
            {u"icon"_s, QString::fromUtf16(icon)},
            {u"tone"_s, QString::fromUtf16(tone)}};
}

// Rethrowing is the way to get at the type of a stored exception. The pointer must not be null,
// since rethrowing a null one is undefined.
bool isNotFound(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CenterError &e) {
        // A 404 without a code is the service itself missing, not an unknown label.
        return e.status() == 404 && e.code().has_value() && !e.code()->isEmpty();
    } catch (...) {
        return false;
    }
}

} // namespace

// Tries the forms from the most specific to the loosest: a URL with an asset id in its path, a URL
// with a query item, the "asset:" prefix, and last the whole trimmed text as a code. "asset:
// AST-1" has a scheme but no host, so it skips the URL part and gives "AST-1". A URL that matches
// nothing is looked up as it stands.
ScanPayload parseAssetPayload(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty()) {
        static const QRegularExpression idPattern(u"^[0-9a-fA-F-]{36}$"_s);
        const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
        const qsizetype at = segments.indexOf(u"assets"_s);
        // The segment after "assets" counts as an id when it is 36 hex digits or hyphens.
        // "/assets/AST-1" therefore does not match and goes on to the query items.
        if (at >= 0 && at + 1 < segments.size() && idPattern.match(segments.at(at + 1)).hasMatch())
            return {segments.at(at + 1), segments.at(at + 1)};
        const QUrlQuery query(url);
        // "code" is tried before "asset", so it wins when a URL has both.
        for (const QString &key : {u"code"_s, u"asset"_s})
            if (query.hasQueryItem(key))
                return {query.queryItemValue(key, QUrl::FullyDecoded), std::nullopt};
    }
    if (trimmed.toLower().startsWith(u"asset:"_s))
        return {trimmed.mid(6).trimmed(), std::nullopt};
    return {trimmed, std::nullopt};
}

// Puts the record first and removes an older entry with the same id, so [A, B, C] with C pushed
// becomes [C, A, B]. A seventh asset pushes out the oldest. The record must not be a reference
// into the list itself, because the erase would move or destroy it. Records without an id replace
// one another.
void pushRecent(std::vector<Json> &recent, const Json &record)
{
    const QString id = textOf(record, "id");
    std::erase_if(recent, [&id](const Json &r) { return textOf(r, "id") == id; });
    recent.insert(recent.begin(), record);
    if (recent.size() > kRecentMax)
        recent.resize(kRecentMax);
}

// The keys must match those carryOut() handles. "assign" serves two tiles that exclude each other:
// lending an asset that is free, and passing on one that is held. Detail and label need no
// permission.
QVariantList quickTiles(const CenterApi &api, const Json &record)
{
    const bool held = isHeld(record);
    const bool assign = api.can(u"operational:asset:assign"_s);
    const bool edit = api.can(u"operational:asset:edit"_s);
    QVariantList tiles{tile(u"detail", u"Detail", u"info", u"ink")};
    if (assign && !held)
        tiles.append(tile(u"assign", u"Pinjamkan", u"person_add", u"info"));
    if (assign && held) {
        tiles.append(tile(u"return", u"Kembalikan", u"assignment_return", u"ok"));
        tiles.append(tile(u"assign", u"Alihkan", u"swap_horiz", u"info"));
    }
    if (edit) {
        tiles.append(tile(u"move", u"Pindah", u"place", u"accentCareers"));
        tiles.append(tile(u"photo", u"Foto", u"photo_camera", u"accentCenter"));
    }
    tiles.append(tile(u"label", u"Label", u"qr_code_2", u"ink3"));
    if (api.can(u"operational:asset:transfer"_s))
        tiles.append(tile(u"do", u"Surat jalan", u"local_shipping", u"accent"));
    if (api.can(u"operational:asset:reminder:manage"_s))
        tiles.append(tile(u"remind", u"Pengingat", u"notifications_active", u"warn"));
    return tiles;
}

// Creating an asset is offered for an unknown code, if the user may do so, and not after other
// failures, where the asset may well exist.
QVariantMap failureSheet(const CenterApi &api, const std::exception_ptr &error, const QString &code)
{
    if (isNotFound(error))
        return {{u"notFound"_s, true},
                {u"icon"_s, u"search_off"_s},
                {u"title"_s, u"Kode tidak terdaftar"_s},
                {u"text"_s, u"\""_s + code + u"\" tidak ditemukan di master aset."_s},
                {u"canCreate"_s, api.can(u"operational:asset:create"_s)}};
    return {{u"notFound"_s, false},
            {u"icon"_s, u"error_outline"_s},
            {u"title"_s, u"Gagal mencari aset"_s},
            {u"text"_s, errorText(error)},
            {u"canCreate"_s, false}};
}

AssetScannerState::AssetScannerState(QObject *parent)
    : AssetScannerState(CenterApi::instance(), parent)
{}

// AssetActions reports each changed record through the callback, which ends in updated(). It is a
// child of this object, as are the two form owners.
AssetScannerState::AssetScannerState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api),
      m_actions(new AssetActions(
          api, [this](const Json &record, const QString &action) { updated(record, action); },
          this)),
      m_reminders(new ReminderForms(api, this)), m_orders(new DeliveryOrderForms(api, this))
{
    connect(m_actions, &AssetActions::toast, this, &AssetScannerState::toast);
    connect(m_reminders, &ReminderForms::toast, this, &AssetScannerState::toast);
    connect(m_orders, &DeliveryOrderForms::toast, this, &AssetScannerState::toast);
}

AssetScannerState::~AssetScannerState() = default;

void AssetScannerState::setPickMode(bool on)
{
    if (on == m_pickMode)
        return;
    m_pickMode = on;
    Q_EMIT changed();
}

void AssetScannerState::setQuickMode(bool on)
{
    if (on == m_quickMode)
        return;
    m_quickMode = on;
    Q_EMIT changed();
}

void AssetScannerState::setBusy(bool on)
{
    if (on == m_busy)
        return;
    m_busy = on;
    Q_EMIT changed();
}

QString AssetScannerState::hint() const
{
    return m_busy ? u"Mencari aset…"_s : u"Arahkan ke QR atau barcode label aset"_s;
}

// Each chip is a full asset card with one more entry, the code and status in a single line.
QVariantList AssetScannerState::recent() const
{
    QVariantList out;
    for (const Json &r : m_recent) {
        QVariantMap chip = assetCard(r);
        chip.insert(u"line"_s,
                    textOf(r, "asset_code") + u" · "_s + fmt::statusLabel(textOf(r, "status")));
        out.append(chip);
    }
    return out;
}

// Codes that arrive during a scan are dropped, not queued. run() sets the busy mark before its
// first wait, so a second code cannot slip in between.
void AssetScannerState::handle(const QString &code)
{
    if (m_busy || code.trimmed().isEmpty())
        return;
    core::detach(run(code), lcAssets(), "asset scan");
}

// Takes the first non-empty code of a frame and ignores the rest, even if handle() then refuses
// it.
void AssetScannerState::detected(const QStringList &codes)
{
    for (const QString &code : codes)
        if (!code.isEmpty()) {
            handle(code);
            return;
        }
}

// The code is taken by value because the coroutine goes on after the caller's string may be gone.
// For the same reason self is tested after each wait before any member is touched.
QCoro::Task<> AssetScannerState::run(QString code)
{
    QPointer<AssetScannerState> self(this);
    setBusy(true);
    m_lastCode = code;
    Q_EMIT changed();
    const ScanPayload payload = parseAssetPayload(code);
    Json record;
    std::exception_ptr failure;
    try {
        if (payload.id) {
            record = co_await m_api.obj(assetPath(*payload.id));
        } else {
            CenterQuery query;
            query.emplace_back(u"code"_s, Json(payload.code.toStdString()));
            record = co_await m_api.obj(u"/assets/lookup"_s, std::move(query));
        }
    } catch (...) {
        // The error is stored and dealt with below, since C++ does not allow co_await inside a
        // catch block.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        Q_EMIT failureSheetRequested(failureSheet(m_api, failure, payload.code));
        // Waits for failureClosed(). The answer has to come after the signal above has returned;
        // one given inside it would precede this wait and be missed.
        const bool create = co_await qCoro(this, &AssetScannerState::failureDone);
        if (!self)
            co_return;
        if (create && m_api.can(u"operational:asset:create"_s))
            openCreate(payload.code);
    } else if (m_pickMode) {
        // In pick mode the asset goes straight to whoever asked for it, without entering the
        // recent list.
        Q_EMIT assetPicked(core::toVariant(record).toMap());
    } else {
        pushRecent(m_recent, record);
        Q_EMIT changed();
        if (m_quickMode) {
            co_await quickSheet(record);
        } else {
            // The camera stays off while the detail page is open and comes back once the view
            // calls resume().
            Q_EMIT cameraWanted(false);
            Q_EMIT detailRequested(textOf(record, "id"), core::toVariant(record).toMap());
            co_await qCoro(this, &AssetScannerState::resumed);
            if (self)
                Q_EMIT cameraWanted(true);
        }
    }
    if (self)
        setBusy(false);
}

// The index comes from the view and is checked against the list. The record is copied into the
// coroutine, so the list may change while the sheet is open.
void AssetScannerState::openRecent(int index)
{
    if (m_busy || m_sheetOpen || index < 0 || index >= static_cast<int>(m_recent.size()))
        return;
    core::detach(quickSheet(m_recent[index]), lcAssets(), "asset quick sheet");
}

// Shows the sheet and waits for a key; an empty one means it was closed without a choice. For
// "move", the camera goes off, the form opens, resume() ends the second wait and the camera comes
// on again.
QCoro::Task<> AssetScannerState::quickSheet(Json record)
{
    QPointer<AssetScannerState> self(this);
    m_sheetOpen = true;
    Q_EMIT quickSheetRequested(
        {{u"card"_s, assetCard(record)}, {u"tiles"_s, quickTiles(m_api, record)}});
    const QString key = co_await qCoro(this, &AssetScannerState::quickDone);
    if (!self)
        co_return;
    m_sheetOpen = false;
    if (key.isEmpty())
        co_return;
    Q_EMIT cameraWanted(false);
    carryOut(key, record);
    // A label sheet is only downloaded; everything else shows a page, a form or a sheet first.
    if (key != u"label"_s) {
        co_await qCoro(this, &AssetScannerState::resumed);
        if (!self)
            co_return;
    }
    Q_EMIT cameraWanted(true);
}

void AssetScannerState::carryOut(const QString &key, const Json &record)
{
    // Keeps a copy for updated(), which falls back on it when the changed record lacks a status or
    // code.
    m_acting = std::make_unique<Json>(record);
    if (key == u"detail"_s)
        Q_EMIT detailRequested(textOf(record, "id"), core::toVariant(record).toMap());
    else if (key == u"assign"_s)
        m_actions->assign(record);
    else if (key == u"return"_s)
        m_actions->giveBack(record);
    else if (key == u"move"_s)
        m_actions->move(record);
    else if (key == u"photo"_s)
        m_actions->photo(record);
    else if (key == u"label"_s)
        Q_EMIT labelsRequested(
            {{u"path"_s, u"/assets/labels/print"_s},
             {u"fileName"_s, labelsFileName(QDateTime::currentDateTimeUtc())},
             {u"mime"_s, u"text/html"_s},
             {u"query"_s, QVariantMap{{u"ids"_s, labelIds({textOf(record, "id")})}}}});
    else if (key == u"do"_s)
        m_orders->open(std::vector<Json>{record});
    else if (key == u"remind"_s)
        m_reminders->open(core::toVariant(record).toMap());
    else
        Q_EMIT resumed();
}

// Copies the members of the changed record over the recent entry with the same id and keeps the
// others. An entry with a name and status "available", updated with just its id and status
// "assigned", keeps its name.
void AssetScannerState::updated(const Json &record, const QString &action)
{
    if (action != u"assign"_s && action != u"return"_s && action != u"move"_s &&
        action != u"photo"_s)
        return;
    const QString id = textOf(record, "id");
    QString status = textOf(record, "status");
    if (status.isEmpty() && m_acting)
        status = textOf(*m_acting, "status");
    for (Json &r : m_recent)
        if (!id.isEmpty() && textOf(r, "id") == id)
            for (auto it = record.begin(); it != record.end(); ++it)
                r[it.key()] = it.value();
    const QString code = textOf(record, "asset_code").isEmpty() && m_acting
                             ? textOf(*m_acting, "asset_code")
                             : textOf(record, "asset_code");
    Q_EMIT toast(code + u" diperbarui · "_s + fmt::statusLabel(status), false);
    Q_EMIT changed();
}

// Opens the asset form with the scanned code filled in. An earlier form is deleted first, so
// m_form holds the latest one. If the form finishes with an empty result, no detail page is
// opened.
void AssetScannerState::openCreate(const QString &code)
{
    delete m_form;
    const Json initial = {{"asset_code", code.toStdString()},
                          {"category", "other"},
                          {"tracking_mode", "asset"},
                          {"condition", "good"},
                          {"status", "available"}};
    auto *form = new FormPageState(assetFormSpec(m_api, Json::object()), initial, this);
    m_form = form;
    // Queued: the form's page is gone before the new asset's page opens in its place.
    connect(
        form, &FormPageState::finished, this,
        [this](const QVariant &result) {
            const QVariantMap record = result.toMap();
            if (!record.isEmpty())
                Q_EMIT detailRequested(core::variantText(record, u"id"_s), record);
        },
        Qt::QueuedConnection);
    Q_EMIT formRequested(form);
}

// The view's answer to quickSheetRequested; it wakes the waiting quickSheet(). Pass an empty key
// when the sheet is dismissed, or the wait goes on and openRecent() stays blocked.
void AssetScannerState::quickChosen(const QString &key)
{
    Q_EMIT quickDone(key);
}

void AssetScannerState::failureClosed(bool create)
{
    Q_EMIT failureDone(create);
}

// The view must call this when the page, form or sheet opened from here is closed; until then the
// camera stays off.
void AssetScannerState::resume()
{
    Q_EMIT resumed();
}

void AssetScannerState::fromGallery()
{
    core::detach(pickFile(), lcAssets(), "asset picture scan");
}

QCoro::Task<> AssetScannerState::pickFile()
{
    QPointer<AssetScannerState> self(this);
    std::optional<QString> path;
    try {
        core::ImagePickRequest request;
        request.source = core::ImageSource::Gallery;
        request.quality = 100;
        path = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &error) {
        // The object may have gone while the picker was open, so self is tested here too.
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    }
    // No path means that no picture was chosen, which ends quietly.
    if (!self || !path)
        co_return;
    // A picture holding several codes is read as its first one.
    const QStringList codes = core::readBarcodeFile(*path);
    if (codes.isEmpty()) {
        Q_EMIT toast(u"Tidak ada QR/barcode di gambar itu."_s, true);
        co_return;
    }
    // From here the code takes the same way as one from the camera, and is likewise dropped while
    // a scan is under way.
    handle(codes.first());
}

} // namespace velto::center::assets

#include "moc_asset_scanner_state.cpp"
