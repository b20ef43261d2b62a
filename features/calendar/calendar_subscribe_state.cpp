/*
 * Feeds two screens: one for making, copying and revoking calendar subscription links and tying in
 * Google, the other for an administrator's holidays of one year. A public call checks its
 * preconditions and hands a coroutine to core::detach; the coroutine awaits CalendarApi, stores
 * the answer in optional members and emits changed, after which the getters build fresh maps and
 * lists from those members. Successful changes are followed by a reload, so what is drawn comes
 * from the server's answer. Outcomes of user actions go out through toast, whose flag is true for
 * a failure and false for a success.
 */
#include "features/calendar/calendar_subscribe_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/features/features_controller.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/calendar/calendar_api.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcCalendar)

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoColors;

namespace velto::calendar {
namespace {

// An absent day gives an empty string, so callers can join the result into a sentence without
// testing it first.
QString dayText(const std::optional<QDate> &day)
{
    return day ? core::Dates::indonesian().toString(*day, u"d MMM yyyy"_s) : QString();
}

} // namespace

// Both connections name this as their context, so they end with the object and the lambdas cannot
// run on a destroyed state.
CalendarSubscribeState::CalendarSubscribeState(QObject *parent) : QObject(parent)
{
    // Back from the browser's Google sign-in: the card shows the new link without a refresh.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    // Runs on each activation of the program, not just a return from the sign-in
                    // page. That is cheap to leave unconditional because loadGoogle() itself does
                    // nothing while the feature is off.
                    if (state == Qt::ApplicationActive)
                        loadGoogle();
                });
    }
    // The Google section follows the feature set while the screen is open.
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, [this] {
                Q_EMIT changed();
                // Loads only when there is neither a status nor an error, so a feature change does
                // not repeat an answered request. After a failure the next attempt comes from an
                // activation of the program or from load().
                if (isGoogleOffered() && !m_google && !m_googleError)
                    loadGoogle();
            });
}

CalendarSubscribeState::~CalendarSubscribeState() = default;

// Joins the server's categories with the local choice in m_chosen, which is why choose() only has
// to emit changed for the ticks to be drawn again. The list is empty until a load has succeeded.
// The categories about colleagues carry a warning text; for the others the key is present with an
// empty string.
QVariantList CalendarSubscribeState::categories() const
{
    QVariantList out;
    if (!m_list)
        return out;
    for (const CalendarCategory &c : m_list->categories) {
        const bool personal = c.key == u"cuti_tim"_s || c.key == u"kontrak"_s;
        out.append(QVariantMap{
            {u"key"_s, c.key},
            {u"label"_s, c.label},
            {u"chosen"_s, m_chosen.contains(c.key)},
            {u"warning"_s,
             personal ? u"Berisi data rekan, pertimbangkan sebelum dibagikan"_s : QString()}});
    }
    return out;
}

QVariantList CalendarSubscribeState::feeds() const
{
    QVariantList out;
    if (!m_list)
        return out;
    for (const CalendarFeed &f : m_list->feeds) {
        // A feed that has been fetched shows when that last happened; one without lastUsedAt shows
        // its creation date and that it is unused. The title counts categories, so a feed with
        // three of them reads "3 kategori".
        const QString subtitle =
            f.lastUsedAt ? u"Terakhir diambil "_s + core::relativeAgo(*f.lastUsedAt)
                         : u"Dibuat "_s + core::formatDate(f.createdAt.value_or(QString())) +
                               u" · belum dipakai"_s;
        out.append(QVariantMap{{u"id"_s, f.id},
                               {u"title"_s, QString::number(f.categories.size()) + u" kategori"_s},
                               {u"subtitle"_s, subtitle}});
    }
    return out;
}

// An empty map means there is no new link to show. Otherwise the three keys are present, with an
// empty string for an address the server did not give. runCreate() fills m_fresh and runRevoke()
// clears it when that same feed is revoked.
QVariantMap CalendarSubscribeState::freshLink() const
{
    if (!m_fresh)
        return {};
    return {{u"url"_s, m_fresh->url.value_or(QString())},
            {u"webcal"_s, m_fresh->webcal.value_or(QString())},
            {u"google"_s, m_fresh->google.value_or(QString())}};
}

