/*
 * Holds the resolved chat palette and wallpaper that the QML properties read. Changes of the
 * stored appearance or of the application palette both lead to update(), which resolves again and
 * emits changed() only when something drawn differs.
 */
#include "features/chat/chat_look.h"

#include "core/theme/velto_palette.h"

namespace velto::chat {
namespace {

bool samePalette(const ChatPalette &a, const ChatPalette &b)
{
    // Sizes are compared as drawn, in whole pixels: 14.2 and 14.4 both round to 14 and count as
    // equal. Ink colours need no test, being derived from the bubble colours.
    return a.dark == b.dark && a.background == b.background && a.surface == b.surface &&
           a.text == b.text && a.muted == b.muted && a.field == b.field &&
           a.bubbleOther == b.bubbleOther && a.bubbleMine == b.bubbleMine && a.chip == b.chip &&
           a.line == b.line && qRound(a.fontSize) == qRound(b.fontSize);
}

} // namespace

// Connects before calling load(), so a change signalled by the load reaches update(). The fields
// are filled from the current appearance first and therefore hold usable values until then.
ChatLook::ChatLook(QObject *parent) : QObject(parent)
{
    auto &store = ChatAppearanceStore::instance();
    connect(&store, &ChatAppearanceStore::changed, this, &ChatLook::update);
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &ChatLook::update);
    const auto appearance = store.current();
    m_palette = ChatPalette::resolve(*appearance);
    m_wallpaper = appearance->wallpaper;
    m_wallpaperPath = appearance->wallpaperPath.value_or(QString());
    store.load();
}

// The chat's own brightness picks the tone here and in the three getters below, so a dark chat
// inside a light application gets the dark set.
QColor ChatLook::ok() const
{
    const auto &tone = m_palette.dark ? core::VeltoPalette::dark : core::VeltoPalette::light;
    return QColor::fromRgba(tone.ok);
}

QColor ChatLook::bad() const
{
    const auto &tone = m_palette.dark ? core::VeltoPalette::dark : core::VeltoPalette::light;
    return QColor::fromRgba(tone.bad);
}

QColor ChatLook::rose() const
{
    const auto &tone = m_palette.dark ? core::VeltoPalette::dark : core::VeltoPalette::light;
    return QColor::fromRgba(tone.accentAi);
}

QColor ChatLook::kraftDark() const
{
    const auto &tone = m_palette.dark ? core::VeltoPalette::dark : core::VeltoPalette::light;
    return QColor::fromRgba(tone.kraftDark);
}

void ChatLook::update()
{
    const auto appearance = ChatAppearanceStore::instance().current();
    const ChatPalette palette = ChatPalette::resolve(*appearance);
    const QString path = appearance->wallpaperPath.value_or(QString());
    // A save that changes nothing drawn (or a theme change under a fixed mode) redraws nothing.
    if (samePalette(palette, m_palette) && appearance->wallpaper == m_wallpaper &&
        path == m_wallpaperPath) {
        return;
    }
    // All three fields are set before the signal, because the bound properties read them again
    // when it arrives.
    m_palette = palette;
    m_wallpaper = appearance->wallpaper;
    m_wallpaperPath = path;
    Q_EMIT changed();
}

} // namespace velto::chat
