#pragma once

#include "core/json.h"
#include "features/editor/video_edit.h"

#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::editor {

// What a stored file can be opened as; several can hold at once, or none.
struct EditorKinds
{
    bool image = false;
    bool office = false;
    bool pdf = false;
    bool video = false;
};
// Read from the file map's "name" and "mime", both lower-cased.
[[nodiscard]] EditorKinds editorKinds(const core::Json &file);

// The answers the source sheet offers for an editor kind, in order: {key, label, glyph}.
[[nodiscard]] QVariantList editorSourceChoices(const QString &kind);
// The extensions the storage picker lists for an editor kind.
[[nodiscard]] QStringList editorDriveExtensions(const QString &kind);
// The editor a storage menu key opens ("sign", "pdf", "photo" or "video").
[[nodiscard]] QString editorKindOfMenuKey(const QString &key);
// A captured file's display name: the last part of its path, whichever separator it uses.
[[nodiscard]] QString capturedFileName(const QString &path);

// The "Video siap" line under the sheet's header.
[[nodiscard]] QString videoReadyLine(const VideoEditResult &result);
// The finished-video sheet's answers, in order: {key, label, glyph}.
[[nodiscard]] QVariantList videoReadyChoices(const VideoEditResult &result);

// The studio's rules as QML reads them.
class EditorHubUi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The hub's cards in order: {key, title, subtitle, glyph, tone}.
    Q_INVOKABLE static QVariantList cards();
    Q_INVOKABLE static QVariantList sourceChoices(const QString &kind)
    {
        return editorSourceChoices(kind);
    }
    Q_INVOKABLE static QStringList driveExtensions(const QString &kind)
    {
        return editorDriveExtensions(kind);
    }
    // The part of "/editor/<kind>" after "/editor/": "" for the hub itself.
    Q_INVOKABLE static QString kindOfLocation(const QString &location);
    // Whether value is an editor source map (a file to open).
    Q_INVOKABLE static bool isSource(const QVariantMap &value);
};

} // namespace velto::editor
