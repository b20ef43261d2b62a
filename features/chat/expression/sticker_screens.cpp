/*
 * Turns the sticker library's JSON into the rows, labels and choices the sticker screens show, and
 * serves them to QML through two state objects. Both states hold a shared pointer to a read-only
 * library that they replace whole, and they work out their lists and texts anew on each read. A
 * library arrives from StickerApi through its changesChanged signal or a coroutine that waits for
 * it; changed() then makes QML read the properties again.
 */
#include "features/chat/expression/sticker_screens.h"

#include "core/format/formatters.h"

#include "core/api_path.h"
#include "core/async.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/sticker_api.h"
#include "features/chat/expression/sticker_items.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

QString stickerPackSubtitle(const Json &pack, const Json &library)
{
    // Parts that don't apply are never added, so the join leaves no stray separator: an animated
    // pack without a publisher, holding 3 of 30 stickers, gives "3/30 stiker · Animasi".
    QStringList parts;
    if (const QString publisher = stickers::packPublisher(pack); !publisher.isEmpty())
        parts << publisher;
    parts << QString::number(stickers::packCount(pack)) + u"/"_s +
                 QString::number(stickers::maxPerPack(library)) + u" stiker"_s;
    if (stickers::packFlag(pack, "shared"))
        parts << u"VELTO"_s;
    if (stickers::packFlag(pack, "animated"))
        parts << u"Animasi"_s;
    if (stickers::packSource(pack) == u"whatsapp"_s)
        parts << u"WhatsApp"_s;
    return parts.join(u" · "_s);
}

QVariantMap stickerPackRow(const Json &pack, const Json &library)
{
    return {{u"id"_s, stickers::packId(pack)},
            {u"name"_s, stickers::packName(pack)},
            {u"subtitle"_s, stickerPackSubtitle(pack, library)},
            {u"tray"_s, stickers::trayUrl(pack)},
            {u"editable"_s, stickers::packEditable(pack)}};
}

QString stickerStudioTarget(const Json &library, const QString &packId)
{
    const int max = stickers::maxPerPack(library);
    const std::vector<Json> all = stickers::packs(library);
    // The requested pack is returned even when full; the studio's saveSticker() refuses that case
    // with its own message. An id that is unknown or not editable falls through to the search
    // below.
    if (!packId.isEmpty())
        for (const Json &pack : all)
            if (stickers::packEditable(pack) && stickers::packId(pack) == packId)
                return packId;
    for (const Json &pack : all)
        if (stickers::packEditable(pack) && stickers::packMine(pack) &&
            stickers::packCount(pack) < max)
            return stickers::packId(pack);
    // The studio compares its target with this exact text to decide whether to create a pack, so
    // both places have to change together.
    return u"__new__"_s;
}

QString stickerStudioPackLabel(const Json &pack, const Json &library)
{
    QString label = stickers::packName(pack);
    if (stickers::packFlag(pack, "shared"))
        label += u" (VELTO)"_s;
    return label + u" · "_s + QString::number(stickers::packCount(pack)) + u'/' +
           QString::number(stickers::maxPerPack(library));
}

QString stickerEmojiText(const QString &text)
{
    constexpr int kMost = 12;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // toNextBoundary() first gives the end of the first grapheme, and -1 once there are no more.
    // The position counts UTF-16 units: after twelve emojis of two units each the cut is at 24,
    // not 12.
    while (graphemes.toNextBoundary() >= 0) {
        if (++count == kMost)
            return text.left(graphemes.position());
    }
    return text;
}

// --- Manager

StickerManagerState::StickerManagerState(QObject *parent) : QObject(parent)
{
    // With this as the context object the connection ends when the state is destroyed. An empty
    // cache leaves the present library in place.
    connect(&StickerApi::instance(), &StickerApi::changesChanged, this, [this] {
        if (StickerApi::Library library = StickerApi::instance().cached()) {
            m_library = std::move(library);
            Q_EMIT changed();
        }
    });
}

