#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

class QJSEngine;
class QQmlEngine;

namespace velto::core {
class VovOda;
}

namespace velto::chat {

class ChatApi;

// One picture to become a sticker: where it is, the name it is uploaded under and its emojis.
struct StickerFile
{
    QString filePath;
    QString filename;
    QString emojis;
};

// What adding files to a pack came to: the pack as the server last returned it (null when no
// batch returned one), how many stickers it accepted, and one text per failed file or batch.
struct StickerAddResult
{
    core::Json pack;
    int added = 0;
    QStringList failed;
    // Per file, in the order given: the server took it into the pack. A rejection is matched to
    // its file by the attachment it names, else the files the server took are its first ones in
    // the batch's order.
    std::vector<bool> accepted;
};

// One answer of the GIF search.
struct GifPage
{
    std::vector<core::Json> items;
    std::optional<int> next;
    bool configured = true;
};

// The user's sticker library as the server keeps it (packs, favourites, recently sent, limits,
// GIF settings) and every change to it. The library is kept in memory and stored so that the
// sticker screens show it at once and offline; each change the server confirms replaces it as a
// whole and counts up changes, which the sticker screens follow. The library and its stored copy
// belong to the signed-in user: a stored copy of someone else is never read, and sign-out
// forgets both.
class StickerApi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int changes READ changes NOTIFY changesChanged)

public:
    using Library = std::shared_ptr<const core::Json>;
    using Progress = std::function<void(int done, int total)>;

    static constexpr int kBatch = 30;
    static constexpr int kUploaders = 3;

    // owner names the signed-in user whose library this is; the default asks the sign-in.
    StickerApi(core::VovOda &client, ChatApi &chat, std::function<QString()> owner = {},
               QObject *parent = nullptr);
    ~StickerApi() override;

    static StickerApi &instance();
    static StickerApi *create(QQmlEngine *qml, QJSEngine *js);
    // Tests put their own in place of the process-wide one (null restores it).
    static void setInstance(StickerApi *api);

    [[nodiscard]] int changes() const { return m_changes; }

    // The library in memory, else the stored one (marked "_cached"), else null.
    [[nodiscard]] Library cached();
    // The library: the one in memory unless refresh is asked or it came from the store; every
    // caller meanwhile shares one request. Offline, the stored library answers when there is one.
    QCoro::Task<Library> library(bool refresh = false);

    QCoro::Task<core::Json> createPack(QString name, QString publisher = {}, bool shared = false,
                                       QString source = QStringLiteral("custom"));
    QCoro::Task<core::Json> updatePack(QString id, QString name, QString publisher,
                                       std::optional<bool> shared = std::nullopt);
    QCoro::Task<> deletePack(QString id);
    // Uploads the files (three at a time) and adds them to the pack in batches of 30, in the
    // files' order; a failed file or batch costs only itself and is listed.
    QCoro::Task<StickerAddResult> addStickers(QString packId, std::vector<StickerFile> files,
                                              Progress onProgress = {});
    QCoro::Task<> deleteSticker(QString stickerId);
    // Whether the item is a favourite now, as the server answers; the wanted state is sent only
    // when given.
    QCoro::Task<bool> toggleFavorite(core::Json item, std::optional<bool> favorite = std::nullopt);
    QCoro::Task<GifPage> gifs(QString query, int offset, QString type);

Q_SIGNALS:
    void changesChanged();

private:
    struct Fetch;

    QCoro::Task<Library> fetch();
    QCoro::Task<> runFetch(std::shared_ptr<Fetch> fetch);
    void set(core::Json record);
    void persist(const core::Json &record);
    void forget();
    void mergePack(const core::Json &pack);
    [[nodiscard]] QString owner() const;
    [[nodiscard]] QString packPath(const QString &id) const;

    QPointer<core::VovOda> m_client;
    ChatApi *m_chat;
    std::function<QString()> m_owner;
    Library m_library;
    std::shared_ptr<Fetch> m_inflight;
    int m_changes = 0;
};

} // namespace velto::chat
