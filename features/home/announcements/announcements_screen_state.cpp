/*
 * Keeps the last announcements answer for the list screen and runs its requests, and does the same
 * job for the compose sheet's publishing. load stores the answer, and the property getters derive
 * cards, summary and rights from it on each read, so one changed signal refreshes them together. A
 * successful ack or archive raises the shared event, which calls load here and on other listeners,
 * and makes Home's summary stale. Requests run detached and hold their object through a QPointer,
 * which must be tested after each await because the screen may have closed meanwhile.
 */
#include "features/home/announcements/announcements_screen_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/home/announcements/announcements_api.h"
#include "features/home/announcements/announcements_model.h"
#include "features/home/home_screen_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::announcements {

namespace {

Q_LOGGING_CATEGORY(lcAnnouncements, "velto.announcements")

QString annFailureText(const std::exception &error)
{
    // An API error carries its own message, which is worded for the user; other exceptions go to
    // the overload that takes the exception itself.
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return core::friendlyError(api->message());
    return core::friendlyError(error);
}

// A read or archived announcement changes the list and what Home's feed counts: both load again.
void announcementChanged()
{
    Q_EMIT AnnouncementsEvents::instance().changed();
    HomeSummary::instance().invalidate();
}

} // namespace

// No request starts here: the view stays "loading" until load is called, directly or by the shared
// event. The palette is connected because items puts theme colours into the cards, which would
// otherwise keep the old theme's ground.
AnnouncementsScreenState::AnnouncementsScreenState(QObject *parent) : QObject(parent)
{
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &AnnouncementsScreenState::changed);
    connect(&AnnouncementsEvents::instance(), &AnnouncementsEvents::changed, this,
            &AnnouncementsScreenState::load);
}

AnnouncementsScreenState::~AnnouncementsScreenState() = default;

// The pointer reaches into m_answer, so it is good only until the next load replaces that answer.
// Do not keep it across an await. Returns nullptr before the first answer, for a malformed list
// and for an unknown id.
const core::Json *AnnouncementsScreenState::byId(const QString &id) const
{
    if (!m_answer)
        return nullptr;
    const core::Json &list = core::memberOf(*m_answer, "announcements");
    if (!list.is_array())
        return nullptr;
    for (const core::Json &entry : list)
        if (entry.is_object() && core::memberText(entry, "id", QString()) == id)
            return &entry;
    return nullptr;
}

QVariantMap AnnouncementsScreenState::offlineData() const
{
    if (!m_answer)
        return {};
    return {{u"_offline"_s, core::memberOf(*m_answer, "_offline").is_boolean() &&
                                core::memberOf(*m_answer, "_offline").get<bool>()},
            {u"_cachedAt"_s, core::memberText(*m_answer, "_cachedAt", QString())}};
}

bool AnnouncementsScreenState::canManage() const
{
    if (!m_answer)
        return false;
    // A missing or non-boolean value denies the right, so the managers' actions stay hidden unless
    // the server grants them.
    const core::Json &value = core::memberOf(*m_answer, "canManage");
    return value.is_boolean() && value.get<bool>();
}

// Builds the cards anew on each read, merging the stored answer with the ids whose requests are
// still running. Entries that are not objects are left out.
QVariantList AnnouncementsScreenState::items() const
{
    QVariantList cards;
    if (!m_answer)
        return cards;
    const core::Json &list = core::memberOf(*m_answer, "announcements");
    if (!list.is_array())
        return cards;
    for (const core::Json &entry : list) {
        if (!entry.is_object())
            continue;
        QVariantMap card = announcementCard(entry);
        const QString id = core::variantText(card, u"id"_s);
        card.insert(u"acking"_s, m_acking.contains(id));
        card.insert(u"archiving"_s, m_archiving.contains(id));
        // A card that waits for the user's confirmation stands out on a warm ground.
        const bool dark = core::VeltoColors::instance().isDark();
        // Cards that need no confirmation take the theme's surface colour; the warm ground has one
        // fixed tone for dark and one for light.
        card.insert(u"ground"_s, !card.value(u"needsAck"_s).toBool()
                                     ? core::VeltoColors::instance().surface()
                                     : (dark ? QColor(0xFF221A17) : QColor(0xFFFFF8F4)));
        cards.append(card);
    }
    return cards;
}

