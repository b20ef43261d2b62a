#include "features/chat/expression/sticker_panel_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/json_parse.h"
#include "core/json_variant.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/expression/sticker_items.h"

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

const QString kExpressionTabKey = u"chat_expression_tab"_s;
const QString kStickerTabKey = u"chat_sticker_last_tab"_s;
const QString kStickerLibraryKey = u"chat_sticker_library_v1"_s;

// The library as last fetched, shared by the sticker and GIF pages of every open panel so that a
// favourite changed in one shows in the others.
class StickerLibraryHub final : public QObject
{
    Q_OBJECT

public:
    static StickerLibraryHub &instance()
    {
        static StickerLibraryHub hub;
        return hub;
    }

    // The library in memory, else the stored one, else null.
    [[nodiscard]] Json cached()
    {
        if (!m_library.is_null())
            return m_library;
        try {
            if (const auto text = core::Prefs::instance().text(kStickerLibraryKey)) {
                Json stored = core::parseJsonText(*text);
                if (stored.is_object())
                    return stored;
            }
        } catch (const core::PrefsError &) {
            // An unreadable store only means nothing is shown before the server answers.
        }
        return {};
    }

    void set(Json library)
    {
        m_library = std::move(library);
        try {
            core::Prefs::instance().setText(kStickerLibraryKey,
                                            QString::fromStdString(m_library.dump()));
        } catch (const core::PrefsError &e) {
            qCWarning(lcChat) << "sticker library not stored:" << e.what();
        }
        Q_EMIT changed();
    }

    // After a favourite change: the item is put first among the favourites, or taken out.
    void markFavourite(const Json &item, bool favourite, const QString &key)
    {
        Json library = cached();
        if (!library.is_object())
            return;
        Json &favourites = library["favorites"];
        if (!favourites.is_array())
            favourites = Json::array();
        Json kept = Json::array();
        for (const Json &f : favourites)
            if (!stickers::sameAs(f, item))
                kept.push_back(f);
        if (favourite) {
            Json entry = stickers::toJson(item);
            if (!key.isEmpty())
                entry["key"] = key.toStdString();
            kept.insert(kept.begin(), std::move(entry));
        }
        favourites = std::move(kept);
        set(std::move(library));
    }

    // After a deletion: the sticker leaves every pack that held it (with its count), the
    // favourites and the recently sent.
    void removeSticker(const QString &stickerId)
    {
        Json library = cached();
        if (!library.is_object())
            return;
        const auto sameId = [&stickerId](const Json &entry, const char *name) {
            return entry.is_object() && entry.contains(name) && entry[name].is_string() &&
                   QString::fromStdString(entry[name].get<std::string>()) == stickerId;
        };
        if (library.contains("packs") && library["packs"].is_array()) {
            for (Json &pack : library["packs"]) {
                if (!pack.is_object() || !pack.contains("stickers") || !pack["stickers"].is_array())
                    continue;
                Json kept = Json::array();
                for (const Json &s : pack["stickers"])
                    if (!sameId(s, "id"))
                        kept.push_back(s);
                if (kept.size() != pack["stickers"].size()) {
                    pack["count"] = kept.size();
                    pack["stickers"] = std::move(kept);
                }
            }
        }
        for (const char *list : {"favorites", "recents"}) {
            if (!library.contains(list) || !library[list].is_array())
                continue;
            Json kept = Json::array();
            for (const Json &entry : library[list])
                if (!sameId(entry, "stickerId"))
                    kept.push_back(entry);
            library[list] = std::move(kept);
        }
        set(std::move(library));
    }

Q_SIGNALS:
    void changed();

private:
    // The library (favourites, recently sent, packs) and the last sticker tab are the signed-in
    // user's: they are forgotten when the session ends, so the next user on this computer never
    // sees them before the server answers.
    StickerLibraryHub()
    {
        core::SessionScope::instance().add(u"chat.stickerLibrary"_s, [this] {
            m_library = Json();
            try {
                core::Prefs::instance().remove(kStickerLibraryKey);
                core::Prefs::instance().remove(kStickerTabKey);
            } catch (const core::PrefsError &e) {
                qCWarning(lcChat) << "sticker library not forgotten:" << e.what();
            }
            Q_EMIT changed();
        });
    }

