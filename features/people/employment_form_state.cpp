/*
 * Holds the state of a sheet that edits one person's employment data. Opening it copies the person
 * from the directory and fills the form values; the setters change only those values, and a save
 * compares them with the copy and sends the differences with the copy's version. The reply counts
 * only while the same opening of the sheet lasts, which a session counter decides. Nearly all
 * properties share the one changed signal, so each edit refreshes the derived ones as well.
 */
#include "features/people/employment_form_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "features/people/people_log.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

using core::Json;

namespace {

// The types the dropdown can show; typeShown() is their only use, so a value outside them is not
// rejected on saving.
const QStringList kTypes{u"internal"_s, u"projek"_s, u"kontrak"_s, u"magang"_s};

// Stores value under key when it differs from old (both trimmed, none as ""); an emptied value
// is sent as null.
void put(Json &changes, const char *key, const QString &value, const std::optional<QString> &old)
{
    // A stored "HR" against " HR " stores nothing, "HR" against blanks stores null, and no stored
    // value against "" stores nothing.
    const QString now = value.trimmed();
    if (now == old.value_or(QString()).trimmed())
        return;
    if (now.isEmpty())
        changes[key] = nullptr;
    else
        changes[key] = core::utf8(now);
}

bool linkedOf(const Person &p)
{
    return !p.absensiLinks().isEmpty();
}

bool absenJobOf(const Person &p)
{
    // Goes by the stored type, not the one picked in the form, so picking another type does not
    // lock or free the job fields before it is saved. A missing type counts as internal.
    return linkedOf(p) && p.employmentType().value_or(u"internal"_s) != u"internal"_s;
}

} // namespace

EmploymentValues EmploymentValues::of(const Person &p)
{
    EmploymentValues v;
    // A person without a type is internal: the form shows it and a save records it. A stored
    // type outside the table stays as it is, so it is sent only when the user picks another.
    v.type = p.employmentType().value_or(u"internal"_s);
    // The record gives only on or off, so the form has just these two values, and
    // employmentChanges() derives the old status in the same way.
    v.status = p.isOff() ? u"off"_s : u"aktif"_s;
    v.supervisor = p.supervisorId().value_or(QString());
    v.endReason = p.endReason().value_or(QString());
    v.joinedAt = p.joinedAt().value_or(QString());
    v.endedAt = p.endedAt().value_or(QString());
    // The form's title is the person's position; it is sent as "jobTitle".
    v.title = p.position().value_or(QString());
    v.department = p.department().value_or(QString());
    v.division = p.division().value_or(QString());
    v.location = p.location().value_or(QString());
    return v;
}

Json employmentChanges(const Person &p, const EmploymentValues &v)
{
    Json changes = Json::object();
    // Compared with the raw stored type: a person without one gets "internal" sent even if the
    // user touched nothing.
    put(changes, "type", v.type, p.employmentType());
    put(changes, "department", v.department, p.department());
    put(changes, "division", v.division, p.division());
    put(changes, "supervisorSub", v.supervisor, p.supervisorId());
    // Title and location are left out for a linked person whose stored type is not internal.
    if (!absenJobOf(p)) {
        put(changes, "jobTitle", v.title, p.position());
        put(changes, "workLocation", v.location, p.location());
    }
    // For a linked person the dates, the status and the reason are left out whatever the form
    // holds.
    if (linkedOf(p))
        return changes;
    put(changes, "joinedAt", v.joinedAt, p.joinedAt());
    put(changes, "status", v.status, p.isOff() ? u"off"_s : u"aktif"_s);
    // The end fields count only while the form says "off". Going back to "aktif" sends the status
    // alone, even if a date and a reason are still in the form.
    if (v.status == u"off"_s) {
        put(changes, "endedAt", v.endedAt, p.endedAt());
        put(changes, "endReason", v.endReason, p.endReason());
    }
    return changes;
}

EmploymentFormState::EmploymentFormState(QObject *parent) : QObject(parent) {}

EmploymentFormState::~EmploymentFormState() = default;

