/*
 * Loads stamps from the server and shapes them into maps for two views: the list of stamps and one
 * stamp with its history. In both, reload() starts a detached load() that announces itself with
 * changed() and hands its request to settleLoad() with a callback that stores the answer. The
 * getters only read what was stored, and they ask for the manager right each time. Changes to a
 * stamp's status go to the server first and are shown after loading again, so the view follows the
 * server's record.
 */
#include "features/center/letters/stamp_library_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/stamp_placement.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// One stamp and, when asked, its trail.
QCoro::Task<std::pair<Json, std::vector<Json>>> stampLoadWithTrail(CenterApi *api, QString path,
                                                                   bool trail)
{
    // The trail is asked for only after the stamp has arrived, and a failure of either request
    // fails the pair. Without the trail the second part stays empty.
    std::pair<Json, std::vector<Json>> answer;
    answer.first = co_await api->obj(path);
    if (trail)
        answer.second = co_await api->list(path + u"/events"_s);
    co_return answer;
}

// This number appears in the texts and also selects the preview picture, so both name the same
// version.
int stampVersionOf(const Json &stamp)
{
    return static_cast<int>(stamps::num(stamp.value("current_version", Json())));
}

// A stamp of 40 by 20 reads "40×20 mm" with no decimals, as on the cards, and "40.0×20.0 mm" with
// one, as in the detail caption.
QString stampMm(const Json &stamp, int decimals)
{
    return QString::number(stamps::num(stamp.value("width_mm", Json())), 'f', decimals) + u"×"_s +
           QString::number(stamps::num(stamp.value("height_mm", Json())), 'f', decimals) + u" mm"_s;
}

QString stampWhen(const Json &row)
{
    return fmt::fmtDateTime(textOf(row, "created_at"));
}

} // namespace

StampLibraryState::StampLibraryState(QObject *parent)
    : StampLibraryState(CenterApi::instance(), parent)
{}

// Nothing is loaded here; the list stays empty until reload() or a change of the archive switch.
// The api is kept by reference and must outlive this object.
StampLibraryState::StampLibraryState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

bool StampLibraryState::isManager() const
{
    return stamps::canManageStamps(m_api);
}

void StampLibraryState::setShowArchived(bool on)
{
    if (on == m_archived)
        return;
    m_archived = on;
    // The old rows go before changed() is emitted, so cards from the other setting are not shown
    // while the new list loads.
    m_rows.reset();
    Q_EMIT changed();
    reload();
}

// Gives an empty list both before the first answer and when the server has no stamps to show.
QVariantList StampLibraryState::cards() const
{
    QVariantList out;
    for (const Json &stamp : m_rows.value_or(std::vector<Json>())) {
        const int version = stampVersionOf(stamp);
        // The archived and holder marks need an exact match: the status text "archived" and a
        // literal true. A missing member leaves the mark off.
        out << QVariantMap{
            {u"id"_s, textOf(stamp, "id")},
            {u"name"_s, textOf(stamp, "name")},
            {u"thumb"_s, stamps::stampPreviewUrl(m_api, textOf(stamp, "id"), version)},
            {u"line"_s, stamps::shapeLabel(textOf(stamp, "shape")) + u" · "_s + stampMm(stamp, 0) +
                            u" · v"_s + QString::number(version)},
            {u"meta"_s, textOf(stamp, "owner_unit", u"—"_s) + u" · dipakai "_s +
                            QString::number(static_cast<qint64>(
                                stamps::num(stamp.value("usage_count", Json())))) +
                            u"×"_s},
            {u"archived"_s, textOf(stamp, "status") == u"archived"_s},
            {u"holder"_s, stamp.value("can_use", Json()) == Json(true)}};
    }
    return out;
}

// A manager is told how to make a stamp, others that they hold none.
QString StampLibraryState::emptyMessage() const
{
    return isManager() ? u"Buat cap bulat/oval/persegi dari templat atau unggah pindaian cap di "
                         u"Velto Center web."_s
                       : u"Anda belum menjadi pemegang cap mana pun."_s;
}

void StampLibraryState::reload()
{
    core::detach(load(), lcLetters(), "stamp library");
}

