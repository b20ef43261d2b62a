#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace velto::center {

// The Center's formatters and icons as the views reach them.
class CenterUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CenterUi &instance();
    static CenterUi *create(QQmlEngine *, QJSEngine *);

    // The icon font's name for an icon the Center names (its ligature draws the icon).
    Q_INVOKABLE static QString glyph(const QString &name);
    Q_INVOKABLE static QString statusLabel(const QString &key);
    Q_INVOKABLE static QColor statusColor(const QString &key);
    Q_INVOKABLE static QColor tone(const QString &name);
    Q_INVOKABLE static QString initialsOf(const QString &name);
    Q_INVOKABLE static QString compactIdr(const QVariant &value);
    // The address of a stored Center file reference (a path or an absolute address).
    Q_INVOKABLE static QString fileUrl(const QString &reference);
    // The pixel width an image is decoded at: logical width x device pixel ratio, 32 .. 2048.
    Q_INVOKABLE static int decodePx(double width, double ratio);
    // What the confirm button of a text prompt does: {accepted, text, error}.
    Q_INVOKABLE static QVariantMap promptConfirm(const QString &text, bool required, int minLength);
    // Puts an information value on the system clipboard.
    Q_INVOKABLE static void copyText(const QString &text);
    // Opens the Center web application in the browser.
    Q_INVOKABLE static void openWeb();
    // Closes the page on top of the router.
    Q_INVOKABLE static void back();
    // The view of a screen by name (the unavailable page for a screen not in this version).
    Q_INVOKABLE static QUrl viewFor(const QString &screen);

private:
    using QObject::QObject;
};

} // namespace velto::center