void EmploymentFormState::setPersonId(const QString &id)
{
    m_personId = id;
    // Kept for as long as the sheet is open, so the supervisor and department choices come from
    // the same state of the directory as the person.
    m_directory = peopleDirectory().shared();
    const Person *p = m_directory ? m_directory->byId(id) : nullptr;
    // An id the directory does not know leaves no person: the values are empty and save() does
    // nothing.
    m_person = p ? std::make_shared<const Person>(*p) : nullptr;
    m_values = p ? EmploymentValues::of(*p) : EmploymentValues{};
    // There is no test for an unchanged id, so setting the same one again starts afresh and drops
    // unsaved edits.
    m_errors.clear();
    m_saving = false;
    m_open = true;
    // A save of an earlier opening that is still on its way no longer speaks for this one.
    ++m_session;
    Q_EMIT changed();
}

QString EmploymentFormState::intro() const
{
    if (!m_person)
        return {};
    QString text = m_person->name();
    if (auto code = m_person->code())
        text += u" · "_s + *code;
    return text + u". Tersimpan di master karyawan VELTO ID dan diteruskan ke Center & Hadiro."_s;
}

void EmploymentFormState::set(QString &field, const QString &value)
{
    // An equal value sends no signal, which keeps a two-way binding from going round in circles.
    // Messages of an earlier save stay until the next one.
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void EmploymentFormState::setType(const QString &v)
{
    set(m_values.type, v);
}
void EmploymentFormState::setStatus(const QString &v)
{
    set(m_values.status, v);
}
void EmploymentFormState::setSupervisor(const QString &v)
{
    set(m_values.supervisor, v);
}
void EmploymentFormState::setEndReason(const QString &v)
{
    set(m_values.endReason, v);
}
void EmploymentFormState::setJoinedAt(const QString &v)
{
    set(m_values.joinedAt, v);
}
void EmploymentFormState::setEndedAt(const QString &v)
{
    set(m_values.endedAt, v);
}
void EmploymentFormState::setJobTitle(const QString &v)
{
    set(m_values.title, v);
}
void EmploymentFormState::setDepartment(const QString &v)
{
    set(m_values.department, v);
}
void EmploymentFormState::setDivision(const QString &v)
{
    set(m_values.division, v);
}
void EmploymentFormState::setLocation(const QString &v)
{
    set(m_values.location, v);
}

QVariantList EmploymentFormState::supervisorOptions() const
{
    QVariantList list{QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Tanpa atasan"_s}}};
    if (!m_directory || !m_person)
        return list;
    for (const Person &c : m_directory->people) {
        // Left out are people without a sub, which is the value stored for a supervisor, the
        // person edited, and those who are off.
        if (!c.sub() || c.sub() == m_person->sub() || c.isOff())
            continue;
        QString label = c.name();
        if (auto title = c.title())
            label += u" · "_s + *title;
        list.append(QVariantMap{{u"value"_s, *c.sub()}, {u"label"_s, label}});
    }
    return list;
}

QString EmploymentFormState::supervisorShown() const
{
    if (m_values.supervisor.isEmpty())
        return {};
    // A stored supervisor who is now off is not among the options, so this gives "". The form
    // value keeps the id, and a save does not clear it.
    for (const QVariant &option : supervisorOptions())
        if (option.toMap().value(u"value"_s).toString() == m_values.supervisor)
            return m_values.supervisor;
    return {};
}

QString EmploymentFormState::typeShown() const
{
    // Changes only what is shown; the stored type stays in m_values.
    return kTypes.contains(m_values.type) ? m_values.type : u"internal"_s;
}

bool EmploymentFormState::isLinked() const
{
    return m_person && linkedOf(*m_person);
}

bool EmploymentFormState::isAbsenJob() const
{
    return m_person && absenJobOf(*m_person);
}

bool EmploymentFormState::isEndShown() const
{
    // The status is the one in the form, so the fields appear as soon as "off" is picked.
    return m_values.status == u"off"_s && !isLinked();
}

QStringList EmploymentFormState::departmentSuggestions(const QString &text) const
{
    QStringList list;
    if (!m_directory)
        return list;
    for (const FilterOption &option : m_directory->departmentOptions)
        if (option.name.contains(text, Qt::CaseInsensitive))
            list.append(option.name);
    return list;
}

QString EmploymentFormState::pickerFirst()
{
    return u"1990-01-01"_s;
}

QString EmploymentFormState::pickerLast()
{
    // pickerStart() works out the same bounds itself, so the two have to change together.
    return QDate::currentDate().addDays(366).toString(Qt::ISODate);
}

QString EmploymentFormState::pickerStart(const QString &value)
{
    // Ten characters are the date part, so a value such as "2024-03-05T00:00" is read as well. An
    // empty or unreadable value falls back to today.
    QDate date = QDate::fromString(value.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::currentDate();
    // A stored date outside the range opens the picker on the nearest bound.
    const QDate first(1990, 1, 1);
    const QDate last = QDate::currentDate().addDays(366);
    // "1985-06-01" opens on "1990-01-01".
    return std::clamp(date, first, last).toString(Qt::ISODate);
}

void EmploymentFormState::save()
{
    if (m_saving || !m_person)
        return;
    Json changes = employmentChanges(*m_person, m_values);
    if (changes.empty()) {
        Q_EMIT finished(false);
        return;
    }
    // Asked for only when this save turns the person off: without a changed status the key is
    // missing and value() gives null, so a person already off can be saved without them.
    if (changes.value("status", Json()) == Json("off") &&
        (m_values.endedAt.isEmpty() || m_values.endReason.isEmpty())) {
        m_errors = {{u"status"_s, u"Isi tanggal berhenti dan alasan."_s}};
        Q_EMIT changed();
        Q_EMIT refused();
        return;
    }
    // Set before the request starts, so that a second press returns at the top.
    m_saving = true;
    m_errors.clear();
    Q_EMIT changed();
    core::detach(send(std::move(changes)), lcPeople(), "employment save");
}

QCoro::Task<> EmploymentFormState::send(Json changes)
{
    const QPointer<EmploymentFormState> self(this);
    // Copied before the first wait, because setPersonId() can replace m_person while the request
    // is on its way.
    const Person person = *m_person;
    const int session = m_session;
    // The sheet closed meanwhile (or opened again): the save has happened on the server, and
    // nothing of this form changes any more.
    const auto gone = [&self, session] {
        return !self || !self->m_open || self->m_session != session;
    };
    try {
        // The version is that of the copy the form was filled from, so the server can tell that
        // the record has changed since.
        co_await PeopleApi::instance().updateEmployment(person.id(), std::move(changes),
                                                        person.version());
        if (gone())
            co_return;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT finished(true);
    } catch (const core::ApiException &e) {
        // Checked after the wait and before any member is used, as the object itself may have been
        // destroyed.
        if (gone())
            co_return;
        m_saving = false;
        // Messages of the last attempt go first. Without a "rejected" list the map stays empty, so
        // refused() is not sent and only the toast tells of the failure.
        m_errors.clear();
        if (const Json *body = e.body();
            body && body->contains("rejected") && (*body)["rejected"].is_array()) {
            for (const Json &entry : (*body)["rejected"]) {
                if (!entry.is_object())
                    continue;
                // If a field is rejected twice, the later message replaces the earlier one.
                m_errors[core::memberText(entry, "field", QString())] =
                    core::memberText(entry, "message", u"Ditolak"_s);
            }
        }
        Q_EMIT changed();
        if (!m_errors.isEmpty())
            Q_EMIT refused();
        // After a conflict another save from this form would send the same old version, hence the
        // advice to open it again.
        PeopleShell::instance().showToast(
            e.code() == u"version_conflict"_s
                ? u"Data sudah diubah orang lain. Tutup lalu buka lagi."_s
                : e.message(),
            true);
    } catch (const std::exception &e) {
        if (gone())
            co_return;
        m_saving = false;
        Q_EMIT changed();
        PeopleShell::instance().showToast(QString::fromUtf8(e.what()), true);
    }
}

void EmploymentFormState::dismissed()
{
    m_open = false;
    // A reply still to come now finds another session and leaves m_saving as it is; setPersonId()
    // resets it at the next opening.
    ++m_session;
}

} // namespace velto::people
