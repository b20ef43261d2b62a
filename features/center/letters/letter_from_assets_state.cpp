#include "features/center/letters/letter_from_assets_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/signers_model.h"
#include "features/center/search/search_picker_state.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// The shipment's inputs in the order the body lists them.
const char *const kShipmentKeys[] = {
    "from_name",    "from_address",   "to_name",       "to_address",     "driver_name",
    "driver_phone", "vehicle_number", "receiver_name", "receiver_phone", "ship_date"};

Json fromAssetsNullable(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json();
}

std::shared_ptr<const PickerSpec> assetSearch(CenterApi &api)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Cari aset"_s;
    QPointer<CenterApi> client(&api);
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &api = client ? *client : CenterApi::instance();
        // Filled one by one: GCC 12 cannot build a braced list inside a coroutine.
        CenterQuery search;
        if (!query.isEmpty())
            search.emplace_back(u"search"_s, Json(query.toStdString()));
        search.emplace_back(u"page"_s, Json(1));
        search.emplace_back(u"per_page"_s, Json(30));
        const CenterPage page = co_await api.page(u"/assets"_s, search);
        std::vector<PickItem> out;
        for (const Json &row : page.rows) {
            PickItem item;
            item.id = textOf(row, "id");
            item.name = textOf(row, "name");
            item.subtitle =
                textOf(row, "asset_code") + u" · "_s + fmt::statusLabel(textOf(row, "status"));
            item.raw = core::toVariant(row).toMap();
            out.push_back(std::move(item));
        }
        co_return out;
    };
    return spec;
}

} // namespace

LetterFromAssetsState::LetterFromAssetsState(QObject *parent)
    : LetterFromAssetsState(CenterApi::instance(), parent)
{}

LetterFromAssetsState::LetterFromAssetsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_signers(new SignersList(api, this)),
      m_date(core::Clock::instance().now().toLocalTime().date().toString(Qt::ISODate))
{
    connect(m_signers, &SignersList::changed, this, &LetterFromAssetsState::changed);
    connect(m_signers, &SignersList::toast, this, &LetterFromAssetsState::toast);
}

QString LetterFromAssetsState::title() const
{
    for (const Json &type : m_types)
        if (m_typeId && textOf(type, "id") == *m_typeId)
            return textOf(type, "name");
    return u"Surat jalan dari aset"_s;
}

QVariantList LetterFromAssetsState::typeChips() const
{
    QVariantList chips;
    if (m_types.size() < 2)
        return chips;
    for (const Json &type : m_types)
        chips << QVariantMap{{u"value"_s, textOf(type, "id")}, {u"label"_s, textOf(type, "name")}};
    return chips;
}

QVariantList LetterFromAssetsState::lines() const
{
    QVariantList out;
    for (const Line &line : m_lines)
        out << QVariantMap{
            {u"id"_s, textOf(line.asset, "id")},
            {u"name"_s, textOf(line.asset, "name")},
            {u"meta"_s,
             joinNonEmpty(QStringList{textOf(line.asset, "asset_code"), line.note}, u" · "_s)},
            {u"quantity"_s, QString::number(line.quantity)},
            {u"note"_s, line.note}};
    return out;
}

QString LetterFromAssetsState::linesHeading() const
{
    return u"Barang · "_s + QString::number(m_lines.size());
}

QString LetterFromAssetsState::saveLabel() const
{
    return u"Buat draf · "_s + QString::number(m_lines.size()) + u" barang"_s;
}

QVariantMap LetterFromAssetsState::fieldsShown() const
{
    return {{u"date"_s, fmt::fmtDay(m_date)},
            {u"crm"_s, m_crmName.value_or(QString())},
            {u"project"_s, m_projectName.value_or(QString())},
            {u"crmShown"_s, m_api.can(u"marketing:crm:view"_s) && !pickers::crmInternalOnly()}};
}

void LetterFromAssetsState::open()
{
    core::detach(loadTypes(), lcLetters(), "asset letter types");
}

QCoro::Task<> LetterFromAssetsState::loadTypes()
{
    QPointer<LetterFromAssetsState> self(this);
    try {
        std::vector<Json> rows = co_await m_api.list(u"/letters/types"_s);
        if (!self)
            co_return;
        m_types.clear();
        for (Json &row : rows)
            if (flagOf(row, "is_active", true) && row.is_object() &&
                row.value("is_asset_document", Json()) == Json(true))
                m_types.push_back(std::move(row));
        m_typeId.reset();
        for (const Json &type : m_types)
            if (!m_typeId && textOf(type, "code") == u"SJ"_s)
                m_typeId = textOf(type, "id");
        if (!m_typeId && !m_types.empty())
            m_typeId = textOf(m_types.front(), "id");
    } catch (...) {
        if (!self)
            co_return;
        m_errorNote = errorText(std::current_exception());
    }
    Q_EMIT changed();
}

void LetterFromAssetsState::chooseType(const QString &id)
{
    if (m_types.size() < 2)
        return;
    m_typeId = id;
    Q_EMIT changed();
}