bool CalendarSubscribeState::isGoogleOffered() const
{
    return core::FeaturesController::instance().featureSet().has(u"calendar_google_sync"_s);
}

// Picks one of four states: error, loading, connected or off. The order of the tests matters: a
// failed refresh leaves the earlier m_google in place, so the error has to be tested first or the
// old status would hide it.
QVariantMap CalendarSubscribeState::google() const
{
    if (m_googleError)
        return {{u"state"_s, u"error"_s}, {u"text"_s, *m_googleError}};
    if (!m_google)
        return {{u"state"_s, u"loading"_s}};
    if (m_google->connected) {
        QString title = u"Tersambung"_s;
        if (m_google->email && !m_google->email->isEmpty())
            title += u" · "_s + *m_google->email;
        QString text = u"Meeting & cuti Anda dikirim ke kalender \"VELTO\" di Google."_s;
        if (m_google->readGoogle)
            text += u" Acara Google Anda tampil di Kalender Velto, hanya untuk Anda."_s;
        return {{u"state"_s, u"connected"_s},
                {u"title"_s, title},
                {u"text"_s, text},
                {u"lastError"_s, m_google->lastError
                                     ? u"Sinkron terakhir gagal: "_s + *m_google->lastError
                                     : QString()}};
    }
    return {{u"state"_s, u"off"_s},
            {u"text"_s, u"Kirim meeting & cuti Velto ke kalender \"VELTO\" di akun Google Anda. "
                        u"Velto hanya bisa mengubah kalender yang dibuatnya sendiri."_s}};
}

// Keeps the wish locally until runConnect() sends it. An existing connection is not changed by it:
// the connected card takes its text from the status the server reported, not from m_readGoogle.
void CalendarSubscribeState::setReadGoogle(bool on)
{
    if (on == m_readGoogle)
        return;
    m_readGoogle = on;
    Q_EMIT changed();
}

void CalendarSubscribeState::load()
{
    core::detach(runLoad(), lcCalendar(), "calendar feeds");
}

// Reloads the list and then the Google status, the latter even when the list failed, since the two
// are independent. Failures end here in m_error instead of reaching the caller, and an earlier
// m_list stays in place.
QCoro::Task<> CalendarSubscribeState::runLoad()
{
    // The object can be destroyed while the coroutine is suspended. The QPointer turns null then,
    // so self has to be tested after each co_await, in the catch blocks too, before any member is
    // touched.
    QPointer<CalendarSubscribeState> self(this);
    try {
        FeedList list = co_await CalendarApi::feeds();
        if (!self)
            co_return;
        m_list = std::move(list);
        m_error.reset();
        // The defaults apply only while nothing is chosen: a choice made is kept across reloads.
        if (m_chosen.isEmpty()) {
            // An emptied choice counts as no choice: once the last category is unticked, the next
            // successful load ticks the defaults again.
            for (const CalendarCategory &c : m_list->categories)
                if (c.isDefault)
                    m_chosen.insert(c.key);
        }
    } catch (const core::ApiException &e) {
        if (self)
            m_error = e.message();
    } catch (const std::exception &) {
        // The error panel words a failure that carries no server message itself.
        if (self)
            m_error = QString();
    }
    if (!self)
        co_return;
    Q_EMIT changed();
    loadGoogle();
}

void CalendarSubscribeState::loadGoogle()
{
    if (!isGoogleOffered())
        return;
    core::detach(runLoadGoogle(), lcCalendar(), "google status");
}

// Does not check whether Google is offered; loadGoogle() does that for the ordinary path, while
// runDisconnect() awaits this directly. Exceptions are turned into m_googleError here, so an
// awaiting caller continues normally after a failure.
QCoro::Task<> CalendarSubscribeState::runLoadGoogle()
{
    QPointer<CalendarSubscribeState> self(this);
    try {
        GoogleStatus status = co_await CalendarApi::googleStatus();
        if (!self)
            co_return;
        m_google = status;
        m_googleError.reset();
    } catch (const core::ApiException &e) {
        // A failure without a message of its own still needs words on the card.
        if (self)
            m_googleError = e.message().isEmpty() ? u"Status Google tidak termuat."_s : e.message();
    } catch (const std::exception &) {
        if (self)
            m_googleError = u"Status Google tidak termuat."_s;
    }
    if (self)
        Q_EMIT changed();
}

