/*
 * Loads one employee from the Center and turns the record into the maps and rows a QML page reads.
 * Setting the id starts loadTask(), whose answer lands in m_record or m_failure; changed() then
 * has the getters read again, as they keep no results of their own. Editing, a new photo and
 * deletion run as detached coroutines: the first two end in another load(), the last in closed().
 * The page can go away during a wait, so each coroutine checks a QPointer to it before touching
 * members again.
 */
#include "features/center/hris/employee_profile_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "core/ui/external_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/employee_form.h"
#include "features/center/hris/employee_records.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {
namespace {

constexpr int kPhotoWidth = 1000;
constexpr int kPhotoQuality = 88;

// The key "copyable" is in the map even when false, so a delegate finds the same three keys in
// each row.
QVariantMap profileRow(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"copyable"_s, copyable}};
}

} // namespace

EmployeeProfileState::EmployeeProfileState(QObject *parent)
    : EmployeeProfileState(CenterApi::instance(), parent)
{}

EmployeeProfileState::EmployeeProfileState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

EmployeeProfileState::~EmployeeProfileState() = default;

// Setting the same id again does not reload; load() is the way to ask again. changed() goes out
// before the load, so exportPath() is read with the new id without waiting for the answer.
void EmployeeProfileState::setEmployeeId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    load();
}

QVariantMap EmployeeProfileState::initialRecord() const
{
    return m_record ? toMap(*m_record) : QVariantMap();
}

// Counts only while there is no record: a map set after the load has answered is ignored, so older
// data cannot cover the loaded record. It touches neither m_loading nor m_failed, and phase()
// turns "ready" through m_record alone.
void EmployeeProfileState::setInitialRecord(const QVariantMap &record)
{
    // The record at hand shows at once; the load replaces it.
    if (record.isEmpty() || m_record)
        return;
    m_record = fromVariant(record);
    Q_EMIT changed();
}

// A record wins over a failure: when a reload fails with a record on screen, the phase stays
// "ready" and only failure() tells of it.
QString EmployeeProfileState::phase() const
{
    if (m_record)
        return u"ready"_s;
    return m_failed ? u"failed"_s : u"loading"_s;
}

// Gives an empty text without a record, so the getters built on it can be read before the first
// answer.
QString EmployeeProfileState::field(const char *key) const
{
    return m_record ? text(*m_record, key) : QString();
}

QString EmployeeProfileState::title() const
{
    return m_record ? field("full_name") : u"Karyawan"_s;
}

// The status is the stored key here, such as "active", while workRows() gives its label. A record
// without a photo has an empty avatar, with the initials beside it.
QVariantMap EmployeeProfileState::head() const
{
    if (!m_record)
        return {};
    return {{u"avatar"_s, employee::avatar(*m_record, m_api).value_or(QString())},
            {u"initials"_s, fmt::initialsOf(field("full_name"))},
            {u"name"_s, field("full_name")},
            {u"role"_s, employee::roleLine(*m_record)},
            {u"status"_s, field("employment_status")}};
}

// The kinds must match those contactUrl() knows. One phone number gives two tiles: a record with
// an email and a phone but no profile link yields "email", "phone" and "whatsapp".
QVariantList EmployeeProfileState::contacts() const
{
    QVariantList out;
    auto add = [&out](const QString &kind, const QString &label, const QString &glyph) {
        out.append(QVariantMap{{u"kind"_s, kind}, {u"label"_s, label}, {u"glyph"_s, glyph}});
    };
    if (!field("email").isEmpty())
        add(u"email"_s, u"Email"_s, u"mail"_s);
    if (!field("phone").isEmpty()) {
        add(u"phone"_s, u"Telepon"_s, u"call"_s);
        add(u"whatsapp"_s, u"WhatsApp"_s, u"chat"_s);
    }
    if (!field("linkedin_profile").isEmpty())
        add(u"linkedin"_s, u"LinkedIn"_s, u"link"_s);
    return out;
}

// The rows are fixed: a missing email leaves its row here with an empty value, whereas contacts()
// drops the tile. "Tipe" reads the key "position".
QVariantList EmployeeProfileState::workRows() const
{
    return {profileRow(u"Email"_s, field("email"), true),
            profileRow(u"Telepon"_s, field("phone"), true),
            profileRow(u"Tipe"_s, field("position")),
            profileRow(u"Departemen"_s, field("department")),
            profileRow(u"Bergabung"_s, fmt::fmtDay(field("date_joined"))),
            profileRow(u"Status"_s, fmt::statusLabel(field("employment_status")))};
}

