/*
 * Reads the sticker library's loosely typed JSON and turns its stickers and GIF results into one
 * item shape. fromSticker and fromGif build items, payload and toJson reduce them to set fields,
 * and key and sameAs tell whether two mean the same picture. The library and pack readers check
 * types first and fall back to defaults, so missing fields need no handling by their callers. No
 * function keeps state or changes what it is given.
 */
#include "features/chat/expression/sticker_items.h"

#include <algorithm>
#include <array>
#include <limits>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat::stickers {

namespace {

// Null counts as missing. The contains check must come before the lookup, because indexing a const
// object by an absent key is undefined.
bool itemHas(const Json &item, const char *name)
{
    return item.is_object() && item.contains(name) && !item[name].is_null();
}

// A value as text whatever its JSON type; empty for a missing or null one.
QString itemText(const Json &item, const char *name)
{
    if (!itemHas(item, name))
        return {};
    const Json &value = item[name];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // A number 42 becomes "42", so an id compares equal whether it came as a number or as a
    // string.
    return QString::fromStdString(value.dump());
}

const std::array<const char *, 5> kGifProviderFields{"giphyId", "tenorId", "title", "width",
                                                     "height"};

} // namespace

QString kind(const Json &item)
{
    return itemHas(item, "kind") ? itemText(item, "kind") : u"pack"_s;
}

QString url(const Json &item)
{
    return itemText(item, "url");
}

QString preview(const Json &item)
{
    return itemHas(item, "preview") ? itemText(item, "preview") : url(item);
}

// A pack sticker is reduced to four fields, with stickerId as text or null. Other kinds carry url,
// preview and whichever provider fields are set, in their own JSON types. An item's key and emojis
// are left out.
Json payload(const Json &item)
{
    Json out = Json::object();
    const QString k = kind(item);
    out["kind"] = k.toStdString();
    if (k == u"pack"_s) {
        out["stickerId"] = itemHas(item, "stickerId")
                               ? Json(itemText(item, "stickerId").toStdString())
                               : Json(nullptr);
        out["url"] = url(item).toStdString();
        out["animated"] = item.is_object() && item.value("animated", Json()) == Json(true);
        return out;
    }
    out["url"] = url(item).toStdString();
    out["preview"] = preview(item).toStdString();
    for (const char *name : kGifProviderFields)
        if (itemHas(item, name))
            out[name] = item[name];
    return out;
}

Json toJson(const Json &item)
{
    Json out = payload(item);
    if (itemHas(item, "key"))
        out["key"] = item["key"];
    return out;
}

// The record must be a JSON object, since value() throws on any other type. A missing id or url is
// stored as null, which itemHas later reads as absent.
Json fromSticker(const Json &record)
{
    Json out{{"kind", "pack"},
             {"stickerId", record.value("id", Json())},
             {"url", record.value("url", Json())},
             {"animated", record.value("animated", Json()) == Json(true)}};
    if (const QString emojis = itemText(record, "emojis"); !emojis.isEmpty())
        out["emojis"] = emojis.toStdString();
    return out;
}

Json fromGif(const Json &result, bool sticker)
{
    Json out{
        {"kind", sticker ? "remote" : "gif"},
        {"url", result.value("url", Json())},
        {"preview", itemHas(result, "preview") ? result["preview"] : result.value("url", Json())},
        {"animated", true}};
    for (const char *name : kGifProviderFields)
        if (itemHas(result, name))
            out[name] = result[name];
    return out;
}

// The first identity found wins: the item's own key, then the sticker id, then a provider id, then
// the url. A "gif" item with giphyId "a1" and no key or stickerId gives "gif:a1".
QString key(const Json &item)
{
    if (itemHas(item, "key"))
        return itemText(item, "key");
    if (itemHas(item, "stickerId"))
        return u"pack:"_s + itemText(item, "stickerId");
    for (const char *name : {"giphyId", "tenorId"})
        if (itemHas(item, name))
            return kind(item) + u':' + itemText(item, name);
    return kind(item) + u':' + url(item);
}

// Two sticker ids settle the answer alone, even when the urls match. Equal keys prove a match, but
// different keys prove nothing and the provider ids are tried next. Urls are compared only when
// either side has no provider id, and two empty urls never match.
bool sameAs(const Json &a, const Json &b)
{
    if (itemHas(a, "stickerId") && itemHas(b, "stickerId"))
        return itemText(a, "stickerId") == itemText(b, "stickerId");
    if (itemHas(a, "key") && itemHas(b, "key") && key(a) == key(b))
        return true;
    const auto providerId = [](const Json &item) {
        return itemHas(item, "giphyId") ? itemText(item, "giphyId") : itemText(item, "tenorId");
    };
    const QString ga = providerId(a);
    const QString gb = providerId(b);
    if (ga.isEmpty() || gb.isEmpty())
        return !url(a).isEmpty() && url(a) == url(b);
    return ga == gb;
}

// The library must be a JSON object here, as value() throws on null; packs() below accepts
// anything.
QStringList tabIds(const Json &library, bool gifs)
{
    QStringList ids{u"recent"_s, u"fav"_s};
    for (const Json &pack : library.value("packs", Json::array()))
        if (pack.is_object())
            ids << u"pack:"_s + itemText(pack, "id");
    if (gifs && gifsConfigured(library))
        ids << u"gif"_s;
    return ids;
}

