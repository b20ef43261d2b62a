/*
 * Drives the master data tab: it turns the lists of the shared ManageMeta into tiles, rows and
 * form values, and sends additions, edits and deletions to the server. The lists are read from the
 * meta on each call, so the object itself holds little more than the chosen section, the filter
 * and the busy flag. save, saveProject and remove build a request and hand it to post, which
 * refreshes nothing itself: it emits metaStale, and new entries show once the meta is replaced
 * through setMeta. Rows carry the index of their entry, and the form and write methods take that
 * index back.
 */
#include "features/absensi/manage/master_tab_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/manage/manage_meta.h"
#include "features/absensi/manage/master_forms.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

// Maps a section key to its list in the meta. The names differ for "role", kept under "roles", and
// for "proyek", which is the fallback and reads "projects".
const char *metaListOf(const QString &section)
{
    if (section == u"jabatan"_s)
        return "jabatan";
    if (section == u"jadwal"_s)
        return "jadwal";
    if (section == u"role"_s)
        return "roles";
    return "projects";
}

// A project as QML holds it, back in the server's JSON: numbers stay numbers, so an update
// carries "id_proyek" as it was received.
Json masterProjectJson(const QVariantMap &project)
{
    // An empty map stands for a new project; the null it becomes is what projectBody reads as a
    // create.
    if (project.isEmpty())
        return Json();
    return core::fromVariant(project);
}

// "pegawai" of an entry; 0 when missing.
QString usersOf(const Json &entry)
{
    const Json &count = core::memberOf(entry, "pegawai");
    return count.is_null() ? u"0"_s : textOf(count);
}

QDate masterToday()
{
    // Taken from the application's clock and converted to local time, so the day changes at local
    // midnight.
    return core::Clock::instance().now().toLocalTime().date();
}

bool projectEnded(const Json &project)
{
    const QString end = textOf(core::memberOf(project, "tgl_berakhir"));
    // Compared as text, which orders days correctly as long as both are written year first with
    // leading zeros: "2024-03-09" sorts before "2024-03-10". A project ending today hasn't ended
    // yet, and one without an end date doesn't end.
    return !end.isEmpty() && end < ymd(masterToday());
}

// Builds one list row. The index is the entry's place in the whole section, not among the filtered
// rows, because QML hands it back to formValues, save and remove.
QVariantMap masterRow(const QString &section, int index, const Json &entry)
{
    QString title;
    QString subtitle;
    bool ended = false;
    const auto text = [&](const char *key) { return textOf(core::memberOf(entry, key)); };
    if (section == u"jabatan"_s) {
        title = text("nama_jabatan");
        subtitle = u"Kode "_s + text("kode_jabatan") + u" · "_s + usersOf(entry) + u" pegawai"_s;
    } else if (section == u"jadwal"_s) {
        // A missing maps_use reads as a required location, the same rule jadwalValues applies, so
        // the row and its form agree.
        const Json &maps = core::memberOf(entry, "maps_use");
        title = text("nama_jadwal");
        subtitle =
            u"Masuk "_s + core::clockHm(core::memberOf(entry, "jam_masuk")) + u" · batas "_s +
            core::clockHm(core::memberOf(entry, "jam_masuk_to")) + u" · pulang "_s +
            core::clockHm(core::memberOf(entry, "jam_keluar")) + u'\n' + usersOf(entry) +
            u" pegawai · "_s +
            (maps.is_null() || textOf(maps) == u"1"_s ? u"wajib lokasi"_s : u"tanpa cek lokasi"_s);
    } else if (section == u"role"_s) {
        title = text("nama_role");
        subtitle = u"ID "_s + text("role_id") + u" · "_s + usersOf(entry) + u" pegawai"_s +
                   (MasterForms::isCoreRole(entry) ? u" · role inti"_s : QString());
    } else {
        const Json &radius = core::memberOf(entry, "radius_meter");
        title = text("nama_proyek");
        subtitle = text("lokasi_proyek") + u'\n' + usersOf(entry) + u" pegawai · radius "_s +
                   (radius.is_null() ? u"-"_s : textOf(radius)) + u" m · "_s +
                   niceDate(core::memberOf(entry, "tgl_mulai")) + u" – "_s +
                   niceDate(core::memberOf(entry, "tgl_berakhir"));
        // Projects are the one section with an end date; rows of the others keep ended at false.
        ended = projectEnded(entry);
    }
    return {
        {u"index"_s, index}, {u"title"_s, title}, {u"subtitle"_s, subtitle}, {u"ended"_s, ended}};
}

} // namespace

