/*
 * Backs the chat appearance screen and holds no setting of its own. Getters read the store's
 * current record, or resolve a palette from it, at each call; setters build a changed copy with
 * copyWith and save it to the store. The store's changed signal and the theme's paletteChanged are
 * both forwarded as this object's changed, so the bound properties are re-read together. Choosing
 * a picture first writes a JPEG into the data folder and then points the record at it.
 */
#include "features/chat/chat_appearance_screen_state.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/theme/velto_palette.h"
#include "features/chat/chat_appearance.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <array>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// An empty value stands for the default bubble, meaning that the record holds no colour of its
// own.
struct Swatch
{
    const char16_t *label;
    std::optional<quint32> value;
};

// The position in this table is the index chooseBubble receives, because swatches() lists the
// entries in the same order.
const std::array<Swatch, 9> kSwatches = {{
    {u"VELTO", std::nullopt},
    {u"Klasik", 0xFFD9FDD3},
    {u"Warm", 0xFFF7DDC5},
    {u"Feminim", 0xFFF7D7E8},
    {u"Ocean", 0xFFD4EDF5},
    {u"Graphite", 0xFFDCE1E5},
    {u"Hijau tua", 0xFF08725F},
    {u"Oranye", 0xFFC43A13},
    {u"Ungu", 0xFF5B3E8F},
}};

constexpr int kWallpaperWidth = 1600;
constexpr int kWallpaperQuality = 85;

// The reference points into the record the store holds, so it must not be kept across a save,
// which replaces that record.
const ChatAppearance &current()
{
    return *ChatAppearanceStore::instance().current();
}

ChatPalette palette()
{
    return ChatPalette::resolve(current());
}

// The picked picture as the wallpaper file: at most 1600 pixels wide, JPEG at quality 85.
QString copyWallpaper(const QString &sourcePath)
{
    QImageReader reader(sourcePath);
    // Must come before read(): it applies the orientation held in the photo's metadata, so the
    // width checked below is that of the upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("Berkas bukan gambar yang dapat dibaca.");
    // Pictures are only ever shrunk: 4000 × 3000 becomes 1600 × 1200, while one 1200 wide keeps
    // its size.
    if (image.width() > kWallpaperWidth)
        image = image.scaledToWidth(kWallpaperWidth, Qt::SmoothTransformation);
    const QString folder = core::AppPaths::dataDir();
    QDir().mkpath(folder);
    // The millisecond time in the name changes the path from one pick to the next, so a view that
    // caches pictures by path loads the new one.
    const QString target = folder + u"/vechat_wallpaper_"_s +
                           QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                           u".jpg"_s;
    // QSaveFile puts the file under its final name only in commit(), so a failed write leaves no
    // half-written wallpaper.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        !image.convertToFormat(QImage::Format_RGB32).save(&file, "JPG", kWallpaperQuality) ||
        !file.commit()) {
        throw std::runtime_error("Foto tidak dapat disalin.");
    }
    return target;
}

} // namespace

ChatAppearanceScreenState::ChatAppearanceScreenState(QObject *parent) : QObject(parent)
{
    auto &store = ChatAppearanceStore::instance();
    connect(&store, &ChatAppearanceStore::changed, this, &ChatAppearanceScreenState::changed);
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &ChatAppearanceScreenState::changed);
    // Loading comes after the connections so that a change it signals reaches this object too.
    store.load();
    qCDebug(lcChat) << "appearance screen shown";
}

QString ChatAppearanceScreenState::mode() const
{
    return current().mode;
}

QString ChatAppearanceScreenState::wallpaper() const
{
    return current().wallpaper;
}

QString ChatAppearanceScreenState::wallpaperPath() const
{
    return current().wallpaperPath.value_or(QString());
}

bool ChatAppearanceScreenState::hasWallpaperPicture() const
{
    const auto &path = current().wallpaperPath;
    return path && wallpaperExists(*path);
}

int ChatAppearanceScreenState::fontSize() const
{
    return qRound(current().fontSize);
}

bool ChatAppearanceScreenState::isDark() const
{
    return palette().dark;
}