QCoro::Task<> StampLibraryState::load()
{
    const int generation = m_load.begin();
    // Emitted right after begin(), so views can read the load state before the answer comes.
    Q_EMIT changed();
    CenterQuery query;
    // The flag is sent as the text "true", not as a JSON boolean, and is left out altogether when
    // archived stamps are not wanted.
    if (m_archived)
        query.emplace_back(u"include_archived"_s, Json("true"));
    auto request = m_api.list(u"/letters/stamps"_s, query);
    // Replaces the whole list at once, so rows from two answers never mix.
    const auto apply = [this](std::vector<Json> rows) { m_rows = std::move(rows); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

StampDetailState::StampDetailState(QObject *parent)
    : StampDetailState(CenterApi::instance(), parent)
{}

StampDetailState::StampDetailState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// Only forgets the old stamp; the caller must still call reload(). Until then view() gives the
// placeholder name, and the old events stay hidden because view() returns before reading them.
void StampDetailState::setStampId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    m_stamp.reset();
    Q_EMIT changed();
}

bool StampDetailState::isManager() const
{
    return stamps::canManageStamps(m_api);
}

// An action without an entry is shown by its raw name, so new kinds of event still get a title.
QString StampDetailState::eventLabel(const QString &action)
{
    static const QHash<QString, QString> labels{
        {u"created"_s, u"Dibuat"_s},       {u"version_added"_s, u"Versi baru"_s},
        {u"updated"_s, u"Diubah"_s},       {u"archived"_s, u"Diarsipkan"_s},
        {u"activated"_s, u"Diaktifkan"_s}, {u"exported"_s, u"Master diunduh"_s},
        {u"applied"_s, u"Dibubuhkan"_s},   {u"denied"_s, u"Ditolak (tanpa izin)"_s}};
    return labels.value(action, action);
}

// Created, updated, activated and unknown actions share the edit icon.
QString StampDetailState::eventIcon(const QString &action)
{
    static const QHash<QString, QString> icons{{u"version_added"_s, u"layers"_s},
                                               {u"archived"_s, u"inventory_2"_s},
                                               {u"exported"_s, u"download"_s},
                                               {u"applied"_s, u"approval"_s},
                                               {u"denied"_s, u"block"_s}};
    return icons.value(action, u"edit_note"_s);
}

// Builds everything the page shows in one map. Without a stamp it holds only a name, so the other
// keys are absent until a load succeeds.
QVariantMap StampDetailState::view() const
{
    if (!m_stamp)
        return {{u"name"_s, u"Cap"_s}};
    const Json &stamp = *m_stamp;
    const int version = stampVersionOf(stamp);
    // Any status other than "active" is shown as archived, and runStatus() draws the same line.
    const bool active = textOf(stamp, "status") == u"active"_s;
    const QString shape = textOf(stamp, "shape");
    const QString label = stamps::shapeLabel(shape);
    QString status = active ? u"Aktif"_s : u"Diarsipkan"_s;
    if (!active && !textOf(stamp, "archive_reason").isEmpty())
        status += u" — "_s + textOf(stamp, "archive_reason");
    const auto row = [](const QString &l, const QString &v) {
        return QVariantMap{{u"label"_s, l}, {u"value"_s, v}};
    };
    // A shape without a label is shown by its stored name.
    QVariantList info{
        row(u"Bentuk"_s, label.isEmpty() ? shape : label),
        row(u"Unit pemilik"_s, textOf(stamp, "owner_unit", u"—"_s)), row(u"Status"_s, status),
        row(u"Dipakai"_s,
            QString::number(static_cast<qint64>(stamps::num(stamp.value("usage_count", Json())))) +
                u" kali"_s)};
    QVariantList versions;
    QVariantList trail;
    // Others get the two lists empty and no holder rows, even if the record carries the data.
    if (isManager()) {
        QStringList roles;
        for (const Json &r : stamp.value("allowed_role_slugs", Json::array()))
            roles << fmt::s(r);
        QStringList users;
        for (const Json &u : stamp.value("allowed_users", Json::array()))
            users << textOf(u, "full_name");
        info << row(u"Peran pemegang"_s, roles.isEmpty() ? u"—"_s : roles.join(u", "_s))
             << row(u"Pengguna pemegang"_s, users.isEmpty() ? u"—"_s : users.join(u", "_s));
        for (const Json &v : stamp.value("versions", Json::array())) {
            const QString number = textOf(v, "version");
            QString subtitle = stampWhen(v) + u" · "_s + textOf(v, "created_by_name", u"—"_s);
            if (!textOf(v, "note").isEmpty())
                subtitle += u" · "_s + textOf(v, "note");
            // The number is compared as text with the current version to mark the active one, and
            // turned into an integer for the picture; text that is no number gives 0.
            versions << QVariantMap{
                {u"thumb"_s, stamps::stampPreviewUrl(m_api, m_id, number.toInt())},
                {u"title"_s,
                 u"Versi "_s + number +
                     (number == textOf(stamp, "current_version") ? u" (aktif)"_s : QString())},
                {u"subtitle"_s, subtitle}};
        }
        // Shows the first 60 events at most, in the order the server sent them.
        for (size_t i = 0; i < m_events.size() && i < 60; ++i) {
            const Json &e = m_events[i];
            const QString action = textOf(e, "action");
            QString meta = stampWhen(e);
            if (!textOf(e, "version").isEmpty())
                meta += u" · v"_s + textOf(e, "version");
            // The letter number comes first, with the document reference as its fallback. With
            // neither, the line ends after the time and version.
            const QString ref = textOf(e, "letter_number", textOf(e, "document_ref"));
            if (!ref.isEmpty())
                meta += u" · "_s + ref;
            trail << QVariantMap{
                {u"icon"_s, eventIcon(action)},
                {u"bad"_s, action == u"denied"_s},
                {u"title"_s, eventLabel(action) + u" · "_s + textOf(e, "actor_name", u"—"_s)},
                {u"meta"_s, meta}};
        }
    }
    // Both conditions are needed: a holder sees no refusal even if a reason is present, and a
    // refusal without a reason shows nothing.
    const bool deny =
        stamp.value("can_use", Json()) != Json(true) && !textOf(stamp, "deny_reason").isEmpty();
    return {{u"name"_s, textOf(stamp, "name")},
            {u"thumb"_s, stamps::stampPreviewUrl(m_api, m_id, version)},
            {u"caption"_s, u"Pratinjau berwatermark · "_s + stampMm(stamp, 1) + u" · versi "_s +
                               QString::number(version)},
            {u"active"_s, active},
            {u"info"_s, info},
            {u"deny"_s, deny ? textOf(stamp, "deny_reason") : QString()},
            {u"versions"_s, versions},
            {u"trail"_s, trail}};
}

// Empty until a stamp is loaded. StampDesignerState::setStamp() reads an empty map as a new stamp,
// so the record should be handed on only after a load.
QVariantMap StampDetailState::record() const
{
    return m_stamp ? core::toVariant(*m_stamp).toMap() : QVariantMap();
}

void StampDetailState::reload()
{
    core::detach(load(), lcLetters(), "stamp detail");
}

QCoro::Task<> StampDetailState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    // Only a manager reads the trail.
    auto request =
        stampLoadWithTrail(&m_api, u"/letters/stamps/"_s + core::pathSegment(m_id), isManager());
    // Stamp and trail are replaced together, so the history shown belongs to the stamp above it.
    // For a user who is not a manager the trail becomes empty.
    const auto apply = [this](std::pair<Json, std::vector<Json>> answer) {
        m_stamp = std::move(answer.first);
        m_events = std::move(answer.second);
    };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void StampDetailState::changeStatus(const QString &reason)
{
    core::detach(runStatus(reason), lcLetters(), "stamp status");
}

// The reason is taken by value because the coroutine outlives the call that started it.
QCoro::Task<> StampDetailState::runStatus(QString reason)
{
    QPointer<StampDetailState> self(this);
    if (!m_stamp || !isManager())
        co_return;
    // The direction follows from the loaded record: an active stamp is archived, and any other is
    // activated.
    const bool archive = textOf(*m_stamp, "status") == u"active"_s;
    // Archiving needs a reason of at least three characters after trimming, so "  ok  " counts as
    // two and nothing is sent. Activating needs none, and its reason goes out empty.
    if (archive && reason.trimmed().size() < 3)
        co_return;
    Json body = {{"status", archive ? "archived" : "active"},
                 {"reason", archive ? reason.trimmed().toStdString() : std::string()}};
    try {
        (void)co_await m_api.post(u"/letters/stamps/"_s + core::pathSegment(m_id) + u"/status"_s,
                                  std::move(body));
    } catch (...) {
        // The stamp on display was not touched, so a failure needs only the message.
        if (self)
            Q_EMIT toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    // Set before loading again, so the change stays noted even if that load fails.
    m_changed = true;
    Q_EMIT toast(archive ? u"Cap diarsipkan"_s : u"Cap diaktifkan"_s, false);
    // The new status reaches the view only through this load; m_stamp is not altered by hand.
    co_await load();
}

// Sends nothing itself: it notes the change and fetches the stamp again, with its versions and
// trail.
void StampDetailState::designSaved()
{
    m_changed = true;
    reload();
}

} // namespace velto::center::letters

#include "moc_stamp_library_state.cpp"