void StickerManagerState::init()
{
    if (StickerApi::Library library = StickerApi::instance().cached()) {
        m_library = std::move(library);
        Q_EMIT changed();
    }
    refresh();
}

void StickerManagerState::refresh()
{
    core::detach(load(), lcChat(), "sticker manager");
}

QCoro::Task<> StickerManagerState::load()
{
    // The task is detached, so the state may be destroyed while it waits; after the co_await no
    // member is touched until self is found alive.
    QPointer<StickerManagerState> self(this);
    m_refreshing = true;
    Q_EMIT changed();
    try {
        StickerApi::Library library = co_await StickerApi::instance().library(true);
        if (!self)
            co_return;
        m_library = std::move(library);
        // Success wipes the message of an earlier failure. A failure leaves m_library alone, so
        // packs already loaded remain.
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Without words the failure would leave the skeleton up for good.
        m_error = errorText(e);
        if (m_error.isEmpty())
            m_error = u"Gagal memuat stiker."_s;
    }
    m_refreshing = false;
    Q_EMIT changed();
}

QVariantList StickerManagerState::sections() const
{
    if (!m_library)
        return {};
    QVariantList mine;
    QVariantList shared;
    QVariantList rest;
    // Ownership is tested first, so a pack that is both the user's own and shared is listed once,
    // under "Paket saya".
    for (const Json &pack : stickers::packs(*m_library)) {
        const QVariantMap row = stickerPackRow(pack, *m_library);
        if (stickers::packMine(pack))
            mine << row;
        else if (stickers::packFlag(pack, "shared"))
            shared << row;
        else
            rest << row;
    }
    // The user's own and the company's sections always show, with a line when empty; the rest
    // only when it holds a pack.
    QVariantList out;
    const auto add = [&out](const QString &title, const QVariantList &packs, const QString &empty) {
        if (!packs.isEmpty() || !empty.isEmpty())
            out << QVariantMap{{u"title"_s, title}, {u"packs"_s, packs}, {u"empty"_s, empty}};
    };
    add(u"Paket saya"_s, mine,
        u"Belum ada paket. Buat stiker dari foto atau impor paket WhatsApp."_s);
    add(u"Paket VELTO"_s, shared, u"Belum ada paket resmi VELTO."_s);
    add(u"Lainnya"_s, rest, {});
    return out;
}

QString StickerManagerState::limits() const
{
    if (!m_library)
        return {};
    return u"Maks. %1 stiker per paket · %2 paket · %3 per stiker. Impor: pilih berkas "
           u".wastickers/.zip atau beberapa gambar .webp/.png sekaligus."_s
               .arg(stickers::maxPerPack(*m_library))
               .arg(stickers::maxPacksPerUser(*m_library))
               .arg(core::formatBytes(double(stickers::maxBytes(*m_library))));
}

// --- Pack

StickerPackState::StickerPackState(QObject *parent) : QObject(parent)
{
    connect(&StickerApi::instance(), &StickerApi::changesChanged, this, &StickerPackState::take);
    take();
    // A pack opened by its address before any screen read the library (nothing stored yet)
    // would wait on its placeholder for good: ask for the library once.
    if (!m_library)
        core::detach(fetchOnce(), lcChat(), "sticker pack");
}

QCoro::Task<> StickerPackState::fetchOnce()
{
    QPointer<StickerPackState> self(this);
    try {
        StickerApi::Library library = co_await StickerApi::instance().library();
        // take() may have stored a library during the wait; that one is kept and this answer is
        // dropped.
        if (!self || self->m_library || !library)
            co_return;
        self->m_library = std::move(library);
        Q_EMIT self->changed();
    } catch (const std::exception &e) {
        // The placeholder stays; the next change of the library fills the screen.
        qCWarning(lcChat) << "sticker pack: the library could not be read:" << e.what();
    }
}

