#pragma once

#include "features/editor/video_edit.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::video {

// Opens the video editor from code and waits for its answer: the editor page is pushed with a
// ticket, and the page reports back under that ticket when it closes.
class VideoEditor final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static VideoEditor &instance();
    static VideoEditor *create(QQmlEngine *, QJSEngine *);

    // The page of ticket closed with result (an empty map for none).
    Q_INVOKABLE void report(const QString &ticket, const QVariantMap &result);

    // The full-screen editor on file, keeping at most maxSeconds when given; nothing when the
    // user left without "Selesai" (or there is no window to show it in).
    QCoro::Task<std::optional<editor::VideoEditResult>>
    open(QString file, std::optional<double> maxSeconds, QString title);

private:
    VideoEditor() = default;

    QHash<QString, std::shared_ptr<QPromise<QVariantMap>>> m_pending;
};

QCoro::Task<std::optional<editor::VideoEditResult>>
editVideo(QString file, std::optional<double> maxSeconds = std::nullopt,
          QString title = QStringLiteral("Edit video"));

// Gives the editor hub its way into the video editor. Call once at start-up.
void install();

} // namespace velto::video
