/*
 * Backs the sheet that hands one place, fixed at construction, to a chat conversation, to another
 * program as text, or to the clipboard. load() fetches the conversations into m_conversations,
 * rows() filters them by m_search on each read, and send() accepts only an id found in that list.
 * The two member coroutines run detached, so they watch the sheet through a QPointer and check it
 * after waiting, before they touch members. m_sendingTo serves both as the send lock and as the
 * mark on the row being sent to.
 */
#include "features/maps/share_location.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/offline_collection.h"
#include "core/platform/app_files.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/maps/map_common.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcMaps)

namespace velto::maps {

namespace {
// Shared by all sheets and not owned: a client set here must stay alive while sheets use it.
chat::ChatApi *g_shareChatApi = nullptr;
}

core::Json SharedLocation::metadata() const
{
    core::Json meta = core::Json::object();
    meta["lat"] = lat;
    meta["lng"] = lng;
    meta["label"] = label.toStdString();
    meta["address"] = address.toStdString();
    return meta;
}

QString SharedLocation::fallbackText() const
{
    // A label "Kantor" with no address gives two lines, "📍 Kantor" and the link; an empty address
    // adds no blank line.
    QStringList lines{u"📍 "_s + (label.isEmpty() ? u"Lokasi"_s : label)};
    if (!address.isEmpty())
        lines.append(address);
    lines.append(osmLink(lat, lng));
    return lines.join(u'\n');
}

ShareLocationSheetState::ShareLocationSheetState(SharedLocation location, QObject *parent)
    : QObject(parent), m_location(std::move(location))
{}

ShareLocationSheetState::~ShareLocationSheetState() = default;

void ShareLocationSheetState::setChatApi(chat::ChatApi *api)
{
    g_shareChatApi = api;
}

chat::ChatApi &ShareLocationSheetState::api() const
{
    // Looked up at each request, so a client set later also serves sheets that already exist.
    return g_shareChatApi ? *g_shareChatApi : chat::ChatApi::instance();
}

QString ShareLocationSheetState::title() const
{
    return m_location.label.isEmpty() ? u"Bagikan lokasi"_s : m_location.label;
}

QString ShareLocationSheetState::subtitle() const
{
    return m_location.address.isEmpty() ? coordsText(m_location.lat, m_location.lng)
                                        : m_location.address;
}

QVariantList ShareLocationSheetState::rows() const
{
    QVariantList rows;
    for (const chat::Conversation &conversation : m_conversations) {
        if (conversation.isAi())
            continue;
        const QString name = conversation.name();
        // m_search is already trimmed and lower-cased by setSearch(), so only the name needs
        // lowering here.
        if (!m_search.isEmpty() && !name.toLower().contains(m_search))
            continue;
        const QString subtitle =
            conversation.isGroup()
                ? u"Grup · "_s + QString::number(conversation.memberCount()) + u" anggota"_s
                : u"Pesan langsung"_s;
        // An empty m_sendingTo equals no id, so "sending" is false on every row until send() sets
        // it.
        rows.append(QVariantMap{
            {u"id"_s, conversation.id()},
            {u"name"_s, name},
            {u"initial"_s, name.isEmpty() ? u"?"_s : name.left(1).toUpper()},
            {u"subtitle"_s, subtitle},
            {u"sending"_s, m_sendingTo == conversation.id()},
        });
    }
    return rows;
}

QString ShareLocationSheetState::emptyTitle() const
{
    return m_search.isEmpty() ? u"Tidak ada percakapan"_s : u"Tidak ditemukan"_s;
}

QString ShareLocationSheetState::emptyMessage() const
{
    return m_search.isEmpty() ? u"Mulai percakapan dulu di VeChat."_s
                              : u"Tidak ada percakapan dengan nama itu."_s;
}

void ShareLocationSheetState::load()
{
    if (m_requested)
        return;
    // Set before the task starts and not cleared on failure, so one sheet asks for the list at
    // most once.
    m_requested = true;
    core::detach(loadTask(), lcMaps(), "share conversations");
}

QCoro::Task<> ShareLocationSheetState::loadTask()
{
    QPointer<ShareLocationSheetState> self(this);
    m_loading = true;
    Q_EMIT changed();
    try {
        auto asking = api().conversations();
        std::vector<chat::Conversation> conversations = co_await std::move(asking);
        if (!self)
            co_return;
        m_conversations = std::move(conversations);
    } catch (const std::exception &error) {
        // The sheet may have been destroyed during the wait, in which case even the error has
        // nowhere to go.
        if (!self)
            co_return;
        m_error = core::friendlyError(error);
    }
    // Reached after success and after failure alike, so the placeholder goes away in both cases.
    m_loading = false;
    Q_EMIT changed();
}

void ShareLocationSheetState::setSearch(const QString &text)
{
    // Normalised before comparing: "  Budi " and "budi" are the same search, and the second one
    // emits nothing.
    const QString search = text.trimmed().toLower();
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT changed();
}

void ShareLocationSheetState::send(const QString &conversationId)
{
    if (m_sendingTo)
        return;
    // The id is looked up to get the name for the toast; an unknown id or an AI conversation is
    // ignored without a signal.
    for (const chat::Conversation &conversation : m_conversations) {
        if (conversation.id() != conversationId || conversation.isAi())
            continue;
        // Must be set before the task starts, so that a second tap is refused while the first send
        // runs.
        m_sendingTo = conversationId;
        Q_EMIT changed();
        core::detach(sendTask(conversationId, conversation.name()), lcMaps(), "share location");
        return;
    }
}

// The strings are taken by value because the coroutine outlives the call that passed them.
QCoro::Task<> ShareLocationSheetState::sendTask(QString conversationId, QString name)
{
    QPointer<ShareLocationSheetState> self(this);
    chat::OutgoingMessage message;
    message.body = m_location.label.isEmpty() ? u"Lokasi"_s : m_location.label;
    message.type = u"location"_s;
    message.metadata = std::make_shared<const core::Json>(m_location.metadata());
    const QString clientId = core::clientId(u"loc-"_s);
    try {
        auto sending = api().send(conversationId, clientId, std::move(message));
        (void)co_await std::move(sending);
    } catch (const core::ApiException &error) {
        if (!self)
            co_return;
        // Releases the lock, so the user can try again or pick another conversation.
        m_sendingTo.reset();
        Q_EMIT changed();
        core::VeltoOneAppState::instance().showToast(error.message(), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT done();
    // Handlers of done() may destroy the sheet, so from here on only the coroutine's own name and
    // conversationId are used, no members.
    core::VeltoOneAppState::instance().showToast(u"Lokasi terkirim ke "_s + name, false, u"Buka"_s,
                                                 u"/chat/"_s + core::pathSegment(conversationId));
}

namespace {

// The desktop has no share sheet for text: the place goes to the clipboard, and the toast says
// so (or why nothing happened).
QCoro::Task<> shareText(QString subject, QString text)
{
    // This free coroutine owns its strings and touches no sheet, so it can finish after the sheet
    // has closed.
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareTold({}, {}, std::move(subject), std::move(text));
    if (!told.note.isEmpty())
        core::VeltoOneAppState::instance().showToast(told.note, told.failed());
}

} // namespace

void ShareLocationSheetState::shareOther() const
{
    // Without a label the subject is "Bagikan lokasi", while the text's first line says "Lokasi".
    core::detach(shareText(title(), m_location.fallbackText()), lcMaps(), "share location text");
}

void ShareLocationSheetState::copy() const
{
    copyCoords(m_location.lat, m_location.lng);
    core::VeltoOneAppState::instance().showToast(u"Koordinat disalin"_s);
}

} // namespace velto::maps

#include "moc_share_location.cpp"
