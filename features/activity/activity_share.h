#pragma once

#include "core/json.h"
#include "features/activity/activity_detail_state.h"
#include "features/activity/activity_display.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::activity {

enum class ShareLayout { Post, Story, Sticker };

// The picture's size in pixels: 1080 × 1350, 1080 × 1920 or 1080 × 1080.
[[nodiscard]] QSize shareSize(ShareLayout layout);
[[nodiscard]] QString shareLayoutName(ShareLayout layout);

// What the share picture shows of an activity.
struct ShareCard
{
    QString title;
    QString when;
    QString sportIcon;
    Route route;
    QList<QPair<QString, QString>> stats;
};

[[nodiscard]] ShareCard shareCardOf(const core::Json &activity, Route route);
// Draws the card into a box 300 units wide (the picture is that box scaled by 1080 / 300).
void paintShareCard(QPainter &painter, QSizeF box, const ShareCard &card, ShareLayout layout,
                    int palette);
// The picture itself, transparent around a sticker.
[[nodiscard]] QImage renderShare(const ShareCard &card, ShareLayout layout, int palette);
// The text offered with a post picture and as the feed caption.
[[nodiscard]] QString shareCaption(const core::Json &activity);
// The GPX download's file name from the activity's title.
[[nodiscard]] QString gpxFileName(const QString &title);
// The route a share picture may show: the server's trimmed public route when there is one;
// else, when the privacy zones are known and carry their centres, the own route with the points
// inside a zone and the first and last 200 m cut away; else none. zones: the settings' list, or
// none when it could not be read.
[[nodiscard]] Route sharedRoute(const core::Json &activity, const std::optional<core::Json> &zones);

// The share studio: the format, the palette, the preview and the actions on the picture and
// the activity. Only one action runs at a time.
class ShareStudioState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velto::activity::ActivityDetailState *detail READ detail WRITE setDetail NOTIFY changed)
    // 0 post, 1 story, 2 sticker.
    Q_PROPERTY(int layout READ layout WRITE setLayout NOTIFY changed)
    Q_PROPERTY(int palette READ palette WRITE setPalette NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool mine READ isMine NOTIFY changed)
    Q_PROPERTY(bool posted READ isPosted NOTIFY changed)
    Q_PROPERTY(QString publicUrl READ publicUrl NOTIFY changed)
    Q_PROPERTY(double aspect READ aspect NOTIFY changed)
    // The caption without the public link, for the feed sheet.
    Q_PROPERTY(QString feedCaption READ feedCaption NOTIFY changed)
    // The last picture saved (tests and the walk read it).
    Q_PROPERTY(QString savedPath READ savedPath NOTIFY changed)

public:
    explicit ShareStudioState(QObject *parent = nullptr);

    [[nodiscard]] ActivityDetailState *detail() const { return m_detail; }
    void setDetail(ActivityDetailState *detail);
    [[nodiscard]] int layout() const { return static_cast<int>(m_layout); }
    void setLayout(int layout);
    [[nodiscard]] int palette() const { return m_palette; }
    void setPalette(int palette);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isMine() const;
    [[nodiscard]] bool isPosted() const;
    [[nodiscard]] QString publicUrl() const;
    [[nodiscard]] double aspect() const;
    [[nodiscard]] QString feedCaption() const;
    [[nodiscard]] QString savedPath() const { return m_savedPath; }
    [[nodiscard]] ShareCard card() const;

    Q_INVOKABLE void shareImage();
    Q_INVOKABLE void saveImage();
    Q_INVOKABLE void postFeed(const QString &caption);
    // Copies the link, first creating it (the view has asked the user).
    Q_INVOKABLE void publicLink();
    Q_INVOKABLE void revoke();
    Q_INVOKABLE void gpx();

    // Where a saved picture goes: the pictures folder's "Velto Duz" album (tests move it).
    static void setPicturesFolder(const QString &folder);

Q_SIGNALS:
    void changed();

private:
    void run(const char *what, std::function<QCoro::Task<>()> action);
    [[nodiscard]] core::Json activity() const;
    QCoro::Task<QString> file(ShareLayout layout) const;
    void take(core::Json record);

    QPointer<ActivityDetailState> m_detail;
    std::optional<core::Json> m_record;
    std::optional<core::Json> m_zones;
    bool m_zonesRead = false;
    ShareLayout m_layout = ShareLayout::Post;
    int m_palette = 0;
    bool m_busy = false;
    QString m_savedPath;
};

// The studio's preview: the same drawing as the picture, at the size of the item.
class SharePreview : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velto::activity::ShareStudioState *studio READ studio WRITE setStudio NOTIFY studioChanged)

public:
    explicit SharePreview(QQuickItem *parent = nullptr);
    [[nodiscard]] ShareStudioState *studio() const { return m_studio; }
    void setStudio(ShareStudioState *studio);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void studioChanged();

private:
    QPointer<ShareStudioState> m_studio;
};

} // namespace velto::activity
