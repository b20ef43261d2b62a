#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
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

class ChatApi;

// The standard viewer buttons for another chat user, shared by every screen that shows one:
// "Kirim pesan" opens the direct conversation with them, "Panggil" an audio call in it.
class ChatUserActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChatUserActions(QObject *parent = nullptr);
    // The facade the actions use (tests); null: the process one.
    static void setApi(ChatApi *api);

    // [{glyph, label, action}] for the viewer; empty for an empty id, the signed-in user (none
    // while that user is not yet known) and the AI assistant.
    Q_INVOKABLE [[nodiscard]] static QVariantList forUser(const QString &userId);
    // Runs "message" or "call" for the user: the direct conversation is created or found,
    // then opened while opener (the screen that showed the avatar) still exists. A failure
    // shows its text.
    Q_INVOKABLE static void run(const QString &userId, const QString &action, QObject *opener);

private:
    static QCoro::Task<> open(QString userId, QString action, QObject *opener);
};

// Fetches a photo through the API client into a fresh folder of the private temporary folder;
// nothing when the answer is empty. Throws what the download throws.
QCoro::Task<std::optional<QString>> fetchPhoto(QString url, QString name);

} // namespace velto::chat
