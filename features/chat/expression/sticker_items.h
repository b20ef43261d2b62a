#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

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

// The sticker tabs a library offers: "recent", "fav", then "pack:<id>" per pack in order.
[[nodiscard]] QStringList tabIds(const core::Json &library);
// The tab to show: the wanted one when the library offers it, else the recent stickers when
// there are any, else the first pack, else the favourites.
[[nodiscard]] QString ensureTab(const core::Json &library, const QString &wanted);

} // namespace velto::chat::stickers