// The headline uses the server's "pending" and the count line uses the cards actually shown. With
// pending 3 and five cards it reads "3 wajib dibaca" and "5 pengumuman aktif"; a missing or
// non-numeric pending counts as 0 and so as all read.
QVariantMap AnnouncementsScreenState::summary() const
{
    qint64 pending = 0;
    if (m_answer)
        if (const core::Json &value = core::memberOf(*m_answer, "pending"); value.is_number())
            pending = value.get<qint64>();
    const bool allRead = pending < 1;
    return {{u"allRead"_s, allRead},
            {u"headline"_s,
             allRead ? u"Semua sudah dibaca"_s : QString::number(pending) + u" wajib dibaca"_s},
            {u"countLine"_s, QString::number(items().size()) + u" pengumuman aktif"_s}};
}

void AnnouncementsScreenState::load()
{
    // One load at a time: a call during a running load is dropped, not queued.
    if (m_loading)
        return;
    m_loading = true;
    // The lambda captures nothing on purpose. Its parameters are copied into the coroutine's
    // frame, while captures would live in the closure, which is gone once load returns and the
    // request is still waiting.
    auto run = [](QPointer<AnnouncementsScreenState> self) -> QCoro::Task<> {
        try {
            core::Json answer = co_await AnnouncementsApi::instance().list();
            if (!self)
                co_return;
            self->m_answer = std::make_shared<core::Json>(std::move(answer));
            self->m_view = u"data"_s;
            self->m_error.clear();
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            qCDebug(lcAnnouncements) << "list failed:" << e.what();
            // A failure takes over the screen only when there is nothing to show. After an earlier
            // success the old list stays and the error appears as a toast.
            if (!self->m_answer) {
                self->m_view = u"error"_s;
                self->m_error = annFailureText(e);
            } else {
                Q_EMIT self->toast(annFailureText(e), true);
            }
        }
        // Success and failure both arrive here, so the guard is released either way; otherwise no
        // later load could start.
        self->m_loading = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcAnnouncements(), "announcements load");
}

void AnnouncementsScreenState::reportFailure(const std::exception &error)
{
    Q_EMIT toast(annFailureText(error), true);
}

// Marks the id as busy first, so the card shows it and a second tap on the same card sends
// nothing. Other cards can be confirmed at the same time, since the guard is per id.
void AnnouncementsScreenState::ack(const QString &id)
{
    if (m_acking.contains(id))
        return;
    m_acking.insert(id);
    Q_EMIT changed();
    auto run = [](QPointer<AnnouncementsScreenState> self, QString id) -> QCoro::Task<> {
        try {
            co_await AnnouncementsApi::instance().ack(id);
            if (self)
                announcementChanged();
        } catch (const std::exception &e) {
            if (self)
                self->reportFailure(e);
        }
        // Tested again after the try block: the screen may have gone during the request or while
        // listeners handled the change.
        if (!self)
            co_return;
        // The busy mark ends with the request, not with the reload that a success has started.
        self->m_acking.remove(id);
        Q_EMIT self->changed();
    };
    core::detach(run(this, id), lcAnnouncements(), "announcement ack");
}

