#pragma once

#include "features/studio/photo_studio_state.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::studio {

// Opens the photo studio from code and waits for its answer: the studio page pushed with a
// ticket, and the page reports back under that ticket when it closes.
class PhotoStudio final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The ten studio colours offered for text, drawing and frames.
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)

public:
    static PhotoStudio &instance();
    static PhotoStudio *create(QQmlEngine *, QJSEngine *);

    // The studio on path in mode; nothing when it closed without a result.
    QCoro::Task<std::optional<PhotoStudioResult>> open(QString path, PhotoStudioMode mode,
                                                       bool askQuality = false);
    // The page of ticket closed with result (an empty map for none).
    Q_INVOKABLE void report(const QString &ticket, const QVariantMap &result);
    // {label, fill, icon} of a label sticker.
    Q_INVOKABLE QVariantMap labelSticker(int index) const;
    [[nodiscard]] QVariantList palette() const;

private:
    // Only instance() makes one, so QML reaches the same object through create().
    PhotoStudio() = default;

    // The answer each open studio page owes, by its ticket.
    QHash<QString, std::shared_ptr<QPromise<QVariantMap>>> m_pending;
};

// The studio in edit mode on path: the edited image's path, or nothing when the user left
// without an edit.
QCoro::Task<std::optional<QString>> editPhotoPath(QString path, bool askQuality = false);

// Gives the router the studio's pages under "/editor" and the editor hub its way into the
// studio. Call once at start-up.
void install();

} // namespace velto::studio
