#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::chat {

// The sticker studio ("/chat/stickers/studio"): one picked photo becomes a 512 × 512 sticker,
// saved with its emojis into a pack of the user's or a new one.
class StickerStudioState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY changed)
    // The pack the studio was opened for; empty for none.
    Q_PROPERTY(QString packId READ packId WRITE setPackId NOTIFY changed)
    // The photo as a file address for the preview; empty while it is read or when unreadable.
    Q_PROPERTY(QString photo READ photo NOTIFY changed)
    // [{id, name}]: the editable packs, then "+ Paket baru" ("__new__").
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY changed)
    Q_PROPERTY(QString newPackName READ newPackName WRITE setNewPackName NOTIFY changed)
    Q_PROPERTY(QString emojis READ emojis WRITE setEmojis NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // "Simpan stiker" can be pressed.
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // The photo went through the editor; the preview and the sticker show the edited picture.
    Q_PROPERTY(bool edited READ edited NOTIFY changed)

public:
    explicit StickerStudioState(QObject *parent = nullptr);

    [[nodiscard]] const QString &path() const { return m_path; }
    void setPath(const QString &path);
    [[nodiscard]] const QString &packId() const { return m_packId; }
    void setPackId(const QString &id);
    [[nodiscard]] QString photo() const;
    [[nodiscard]] QVariantList targets() const;
    [[nodiscard]] const QString &target() const { return m_target; }
    void setTarget(const QString &target);
    [[nodiscard]] const QString &newPackName() const { return m_newPackName; }
    void setNewPackName(const QString &name);
    [[nodiscard]] const QString &emojis() const { return m_emojis; }
    void setEmojis(const QString &emojis);
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool edited() const { return !m_editedPath.isEmpty(); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void save();
    // Opens the current picture in the photo editor (crop, text, emoji); a completed edit
    // replaces it, so that a second edit builds on the first.
    Q_INVOKABLE void edit();
    // Drops the edits: the photo is current again.
    Q_INVOKABLE void undoEdit();

    QCoro::Task<> loadPhoto();
    QCoro::Task<> saveSticker();
    QCoro::Task<> runEdit();

Q_SIGNALS:
    void changed();
    // The sticker was saved: the page closes.
    void saved();

private:
    QString m_path;
    QString m_packId;
    QImage m_image;
    QImage m_original;
    QString m_editedPath;
    std::shared_ptr<const core::Json> m_library;
    QString m_target = QStringLiteral("__new__");
    QString m_newPackName = QStringLiteral("Stiker saya");
    QString m_emojis;
    bool m_saving = false;
    bool m_loaded = false;
};

} // namespace velto::chat