// Works like ack with its own set of busy ids, so confirming and archiving the same card do not
// block each other. Success also shows a toast before the reload starts.
void AnnouncementsScreenState::archive(const QString &id)
{
    if (m_archiving.contains(id))
        return;
    m_archiving.insert(id);
    Q_EMIT changed();
    auto run = [](QPointer<AnnouncementsScreenState> self, QString id) -> QCoro::Task<> {
        try {
            co_await AnnouncementsApi::instance().archive(id);
            if (self) {
                Q_EMIT self->toast(u"Pengumuman diarsipkan"_s, false);
                announcementChanged();
            }
        } catch (const std::exception &e) {
            if (self)
                self->reportFailure(e);
        }
        if (!self)
            co_return;
        self->m_archiving.remove(id);
        Q_EMIT self->changed();
    };
    core::detach(run(this, id), lcAnnouncements(), "announcement archive");
}

// Changes no stored state: the rows go out with the signal, and a failure shows a toast and opens
// no sheet.
void AnnouncementsScreenState::showAcks(const QString &id)
{
    auto run = [](QPointer<AnnouncementsScreenState> self, QString id) -> QCoro::Task<> {
        try {
            const core::Json list = co_await AnnouncementsApi::instance().acks(id);
            if (!self)
                co_return;
            QVariantList rows;
            // Entries that are not objects are skipped, and the title counts the rows that remain,
            // so it matches the sheet.
            for (const core::Json &entry : list)
                if (entry.is_object())
                    rows.append(ackRow(entry));
            Q_EMIT self->acksReady(u"Sudah membaca · "_s + QString::number(rows.size()), rows);
        } catch (const std::exception &e) {
            if (self)
                self->reportFailure(e);
        }
    };
    core::detach(run(this, id), lcAnnouncements(), "announcement acks");
}

// An id that is no longer in the stored answer, or an announcement without a link, does nothing.
void AnnouncementsScreenState::openLink(const QString &id)
{
    const core::Json *entry = byId(id);
    if (!entry)
        return;
    const QString link = core::memberText(*entry, "link_url", QString());
    if (link.isEmpty())
        return;
    // Only web addresses open from an announcement; anything else is refused, not run.
    const core::LinkOutcome outcome = core::openExternal(link);
    if (outcome == core::LinkOutcome::NeedsConfirmation || outcome == core::LinkOutcome::Ignored)
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
}

void AnnouncementComposeState::titleEdited()
{
    // Called while typing, so it signals only when there is an error to take away.
    if (m_titleError.isEmpty())
        return;
    m_titleError.clear();
    Q_EMIT changed();
}

void AnnouncementComposeState::publish(const QString &title, const QString &body,
                                       const QString &link, const QString &audience,
                                       bool requireAck, bool pinned)
{
    if (m_publishing)
        return;
    // The title is tested trimmed, so "   " is refused before the sheet turns busy and nothing is
    // sent.
    if (title.trimmed().isEmpty()) {
        m_titleError = u"Judul wajib diisi."_s;
        Q_EMIT changed();
        return;
    }
    m_publishing = true;
    Q_EMIT changed();
    core::Json payload = core::Json::object();
    // JSON strings hold UTF-8, so the Qt texts are converted, and outer blanks are dropped from
    // what the user typed.
    payload["title"] = core::utf8(title.trimmed());
    payload["body"] = core::utf8(body.trimmed());
    payload["link_url"] = core::utf8(link.trimmed());
    payload["audience"] = core::utf8(audience.isEmpty() ? u"all"_s : audience);
    payload["require_ack"] = requireAck;
    payload["pinned"] = pinned;
    auto run = [](QPointer<AnnouncementComposeState> self, core::Json payload) -> QCoro::Task<> {
        try {
            co_await AnnouncementsApi::instance().publish(std::move(payload));
            if (!self)
                co_return;
            // The busy state ends before published or failed goes out, so a handler of either
            // finds the sheet ready again.
            self->m_publishing = false;
            Q_EMIT self->changed();
            Q_EMIT self->published();
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            self->m_publishing = false;
            Q_EMIT self->changed();
            Q_EMIT self->failed(annFailureText(e));
        }
    };
    core::detach(run(this, std::move(payload)), lcAnnouncements(), "announcement publish");
}

} // namespace velto::home::announcements

#include "moc_announcements_screen_state.cpp"
