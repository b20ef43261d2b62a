#pragma once

#include "features/editor/editor_common.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::editor {

// What the export sheet offers for one finished file.
struct ExportOffer
{
    bool allowPost = false;
    bool allowSign = false;
    bool media = false;
};

// The sheet's rows for a file: {key, label, subtitle, glyph}, in the order they show.
[[nodiscard]] QVariantList exportRows(const ExportOffer &offer,
                                      const std::optional<EditorSource> &source);
// Whether the gallery keeps the file as a video (".mp4" and ".mov", any letter case).
[[nodiscard]] bool exportsAsVideo(const QString &name);

// The export sheet an editor shows for a finished file: its name and size, then where the file
// can go (the storage, the gallery, the share sheet, a post, the signing flow).
class EditorExportState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The file's name, as the header shows it.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // The file's size, as the header shows it ("1,2 MB").
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    // The rows of the sheet: {key, label, subtitle, glyph}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit EditorExportState(QObject *parent = nullptr);

    // Prepares the sheet for a file; ready() follows once its size is known.
    Q_INVOKABLE void show(const QString &path, const QString &name, const QVariant &source,
                          bool allowPost, bool allowSign, bool media);
    // The row the user chose ("drive", "gallery", "share", "post", "sign").
    Q_INVOKABLE void choose(const QString &answer);
    // The folder sheet's answer: a folder id, "/" for the top, "" when dismissed.
    Q_INVOKABLE void answerFolder(const QString &folderId);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString sizeText() const { return m_sizeText; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }

Q_SIGNALS:
    void changed();
    // The sheet may open now.
    void ready();
    void toast(const QString &text, bool bad);
    // Ask for a workspace folder among folders ({id, name, parentId}).
    void folderRequested(const QVariantList &folders);
    void folderAnswered(const QString &folderId);
    // Open a route of the program with its extra data.
    void routeRequested(const QString &location, const QVariant &extra);

private:
    QCoro::Task<> prepare(QString path);
    QCoro::Task<> saveDrive();
    QCoro::Task<> saveGallery();

    QString m_path;
    QString m_name;
    QString m_sizeText;
    QVariantList m_rows;
    std::optional<EditorSource> m_source;
    int m_generation = 0;
};

} // namespace velto::editor