void StickerPackState::setPackId(const QString &id)
{
    if (id == m_packId)
        return;
    m_packId = id;
    Q_EMIT changed();
}

void StickerPackState::take()
{
    if (StickerApi::Library library = StickerApi::instance().cached()) {
        m_library = std::move(library);
        Q_EMIT changed();
    }
}

// Looked up on each call, so a new id or library needs no further bookkeeping. A non-null result
// implies that m_library is set, which is why subtitle() may dereference it after its null test.
Json StickerPackState::pack() const
{
    return m_library ? stickers::findPack(*m_library, m_packId) : Json();
}

bool StickerPackState::found() const
{
    return !pack().is_null();
}

QString StickerPackState::title() const
{
    const Json p = pack();
    return p.is_null() ? QString() : stickers::packName(p);
}

QString StickerPackState::subtitle() const
{
    const Json p = pack();
    if (p.is_null())
        return {};
    const QString count = QString::number(stickers::packCount(p)) + u"/"_s +
                          QString::number(stickers::maxPerPack(*m_library)) + u" stiker"_s;
    const QString publisher = stickers::packPublisher(p);
    return publisher.isEmpty() ? count : publisher + u" · "_s + count;
}

bool StickerPackState::editable() const
{
    return stickers::packEditable(pack());
}

bool StickerPackState::hasRoom() const
{
    const Json p = pack();
    return stickers::packEditable(p) && stickers::packCount(p) < stickers::maxPerPack(*m_library);
}

QVariantList StickerPackState::items() const
{
    QVariantList out;
    const Json p = pack();
    if (p.is_null() || !p.contains("stickers") || !p["stickers"].is_array())
        return out;
    // Entries that aren't objects are skipped, and deleteSticker() has to skip the same ones,
    // because its index counts these rows. For [a, 5, b] the rows are a and b, and index 1 means b
    // in both.
    for (const Json &s : p["stickers"]) {
        if (!s.is_object())
            continue;
        const Json item = stickers::fromSticker(s);
        const QString emojis = item.value("emojis", std::string()).empty()
                                   ? QString()
                                   : QString::fromStdString(item["emojis"].get<std::string>());
        // Comparing JSON values reads a missing flag, or one of another type, as false; a typed
        // read would throw on the wrong type.
        out << QVariantMap{{u"picture"_s, stickers::url(item)},
                           {u"label"_s, emojis.isEmpty() ? u"Stiker"_s : u"Stiker "_s + emojis},
                           {u"animated"_s, item.value("animated", Json()) == Json(true)}};
    }
    return out;
}

void StickerPackState::deleteSticker(int index)
{
    const Json p = pack();
    if (p.is_null() || !p.contains("stickers") || !p["stickers"].is_array())
        return;
    std::vector<Json> list;
    for (const Json &s : p["stickers"])
        if (s.is_object())
            list.push_back(s);
    // The library may have changed since the row was drawn, so an index outside the present list
    // does nothing.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    // dump() would put quotes round a string, so strings are taken directly, while a numeric id 42
    // becomes "42".
    const Json &id = list[static_cast<size_t>(index)].value("id", Json());
    const QString stickerId = id.is_string() ? QString::fromStdString(id.get<std::string>())
                                             : QString::fromStdString(id.dump());
    // The id is a parameter because parameters are copied into the coroutine's frame, while
    // captures would live in the lambda object, which is gone once this statement ends. The state
    // itself isn't used, so it may be destroyed meanwhile. m_library isn't altered here; the row
    // goes when changesChanged brings a newer library.
    core::detach(
        [](QString sticker) -> QCoro::Task<> {
            try {
                co_await StickerApi::instance().deleteSticker(sticker);
                ChatShell::instance().showInfo(u"Stiker dihapus"_s);
            } catch (const std::exception &e) {
                ChatShell::instance().showError(u"Gagal menghapus stiker: "_s + errorText(e));
            }
        }(stickerId),
        lcChat(), "sticker delete");
}

} // namespace velto::chat
