#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::core {
struct AppFeature;
} // namespace velto::core

namespace velto::home {

// The signed-in user's visible catalogue, ordered as the registry lists it.
[[nodiscard]] std::vector<core::AppFeature> visibleFeaturesNow();

// What the feature tiles ask of C++: opening a feature or a location, the label shrink rule and
// the tile's accessible name.
class FeatureKit final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FeatureKit &instance();
    static FeatureKit *create(QQmlEngine *, QJSEngine *);

    // Opens the visible feature with key (its use is recorded).
    Q_INVOKABLE void openFeature(const QString &key);
    // Pushes an in-app location above the current page.
    Q_INVOKABLE void push(const QString &location);
    // Switches to a shell tab ("/work", "/chat", "/profile").
    Q_INVOKABLE void switchTab(const QString &location);
    // Notes one use of a feature opened by a shortcut of its own.
    Q_INVOKABLE void recordUse(const QString &key);
    // The font size at which every word of text fits width in font (11.5 when it fits).
    Q_INVOKABLE [[nodiscard]] double labelSize(const QString &text, const QFont &font,
                                               double width) const;
    // The label, or "<label>, <count> baru".
    Q_INVOKABLE [[nodiscard]] QString accessibleName(const QString &label, int count) const;

private:
    FeatureKit() = default;
};

} // namespace velto::home