// Keeps the wanted tab while it exists. If "pack:7" has gone, the choice falls to the recents when
// they hold an item, then to the first pack, then to the favourites.
QString ensureTab(const Json &library, const QString &wanted, bool gifs)
{
    if (tabIds(library, gifs).contains(wanted))
        return wanted;
    const Json recents = library.value("recents", Json::array());
    if (std::any_of(recents.begin(), recents.end(), [](const Json &r) { return r.is_object(); }))
        return u"recent"_s;
    for (const Json &pack : library.value("packs", Json::array()))
        if (pack.is_object())
            return u"pack:"_s + itemText(pack, "id");
    return u"fav"_s;
}

namespace {

// A JSON number truncated to a whole number of type T; a number beyond T's range is held at its
// edge, since converting it unchecked is undefined. fallback when the value is not a number.
template <typename T>
T wholeNumber(const Json &value, T fallback)
{
    if (!value.is_number())
        return fallback;
    // Unsigned is tested first because is_number_integer() is true for it too, and a huge value
    // read as qint64 would turn negative. Read as int, 3000000000 gives 2147483647.
    if (value.is_number_unsigned())
        return value.get<quint64>() > static_cast<quint64>(std::numeric_limits<T>::max())
                   ? std::numeric_limits<T>::max()
                   : static_cast<T>(value.get<quint64>());
    if (value.is_number_integer())
        return static_cast<T>(std::clamp<qint64>(value.get<qint64>(), std::numeric_limits<T>::min(),
                                                 std::numeric_limits<T>::max()));
    const double v = value.get<double>();
    // The largest qint64 rounds up to 2^63 as a double, which no longer fits, so an equal value
    // must be held at the edge as well.
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

// The fallback serves a null library, missing limits and a limit that is no number. A limit of 0
// is a number and is returned as it stands.
template <typename T>
T limitOf(const Json &library, const char *name, T fallback)
{
    if (!library.is_object() || !library.contains("limits") || !library["limits"].is_object())
        return fallback;
    const Json &limits = library["limits"];
    return limits.contains(name) ? wholeNumber<T>(limits[name], fallback) : fallback;
}

// Only a JSON true counts: 1, "true" and null all read as false.
bool isTrue(const Json &object, const char *name)
{
    return object.is_object() && object.contains(name) && object[name] == Json(true);
}

} // namespace

bool fromCache(const Json &library)
{
    return isTrue(library, "_cached");
}

int maxPerPack(const Json &library)
{
    return limitOf<int>(library, "maxPerPack", 120);
}

// The default is 1.5 * 1024 * 1024 bytes.
qint64 maxBytes(const Json &library)
{
    return limitOf<qint64>(library, "maxBytes", 1'572'864);
}

int maxPacksPerUser(const Json &library)
{
    return limitOf<int>(library, "maxPacksPerUser", 50);
}

bool canManageShared(const Json &library)
{
    return isTrue(library, "canManageShared");
}

bool gifsConfigured(const Json &library)
{
    return library.is_object() && library.contains("gifs") && isTrue(library["gifs"], "configured");
}

// Returns copies, so changing them leaves the library as it was. Entries that are not objects are
// skipped, and a null library gives an empty list.
std::vector<Json> packs(const Json &library)
{
    std::vector<Json> out;
    if (library.is_object() && library.contains("packs") && library["packs"].is_array())
        for (const Json &pack : library["packs"])
            if (pack.is_object())
                out.push_back(pack);
    return out;
}

// Gives a null Json when no pack has the id.
Json findPack(const Json &library, const QString &id)
{
    for (Json &pack : packs(library))
        if (packId(pack) == id)
            return pack;
    return {};
}

int countOf(const Json &library, bool (*which)(const Json &pack))
{
    const std::vector<Json> all = packs(library);
    return static_cast<int>(std::count_if(all.begin(), all.end(), which));
}

QString packId(const Json &pack)
{
    return itemText(pack, "id");
}

QString packName(const Json &pack)
{
    return itemHas(pack, "name") ? itemText(pack, "name") : u"Paket stiker"_s;
}

QString packPublisher(const Json &pack)
{
    return itemText(pack, "publisher");
}

// A numeric count wins over the length of the stickers array, so a pack listed without its
// stickers still shows its size.
int packCount(const Json &pack)
{
    if (itemHas(pack, "count") && pack["count"].is_number())
        return wholeNumber<int>(pack["count"], 0);
    return pack.is_object() && pack.contains("stickers") && pack["stickers"].is_array()
               ? static_cast<int>(pack["stickers"].size())
               : 0;
}

// Without its own tray picture a pack shows its first sticker. Only the first object entry is
// asked: if it has no url the result is empty, and later stickers are not tried.
QString trayUrl(const Json &pack)
{
    if (const QString own = itemText(pack, "trayUrl"); !own.isEmpty())
        return own;
    if (pack.is_object() && pack.contains("stickers") && pack["stickers"].is_array())
        for (const Json &s : pack["stickers"])
            if (s.is_object())
                return itemText(s, "url");
    return {};
}

bool packFlag(const Json &pack, const char *name)
{
    return isTrue(pack, name);
}

bool packEditable(const Json &pack)
{
    return isTrue(pack, "editable");
}

bool packMine(const Json &pack)
{
    return isTrue(pack, "mine");
}

QString packSource(const Json &pack)
{
    return itemHas(pack, "source") ? itemText(pack, "source") : u"custom"_s;
}

} // namespace velto::chat::stickers