    Json m_library;
};

bool inFavourites(const Json &library, const Json &item)
{
    if (!library.is_object())
        return false;
    for (const Json &f : library.value("favorites", Json::array()))
        if (f.is_object() && stickers::sameAs(f, item))
            return true;
    return false;
}

QString stickerText(const Json &object, const char *name)
{
    if (!object.is_object() || !object.contains(name) || object[name].is_null())
        return {};
    const Json &v = object[name];
    return v.is_string() ? QString::fromStdString(v.get<std::string>())
                         : QString::fromStdString(v.dump());
}

const Json *findStickerPack(const Json &library, const QString &id)
{
    if (!library.is_object() || !library.contains("packs") || !library["packs"].is_array())
        return nullptr;
    for (const Json &pack : library["packs"])
        if (pack.is_object() && stickerText(pack, "id") == id)
            return &pack;
    return nullptr;
}

QVariantMap stickerNote(const QString &glyph, const QString &title, const QString &message)
{
    return {{u"glyph"_s, glyph}, {u"title"_s, title}, {u"message"_s, message}};
}

// Posts a favourite change (the wanted state only when given) and says what the server decided.
QCoro::Task<> postStickerFavourite(QPointer<core::VovOda> client, Json item,
                                   std::optional<bool> wanted)
{
    try {
        Json body{{"item", stickers::toJson(item)}};
        if (wanted)
            body["favorite"] = *wanted;
        const Json answer = co_await client->post(u"/chat/api/stickers/favorites"_s, body);
        const bool now = answer.value("favorite", Json()) == Json(true);
        StickerLibraryHub::instance().markFavourite(item, now, stickerText(answer, "key"));
        ChatShell::instance().showInfo(now ? u"Ditambahkan ke favorit"_s
                                           : u"Dihapus dari favorit"_s);
    } catch (const std::exception &e) {
        ChatShell::instance().showError(u"Gagal memperbarui favorit: "_s + errorText(e));
    }
}

QCoro::Task<> deleteStoredSticker(QPointer<core::VovOda> client, QString stickerId)
{
    try {
        co_await client->del(u"/chat/api/stickers/"_s +
                             QString::fromLatin1(QUrl::toPercentEncoding(stickerId)));
        StickerLibraryHub::instance().removeSticker(stickerId);
        ChatShell::instance().showInfo(u"Stiker dihapus"_s);
    } catch (const std::exception &e) {
        ChatShell::instance().showError(u"Gagal menghapus stiker: "_s + errorText(e));
    }
}

} // namespace

void joinStickerLibraryToSession()
{
    StickerLibraryHub::instance();
}

// --- Remembered tab

QString ExpressionTabs::lastTab()
{
    try {
        const QString stored = core::Prefs::instance().text(kExpressionTabKey).value_or(QString());
        if (stored == u"emoji"_s || stored == u"gif"_s || stored == u"sticker"_s)
            return stored;
    } catch (const core::PrefsError &) {
        // Falls back to the sticker tab below.
    }
    return u"sticker"_s;
}

void ExpressionTabs::rememberTab(const QString &tab)
{
    try {
        core::Prefs::instance().setText(kExpressionTabKey, tab);
    } catch (const core::PrefsError &e) {
        qCWarning(lcChat) << "expression tab not stored:" << e.what();
    }
}

// --- Sticker browser

StickerBrowserState::StickerBrowserState(QObject *parent) : QObject(parent)
{
    connect(&StickerLibraryHub::instance(), &StickerLibraryHub::changed, this, [this] {
        if (const Json library = StickerLibraryHub::instance().cached(); library.is_object())
            take(library);
    });
}

StickerBrowserState::~StickerBrowserState() = default;

void StickerBrowserState::setConv(ConversationScreenState *conv)
{
    if (m_conv == conv)
        return;
    m_conv = conv;
    Q_EMIT changed();
    if (m_conv && !m_started) {
        m_started = true;
        core::detach(load(), lcChat(), "sticker library");
    }
}

