/*
 * Fetches and shapes the data behind three settings views: what the assistant remembers, which
 * connectors it can reach, and how many credits are used. Free functions turn JSON replies into
 * display text and rows, while the state objects load from AiApi as soon as they are built, keep
 * the last reply and emit changed() so that their getters are read again. Requests are coroutines
 * that can outlive the object, so each holds a QPointer to it and checks that after the await
 * before touching members. Only the memory state writes back: MemoryShape records the form of the
 * reply so that body() can send the same form.
 */
#include "features/ai/ai_settings_screen.h"

#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_limits.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {
namespace {

using core::Json;
using json::at;

// A number as the usage page writes it, "—" for anything else.
QString usageNumber(const Json &value)
{
    return value.is_number() ? core::formatNumberId(value.get<double>()) : u"—"_s;
}

} // namespace

// The order of the keys is their priority: an item with both "text" and "value" shows "text". An
// item with none of them gives an empty string.
QString memoryItemText(const Json &item)
{
    for (const char *key : {"text", "content", "fact", "value"}) {
        if (auto text = json::text(at(item, key)))
            return *text;
    }
    return {};
}

// Accepts several reply forms and remembers which one it met. A list wins over free text, and the
// first key holding an array ends the search even if that array is empty. For {"memory":
// {"enabled": true, "facts": ["a", "b"]}} the result has enabled set, listKey "facts", plainList
// true and two wrapped items.
MemoryShape MemoryShape::read(const Json &reply, QString formerListKey)
{
    MemoryShape shape;
    shape.listKey = std::move(formerListKey);
    // The content may sit inside a "memory" object or directly in the reply. When "memory" is a
    // string, the reply itself is searched, and the text loop below finds it under that same key.
    const Json &inner = at(reply, "memory");
    const Json &memory = inner.is_object() ? inner : reply;
    if (at(memory, "enabled").is_boolean())
        shape.enabled = at(memory, "enabled").get<bool>();
    for (const char *key : {"items", "memories", "facts", "entries"}) {
        const Json &list = at(memory, key);
        if (!list.is_array())
            continue;
        shape.listKey = QString::fromLatin1(key);
        // An empty list also counts as plain, because none_of is true for an empty range; an entry
        // added to it is then sent as a bare string. One object is enough to make the list not
        // plain.
        shape.plainList =
            std::none_of(list.begin(), list.end(), [](const Json &e) { return e.is_object(); });
        for (const Json &e : list) {
            // Bare entries are wrapped so that items holds objects only. The "_plain" mark lets
            // body() unwrap each one again, which also keeps mixed lists intact.
            if (e.is_object())
                shape.items.push_back(e);
            else
                shape.items.push_back(
                    {{"text", json::text(e).value_or(QString()).toStdString()}, {"_plain", true}});
        }
        return shape;
    }
    for (const char *key : {"content", "memory", "text", "notes"}) {
        const Json &value = at(memory, key);
        if (value.is_string()) {
            // A set textKey is what makes body() send free text instead of a list.
            shape.textKey = QString::fromLatin1(key);
            shape.text = QString::fromStdString(value.get<std::string>());
            return shape;
        }
    }
    // Nothing recognisable was found, so listKey still has the caller's former key and a later
    // save writes its list under that name.
    return shape;
}

// The reverse of read(): "enabled" goes out only if the reply had it, then either the trimmed text
// or the list, which is sent even when empty. Items [{"text": "a", "_plain": true}, {"id": 7,
// "text": "b"}] become ["a", {"id": 7, "text": "b"}].
Json MemoryShape::body(const QString &freeText) const
{
    Json body = Json::object();
    if (enabled)
        body["enabled"] = *enabled;
    if (textKey) {
        body[textKey->toStdString()] = freeText.trimmed().toStdString();
        return body;
    }
    Json list = Json::array();
    for (const Json &item : items) {
        if (at(item, "_plain").is_boolean() && at(item, "_plain").get<bool>()) {
            list.push_back(memoryItemText(item).toStdString());
            continue;
        }
        // The whole object is copied, so fields this page does not know return to the server
        // unchanged. Only the internal mark is removed; erasing a missing key does nothing.
        Json copy = item;
        copy.erase("_plain");
        list.push_back(std::move(copy));
    }
    body[listKey.toStdString()] = std::move(list);
    return body;
}

