#pragma once

#include "core/json.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::chat {

// The chat's own look on this device: colour mode, wallpaper, message text size and the colour
// of the user's own bubbles. Immutable; a change makes a new record.
struct ChatAppearance
{
    QString mode = QStringLiteral("auto");      // "light", "auto" or "dark"
    QString wallpaper = QStringLiteral("dots"); // "dots", "soft", "plain" or "custom"
    std::optional<QString> wallpaperPath;       // a file path or a "data:" URL
    double fontSize = 15.0;                     // 12 to 20
    std::optional<quint32> bubbleColor;         // ARGB of the own bubbles

    // What copyWith changes; an absent value keeps the field.
    struct Change
    {
        std::optional<QString> mode;
        std::optional<QString> wallpaper;
        std::optional<QString> wallpaperPath;
        std::optional<double> fontSize;
        std::optional<quint32> bubbleColor;
        bool resetBubble = false;
    };

    // The stored form decoded; throws std::invalid_argument when a field has a kind that makes
    // the whole record unusable.
    [[nodiscard]] static ChatAppearance fromJson(const core::Json &map);
    // The stored form, version 2, keys in their fixed order.
    [[nodiscard]] core::Json toJson() const;
    [[nodiscard]] ChatAppearance copyWith(const Change &change) const;
};

// The colours every chat page draws with, resolved from an appearance.
struct ChatPalette
{
    bool dark = false;
    QColor background;
    QColor surface;
    QColor text;
    QColor muted;
    QColor field;
    QColor bubbleOther;
    QColor bubbleMine;
    QColor chip;
    QColor line;
    double fontSize = 15.0;

    // Reads the application's dark flag only in "auto" mode.
    [[nodiscard]] static ChatPalette resolve(const ChatAppearance &appearance);
    [[nodiscard]] static ChatPalette resolve(const ChatAppearance &appearance, bool appDark);
    // WCAG relative luminance of an opaque colour.
    [[nodiscard]] static double luminance(const QColor &colour);
    [[nodiscard]] static bool isDarkColor(const QColor &colour);
    // The text colour for a background.
    [[nodiscard]] static QColor fgOn(const QColor &colour);
};

// One dot of the "dots" wallpaper.
struct WallpaperDot
{
    double x;
    double y;
    double radius;
};
// The dots of the "dots" wallpaper over an area of width × height.
[[nodiscard]] std::vector<WallpaperDot> wallpaperDots(double width, double height);
// The fixed colours of the "soft" gradient (three stops) and of "plain".
[[nodiscard]] std::vector<QColor> softWallpaperColors(bool dark);
[[nodiscard]] QColor plainWallpaperColor(bool dark);
// Whether a custom wallpaper can be drawn: a data URL, or an existing file.
[[nodiscard]] bool wallpaperExists(const QString &path);

// The process-wide current appearance, kept under "vechat_appearance_v1". QML reads it through
// the singleton; every chat page redraws when it changes.
class ChatAppearanceStore final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Bumps on every save or load; views bind to it to re-read the record.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static constexpr char kKey[] = "vechat_appearance_v1";

    static ChatAppearanceStore &instance();
    static ChatAppearanceStore *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] std::shared_ptr<const ChatAppearance> current() const { return m_current; }
    [[nodiscard]] int revision() const { return m_revision; }
    // The shared default record: the initial value and what a reset restores.
    [[nodiscard]] static std::shared_ptr<const ChatAppearance> defaults();

    // Reads the stored record once per process; later calls return at once. Failures leave the
    // current record and are not reported.
    Q_INVOKABLE void load();
    // Makes the record current (listeners run before this returns) and stores it; a failing
    // store keeps the change for this run.
    void save(ChatAppearance appearance);
    void save(std::shared_ptr<const ChatAppearance> appearance);

    // Forgets the record and the load flag (tests).
    void resetForTest();

Q_SIGNALS:
    void changed();

private:
    ChatAppearanceStore();

    std::shared_ptr<const ChatAppearance> m_current;
    bool m_loadStarted = false;
    int m_revision = 0;
};

} // namespace velto::chat
