#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The background layer of chat pages: the textured dots, a soft gradient, a plain colour or the
// user's own picture under a veil. Hidden from assistive technology by its users.
class ChatWallpaperItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatWallpaper)
    // "dots", "soft", "plain" or "custom".
    Q_PROPERTY(QString wallpaper READ wallpaper WRITE setWallpaper NOTIFY lookChanged)
    // The custom picture: a file path or a "data:" URL.
    Q_PROPERTY(QString wallpaperPath READ wallpaperPath WRITE setWallpaperPath NOTIFY lookChanged)
    // The dark set of the chat palette is in use.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY lookChanged)
    // The palette's page background.
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY lookChanged)
    // Corner radius the layer is cut to (a preview in a rounded frame); 0 for a page.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)

public:
    explicit ChatWallpaperItem(QQuickItem *parent = nullptr);

    [[nodiscard]] const QString &wallpaper() const { return m_wallpaper; }
    void setWallpaper(const QString &wallpaper);
    [[nodiscard]] const QString &wallpaperPath() const { return m_path; }
    void setWallpaperPath(const QString &path);
    [[nodiscard]] bool isDark() const { return m_dark; }
    void setDark(bool dark);
    [[nodiscard]] const QColor &background() const { return m_background; }
    void setBackground(const QColor &background);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

    // The picture of a custom wallpaper; null when it cannot be read. The last data URL decoded
    // is kept process-wide, so one stored value is decoded once.
    [[nodiscard]] static QImage wallpaperImage(const QString &path);

Q_SIGNALS:
    void lookChanged();

private:
    void paintDots(QPainter *painter);
    void paintCustom(QPainter *painter);

    QString m_wallpaper = QStringLiteral("dots");
    QString m_path;
    bool m_dark = false;
    QColor m_background;
    qreal m_radius = 0;
    QString m_loadedPath;
    QImage m_image;
};

} // namespace velto::chat
