#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::pdf_tools {

// Small rules the PDF tool views ask: route locations, the grid's columns, dropped files.
class PdfToolsUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PdfToolsUi &instance();
    static PdfToolsUi *create(QQmlEngine *, QJSEngine *);

    // Grid columns for a grid width, and a tile's width (tiles 8 pixels apart).
    Q_INVOKABLE static int columnsFor(double width);
    Q_INVOKABLE static double tileWidth(double width);
    // The tool id of a route location ("/pdf-tools/compress" gives "compress"; "" for the hub).
    Q_INVOKABLE static QString toolIdOf(const QString &location);
    // The id names a tool of the catalogue.
    Q_INVOKABLE static bool isTool(const QString &toolId);
    // Whether the tool opens the generic tool screen (server and device tools).
    Q_INVOKABLE static bool opensToolScreen(const QString &toolId);
    // The watermark's colour chips: {value, label, color}.
    Q_INVOKABLE static QVariantList watermarkColors();
    // A local file as an EditorSource map.
    Q_INVOKABLE static QVariantMap sourceOf(const QString &path);
    // Files dropped on the hub: handed to the desktop intake as a launch with "--action=pdf" in
    // front of all their paths.
    Q_INVOKABLE static void dropFiles(const QStringList &paths);
    // The launch arguments a drop of paths makes.
    [[nodiscard]] static QStringList dropArguments(const QStringList &paths);

private:
    PdfToolsUi() = default;
};

} // namespace velto::pdf_tools