AiMemoryState::AiMemoryState(QObject *parent) : AiMemoryState(screenApi(), parent) {}

AiMemoryState::AiMemoryState(AiApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    load();
}

AiMemoryState::~AiMemoryState() = default;

void AiMemoryState::setEnabled(bool on)
{
    // Without "enabled" in the reply there is nothing to switch, and setting it here would make
    // body() send a field the server never gave.
    if (!m_shape.enabled || *m_shape.enabled == on)
        return;
    m_shape.enabled = on;
    m_dirty = true;
    Q_EMIT changed();
}

// Rows keep the order of m_shape.items, because remove() takes the row number as an index into
// that list.
QVariantList AiMemoryState::items() const
{
    QVariantList out;
    for (const Json &item : m_shape.items) {
        const auto when = json::firstStr(item, {"updatedAt", "createdAt"});
        out.append(QVariantMap{{u"text"_s, memoryItemText(item)},
                               {u"when"_s, when ? core::relativeTime(*when) : QString()}});
    }
    return out;
}

void AiMemoryState::setText(const QString &text)
{
    if (text == m_shape.text)
        return;
    m_shape.text = text;
    Q_EMIT textChanged();
    // textChanged() follows every edit, but changed() is emitted only by the edit that makes the
    // page dirty, so typing does not refresh everything at each key.
    if (!m_dirty) {
        m_dirty = true;
        Q_EMIT changed();
    }
}

void AiMemoryState::reload()
{
    load();
}

// Changes only the local list; save() sends it. Blank text is refused with false, and surrounding
// spaces are dropped.
bool AiMemoryState::add(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    Json item = {{"text", trimmed.toStdString()}};
    // A new entry follows the form of the list: "tea" is later sent as "tea" in a plain list and
    // as {"text": "tea"} otherwise.
    if (m_shape.plainList)
        item["_plain"] = true;
    m_shape.items.push_back(std::move(item));
    m_dirty = true;
    Q_EMIT changed();
    return true;
}

void AiMemoryState::remove(int row)
{
    if (row < 0 || row >= static_cast<int>(m_shape.items.size()))
        return;
    m_shape.items.erase(m_shape.items.begin() + row);
    m_dirty = true;
    Q_EMIT changed();
}

void AiMemoryState::save()
{
    // One write at a time: a call made while another is running is dropped, not queued.
    if (!m_saving)
        write();
}

void AiMemoryState::discard()
{
    m_dirty = false;
    Q_EMIT changed();
}