QColor ChatAppearanceScreenState::background() const
{
    return palette().background;
}

QColor ChatAppearanceScreenState::bubbleOther() const
{
    return palette().bubbleOther;
}

QColor ChatAppearanceScreenState::bubbleMine() const
{
    return palette().bubbleMine;
}

QColor ChatAppearanceScreenState::otherText() const
{
    return ChatPalette::fgOn(palette().bubbleOther);
}

QColor ChatAppearanceScreenState::mineText() const
{
    return ChatPalette::fgOn(palette().bubbleMine);
}

QVariantList ChatAppearanceScreenState::swatches() const
{
    const bool dark = palette().dark;
    const auto chosen = current().bubbleColor;
    QVariantList out;
    for (const auto &swatch : kSwatches) {
        // The swatch shows the value as stored, not as darkened for the dark set.
        const QColor fill = QColor::fromRgba(swatch.value.value_or(dark ? 0xFF3A3836 : 0xFF242424));
        // The default swatch has a dark fill in both modes, so it takes the light check mark
        // without a test.
        const bool lightCheck = !swatch.value || ChatPalette::isDarkColor(fill);
        // Two empty optionals compare equal, so the default swatch is the selected one when no
        // colour is stored. A stored colour outside the table selects none.
        out.append(QVariantMap{
            {u"label"_s, QString::fromUtf16(swatch.label)},
            {u"color"_s, fill},
            {u"selected"_s, swatch.value == chosen},
            {u"checkColor"_s, QColor::fromRgba(lightCheck ? 0xFFF5F3EF : 0xFF242424)},
        });
    }
    return out;
}

void ChatAppearanceScreenState::set(const ChatAppearance &appearance)
{
    ChatAppearanceStore::instance().save(appearance);
}

void ChatAppearanceScreenState::setMode(const QString &mode)
{
    ChatAppearance::Change change;
    change.mode = mode;
    set(current().copyWith(change));
}

void ChatAppearanceScreenState::setWallpaper(const QString &wallpaper)
{
    ChatAppearance::Change change;
    change.wallpaper = wallpaper;
    set(current().copyWith(change));
}

void ChatAppearanceScreenState::setFontSize(double size)
{
    // Rounding comes before the clamp: 14.6 gives 15 and 25 gives 20.
    const double whole = std::clamp<double>(qRound(size), 12, 20);
    // Choosing the size already in use returns here, without a save or a redraw.
    if (whole == current().fontSize)
        return;
    ChatAppearance::Change change;
    change.fontSize = whole;
    set(current().copyWith(change));
}

void ChatAppearanceScreenState::chooseBubble(int index)
{
    if (index < 0 || index >= static_cast<int>(kSwatches.size()))
        return;
    const auto &swatch = kSwatches[static_cast<std::size_t>(index)];
    ChatAppearance::Change change;
    change.bubbleColor = swatch.value;
    // An absent bubbleColor in a Change means keep the field, so the default needs this flag:
    // index 0 sets only the flag, index 2 sets only 0xFFF7DDC5.
    change.resetBubble = !swatch.value;
    set(current().copyWith(change));
}

void ChatAppearanceScreenState::resetDefaults()
{
    ChatAppearanceStore::instance().save(ChatAppearanceStore::defaults());
}

bool ChatAppearanceScreenState::useWallpaperFile(const QString &sourcePath)
{
    try {
        const auto previous = current().wallpaperPath;
        const QString target = copyWallpaper(sourcePath);
        // The old file goes only once the new one is written, so an unreadable pick leaves the
        // current wallpaper in place. A data URL carries the picture itself and has no file to
        // delete.
        if (previous && *previous != target && !previous->startsWith(u"data:"_s))
            QFile::remove(*previous);
        ChatAppearance::Change change;
        change.wallpaper = u"custom"_s;
        change.wallpaperPath = target;
        set(current().copyWith(change));
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "appearance: the picked picture cannot be used";
        ChatShell::instance().showError(u"Gagal memakai foto. "_s + core::friendlyError(e));
        return false;
    }
}

} // namespace velto::chat

#include "moc_chat_appearance_screen_state.cpp"
