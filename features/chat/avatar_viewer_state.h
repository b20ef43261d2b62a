#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::chat {

// The avatar viewer's work beyond showing the photo: keeping it in the picture library or
// handing it on as a file, one at a time.
class AvatarViewerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A save or share runs; both buttons wait for it.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit AvatarViewerState(QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }

    // "Simpan ke galeri": the photo into the picture library's album "Velto Duz".
    Q_INVOKABLE void save(const QString &url, const QString &name);
    // "Bagikan": the photo as a file, shown in its folder for the user to pass on.
    Q_INVOKABLE void share(const QString &url, const QString &name);

    // "foto-profil-<name>.<ext>": runs of characters outside A–Z, a–z, 0–9, "_" and "-" become
    // one "_"; an empty result, or a name of such characters alone, is "velto". The extension
    // follows the type text: png, webp, else jpg.
    [[nodiscard]] static QString fileNameFor(const QString &name, const QString &type);
    // The folder the picture library keeps the album in (tests replace it).
    static void setGalleryFolder(const QString &folder);
    [[nodiscard]] static QString galleryFolder();

Q_SIGNALS:
    void busyChanged();

private:
    enum class Kind { Save, Share };
    QCoro::Task<> run(Kind kind, QString url, QString name);
    void setBusy(bool busy);

    bool m_busy = false;
};

// Fetches a photo through the API client into a fresh folder of the private temporary folder;
// nothing when the answer is empty. Throws what the download throws.
QCoro::Task<std::optional<QString>> fetchPhoto(QString url, QString name);

} // namespace velto::chat
