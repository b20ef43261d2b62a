#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

struct ChatAppearance;

// The "Tampilan chat" screen: colour mode, wallpaper, text size and own-bubble colour, each
// saved on this device the moment it is chosen.
class ChatAppearanceScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "light", "auto" or "dark".
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    // "dots", "soft", "plain" or "custom".
    Q_PROPERTY(QString wallpaper READ wallpaper NOTIFY changed)
    // The custom picture (path or data URL); empty when none was chosen.
    Q_PROPERTY(QString wallpaperPath READ wallpaperPath NOTIFY changed)
    // The custom picture can be drawn (the "Foto sendiri" tile shows it).
    Q_PROPERTY(bool hasWallpaperPicture READ hasWallpaperPicture NOTIFY changed)
    // The message text size, rounded.
    Q_PROPERTY(int fontSize READ fontSize NOTIFY changed)
    // The preview's colours: the resolved chat palette.
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor bubbleOther READ bubbleOther NOTIFY changed)
    Q_PROPERTY(QColor bubbleMine READ bubbleMine NOTIFY changed)
    Q_PROPERTY(QColor otherText READ otherText NOTIFY changed)
    Q_PROPERTY(QColor mineText READ mineText NOTIFY changed)
    // The own-bubble swatches: [{label, color, selected, checkColor}].
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)

public:
    explicit ChatAppearanceScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString mode() const;
    [[nodiscard]] QString wallpaper() const;
    [[nodiscard]] QString wallpaperPath() const;
    [[nodiscard]] bool hasWallpaperPicture() const;
    [[nodiscard]] int fontSize() const;
    [[nodiscard]] bool isDark() const;
    [[nodiscard]] QColor background() const;
    [[nodiscard]] QColor bubbleOther() const;
    [[nodiscard]] QColor bubbleMine() const;
    [[nodiscard]] QColor otherText() const;
    [[nodiscard]] QColor mineText() const;
    [[nodiscard]] QVariantList swatches() const;

    Q_INVOKABLE void setMode(const QString &mode);
    // One of the three built-in wallpapers; a chosen picture stays remembered.
    Q_INVOKABLE void setWallpaper(const QString &wallpaper);
    Q_INVOKABLE void setFontSize(double size);
    // The swatch at index; the first is the default colour.
    Q_INVOKABLE void chooseBubble(int index);
    // "Kembalikan bawaan": the default record; a copied picture stays on disk.
    Q_INVOKABLE void resetDefaults();
    // Copies a picked picture into the data folder and makes it the wallpaper; false (with an
    // error toast) when it cannot be used.
    Q_INVOKABLE bool useWallpaperFile(const QString &sourcePath);

Q_SIGNALS:
    void changed();

private:
    void set(const ChatAppearance &appearance);
};

} // namespace velto::chat
