#pragma once

#include "features/chat/expression/sticker_api.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velto::chat {

// The longest title and author an archive's text files give a pack; the rest is left out.
inline constexpr qsizetype kWaMaxTitleChars = 100;
inline constexpr qsizetype kWaMaxAuthorChars = 200;

// What a sticker archive holds: its title and author (empty when absent) and its sticker
// pictures as (name, bytes), sorted by name: the WebP ones, or the PNG ones when it has none.
struct WaBundle
{
    QString title;
    QString author;
    std::vector<std::pair<QString, QByteArray>> files;
};

// The archive cannot be read; the text says why.
class WaArchiveError : public std::runtime_error
{
public:
    explicit WaArchiveError(const QString &text);
    [[nodiscard]] QString text() const { return QString::fromUtf8(what()); }
};

// Bounds on what one archive may cost: a larger archive is refused, entries past the count are
// not read, an entry that declares more than the entry limit is skipped without being
// extracted, and reading stops at the total.
struct WaArchiveLimits
{
    qint64 archiveBytes = 64LL * 1024 * 1024;
    int entries = 2000;
    qint64 entryBytes = 16LL * 1024 * 1024;
    qint64 totalBytes = 192LL * 1024 * 1024;
};

// Reads a sticker archive (a ZIP) from memory. An archive without sticker pictures is read
// through to the first archive inside it, one level deep. Throws WaArchiveError.
[[nodiscard]] WaBundle extractWaStickers(const QByteArray &bytes,
                                         const WaArchiveLimits &limits = {});

// None when the bytes are not a WebP picture taken as a sticker, else whether it is animated.
[[nodiscard]] std::optional<bool> webpInfo(const QByteArray &bytes);

// A file name with every character other than letters, digits, ".", "_" and "-" replaced by "_".
[[nodiscard]] QString sanitizedStickerName(const QString &name);
// Writes a copy that lives only until its pack is uploaded: no durable write (no sync, no
// rename), a plain file made new for this user alone, so that a link or a file put in its place
// beforehand is replaced, never followed. A failure is a WaArchiveError.
void writeScratchSticker(const QString &path, const QByteArray &bytes);

// Writes the pictures into a fresh private folder under the temporary folder, as
// "<three-digit index>-<sanitised name>", and gives them as sticker files.
QCoro::Task<std::vector<StickerFile>>
writeTempStickers(std::vector<std::pair<QString, QByteArray>> files);

// The SHA-1 digest of the bytes as 40 lower-case hexadecimal digits.
[[nodiscard]] QString stickerDigest(const QByteArray &bytes);

} // namespace velto::chat