MasterTabState::MasterTabState(QObject *parent) : QObject(parent) {}

MasterTabState::~MasterTabState() = default;

void MasterTabState::setMeta(ManageMeta *meta)
{
    if (meta == m_meta)
        return;
    m_meta = meta;
    Q_EMIT changed();
}

bool MasterTabState::isAdmin() const
{
    // Without a meta nobody is an admin, and canWrite likewise refuses, so nothing is offered
    // before the access rules are loaded.
    return m_meta && m_meta->isAdmin();
}

bool MasterTabState::canWrite() const
{
    return m_meta && m_meta->can(u"master_write"_s);
}

std::vector<Json> MasterTabState::entries(const QString &section) const
{
    // Returns copies, so the result stays valid when the meta is replaced afterwards.
    return m_meta ? m_meta->objects(metaListOf(section)) : std::vector<Json>();
}

Json MasterTabState::entry(const QString &section, int index) const
{
    const auto all = entries(section);
    // An index outside the list gives null instead of failing. save takes that as an addition,
    // remove as nothing to do.
    if (index < 0 || index >= static_cast<int>(all.size()))
        return Json();
    return all[static_cast<size_t>(index)];
}

QVariantList MasterTabState::tiles() const
{
    QVariantList tiles;
    const struct
    {
        const char16_t *key;
        const char16_t *label;
        const char16_t *glyph;
    } sections[] = {{u"proyek", u"Projek", u"apartment"},
                    {u"jabatan", u"Jabatan", u"work"},
                    {u"jadwal", u"Jadwal", u"schedule"},
                    {u"role", u"Role", u"admin_panel_settings"}};
    for (const auto &[key, label, glyph] : sections) {
        const QString name = QString::fromUtf16(key);
        // Roles are shown to admins only; a project leader gets the other three tiles.
        if (name == u"role"_s && !isAdmin())
            continue;
        // The count covers the whole section and ignores the filter.
        tiles.append(QVariantMap{{u"key"_s, name},
                                 {u"label"_s, QString::fromUtf16(label)},
                                 {u"glyph"_s, QString::fromUtf16(glyph)},
                                 {u"count"_s, static_cast<int>(entries(name).size())},
                                 {u"selected"_s, name == m_section}});
    }
    return tiles;
}

bool MasterTabState::showSearch() const
{
    // The field appears from the seventh project on. It counts entries rather than filtered rows,
    // so it doesn't vanish while a search narrows the list.
    return m_section == u"proyek"_s && entries(m_section).size() > 6;
}

QVariantList MasterTabState::rows() const
{
    QVariantList rows;
    const auto all = entries(m_section);
    for (size_t i = 0; i < all.size(); ++i) {
        // m_filter is already lower-cased by setFilter, so only the name needs converting. The
        // other sections ignore the filter.
        if (m_section == u"proyek"_s && !m_filter.isEmpty() &&
            !textOf(core::memberOf(all[i], "nama_proyek")).toLower().contains(m_filter))
            continue;
        // i counts skipped entries too: if only the third project matches, its row still carries
        // index 2.
        rows.append(masterRow(m_section, static_cast<int>(i), all[i]));
    }
    return rows;
}

QString MasterTabState::emptyText() const
{
    if (m_section == u"jabatan"_s)
        return u"Belum ada jabatan."_s;
    if (m_section == u"jadwal"_s)
        return u"Belum ada jadwal."_s;
    if (m_section == u"role"_s)
        return u"Belum ada role."_s;
    return u"Belum ada projek."_s;
}

QString MasterTabState::addLabel() const
{
    // An empty label means that nothing may be added here. For roles the write permission isn't
    // enough; the actor has to be an admin as well.
    if (!canWrite() || (m_section == u"role"_s && !isAdmin()))
        return {};
    if (m_section == u"jabatan"_s)
        return u"Jabatan"_s;
    if (m_section == u"jadwal"_s)
        return u"Jadwal"_s;
    if (m_section == u"role"_s)
        return u"Role"_s;
    return u"Projek"_s;
}

void MasterTabState::selectSection(const QString &key)
{
    m_section = key;
    // A search belongs to the visit of one section; kept, it would still hide projects after
    // switching away and back.
    m_filter.clear();
    Q_EMIT changed();
}

void MasterTabState::setFilter(const QString &text)
{
    // Lower-cased once here, since rows compares it with lower-cased names.
    m_filter = text.toLower();
    Q_EMIT changed();
}

