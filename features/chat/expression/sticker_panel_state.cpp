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
#include "features/chat/expression/sticker_api.h"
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
QCoro::Task<> postStickerFavourite(Json item, std::optional<bool> wanted)
{
    try {
        const bool now = co_await StickerApi::instance().toggleFavorite(item, wanted);
        ChatShell::instance().showInfo(now ? u"Ditambahkan ke favorit"_s
                                           : u"Dihapus dari favorit"_s);
    } catch (const std::exception &e) {
        ChatShell::instance().showError(u"Gagal memperbarui favorit: "_s + errorText(e));
    }
}

QCoro::Task<> deleteStoredSticker(QString stickerId)
{
    try {
        co_await StickerApi::instance().deleteSticker(stickerId);
        ChatShell::instance().showInfo(u"Stiker dihapus"_s);
    } catch (const std::exception &e) {
        ChatShell::instance().showError(u"Gagal menghapus stiker: "_s + errorText(e));
    }
}

} // namespace

void joinStickerLibraryToSession()
{
    StickerApi::instance();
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
    connect(&StickerApi::instance(), &StickerApi::changesChanged, this, [this] {
        if (const StickerApi::Library library = StickerApi::instance().cached())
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
    if (m_conv)
        start();
}

void StickerBrowserState::setShowGifs(bool show)
{
    if (m_showGifs == show)
        return;
    m_showGifs = show;
    if (m_library)
        m_current = stickers::ensureTab(*m_library, m_current, m_showGifs);
    Q_EMIT changed();
}

void StickerBrowserState::start()
{
    if (m_started)
        return;
    m_started = true;
    core::detach(load(), lcChat(), "sticker library");
}

QCoro::Task<> StickerBrowserState::load()
{
    try {
        m_current = core::Prefs::instance().text(kStickerTabKey).value_or(QString());
    } catch (const core::PrefsError &) {
        m_current.clear();
    }
    if (const StickerApi::Library library = StickerApi::instance().cached()) {
        m_loading = false;
        take(library);
    }
    QPointer<StickerBrowserState> self(this);
    m_loading = !hasLibrary();
    m_refreshing = hasLibrary();
    m_error.clear();
    Q_EMIT changed();
    try {
        const StickerApi::Library library = co_await StickerApi::instance().library(true);
        if (!self)
            co_return;
        m_loading = false;
        m_refreshing = false;
        m_error.clear();
        take(library);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_loading = false;
        m_refreshing = false;
        // A failure without words still leaves the body something to say with its retry.
        if (!hasLibrary()) {
            m_error = errorText(e);
            if (m_error.isEmpty())
                m_error = u"Gagal memuat stiker."_s;
        }
        Q_EMIT changed();
    }
}

void StickerBrowserState::refresh()
{
    core::detach(load(), lcChat(), "sticker library");
}

void StickerBrowserState::take(std::shared_ptr<const Json> library)
{
    if (!library)
        return;
    m_library = std::move(library);
    m_current = stickers::ensureTab(*m_library, m_current, m_showGifs);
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
    for (const Json &pack : stickers::packs(*m_library)) {
        const QString name = stickerText(pack, "name");
        out << QVariantMap{{u"id"_s, u"pack:"_s + stickerText(pack, "id")},
                           {u"tooltip"_s, name.isEmpty() ? u"Paket stiker"_s : name},
                           {u"glyph"_s, u"collections"_s},
                           {u"tray"_s, stickers::trayUrl(pack)}};
    }
    if (m_showGifs && stickers::gifsConfigured(*m_library))
        out << QVariantMap{
            {u"id"_s, u"gif"_s}, {u"tooltip"_s, u"GIF"_s}, {u"glyph"_s, u"gif_box"_s}};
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
            {u"animated"_s, item.value("animated", Json()) == Json(true)},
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
            {u"shared"_s, pack->value("shared", Json()) == Json(true)},
            {u"editable"_s, stickers::packEditable(*pack)}};
}

QVariantMap StickerBrowserState::empty() const
{
    if (!hasLibrary() || !gridItems().empty() || m_current == u"gif"_s)
        return {};
    const Json packList = m_library->value("packs", Json::array());
    const bool packs =
        std::any_of(packList.begin(), packList.end(), [](const Json &p) { return p.is_object(); });
    QVariantMap welcome = stickerNote(
        u"sentiment_satisfied"_s, u"Belum ada paket stiker"_s,
        u"Buat stiker sendiri dari foto, atau ambil stiker WhatsApp Anda sekali ketuk."_s);
    welcome.insert(u"actions"_s, u"welcome"_s);
    if (m_current == u"recent"_s)
        return packs
                   ? stickerNote(
                         u"history"_s, u"Belum ada stiker terakhir"_s,
                         u"Stiker yang Anda kirim akan muncul di sini supaya mudah dikirim lagi."_s)
                   : welcome;
    if (m_current == u"fav"_s)
        return stickerNote(u"star_border"_s, u"Belum ada favorit"_s,
                           u"Tekan lama sebuah stiker lalu pilih \"Tambah ke favorit\"."_s);
    if (m_current.startsWith(u"pack:"_s)) {
        const Json *pack = findStickerPack(*m_library, m_current.mid(5));
        if (!pack)
            return welcome;
        const bool editable = stickers::packEditable(*pack);
        QVariantMap note =
            stickerNote(u"collections"_s, u"Paket ini masih kosong"_s,
                        editable ? u"Buat stiker dari foto atau impor dari WhatsApp."_s
                                 : u"Belum ada stiker di paket ini."_s);
        if (editable)
            note.insert(u"actions"_s, u"studio"_s);
        return note;
    }
    return welcome;
}

void StickerBrowserState::send(int index)
{
    const std::vector<Json> list = gridItems();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    const Json &item = list[static_cast<size_t>(index)];
    if (stickers::url(item).isEmpty())
        return;
    const QVariantMap payload = core::toVariant(stickers::payload(item)).toMap();
    Q_EMIT picked(payload);
    if (m_conv)
        m_conv->sendSticker(payload);
}

void StickerBrowserState::toggleFavourite(int index)
{
    const std::vector<Json> list = gridItems();
    if (!m_library || index < 0 || index >= static_cast<int>(list.size()))
        return;
    const Json &item = list[static_cast<size_t>(index)];
    core::detach(postStickerFavourite(item, !inFavourites(*m_library, item)), lcChat(),
                 "sticker favourite");
}

void StickerBrowserState::deleteSticker(int index)
{
    const std::vector<Json> list = gridItems();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    const QString id = stickerText(list[static_cast<size_t>(index)], "stickerId");
    if (!id.isEmpty())
        core::detach(deleteStoredSticker(id), lcChat(), "sticker delete");
}

// --- GIF search

GifSearchState::GifSearchState(QObject *parent) : QObject(parent), m_debounce(new QTimer(this))
{
    m_debounce->setSingleShot(true);
    connect(m_debounce, &QTimer::timeout, this, &GifSearchState::reload);
    connect(&StickerApi::instance(), &StickerApi::changesChanged, this, &GifSearchState::changed);
}

GifSearchState::~GifSearchState() = default;

void GifSearchState::setConv(ConversationScreenState *conv)
{
    if (m_conv == conv)
        return;
    m_conv = conv;
    Q_EMIT changed();
    if (m_conv)
        start();
}

void GifSearchState::start()
{
    if (m_started)
        return;
    m_started = true;
    reload();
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
    const StickerApi::Library library = StickerApi::instance().cached();
    const QString name =
        library ? stickerText(library->value("gifs", Json::object()), "provider") : QString();
    return name.isEmpty() ? u"giphy"_s : name;
}

QVariantList GifSearchState::items() const
{
    const StickerApi::Library library = StickerApi::instance().cached();
    QVariantList out;
    for (const Json &item : m_items)
        out << QVariantMap{{u"picture"_s, stickers::preview(item)},
                           {u"favourite"_s, library && inFavourites(*library, item)}};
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
    if (!m_started)
        co_return;
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    if (reset) {
        m_items.clear();
        m_next.reset();
    }
    Q_EMIT changed();
    const QString query = m_query.trimmed();
    const int offset = !reset && m_next ? *m_next : 0;
    const QString type = m_type;
    QPointer<GifSearchState> self(this);
    try {
        GifPage page = co_await StickerApi::instance().gifs(query, offset, type);
        // A newer search or a closed panel makes this answer stale.
        if (!self || generation != m_generation)
            co_return;
        const bool any = !page.items.empty();
        for (Json &item : page.items)
            m_items.push_back(std::move(item));
        m_next = any ? page.next : std::nullopt;
        m_configured = page.configured;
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
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    const Json &item = m_items[static_cast<size_t>(index)];
    if (stickers::url(item).isEmpty())
        return;
    const QVariantMap payload = core::toVariant(stickers::payload(item)).toMap();
    Q_EMIT picked(payload);
    if (m_conv)
        m_conv->sendSticker(payload);
}

void GifSearchState::toggleFavourite(int index, bool menu)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    const Json &item = m_items[static_cast<size_t>(index)];
    // From the panel's GIF tab the server decides; from the browser's item menu the opposite of
    // the shown mark is asked for.
    std::optional<bool> wanted;
    if (menu) {
        const StickerApi::Library library = StickerApi::instance().cached();
        wanted = !(library && inFavourites(*library, item));
    }
    core::detach(postStickerFavourite(item, wanted), lcChat(), "gif favourite");
}

} // namespace velto::chat