void CalendarSubscribeState::choose(const QString &key, bool on)
{
    if (on)
        m_chosen.insert(key);
    else
        m_chosen.remove(key);
    Q_EMIT changed();
}

// Returns silently while another action holds m_busy, but tells the user when no category is
// chosen. QCoro tasks start running at once, so runCreate() has set m_busy before this returns and
// a second press is already refused.
void CalendarSubscribeState::createFeed()
{
    if (m_busy)
        return;
    if (m_chosen.isEmpty()) {
        Q_EMIT toast(u"Pilih minimal satu kategori"_s, true);
        return;
    }
    core::detach(runCreate(), lcCalendar(), "create feed");
}

QCoro::Task<> CalendarSubscribeState::runCreate()
{
    QPointer<CalendarSubscribeState> self(this);
    m_busy = true;
    Q_EMIT changed();
    // Walks the server's list instead of the set, because a QSet has no fixed order and may hold
    // keys the list no longer has. With the list a, b, c and the choice c, a, the request carries
    // a, c.
    QStringList keys;
    if (m_list) {
        for (const CalendarCategory &c : m_list->categories)
            if (m_chosen.contains(c.key))
                keys.append(c.key);
    }
    try {
        CalendarFeed feed = co_await CalendarApi::createFeed(keys);
        if (!self)
            co_return;
        // Stored and announced before the reload so that the link appears at once. A failing
        // reload is caught within runLoad() and so is not reported as a failure to create the
        // link.
        m_fresh = std::move(feed);
        Q_EMIT changed();
        // The new link also shows under the active links before the button is free again.
        co_await runLoad();
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message().isEmpty() ? u"Gagal membuat tautan"_s : e.message(), true);
    } catch (const std::exception &) {
        if (self)
            Q_EMIT toast(u"Gagal membuat tautan"_s, true);
    }
    if (!self)
        co_return;
    // Both catch blocks fall through to this point, so the button is released after a failure as
    // well as after a success.
    m_busy = false;
    Q_EMIT changed();
}

