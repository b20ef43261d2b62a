#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// A short upper-case type label for a file: the extension when it is one to five characters,
// else a plain MIME subtype of up to eight; empty when neither says anything useful.
[[nodiscard]] QString fileTypeLabel(const QString &name, const QString &mime);
// The icon a file card shows for the file.
[[nodiscard]] QString fileCardIcon(const QString &name, const QString &mime);
// The card's second line: the size and the type label, whichever are known.
[[nodiscard]] QString fileCardDetail(const QString &name, const QString &mime, qint64 size);

// The address a media player opens for a media address of the API: players here cannot send the
// bearer token, so an http(s) address goes through the local media relay, which adds it and
// streams ranges as the player asks for them; any other address (a local file) stays as it is.
// Every network video of the chat, its stories and the feed starts through this one source.
[[nodiscard]] QUrl authedMediaUrl(const QString &url);

// The file card's texts for QML.
class MediaFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MediaFiles(QObject *parent = nullptr);

    Q_INVOKABLE [[nodiscard]] static QString icon(const QString &name, const QString &mime);
    Q_INVOKABLE [[nodiscard]] static QString detail(const QString &name, const QString &mime,
                                                    qint64 size);
    // What a video card says to a screen reader; progress below 0 when it is not uploading.
    Q_INVOKABLE [[nodiscard]] static QString videoLabel(const QString &name, double progress);
};

} // namespace velto::chat