void LetterFromAssetsState::setText(const QString &key, const QString &value)
{
    m_texts.insert(key, value);
}

SearchPickerState *LetterFromAssetsState::assetPicker()
{
    return new SearchPickerState(assetSearch(m_api), this);
}

void LetterFromAssetsState::addAsset(const QVariantMap &asset)
{
    Json record = core::fromVariant(asset);
    if (!record.is_object())
        return;
    const QString id = textOf(record, "id");
    for (const Line &line : m_lines)
        if (textOf(line.asset, "id") == id) {
            Q_EMIT toast(textOf(record, "asset_code", textOf(record, "name")) +
                             u" sudah ada di daftar"_s,
                         false);
            return;
        }
    Q_EMIT haptic(u"selection"_s);
    m_lines.push_back({std::move(record), 1, {}});
    Q_EMIT changed();
}

qint64 LetterFromAssetsState::parseQuantity(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 1;
}

void LetterFromAssetsState::editLine(int index, const QString &quantity, const QString &note)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return;
    m_lines[index].quantity = parseQuantity(quantity);
    m_lines[index].note = note.trimmed();
    Q_EMIT changed();
}

void LetterFromAssetsState::removeLine(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()) || m_saving)
        return;
    m_lines.erase(m_lines.begin() + index);
    Q_EMIT changed();
}

void LetterFromAssetsState::setDate(const QString &day)
{
    if (day.isEmpty())
        return;
    m_date = day.left(10);
    Q_EMIT changed();
}

SearchPickerState *LetterFromAssetsState::projectPicker()
{
    return new SearchPickerState(pickers::centerProject(m_api), this);
}

void LetterFromAssetsState::chooseProject(const QVariantMap &item)
{
    const QString id = core::variantText(item, u"id"_s);
    if (id.isEmpty()) {
        m_projectId.reset();
        m_projectName.reset();
    } else {
        m_projectId = id;
        m_projectName = item.value(u"name"_s).toString();
    }
    Q_EMIT changed();
}

SearchPickerState *LetterFromAssetsState::crmPicker()
{
    return new SearchPickerState(pickers::crmClient(m_api), this);
}

void LetterFromAssetsState::chooseCrm(const QVariantMap &item)
{
    const QString id = core::variantText(item, u"id"_s);
    if (id.isEmpty())
        return;
    m_crmId = id;
    m_crmName = item.value(u"name"_s).toString();
    Q_EMIT changed();
}

void LetterFromAssetsState::clearCrm()
{
    m_crmId.reset();
    m_crmName.reset();
    Q_EMIT changed();
}

Json LetterFromAssetsState::saveBody() const
{
    const auto trimmed = [this](const QString &key) {
        return m_texts.value(key).trimmed().toStdString();
    };
    Json body = Json::object();
    body["letter_type_id"] = fromAssetsNullable(m_typeId);
    if (!m_typeId)
        body["letter_type_code"] = "SJ";
    Json items = Json::array();
    for (const Line &line : m_lines)
        items.push_back({{"asset_id", textOf(line.asset, "id").toStdString()},
                         {"quantity", line.quantity},
                         {"notes", line.note.toStdString()}});
    body["items"] = std::move(items);
    body["letter_date"] = m_date.toStdString();
    body["subject"] = trimmed(u"subject"_s);
    const std::string to = trimmed(u"to"_s);
    body["counterparty_name"] = to.empty() ? Json() : Json(to);
    Json shipment = Json::object();
    for (const char *key : kShipmentKeys)
        shipment[key] = trimmed(QString::fromLatin1(key));
    body["shipment"] = std::move(shipment);
    body["project_id"] = fromAssetsNullable(m_projectId);
    body["crm_client_id"] = fromAssetsNullable(m_crmId);
    body["signers"] = signersPayload(m_signers->drafts(), m_signers->mode());
    body["signing_mode"] = m_signers->mode().toStdString();
    return body;
}

void LetterFromAssetsState::save()
{
    if (m_saving)
        return;
    core::detach(runSave(), lcLetters(), "letter from assets");
}

QCoro::Task<> LetterFromAssetsState::runSave()
{
    QPointer<LetterFromAssetsState> self(this);
    if (m_lines.empty()) {
        Q_EMIT haptic(u"heavy"_s);
        m_errorNote = u"Pilih minimal satu aset"_s;
        Q_EMIT changed();
        co_return;
    }
    m_saving = true;
    m_errorNote.clear();
    Q_EMIT changed();
    Json body = saveBody();
    try {
        const Json reply = co_await m_api.post(u"/letters/from-assets"_s, std::move(body));
        if (!self)
            co_return;
        const Json letter = reply.is_object() ? reply : Json::object();
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT toast(u"Draf "_s + textOf(letter, "letter_type_name", u"surat jalan"_s) +
                         u" dibuat"_s,
                     false);
        Q_EMIT saved(core::toVariant(letter).toMap());
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        m_errorNote = errorText(std::current_exception());
    }
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::center::letters

#include "moc_letter_from_assets_state.cpp"
