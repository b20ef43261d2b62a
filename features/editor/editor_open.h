#pragma once

#include "features/editor/editor_common.h"
#include "features/editor/editor_hub.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::editor {

// Takes the user from the choice of an editor to that editor on a local file, and on to the use
// of a photo's or a video's result. The view shows the sheets and pickers this asks for.
class EditorOpenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit EditorOpenState(QObject *parent = nullptr);

    // The source sheet's answer for an editor kind ("camera", "gallery", "device", "drive").
    Q_INVOKABLE void choose(const QString &kind, const QString &answer);
    // Opens the editor of kind on a file (an editor source map).
    Q_INVOKABLE void openWith(const QString &kind, const QVariantMap &source);
    // The finished-video sheet's answer.
    Q_INVOKABLE void videoChoice(const QString &answer);
    // The folder sheet's answer while a video is saved to the storage ("" when dismissed).
    Q_INVOKABLE void answerFolder(const QString &folderId);

Q_SIGNALS:
    void toast(const QString &text, bool bad);
    // The storage picker for these extensions; its downloaded file comes back to openWith.
    void driveRequested(const QStringList &extensions);
    void exportRequested(const QString &path, const QString &name, const QVariant &source,
                         bool allowPost, bool allowSign, bool media);
    // The "Video siap" sheet with its line and answers ({key, label, glyph}).
    void videoReady(const QString &line, const QVariantList &choices);
    void folderRequested(const QVariantList &folders);
    void folderAnswered(const QString &folderId);

private:
    QCoro::Task<> pick(QString kind, QString answer);
    QCoro::Task<> open(QString kind, EditorSource source);
    QCoro::Task<> saveVideo();

    std::optional<VideoEditResult> m_video;
    std::optional<EditorSource> m_videoSource;
};

} // namespace velto::editor
