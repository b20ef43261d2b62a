#pragma once

#include "features/chat/chat_appearance.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The chat's look as a chat page draws it: the palette resolved from the stored appearance and
// the application theme, followed as either changes. Every value is a colour, a flag or a whole
// pixel size, so nothing drawn with it depends on the size of what it is drawn in.
class ChatLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor field READ field NOTIFY changed)
    Q_PROPERTY(QColor chip READ chip NOTIFY changed)
    Q_PROPERTY(QColor line READ line NOTIFY changed)
    Q_PROPERTY(QColor bubbleMine READ bubbleMine NOTIFY changed)
    Q_PROPERTY(QColor bubbleOther READ bubbleOther NOTIFY changed)
    // The text colour on each bubble, and whether the bubble counts as dark.
    Q_PROPERTY(QColor mineInk READ mineInk NOTIFY changed)
    Q_PROPERTY(QColor otherInk READ otherInk NOTIFY changed)
    Q_PROPERTY(bool mineDark READ isMineDark NOTIFY changed)
    Q_PROPERTY(bool otherDark READ isOtherDark NOTIFY changed)
    Q_PROPERTY(QColor otherText READ otherInk NOTIFY changed)
    // The success colour of the application's palette of the chat's brightness (online, typing).
    Q_PROPERTY(QColor ok READ ok NOTIFY changed)
    // The error colour of the application's palette of the chat's brightness (the recording
    // dot).
    Q_PROPERTY(QColor bad READ bad NOTIFY changed)
    // The rose (the assistant's accent) and the dark kraft of that palette: the empty
    // conversation's picture, on the chat's own chip colour.
    Q_PROPERTY(QColor rose READ rose NOTIFY changed)
    Q_PROPERTY(QColor kraftDark READ kraftDark NOTIFY changed)
    // The message text size in whole pixels.
    Q_PROPERTY(int fontSize READ fontSize NOTIFY changed)
    Q_PROPERTY(QString wallpaper READ wallpaper NOTIFY changed)
    Q_PROPERTY(QString wallpaperPath READ wallpaperPath NOTIFY changed)

public:
    explicit ChatLook(QObject *parent = nullptr);

    [[nodiscard]] const ChatPalette &palette() const { return m_palette; }
    [[nodiscard]] bool isDark() const { return m_palette.dark; }
    [[nodiscard]] QColor background() const { return m_palette.background; }
    [[nodiscard]] QColor surface() const { return m_palette.surface; }
    [[nodiscard]] QColor text() const { return m_palette.text; }
    [[nodiscard]] QColor muted() const { return m_palette.muted; }
    [[nodiscard]] QColor field() const { return m_palette.field; }
    [[nodiscard]] QColor chip() const { return m_palette.chip; }
    [[nodiscard]] QColor line() const { return m_palette.line; }
    [[nodiscard]] QColor bubbleMine() const { return m_palette.bubbleMine; }
    [[nodiscard]] QColor bubbleOther() const { return m_palette.bubbleOther; }
    [[nodiscard]] QColor mineInk() const { return ChatPalette::fgOn(m_palette.bubbleMine); }
    [[nodiscard]] QColor otherInk() const { return ChatPalette::fgOn(m_palette.bubbleOther); }
    [[nodiscard]] bool isMineDark() const { return ChatPalette::isDarkColor(m_palette.bubbleMine); }
    [[nodiscard]] bool isOtherDark() const
    {
        return ChatPalette::isDarkColor(m_palette.bubbleOther);
    }
    [[nodiscard]] QColor ok() const;
    [[nodiscard]] QColor bad() const;
    [[nodiscard]] QColor rose() const;
    [[nodiscard]] QColor kraftDark() const;
    [[nodiscard]] int fontSize() const { return qRound(m_palette.fontSize); }
    [[nodiscard]] QString wallpaper() const { return m_wallpaper; }
    [[nodiscard]] QString wallpaperPath() const { return m_wallpaperPath; }

Q_SIGNALS:
    void changed();

private:
    void update();

    ChatPalette m_palette;
    QString m_wallpaper;
    QString m_wallpaperPath;
};

} // namespace velto::chat
