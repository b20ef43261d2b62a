#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::chat {

// One pack as a row of the sticker screens: {id, name, subtitle, tray, editable}.
[[nodiscard]] QVariantMap stickerPackRow(const core::Json &pack, const core::Json &library);
// The row's second line: the publisher, "<count>/<max> stiker", then "VELTO", "Animasi" and
// "WhatsApp" where they apply, joined by " · ".
[[nodiscard]] QString stickerPackSubtitle(const core::Json &pack, const core::Json &library);
// The pack the studio proposes: the pack it was opened for when that is editable, else the
// user's first own editable pack with room, else "__new__".
[[nodiscard]] QString stickerStudioTarget(const core::Json &library, const QString &packId);
// A pack as the studio's drop-down lists it: "<name>[ (VELTO)] · <count>/<maxPerPack>".
[[nodiscard]] QString stickerStudioPackLabel(const core::Json &pack, const core::Json &library);
// The studio's emoji text cut to its first 12 characters, an emoji counting as one.
[[nodiscard]] QString stickerEmojiText(const QString &text);

// "Kelola stiker": the user's packs in sections ("Paket saya", "Paket VELTO", "Lainnya"),
// following every change of the library.
class StickerManagerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasLibrary READ hasLibrary NOTIFY changed)
    // The failure of the last refresh; shown only while there is no library.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    // [{title, packs: [row]}]; sections without packs are left out.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The limits of the library, as one line.
    Q_PROPERTY(QString limits READ limits NOTIFY changed)

public:
    explicit StickerManagerState(QObject *parent = nullptr);

    [[nodiscard]] bool hasLibrary() const { return m_library != nullptr; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QString limits() const;

    // Shows the stored library at once, then the server's.
    Q_INVOKABLE void init();
    Q_INVOKABLE void refresh();

    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<const core::Json> m_library;
    QString m_error;
    bool m_refreshing = false;
};

// One pack's stickers ("/chat/stickers/<id>"), from the library the other sticker screens
// loaded; it never asks the server itself.
class StickerPackState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString packId READ packId WRITE setPackId NOTIFY changed)
    Q_PROPERTY(bool hasLibrary READ hasLibrary NOTIFY changed)
    // The pack is in the library.
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The maker, when there is one, and "<count>/<maxPerPack> stiker", joined by " · ".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    // The pack is editable and has room for another sticker.
    Q_PROPERTY(bool hasRoom READ hasRoom NOTIFY changed)
    // [{picture, label}].
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)

public:
    explicit StickerPackState(QObject *parent = nullptr);

    [[nodiscard]] const QString &packId() const { return m_packId; }
    void setPackId(const QString &id);
    [[nodiscard]] bool hasLibrary() const { return m_library != nullptr; }
    [[nodiscard]] bool found() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool editable() const;
    [[nodiscard]] bool hasRoom() const;
    [[nodiscard]] QVariantList items() const;

    // Deletes the sticker at index from the pack; the library follows.
    Q_INVOKABLE void deleteSticker(int index);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] core::Json pack() const;
    void take();
    QCoro::Task<> fetchOnce();

    QString m_packId;
    std::shared_ptr<const core::Json> m_library;
};

} // namespace velto::chat