void CalendarSubscribeState::copyLink()
{
    QGuiApplication::clipboard()->setText(m_fresh ? m_fresh->url.value_or(QString()) : QString());
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

// Anything other than "webcal" selects the Google link. A missing or empty link does nothing.
void CalendarSubscribeState::openLink(const QString &which)
{
    if (!m_fresh)
        return;
    const bool calendarApp = which == u"webcal"_s;
    const std::optional<QString> &link = calendarApp ? m_fresh->webcal : m_fresh->google;
    if (!link || link->isEmpty())
        return;
    // The press on "Buka di aplikasi kalender" is the user's consent to hand a calendar
    // subscription link (webcal:) to the calendar application, and to nothing else: a link of
    // another scheme from the server goes through the link policy like any outside link, which
    // opens only web and mail links by itself.
    const QUrl url(link->trimmed(), QUrl::StrictMode);
    const bool subscription = calendarApp && url.isValid() && !url.host().isEmpty() &&
                              url.scheme().compare(u"webcal"_s, Qt::CaseInsensitive) == 0;
    (void)core::openExternal(*link, subscription);
}

void CalendarSubscribeState::revoke(const QString &id)
{
    core::detach(runRevoke(id), lcCalendar(), "revoke feed");
}

// Takes id by value because the coroutine uses it after the await, when a reference given by the
// caller could already be gone. It neither tests nor sets m_busy, so a revocation can run beside
// the other actions.
QCoro::Task<> CalendarSubscribeState::runRevoke(QString id)
{
    QPointer<CalendarSubscribeState> self(this);
    try {
        co_await CalendarApi::revokeFeed(id);
        if (!self)
            co_return;
        // The link just made is gone: another can be made in this visit.
        if (m_fresh && m_fresh->id == id)
            m_fresh.reset();
        Q_EMIT changed();
        Q_EMIT toast(u"Langganan dicabut"_s, false);
        load();
    } catch (const std::exception &) {
        if (self)
            Q_EMIT toast(u"Gagal mencabut"_s, true);
    }
}

void CalendarSubscribeState::connectGoogle()
{
    if (m_busy)
        return;
    core::detach(runConnect(), lcCalendar(), "google connect");
}

// Shares m_busy with creating and disconnecting, so only one of the three runs at a time. It only
// fetches the address and opens it; the connection itself shows up through a later status load. If
// the screen was closed in the meantime, no browser is opened.
QCoro::Task<> CalendarSubscribeState::runConnect()
{
    QPointer<CalendarSubscribeState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        const bool readGoogle = m_readGoogle;
        const QString url = co_await CalendarApi::googleConnect(readGoogle);
        // The card shows the link when the program is back from the browser's consent page.
        if (self && !url.isEmpty())
            (void)core::openExternal(url);
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message().isEmpty() ? u"Gagal membuka Google"_s : e.message(), true);
    } catch (const std::exception &) {
        if (self)
            Q_EMIT toast(u"Gagal membuka Google"_s, true);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

void CalendarSubscribeState::disconnectGoogle()
{
    if (m_busy)
        return;
    core::detach(runDisconnect(), lcCalendar(), "google disconnect");
}

QCoro::Task<> CalendarSubscribeState::runDisconnect()
{
    QPointer<CalendarSubscribeState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        co_await CalendarApi::googleDisconnect();
        if (!self)
            co_return;
        // Awaited rather than detached, so the card has its new status before the toast and before
        // m_busy is released. A failed status read stays inside runLoadGoogle(): the toast still
        // reports the disconnection, which did succeed.
        co_await runLoadGoogle();
        if (self)
            Q_EMIT toast(u"Google Calendar diputuskan"_s, false);
    } catch (const std::exception &) {
        if (self)
            Q_EMIT toast(u"Gagal memutuskan"_s, true);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

// Words a proposed holiday change as a title and one line of text. A "move" from 2 March 2026 with
// reason R and sources A and B reads "Geser tanggal dari 2 Mar 2026. R (A, B)". A kind not listed
// here is shown as the server sent it, and the brackets are left out when there are no sources.
QVariantMap reviewCard(const HolidayReview &review)
{
    QString action;
    if (review.kind == u"add"_s)
        action = u"Tambah "_s + holidayTypeLabel(review.type);
    else if (review.kind == u"move"_s)
        action = u"Geser tanggal"_s +
                 (review.fromDate ? u" dari "_s + dayText(review.fromDate) : QString());
    else if (review.kind == u"type_change"_s)
        action = u"Ubah jenis menjadi "_s + holidayTypeLabel(review.type);
    else if (review.kind == u"missing"_s)
        action = u"Tidak lagi ada di sumber, sembunyikan?"_s;
    else
        action = review.kind;
    QString text = action + u". "_s + review.reason;
    if (!review.sources.isEmpty())
        text += u" ("_s + review.sources.join(u", "_s) + u")"_s;
    return {{u"id"_s, review.id},
            {u"title"_s, dayText(review.date) + u" · "_s + review.name},
            {u"text"_s, text}};
}

// Starts on the current year by the local date, so shortly after midnight on 1 January in Jakarta
// the new year is shown although UTC is still in the old one.
HolidayAdminState::HolidayAdminState(QObject *parent)
    : QObject(parent), m_year(core::Clock::instance().now().toLocalTime().date().year())
{
    // The rows' icon colours are made in the palette of the moment they are read.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &HolidayAdminState::changed);
}

// A failure is worded only while there is nothing to show. When a reload fails after a success,
// the rows stay and this remains empty.
QString HolidayAdminState::errorText() const
{
    return !m_data && m_error ? *m_error : QString();
}

QVariantList HolidayAdminState::reviews() const
{
    QVariantList out;
    if (m_data)
        for (const HolidayReview &review : m_data->reviews)
            out.append(reviewCard(review));
    return out;
}

void HolidayAdminState::load()
{
    core::detach(runLoad(), lcCalendar(), "admin holidays");
}

// The order matters: m_year has to change before load(), because runLoad() notes the year it asks
// for and drops an answer that no longer matches. Setting the same year again clears the rows and
// loads anew.
void HolidayAdminState::setYear(int year)
{
    m_year = year;
    // The other year starts from its loading state, not from this year's failure.
    m_data.reset();
    m_error.reset();
    Q_EMIT changed();
    load();
}

// Builds one row per holiday. Hidden ones are included, so that they can be shown again, and are
// marked in the subtitle and by the faint tone.
QVariantList HolidayAdminState::holidays() const
{
    QVariantList rows;
    if (!m_data)
        return rows;
    for (const AdminHoliday &h : m_data->holidays) {
        QStringList parts{core::Dates::indonesian().toString(h.date, u"ddd, d MMM"_s),
                          holidayTypeLabel(h.type)};
        if (h.hidden)
            parts.append(u"disembunyikan"_s);
        // At most one of these status words is added; any other status adds nothing. Being hidden
        // or tentative is independent of it, so a row can read "disembunyikan · direvisi ·
        // menunggu isbat" after its date and type.
        if (h.status == u"provisional"_s)
            parts.append(u"sementara"_s);
        else if (h.status == u"revisi"_s)
            parts.append(u"direvisi"_s);
        else if (h.status == u"perlu_tinjau"_s)
            parts.append(u"perlu ditinjau"_s);
        if (h.tentative)
            parts.append(u"menunggu isbat"_s);
        // The flag is the default for types not named below. The tone chosen here gives way to the
        // faint one when the row is hidden, while the glyph still tells the type.
        QString glyph = u"flag"_s;
        QColor tone = VeltoColors::bad();
        if (h.type == u"cuti_bersama"_s) {
            glyph = u"beach_access"_s;
            tone = QColor::fromRgba(0xFFFF451A);
        } else if (h.type == u"perusahaan"_s) {
            glyph = u"apartment"_s;
            tone = VeltoColors::ink();
        }
        rows.append(QVariantMap{{u"id"_s, h.id},
                                {u"name"_s, h.name},
                                {u"subtitle"_s, parts.join(u" · "_s)},
                                {u"glyph"_s, glyph},
                                {u"tone"_s, h.hidden ? VeltoColors::faint() : tone},
                                {u"hidden"_s, h.hidden},
                                {u"override"_s, h.override}});
    }
    return rows;
}

// Counts only the holidays that are not hidden: 20 rows with 3 hidden give "17 hari libur". It can
// therefore be lower than the number of rows.
QString HolidayAdminState::heading() const
{
    int counted = 0;
    if (m_data)
        for (const AdminHoliday &h : m_data->holidays)
            counted += h.hidden ? 0 : 1;
    return QString::number(counted) + u" hari libur"_s;
}

QString HolidayAdminState::syncLine() const
{
    QString line = u"Diperbarui otomatis dari SKB & sumber publik (bulanan; mingguan Okt–Jan). "
                   u"Perubahan baru diterapkan bila dua sumber sepakat."_s;
    if (m_data && m_data->lastSyncAt)
        line += u" Terakhir: "_s + core::relativeAgo(*m_data->lastSyncAt) + u"."_s;
    return line;
}

// The pointer leads into m_data, so it is valid only until the next load or setYear() replaces or
// clears that data. Use it at once and do not keep it across an await.
const AdminHoliday *HolidayAdminState::holiday(const QString &id) const
{
    if (!m_data || id.isEmpty())
        return nullptr;
    for (const AdminHoliday &h : m_data->holidays)
        if (h.id == id)
            return &h;
    return nullptr;
}

QString HolidayAdminState::longDay(const QString &day) const
{
    return core::Dates::indonesian().toString(QDate::fromString(day, u"yyyy-MM-dd"_s),
                                              u"dddd, d MMMM yyyy"_s);
}

// Fills the form for an existing holiday or, when id is empty or not among the loaded ones, for a
// new company holiday.
QVariantMap HolidayAdminState::form(const QString &id) const
{
    const AdminHoliday *h = holiday(id);
    QDate day;
    if (h) {
        day = h->date;
    } else {
        const QDate today = core::Clock::instance().now().toLocalTime().date();
        // Today's day and month are carried into the shown year, with the day cut to the month's
        // length. On 29 February 2028 with 2027 shown, the first of the month reports 28 days and
        // the form opens on 28 February 2027 instead of an invalid date.
        const QDate first(m_year, today.month(), 1);
        day = QDate(m_year, today.month(), std::min(today.day(), first.daysInMonth()));
    }
    const QString key = day.toString(u"yyyy-MM-dd"_s);
    // The picker offers 2020 to 2100; a day outside opens it at the nearest end.
    const QString pickerDay =
        std::clamp(day, QDate(2020, 1, 1), QDate(2100, 1, 1)).toString(u"yyyy-MM-dd"_s);
    // Only "day" keeps the true date; "pickerDay" may have been moved into the picker's range. For
    // an existing holiday exactly one of overrideLine and canDelete is true, depending on whether
    // its source is "admin"; for a new one both are false.
    return {{u"title"_s, h ? u"Ubah hari libur"_s : u"Tambah libur perusahaan"_s},
            {u"name"_s, h ? h->name : QString()},
            {u"day"_s, key},
            {u"pickerDay"_s, pickerDay},
            {u"dayText"_s, longDay(key)},
            {u"type"_s, h ? h->type : u"perusahaan"_s},
            {u"hidden"_s, h && h->hidden},
            {u"editing"_s, h != nullptr},
            {u"overrideLine"_s, h && h->source != u"admin"_s},
            {u"canDelete"_s, h && h->source == u"admin"_s}};
}

// Returns false only for a blank name, in which case nothing is sent. True means that the request
// was started, not that it succeeded: the outcome arrives later as a toast. An empty id creates a
// holiday, any other updates that one.
bool HolidayAdminState::save(const QString &id, const QString &name, const QString &day,
                             const QString &type, bool hidden)
{
    if (name.trimmed().isEmpty())
        return false;
    core::Json body{{"name", name.trimmed().toStdString()},
                    {"date", day.toStdString()},
                    {"type", type.toStdString()}};
    if (id.isEmpty()) {
        core::detach(run(CalendarApi::createHoliday(std::move(body)), u"Libur ditambahkan"_s),
                     lcCalendar(), "create holiday");
    } else {
        // Only an update carries the hidden flag; for a new holiday the argument is not used.
        body["hidden"] = hidden;
        core::detach(run(CalendarApi::updateHoliday(id, std::move(body)), u"Perubahan disimpan"_s),
                     lcCalendar(), "update holiday");
    }
    return true;
}

void HolidayAdminState::removeHoliday(const QString &id)
{
    core::detach(run(CalendarApi::deleteHoliday(id), u"Libur dihapus"_s), lcCalendar(),
                 "delete holiday");
}

void HolidayAdminState::decide(const QString &id, bool apply)
{
    core::detach(run(CalendarApi::decideReview(id, apply),
                     apply ? u"Usulan diterapkan"_s : u"Usulan diabaikan"_s),
                 lcCalendar(), "holiday review");
}

// The common path of creating, updating, deleting and deciding: await the request, report it, then
// reload so the rows and reviews match the server. Both parameters are taken by value so that they
// live in the coroutine for as long as it is suspended.
QCoro::Task<> HolidayAdminState::run(QCoro::Task<> action, QString message)
{
    QPointer<HolidayAdminState> self(this);
    try {
        co_await std::move(action);
        if (!self)
            co_return;
        Q_EMIT toast(message, false);
        load();
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message().isEmpty() ? u"Gagal menyimpan"_s : e.message(), true);
    } catch (const std::exception &e) {
        qCWarning(lcCalendar) << "holiday change:" << e.what();
        if (self)
            Q_EMIT toast(u"Gagal menyimpan"_s, true);
    }
}

QCoro::Task<> HolidayAdminState::runLoad()
{
    QPointer<HolidayAdminState> self(this);
    // Copied before the await so it can be compared with m_year afterwards. If 2026 is requested
    // and the user moves to 2027 before the answer comes, 2026 no longer equals m_year and the
    // answer cannot land under the wrong year.
    const int year = m_year;
    try {
        HolidayAdminData data = co_await CalendarApi::adminHolidays(year);
        if (!self || year != m_year)
            co_return;
        m_data = std::move(data);
        m_error.reset();
    } catch (const core::ApiException &e) {
        // An answer for a year no longer shown is dropped, its failure too.
        if (!self || year != m_year)
            co_return;
        m_error = e.message();
    } catch (const std::exception &e) {
        qCWarning(lcCalendar) << "admin holidays:" << e.what();
        if (!self || year != m_year)
            co_return;
        // Set but empty, which differs from a reset m_error: a load did fail, only without a
        // server message to show. The details go to the log above.
        m_error = QString();
    }
    if (self)
        Q_EMIT changed();
}

} // namespace velto::calendar

#include "moc_calendar_subscribe_state.cpp"