// A successful reply replaces the shape, including unsaved edits, and clears the dirty mark. A
// failure leaves both as they were and only sets the error.
QCoro::Task<> AiMemoryState::load()
{
    QPointer<AiMemoryState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        const auto reply = co_await m_api.memory();
        // The object may have been destroyed while the request was running; any member access
        // would then be a use after free. The catch block needs the same check, since a failure
        // can arrive just as late.
        if (!self)
            co_return;
        if (!reply) {
            m_unsupported = true;
        } else {
            // The present list key is handed on so that it survives a reply without a list.
            m_shape = MemoryShape::read(*reply, m_shape.listKey);
            m_dirty = false;
            Q_EMIT textChanged();
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<> AiMemoryState::write()
{
    QPointer<AiMemoryState> self(this);
    // Set before the await so that save() is blocked for the whole request, and cleared below
    // after success and failure alike.
    m_saving = true;
    Q_EMIT changed();
    try {
        Json body = m_shape.body(m_shape.text);
        co_await m_api.saveMemory(std::move(body));
        if (!self)
            co_return;
        m_dirty = false;
        Q_EMIT toast(u"Memori disimpan."_s, false);
    } catch (const std::exception &e) {
        // Every failure keeps the changes and says why (the design leaves a network failure
        // unhandled; a page that silently loses its spinner helps nobody).
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(e), true);
    }
    m_saving = false;
    Q_EMIT changed();
}

// Builds one display row. An unknown id gets the neutral extension icon, and a connector without a
// name shows its id as title.
QVariantMap connectorRow(const Json &connector)
{
    const QString id = connectorId(connector);
    // Several ids share one look, such as "drive" and "veldrive". The table is built once, on the
    // first call.
    static const QHash<QString, std::pair<QString, QString>> visuals{
        {u"web"_s, {u"public"_s, u"info"_s}},
        {u"web_search"_s, {u"public"_s, u"info"_s}},
        {u"drive"_s, {u"folder"_s, u"drive"_s}},
        {u"veldrive"_s, {u"folder"_s, u"drive"_s}},
        {u"knowledge"_s, {u"menu_book"_s, u"kraft"_s}},
        {u"center"_s, {u"apartment"_s, u"center"_s}},
        {u"velto-center"_s, {u"apartment"_s, u"center"_s}},
        {u"absensi"_s, {u"fingerprint"_s, u"absensi"_s}},
        {u"velto-absensi"_s, {u"fingerprint"_s, u"absensi"_s}},
        {u"meet"_s, {u"videocam"_s, u"meet"_s}},
        {u"velto-meet"_s, {u"videocam"_s, u"meet"_s}},
        {u"chat"_s, {u"forum"_s, u"chat"_s}},
        {u"vechat"_s, {u"forum"_s, u"chat"_s}},
        {u"mail"_s, {u"mail"_s, u"bad"_s}},
        {u"email"_s, {u"mail"_s, u"bad"_s}},
        {u"gmail"_s, {u"mail"_s, u"bad"_s}},
        {u"calendar"_s, {u"event"_s, u"info"_s}},
    };
    const auto visual = visuals.value(id, {u"extension"_s, u"muted"_s});
    const bool available = connectorAvailable(connector);
    const QString link = json::text(at(connector, "connectUrl")).value_or(QString());
    // Only an encrypted link leaves the program; any other shows the state instead.
    const bool canConnect = !available && link.startsWith(u"https://"_s);
    return {{u"id"_s, id},
            {u"title"_s, json::firstStr(connector, {"name", "label", "title"}).value_or(id)},
            {u"description"_s,
             json::firstStr(connector, {"description", "reason", "note"}).value_or(QString())},
            {u"icon"_s, visual.first},
            {u"tone"_s, visual.second},
            {u"available"_s, available},
            {u"connectUrl"_s, canConnect ? link : QString()},
            {u"status"_s, available ? u"Aktif"_s : u"Tidak tersedia"_s},
            {u"statusOk"_s, available}};
}

AiConnectorsState::AiConnectorsState(QObject *parent) : AiConnectorsState(screenApi(), parent) {}

AiConnectorsState::AiConnectorsState(AiApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    load();
}

AiConnectorsState::~AiConnectorsState() = default;

QVariantList AiConnectorsState::connectors() const
{
    QVariantList out;
    if (m_list) {
        for (const Json &c : *m_list)
            out.append(connectorRow(c));
    }
    return out;
}

void AiConnectorsState::reload()
{
    load();
}

void AiConnectorsState::connectSource(const QString &link) const
{
    // The link arrives as a plain argument, so the filter in connectorRow() does not bind it and
    // the scheme is checked again.
    if (link.startsWith(u"https://"_s))
        (void)core::openExternal(link);
}

// An empty reply marks the feature unsupported and a failure sets the error; in both cases a list
// loaded earlier stays visible. The old error is cleared only once a reply has arrived, so it
// remains during a retry.
QCoro::Task<> AiConnectorsState::load()
{
    QPointer<AiConnectorsState> self(this);
    try {
        const auto reply = co_await m_api.connectors();
        if (!self)
            co_return;
        if (!reply)
            m_unsupported = true;
        else
            m_list = json::listOf(*reply, "connectors");
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

// A limit that is missing, not a number, or zero or less means unlimited. With 42 used of 50 the
// share is 0.84, so the tone is "warn" and the bar is 84% full; with 60 of 50 the tone is "bad"
// and the bar stops at 1. Without a limit both values are 0 and the tone is "accent".
QVariantMap usagePeriod(const QString &label, const Json &period)
{
    const Json &usedValue = at(period, "used");
    const double used = usedValue.is_number() ? usedValue.get<double>() : 0;
    const Json &limitValue = at(period, "limit");
    const std::optional<double> limit = limitValue.is_number() && limitValue.get<double>() > 0
                                            ? std::optional<double>(limitValue.get<double>())
                                            : std::nullopt;
    const double fill = limit ? std::clamp(used / *limit, 0.0, 1.0) : 0.0;
    const double share = limit ? used / *limit : 0.0;
    const QString usedText = core::formatNumberId(used);
    const QString limitText =
        limit ? u"/ "_s + core::formatNumberId(*limit) + u" kredit"_s : u"kredit · tanpa batas"_s;
    const Json &calls = at(period, "calls");
    const QString callsText =
        calls.is_number() ? u"· "_s + core::formatNumberId(calls.get<double>()) + u" panggilan"_s
                          : QString();
    // A spoken version without the "/" and "·" separators, for example "HARI INI: 42 dari 50
    // kredit, 7 panggilan".
    QString spoken = label + u": "_s + usedText + u' ' +
                     (limit ? u"dari "_s + core::formatNumberId(*limit) + u" kredit"_s
                            : u"kredit · tanpa batas"_s);
    if (calls.is_number())
        spoken += u", "_s + core::formatNumberId(calls.get<double>()) + u" panggilan"_s;
    const auto reset = json::str(at(period, "resetAt"));
    return {
        {u"label"_s, label},
        {u"used"_s, usedText},
        {u"limitText"_s, limitText},
        {u"callsText"_s, callsText},
        {u"fill"_s, fill},
        {u"tone"_s, share >= 1 ? u"bad"_s : (share >= 0.8 ? u"warn"_s : u"accent"_s)},
        {u"resetText"_s, reset ? u"Diatur ulang "_s + core::formatDate(*reset, true) : QString()},
        {u"accessibleText"_s, spoken}};
}

// Gives up to two lines, one for an unlimited quota and one for a bonus, or an empty string when
// neither applies.
QString usageGrantText(const Json &usage)
{
    QStringList lines;
    if (at(usage, "unlimited").is_boolean() && at(usage, "unlimited").get<bool>()) {
        const QString until = json::text(at(usage, "unlimitedUntil")).value_or(QString());
        QDateTime end = QDateTime::fromString(until, Qt::ISODateWithMs);
        if (!end.isValid())
            end = QDateTime::fromString(until, Qt::ISODate);
        // An unreadable end or one after the year 9998 is treated as no end at all:
        // "9999-12-31T23:59:59Z" gives the sentence without a date.
        if (!end.isValid() || end.date().year() > 9998)
            lines.append(u"Tanpa batas kuota dari admin."_s);
        else
            lines.append(u"Tanpa batas kuota sampai "_s + core::formatDate(until, true) + u'.');
    }
    const Json &boost = at(usage, "boost");
    if (boost.is_object()) {
        QString line = u"Bonus +"_s + usageNumber(at(boost, "credits")) + u" kredit"_s;
        if (auto until = json::str(at(boost, "until")))
            line += u" sampai "_s + core::formatDate(*until, true);
        lines.append(line + u'.');
    }
    return lines.join(u'\n');
}

QString usageFeatureLabel(const Json &feature)
{
    static const QHash<QString, QString> labels{
        {u"chat"_s, u"Obrolan aplikasi"_s},         {u"office"_s, u"Add-in Office"_s},
        {u"document"_s, u"Dokumen dari templat"_s}, {u"documents"_s, u"Dokumen dari templat"_s},
        {u"job"_s, u"Pekerjaan latar"_s},           {u"jobs"_s, u"Pekerjaan latar"_s},
        {u"recorder"_s, u"Perekam & notulen"_s},    {u"motivation"_s, u"Kata semangat"_s},
        {u"poster"_s, u"Poster lowongan"_s},        {u"job-copy"_s, u"Teks lowongan"_s},
        {u"telegram"_s, u"Bot Telegram"_s},
    };
    // A missing feature shows a dash, while an id outside the table is shown as it came, so new
    // features still appear.
    const auto id = json::text(feature);
    if (!id)
        return u"—"_s;
    return labels.value(*id, *id);
}

AiUsageState::AiUsageState(QObject *parent) : AiUsageState(screenApi(), parent) {}

AiUsageState::AiUsageState(AiApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // The two requests are independent and may finish in either order; each emits changed() when
    // its data arrives.
    load();
    loadProfile();
}

AiUsageState::~AiUsageState() = default;

bool AiUsageState::isBlocked() const
{
    // The type is checked first because get<bool>() throws on anything but a boolean. A missing or
    // odd value counts as not blocked.
    return m_usage && at(*m_usage, "blocked").is_boolean() && at(*m_usage, "blocked").get<bool>();
}

QString AiUsageState::grantText() const
{
    return m_usage ? usageGrantText(*m_usage) : QString();
}

QVariantList AiUsageState::periods() const
{
    QVariantList out;
    if (!m_usage)
        return out;
    if (at(*m_usage, "today").is_object())
        out.append(usagePeriod(u"HARI INI"_s, at(*m_usage, "today")));
    if (at(*m_usage, "month").is_object())
        out.append(usagePeriod(u"BULAN INI"_s, at(*m_usage, "month")));
    return out;
}

// The profile's label comes first, then the tier from the usage, then a dash.
QString AiUsageState::package() const
{
    if (auto label = json::str(at(m_profile, "label")))
        return *label;
    if (m_usage) {
        if (auto tier = json::str(at(*m_usage, "tier")))
            return *tier;
    }
    return u"—"_s;
}

QString AiUsageState::depth() const
{
    // Here the usage takes precedence and the profile is the fallback, the opposite of package().
    std::optional<QString> id = m_usage ? json::str(at(*m_usage, "maxDepth")) : std::nullopt;
    if (!id)
        id = json::str(at(m_profile, "maxDepth"));
    return id ? depthLabel(*id) : u"—"_s;
}

QVariantList AiUsageState::features() const
{
    QVariantList out;
    if (!m_usage)
        return out;
    for (const Json &f : json::listOf(*m_usage, "byFeature")) {
        // Missing calls read as "0×", whereas missing credits show a dash.
        const Json &calls = at(f, "calls");
        out.append(QVariantMap{
            {u"label"_s, usageFeatureLabel(at(f, "feature"))},
            {u"credits"_s, usageNumber(at(f, "credits")) + u" kredit"_s},
            {u"calls"_s,
             (calls.is_number() ? core::formatNumberId(calls.get<double>()) : u"0"_s) + u"×"_s}});
    }
    return out;
}

void AiUsageState::setProfile(Json profile)
{
    m_profile = json::map(profile);
    Q_EMIT changed();
}

void AiUsageState::reload()
{
    // Only the usage is fetched again; the profile from construction is kept.
    load();
}

QCoro::Task<> AiUsageState::load()
{
    QPointer<AiUsageState> self(this);
    try {
        const auto reply = co_await m_api.usage();
        if (!self)
            co_return;
        // Assigned from each reply, so a later usable one lifts the unsupported state. An empty
        // reply leaves the former usage in place.
        m_unsupported = !reply;
        if (reply)
            m_usage = json::map(*reply);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

QCoro::Task<> AiUsageState::loadProfile()
{
    QPointer<AiUsageState> self(this);
    try {
        const auto profile = co_await m_api.profile();
        // An empty profile is ignored, and the pointer is tested first because setProfile() writes
        // members. The catch below touches none, so it needs no such test.
        if (self && profile)
            setProfile(*profile);
    } catch (const std::exception &) {
        // Without the profile the package and depth come from the usage alone.
    }
}

} // namespace velto::ai

#include "moc_ai_settings_screen.cpp"