QVariantList EmployeeProfileState::personalRows() const
{
    QVariantList out{profileRow(u"Alamat"_s, field("address")),
                     profileRow(u"Kontak darurat"_s, field("emergency_contact")),
                     profileRow(u"Bank"_s, field("bank_name")),
                     profileRow(u"Rekening"_s, field("bank_account_number"), true)};
    // The value is the count of keys and not their text: two non-blank lines read "2 kunci".
    // Without keys the row is left out, unlike the four above it.
    if (const QString keys = field("ssh_keys"); !keys.isEmpty())
        out.append(profileRow(u"SSH keys"_s,
                              QString::number(employee::sshKeyCount(keys)) + u" kunci"_s, true));
    return out;
}

bool EmployeeProfileState::canExport() const
{
    return m_api.can(u"hris:salary:view"_s);
}

QString EmployeeProfileState::exportPath() const
{
    return u"/hris/employees/"_s + core::pathSegment(m_id) + u"/export"_s;
}

// Needs the record for the name; without one the result is just "karyawan-". exportPath() depends
// on the id alone.
QString EmployeeProfileState::exportBase() const
{
    return employee::exportBase(field("full_name"));
}

// The edit right brings two entries, the delete right one; with neither the list is empty. Only
// the delete entry has the key "danger".
QVariantList EmployeeProfileState::menu() const
{
    QVariantList out;
    if (m_api.can(u"hris:employee:edit"_s)) {
        out.append(QVariantMap{
            {u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah data"_s}, {u"icon"_s, u"edit"_s}});
        out.append(QVariantMap{
            {u"id"_s, u"avatar"_s}, {u"label"_s, u"Ganti foto"_s}, {u"icon"_s, u"photo_camera"_s}});
    }
    if (m_api.can(u"hris:employee:delete"_s))
        out.append(QVariantMap{{u"id"_s, u"delete"_s},
                               {u"label"_s, u"Hapus"_s},
                               {u"icon"_s, u"delete"_s},
                               {u"danger"_s, true}});
    return out;
}

bool EmployeeProfileState::canComp() const
{
    return m_api.canAny({u"hris:salary:view"_s, u"hris:bonus:view"_s});
}

// Without an id there is nothing to ask for, and a call during a running load is dropped. QCoro
// runs a task up to its first wait at the call itself, so m_loading is set before load() returns.
void EmployeeProfileState::load()
{
    if (m_id.isEmpty() || m_loading)
        return;
    core::detach(loadTask(), lcHris(), "employee load");
}

QCoro::Task<> EmployeeProfileState::loadTask()
{
    QPointer<EmployeeProfileState> self(this);
    m_loading = true;
    const QString path = u"/hris/employees/"_s + core::pathSegment(m_id);
    // The exception is carried out of the catch block, so that one check of self below covers
    // success and failure alike.
    std::exception_ptr failure;
    Json record;
    try {
        record = co_await m_api.obj(path);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->m_loading = false;
    if (failure) {
        // With a record at hand the failure is kept, the record stays on screen.
        self->m_failed = true;
        self->m_failure = failureMap(failure);
    } else {
        // A good answer also wipes an earlier failure; otherwise failure() would still report it
        // beside the fresh record.
        self->m_failed = false;
        self->m_failure.clear();
        self->m_record = std::move(record);
    }
    Q_EMIT self->changed();
}

// The phone goes into "tel:" as stored but into the chat address as digits: "0812-3456" gives
// "tel:0812-3456" and a chat address ending in "628123456". The LinkedIn text comes back merely
// trimmed; contact() checks its scheme before opening it. An unknown kind gives an empty text.
QString EmployeeProfileState::contactUrl(const QString &kind) const
{
    if (kind == u"email"_s && !field("email").isEmpty())
        return u"mailto:"_s + field("email");
    if (kind == u"phone"_s && !field("phone").isEmpty())
        return u"tel:"_s + field("phone");
    if (kind == u"whatsapp"_s && !field("phone").isEmpty())
        return employee::whatsappUrl(field("phone"));
    if (kind == u"linkedin"_s)
        return field("linkedin_profile").trimmed();
    return {};
}

void EmployeeProfileState::contact(const QString &kind)
{
    const QString link = contactUrl(kind);
    if (link.isEmpty())
        return;
    // A stored profile link is typed by a person: only a web address opens, never a local
    // file or another program's scheme.
    if (kind == u"linkedin"_s) {
        // fromUserInput() gives a bare host name the scheme http, so a link typed without one
        // still opens.
        const QUrl url = QUrl::fromUserInput(link);
        if (url.scheme() != u"https"_s && url.scheme() != u"http"_s) {
            Q_EMIT toast(u"Tautan profil tidak dapat dibuka."_s, true);
            return;
        }
        (void)core::openExternal(url.toString());
        return;
    }
    (void)core::openExternal(link);
}

// The record is required: openEmployeeForm() with no record is how the directory opens the form
// for a new employee.
void EmployeeProfileState::edit()
{
    if (m_record)
        core::detach(editTask(), lcHris(), "employee edit");
}

QCoro::Task<> EmployeeProfileState::editTask()
{
    QPointer<EmployeeProfileState> self(this);
    FormPageState *form = co_await openEmployeeForm(m_api, m_record, this);
    if (!self || !form)
        co_return;
    // One form is held at a time. m_form is a QPointer, so a form already destroyed reads as null
    // and the delete does nothing.
    delete self->m_form;
    self->m_form = form;
    // Connected before formRequested() hands the form out, so no finish can be missed; the load
    // then brings the saved values to the page.
    connect(form, &FormPageState::finished, self, [self] {
        if (self)
            self->load();
    });
    Q_EMIT self->formRequested(form);
}

// Shares m_busy with remove(), so an upload and a deletion of the same employee cannot overlap.
void EmployeeProfileState::changePhoto(const QString &source)
{
    if (m_busy)
        return;
    core::detach(photoTask(source), lcHris(), "employee photo");
}

// The source is taken by value because the task goes on after the caller's reference may have
// ended. Any source other than "camera" means the gallery.
QCoro::Task<> EmployeeProfileState::photoTask(QString source)
{
    QPointer<EmployeeProfileState> self(this);
    m_busy = true;
    std::optional<QString> path;
    try {
        core::ImagePickRequest request;
        request.source =
            source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
        request.maxWidth = kPhotoWidth;
        request.quality = kPhotoQuality;
        path = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT self->toast(QString::fromUtf8(e.what()), true);
    }
    if (!self)
        co_return;
    // Reached when nothing was picked and also after a failure, whose toast has already been
    // shown. The flag must be cleared here too, or later photo and delete calls would be ignored.
    if (!path) {
        self->m_busy = false;
        co_return;
    }
    // The action holds copies and a guarded pointer instead of the page, so it can be run without
    // reading the page's members. If this api object is gone, the shared instance takes its place.
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/hris/employees/"_s + core::pathSegment(m_id) + u"/avatar"_s;
    // Built outside the coroutine: g++ 12 rejects a braced pair list inside one.
    std::vector<std::pair<QString, QString>> files;
    files.emplace_back(u"avatar"_s, *path);
    auto action = [api, target, files]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        co_await center.upload(target, files);
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = u"Foto diperbarui"_s;
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self)
        co_return;
    // Cleared whether or not the upload worked, so a failed one can be tried again; only a success
    // reloads the record, to show the new photo.
    self->m_busy = false;
    if (done)
        self->load();
}

// Asks no question itself: the caller must have the user's confirmation before calling.
void EmployeeProfileState::remove()
{
    if (m_busy)
        return;
    core::detach(removeTask(), lcHris(), "employee delete");
}

QCoro::Task<> EmployeeProfileState::removeTask()
{
    QPointer<EmployeeProfileState> self(this);
    m_busy = true;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/hris/employees/"_s + core::pathSegment(m_id);
    auto action = [api, target]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        co_await center.del(target);
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = u"Karyawan dihapus"_s;
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self)
        co_return;
    // The flag is cleared before closed() is emitted, as a receiver may destroy the page; nothing
    // touches a member after the signal.
    self->m_busy = false;
    if (done)
        Q_EMIT self->closed();
}

} // namespace velto::center::hris

#include "moc_employee_profile_state.cpp"