QString MasterTabState::required(const QString &text)
{
    return MasterForms::required(text);
}

QString MasterTabState::coordinates(const QString &text)
{
    return MasterForms::coordinates(text);
}

QString MasterTabState::radius(const QString &text)
{
    return MasterForms::radius(text);
}

int MasterTabState::pickerHour(const QString &time)
{
    return MasterForms::pickerHour(time);
}

int MasterTabState::pickerMinute(const QString &time)
{
    return MasterForms::pickerMinute(time);
}

QString MasterTabState::timeText(int hour, int minute)
{
    return MasterForms::timeText(hour, minute);
}

QString MasterTabState::dateLabel(const QString &day)
{
    // niceDate reads JSON, so the text is wrapped first; an empty day shows a dash.
    return day.isEmpty() ? u"—"_s : niceDate(Json(core::utf8(day)));
}

// A stored day outside the picker's years opens it on the nearest day it offers.
QString MasterTabState::pickerDay(const QString &day) const
{
    const auto date = dayOf(Json(core::utf8(day)));
    // Text that holds no day opens the picker on today, and "2010-06-01" opens it on 2015-01-01.
    return ymd(std::clamp(date.value_or(masterToday()), QDate(2015, 1, 1), QDate(2100, 1, 1)));
}

QVariantMap MasterTabState::formValues(const QString &section, int index) const
{
    // A null item, from an index outside the list, gives the starting values of a new entry. The
    // local copy also has to outlive the references memberOf returns into it.
    const Json item = entry(section, index);
    if (section == u"proyek"_s)
        return MasterForms::projectValues(item);
    if (section == u"jadwal"_s)
        return MasterForms::jadwalValues(item);
    if (section == u"jabatan"_s) {
        const Json &users = core::memberOf(item, "pegawai");
        // inUse is true only for a numeric count above 0, so a new position, which has no count,
        // isn't in use.
        return {{u"kode"_s, textOf(core::memberOf(item, "kode_jabatan"))},
                {u"nama"_s, textOf(core::memberOf(item, "nama_jabatan"))},
                {u"inUse"_s, users.is_number() && users.get<double>() > 0}};
    }
    return {{u"nama"_s, textOf(core::memberOf(item, "nama_role"))},
            {u"core"_s, item.is_object() && MasterForms::isCoreRole(item)}};
}

QVariantMap MasterTabState::projectHeader(int index) const
{
    const Json item = entry(u"proyek"_s, index);
    return {{u"title"_s, textOf(core::memberOf(item, "nama_proyek"))},
            {u"subtitle"_s, usersOf(item) + u" pegawai terdaftar"_s}};
}

// Adds or updates an entry of the section. The index picks the entry and also decides between the
// two: one outside the list, such as -1, means an addition. The request is only started here; its
// outcome arrives through the signals post emits.
void MasterTabState::save(const QString &section, int index, const QVariantMap &values)
{
    // One write at a time: a second press while a request runs is dropped, not queued.
    if (m_busy)
        return;
    const Json item = entry(section, index);
    const bool add = !item.is_object();
    const auto field = [&](const char16_t *key) {
        return core::utf8(values.value(QString::fromUtf16(key)).toString().trimmed());
    };
    Json body = Json::object();
    QString path;
    QString message;
    if (section == u"proyek"_s) {
        path = u"/absensi/manage/project"_s;
        // Projects use "create" and "update" as action, set in projectBody, where the other
        // sections use "add" and "edit".
        body = MasterForms::projectBody(item, values);
        message = add ? u"Projek ditambahkan"_s : u"Projek diperbarui"_s;
    } else if (section == u"jabatan"_s) {
        path = u"/absensi/manage/jabatan"_s;
        body["action"] = add ? "add" : "edit";
        body["kode_jabatan"] = field(u"kode");
        body["nama_jabatan"] = field(u"nama");
        // The code is itself an editable field, so an edit also sends the one the entry had, for
        // the server to find it by.
        if (!add)
            body["kode_lama"] = core::memberOf(item, "kode_jabatan");
        message = add ? u"Jabatan ditambahkan"_s : u"Jabatan diperbarui"_s;
    } else if (section == u"jadwal"_s) {
        path = u"/absensi/manage/jadwal"_s;
        body["action"] = add ? "add" : "edit";
        // Ids are copied from the entry as JSON, so they go back in the type the server sent.
        if (!add)
            body["id_jadwal"] = core::memberOf(item, "id_jadwal");
        body["nama_jadwal"] = field(u"nama");
        body["jam_masuk"] = field(u"masuk");
        body["jam_masuk_to"] = field(u"batas");
        body["jam_keluar"] = field(u"pulang");
        // Sent as a real boolean, unlike the other form fields, which go out as trimmed text.
        body["maps_use"] = values.value(u"maps"_s).toBool();
        message = add ? u"Jadwal ditambahkan"_s : u"Jadwal diperbarui"_s;
    } else {
        path = u"/absensi/manage/role"_s;
        body["action"] = add ? "add" : "edit";
        if (!add)
            body["role_id"] = core::memberOf(item, "role_id");
        body["nama_role"] = field(u"nama");
        message = add ? u"Role ditambahkan"_s : u"Role diperbarui"_s;
    }
    core::detach(post(path, std::move(body), message), lcAbsensi(), "Master.save");
}