QCoro::Task<> StickerBrowserState::load()
{
    try {
        m_current = core::Prefs::instance().text(kStickerTabKey).value_or(QString());
    } catch (const core::PrefsError &) {
        m_current.clear();
    }
    if (const Json library = StickerLibraryHub::instance().cached(); library.is_object()) {
        m_loading = false;
        take(library);
    }
    QPointer<StickerBrowserState> self(this);
    QPointer<core::VovOda> client = m_conv ? &m_conv->api().client() : nullptr;
    if (!client)
        co_return;
    m_loading = !hasLibrary();
    m_refreshing = hasLibrary();
    m_error.clear();
    Q_EMIT changed();
    try {
        Json library = co_await client->get(u"/chat/api/sticker-packs"_s);
        StickerLibraryHub::instance().set(std::move(library));
        if (self) {
            m_loading = false;
            m_refreshing = false;
            m_error.clear();
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_loading = false;
        m_refreshing = false;
        if (!hasLibrary())
            m_error = errorText(e);
        Q_EMIT changed();
    }
}

void StickerBrowserState::refresh()
{
    core::detach(load(), lcChat(), "sticker library");
}

void StickerBrowserState::take(const Json &library)
{
    m_library = std::make_shared<const Json>(library);
    m_current = stickers::ensureTab(*m_library, m_current);
    Q_EMIT changed();
}

void StickerBrowserState::select(const QString &id)
{
    if (id == m_current)
        return;
    m_current = id;
    try {
        core::Prefs::instance().setText(kStickerTabKey, id);
    } catch (const core::PrefsError &e) {
        qCWarning(lcChat) << "sticker tab not stored:" << e.what();
    }
    Q_EMIT changed();
}

QVariantList StickerBrowserState::tabs() const
{
    QVariantList out{
        QVariantMap{
            {u"id"_s, u"recent"_s}, {u"tooltip"_s, u"Terakhir"_s}, {u"glyph"_s, u"history"_s}},
        QVariantMap{{u"id"_s, u"fav"_s}, {u"tooltip"_s, u"Favorit"_s}, {u"glyph"_s, u"star"_s}},
    };
    if (!hasLibrary())
        return out;
    for (const Json &pack : m_library->value("packs", Json::array())) {
        if (!pack.is_object())
            continue;
        QString tray = stickerText(pack, "trayUrl");
        if (tray.isEmpty())
            for (const Json &s : pack.value("stickers", Json::array()))
                if (s.is_object()) {
                    tray = stickerText(s, "url");
                    break;
                }
        const QString name = stickerText(pack, "name");
        out << QVariantMap{{u"id"_s, u"pack:"_s + stickerText(pack, "id")},
                           {u"tooltip"_s, name.isEmpty() ? u"Paket stiker"_s : name},
                           {u"glyph"_s, u"collections"_s},
                           {u"tray"_s, tray}};
    }
    return out;
}

std::vector<Json> StickerBrowserState::gridItems() const
{
    std::vector<Json> out;
    if (!hasLibrary())
        return out;
    const auto fromList = [&out](const Json &list) {
        for (const Json &item : list)
            if (item.is_object())
                out.push_back(item);
    };
    if (m_current == u"recent"_s)
        fromList(m_library->value("recents", Json::array()));
    else if (m_current == u"fav"_s)
        fromList(m_library->value("favorites", Json::array()));
    else if (m_current.startsWith(u"pack:"_s))
        if (const Json *pack = findStickerPack(*m_library, m_current.mid(5)))
            for (const Json &s : pack->value("stickers", Json::array()))
                if (s.is_object())
                    out.push_back(stickers::fromSticker(s));
    return out;
}

QVariantList StickerBrowserState::items() const
{
    QVariantList out;
    for (const Json &item : gridItems()) {
        const QString emojis = stickerText(item, "emojis");
        const bool pack = stickers::kind(item) == u"pack"_s;
        // Only a sticker of one of the user's editable packs can be deleted from here.
        const Json *owner = packOf(item);
        const bool deletable = pack && !stickerText(item, "stickerId").isEmpty() && owner &&
                               owner->value("editable", Json()) == Json(true);
        const QString packName = owner ? stickerText(*owner, "name") : QString();
        out << QVariantMap{
            {u"picture"_s, pack ? stickers::url(item) : stickers::preview(item)},
            {u"label"_s, emojis.isEmpty() ? u"Stiker"_s : u"Stiker "_s + emojis},
            {u"emojis"_s, emojis},
            {u"favourite"_s, inFavourites(*m_library, item)},
            {u"deletable"_s, deletable},
            {u"packName"_s, packName.isEmpty() ? u"Paket stiker"_s : packName},
        };
    }
    return out;
}

const Json *StickerBrowserState::packOf(const Json &item) const
{
    if (!hasLibrary())
        return nullptr;
    if (m_current.startsWith(u"pack:"_s))
        return findStickerPack(*m_library, m_current.mid(5));
    // Recently sent and favourites: the first pack, in library order, that holds the sticker.
    const QString id = stickerText(item, "stickerId");
    if (id.isEmpty())
        return nullptr;
    const Json &library = *m_library;
    if (!library.contains("packs") || !library["packs"].is_array())
        return nullptr;
    // Points into the held library, which stays alive as long as this state holds it.
    for (const Json &pack : library["packs"]) {
        if (!pack.is_object())
            continue;
        for (const Json &s : pack.value("stickers", Json::array()))
            if (s.is_object() && stickerText(s, "id") == id)
                return &pack;
    }
    return nullptr;
}

QVariantMap StickerBrowserState::pack() const
{
    if (!hasLibrary() || !m_current.startsWith(u"pack:"_s))
        return {};
    const Json *pack = findStickerPack(*m_library, m_current.mid(5));
    if (!pack)
        return {};
    const QString name = stickerText(*pack, "name");
    const Json list = pack->value("stickers", Json::array());
    const qint64 count = pack->contains("count") && (*pack)["count"].is_number()
                             ? static_cast<qint64>((*pack)["count"].get<double>())
                             : static_cast<qint64>(list.is_array() ? list.size() : 0);
    QStringList detail;
    if (const QString publisher = stickerText(*pack, "publisher"); !publisher.isEmpty())
        detail << publisher;
    detail << QString::number(count) + u" stiker"_s;
    return {{u"name"_s, name.isEmpty() ? u"Paket stiker"_s : name},
            {u"detail"_s, detail.join(u" · "_s)},
            {u"shared"_s, pack->value("shared", Json()) == Json(true)}};
}

QVariantMap StickerBrowserState::empty() const
{
    if (!hasLibrary() || !gridItems().empty())
        return {};
    const Json packList = m_library->value("packs", Json::array());
    const bool packs =
        std::any_of(packList.begin(), packList.end(), [](const Json &p) { return p.is_object(); });
    const QVariantMap welcome = stickerNote(
        u"sentiment_satisfied"_s, u"Belum ada paket stiker"_s,
        u"Buat stiker sendiri dari foto, atau ambil stiker WhatsApp Anda sekali ketuk."_s);
    if (m_current == u"recent"_s)
        return packs
                   ? stickerNote(
                         u"history"_s, u"Belum ada stiker terakhir"_s,
                         u"Stiker yang Anda kirim akan muncul di sini supaya mudah dikirim lagi."_s)
                   : welcome;
    if (m_current == u"fav"_s)
        return stickerNote(u"star"_s, u"Belum ada favorit"_s,
                           u"Tekan lama sebuah stiker lalu pilih \"Tambah ke favorit\"."_s);
    if (m_current.startsWith(u"pack:"_s)) {
        const Json *pack = findStickerPack(*m_library, m_current.mid(5));
        if (!pack)
            return welcome;
        return stickerNote(u"collections"_s, u"Paket ini masih kosong"_s,
                           pack->value("editable", Json()) == Json(true)
                               ? u"Buat stiker dari foto atau impor dari WhatsApp."_s
                               : u"Belum ada stiker di paket ini."_s);
    }
    return welcome;
}

void StickerBrowserState::send(int index)
{
    const std::vector<Json> list = gridItems();
    if (!m_conv || index < 0 || index >= static_cast<int>(list.size()))
        return;
    const Json &item = list[static_cast<size_t>(index)];
    if (stickers::url(item).isEmpty())
        return;
    m_conv->sendSticker(core::toVariant(stickers::payload(item)).toMap());
}

void StickerBrowserState::toggleFavourite(int index)
{
    const std::vector<Json> list = gridItems();
    if (!m_conv || index < 0 || index >= static_cast<int>(list.size()))
        return;
    const Json &item = list[static_cast<size_t>(index)];
    core::detach(
        postStickerFavourite(&m_conv->api().client(), item, !inFavourites(*m_library, item)),
        lcChat(), "sticker favourite");
}

void StickerBrowserState::deleteSticker(int index)
{
    const std::vector<Json> list = gridItems();
    if (!m_conv || index < 0 || index >= static_cast<int>(list.size()))
        return;
    const QString id = stickerText(list[static_cast<size_t>(index)], "stickerId");
    if (!id.isEmpty())
        core::detach(deleteStoredSticker(&m_conv->api().client(), id), lcChat(), "sticker delete");
}

// --- GIF search

GifSearchState::GifSearchState(QObject *parent) : QObject(parent), m_debounce(new QTimer(this))
{
    m_debounce->setSingleShot(true);
    connect(m_debounce, &QTimer::timeout, this, &GifSearchState::reload);
    connect(&StickerLibraryHub::instance(), &StickerLibraryHub::changed, this,
            &GifSearchState::changed);
}

GifSearchState::~GifSearchState() = default;

void GifSearchState::setConv(ConversationScreenState *conv)
{
    if (m_conv == conv)
        return;
    m_conv = conv;
    Q_EMIT changed();
    if (m_conv && !m_started) {
        m_started = true;
        reload();
    }
}

void GifSearchState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
    m_debounce->start(std::chrono::milliseconds(kDebounceMs));
}

