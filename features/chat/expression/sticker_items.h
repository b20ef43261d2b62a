#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <vector>

#include <nlohmann/json.hpp>

namespace velto::chat::stickers {

// One sticker or GIF travels as a payload map: a pack sticker as exactly its kind, sticker id,
// address and animated flag; a GIF or provider sticker with its preview and provider fields.
[[nodiscard]] core::Json payload(const core::Json &item);
// The payload plus the item's own "key" (when it has one): the form kept among the favourites.
[[nodiscard]] core::Json toJson(const core::Json &item);
// A sticker of a pack record ("id", "url", "animated", "emojis") as an item.
[[nodiscard]] core::Json fromSticker(const core::Json &record);
// A GIF search result as an item: a provider sticker when sticker is set, else a GIF.
[[nodiscard]] core::Json fromGif(const core::Json &result, bool sticker);

[[nodiscard]] QString kind(const core::Json &item);
[[nodiscard]] QString url(const core::Json &item);
// The picture shown in a grid: the preview, else the address.
[[nodiscard]] QString preview(const core::Json &item);
[[nodiscard]] QString key(const core::Json &item);
// Whether two items are the same favourite: equal sticker ids when both have one, else equal
// keys, else equal provider ids, else equal non-empty addresses.
[[nodiscard]] bool sameAs(const core::Json &a, const core::Json &b);

// The sticker tabs a library offers: "recent", "fav", then "pack:<id>" per pack in order, then
// "gif" when gifs is asked for and the server has a GIF search.
[[nodiscard]] QStringList tabIds(const core::Json &library, bool gifs = false);
// The tab to show: the wanted one when the library offers it, else the recent stickers when
// there are any, else the first pack, else the favourites.
[[nodiscard]] QString ensureTab(const core::Json &library, const QString &wanted,
                                bool gifs = false);

// --- The library record and its packs

// The library was read back from the store rather than fetched.
[[nodiscard]] bool fromCache(const core::Json &library);
// The server's limits, with 120 stickers a pack, 1,572,864 bytes a file and 50 own packs when
// it sends none.
[[nodiscard]] int maxPerPack(const core::Json &library);
[[nodiscard]] qint64 maxBytes(const core::Json &library);
[[nodiscard]] int maxPacksPerUser(const core::Json &library);
[[nodiscard]] bool canManageShared(const core::Json &library);
[[nodiscard]] bool gifsConfigured(const core::Json &library);
// The packs (objects only) in the server's order.
[[nodiscard]] std::vector<core::Json> packs(const core::Json &library);
// The first pack with this id, or null.
[[nodiscard]] core::Json findPack(const core::Json &library, const QString &id);
[[nodiscard]] int countOf(const core::Json &library, bool (*which)(const core::Json &pack));

[[nodiscard]] QString packId(const core::Json &pack);
// "Paket stiker" when the pack has no name.
[[nodiscard]] QString packName(const core::Json &pack);
[[nodiscard]] QString packPublisher(const core::Json &pack);
// The stored count, else the length of the sticker list.
[[nodiscard]] int packCount(const core::Json &pack);
// The pack's own tray picture, else its first sticker's; empty when it has neither.
[[nodiscard]] QString trayUrl(const core::Json &pack);
[[nodiscard]] bool packFlag(const core::Json &pack, const char *name);
[[nodiscard]] bool packEditable(const core::Json &pack);
[[nodiscard]] bool packMine(const core::Json &pack);
// "custom" when the pack does not say.
[[nodiscard]] QString packSource(const core::Json &pack);

} // namespace velto::chat::stickers