QVariantMap MasterTabState::projectFormValues(const QVariantMap &project)
{
    // Works from the project map itself instead of an index, so it needs no meta; an empty map
    // gives the values of a new project.
    return MasterForms::projectValues(masterProjectJson(project));
}

// Saves a project that QML holds as a map. It shares the busy flag, the body and the messages with
// save; an empty map creates, a filled one updates.
void MasterTabState::saveProject(const QVariantMap &project, const QVariantMap &values)
{
    if (m_busy)
        return;
    const Json item = masterProjectJson(project);
    const bool add = !item.is_object();
    core::detach(post(u"/absensi/manage/project"_s, MasterForms::projectBody(item, values),
                      add ? u"Projek ditambahkan"_s : u"Projek diperbarui"_s),
                 lcAbsensi(), "Master.saveProject");
}

void MasterTabState::remove(const QString &section, int index)
{
    if (m_busy)
        return;
    const Json item = entry(section, index);
    // A stale or wrong index ends here, so no delete goes out without an entry to take the id
    // from.
    if (!item.is_object())
        return;
    Json body = Json::object();
    body["action"] = "delete";
    QString path;
    QString message;
    if (section == u"proyek"_s) {
        path = u"/absensi/manage/project"_s;
        body["id_proyek"] = core::memberOf(item, "id_proyek");
        message = u"Projek dihapus"_s;
    } else if (section == u"jabatan"_s) {
        path = u"/absensi/manage/jabatan"_s;
        body["kode_jabatan"] = core::memberOf(item, "kode_jabatan");
        message = u"Jabatan dihapus"_s;
    } else if (section == u"jadwal"_s) {
        path = u"/absensi/manage/jadwal"_s;
        body["id_jadwal"] = core::memberOf(item, "id_jadwal");
        message = u"Jadwal dihapus"_s;
    } else {
        // The access rules depend on the core roles, so their deletion is refused before a request
        // is built.
        if (MasterForms::isCoreRole(item))
            return;
        path = u"/absensi/manage/role"_s;
        body["role_id"] = core::memberOf(item, "role_id");
        message = u"Role dihapus"_s;
    }
    core::detach(post(path, std::move(body), message), lcAbsensi(), "Master.remove");
}

// Sends a write and reports its outcome. The parameters are taken by value because the coroutine
// outlives the caller's locals once it suspends.
QCoro::Task<> MasterTabState::post(QString path, Json body, QString message)
{
    QPointer<MasterTabState> self(this);
    // A QCoro task runs at once up to its first suspension, so the flag is set before the calling
    // save or remove returns.
    m_busy = true;
    Q_EMIT changed();
    std::optional<QString> failure;
    try {
        co_await absensiApi().post(path, std::move(body));
    } catch (const core::ApiException &e) {
        // The message of an API error is shown as it stands; other exceptions go through
        // friendlyError to get a readable text.
        failure = e.message();
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // The tab may have been destroyed during the request; then neither its members nor its signals
    // may be used.
    if (!self)
        co_return;
    // Lifted on success and failure alike, and before the toast, so a handler of the signals below
    // can already start the next write.
    m_busy = false;
    Q_EMIT changed();
    if (failure) {
        Q_EMIT toast(*failure, true);
        // A failure emits neither saved nor metaStale, since the lists have no confirmed change to
        // pick up.
        co_return;
    }
    Q_EMIT toast(message, false);
    Q_EMIT saved();
    // The meta still holds the entries from before the write, so its owner is told to load it
    // again.
    Q_EMIT metaStale();
}

} // namespace velto::absensi::manage