void GifSearchState::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    reload();
}

QString GifSearchState::provider() const
{
    const Json library = StickerLibraryHub::instance().cached();
    const QString name = library.is_object()
                             ? stickerText(library.value("gifs", Json::object()), "provider")
                             : QString();
    return name.isEmpty() ? u"giphy"_s : name;
}

QVariantList GifSearchState::items() const
{
    const Json library = StickerLibraryHub::instance().cached();
    QVariantList out;
    for (const Json &item : m_items)
        out << QVariantMap{{u"picture"_s, stickers::preview(item)},
                           {u"favourite"_s, inFavourites(library, item)}};
    return out;
}

void GifSearchState::reload()
{
    core::detach(fetch(true), lcChat(), "gif search");
}

void GifSearchState::loadMore()
{
    if (!m_loading && m_next)
        core::detach(fetch(false), lcChat(), "gif page");
}

QCoro::Task<> GifSearchState::fetch(bool reset)
{
    QPointer<core::VovOda> client = m_conv ? &m_conv->api().client() : nullptr;
    if (!client)
        co_return;
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    if (reset) {
        m_items.clear();
        m_next.reset();
    }
    Q_EMIT changed();
    QUrlQuery query;
    query.addQueryItem(u"q"_s, m_query.trimmed());
    query.addQueryItem(u"type"_s, m_type);
    if (!reset && m_next && *m_next > 0)
        query.addQueryItem(u"offset"_s, QString::number(*m_next));
    const bool stickerType = m_type == u"stickers"_s;
    QPointer<GifSearchState> self(this);
    try {
        const Json page = co_await client->get(u"/chat/api/gifs"_s, query);
        // A newer search or a closed panel makes this answer stale.
        if (!self || generation != m_generation)
            co_return;
        const Json list = page.value("items", Json::array());
        bool any = false;
        for (const Json &result : list)
            if (result.is_object()) {
                m_items.push_back(stickers::fromGif(result, stickerType));
                any = true;
            }
        const Json next = page.value("next", Json());
        m_next = any && next.is_number() ? std::optional<int>(next.get<int>()) : std::nullopt;
        m_configured = page.value("configured", Json()) == Json(true);
        m_loading = false;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        m_loading = false;
        m_error = errorText(e);
        Q_EMIT changed();
    }
}

void GifSearchState::send(int index)
{
    if (!m_conv || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    const Json &item = m_items[static_cast<size_t>(index)];
    if (stickers::url(item).isEmpty())
        return;
    m_conv->sendSticker(core::toVariant(stickers::payload(item)).toMap());
}

void GifSearchState::toggleFavourite(int index)
{
    if (!m_conv || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    core::detach(postStickerFavourite(&m_conv->api().client(), m_items[static_cast<size_t>(index)],
                                      std::nullopt),
                 lcChat(), "gif favourite");
}

} // namespace velto::chat

#include "sticker_panel_state.moc"
