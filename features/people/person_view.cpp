/*
 * Turns one person of the directory into maps and lists that QML can show directly, with the
 * Indonesian labels filled in. A PersonView settles once whether the viewer is that person and
 * then computes each block afresh on request, changing nothing. supervisor() and departmentHead()
 * feed the work rows, isProjectMode() and colleagues() the colleague block, and isHrView() picks
 * the form of the project list. appRoles() and sources() do not check the viewer's role, so the
 * caller asks isHrView() first. Directory and person are held by reference and must outlive the
 * view.
 */
#include "features/people/person_view.h"

#include "core/api_path.h"
#include "core/json_text.h"
#include "features/people/contact_actions.h"
#include "widgets/ui_kit.h"

#include <nlohmann/json.hpp>

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

using core::Json;

namespace {

// A code without an entry is its own label, so a new one shows as it stands instead of blank:
// typeLabel("magang") gives "Magang", typeLabel("freelance") gives "freelance".
QString lookup(const QHash<QString, QString> &table, const QString &code)
{
    return table.value(code, code);
}

QVariantMap badge(const QString &text, const QString &tone)
{
    return {{u"text"_s, text}, {u"tone"_s, tone}};
}

// Every row carries all six keys. The defaults make a plain row that cannot be copied and leads
// nowhere.
QVariantMap info(const QString &label, const QString &glyph, const QString &value,
                 bool copyable = false, const QString &location = {}, const QString &link = {})
{
    return {{u"label"_s, label},       {u"glyph"_s, glyph},       {u"value"_s, value},
            {u"copyable"_s, copyable}, {u"location"_s, location}, {u"link"_s, link}};
}

QString formatDate(const QString &text)
{
    return core::UiKit::instance().formatDate(text);
}

// A member present, not null and not empty as text.
std::optional<QString> presentText(const Json &map, const char *member)
{
    const auto text = core::memberText(map, member);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QString typeLabel(const QString &type)
{
    static const QHash<QString, QString> table{{u"internal"_s, u"Internal"_s},
                                               {u"projek"_s, u"Projek"_s},
                                               {u"kontrak"_s, u"Kontrak"_s},
                                               {u"magang"_s, u"Magang"_s}};
    return lookup(table, type);
}

QString reasonLabel(const QString &reason)
{
    // Apart from "PHK" the labels are lower case, because infoRows() puts them in the middle of a
    // row label, as in "Berhenti · kontrak selesai".
    static const QHash<QString, QString> table{{u"phk"_s, u"PHK"_s},
                                               {u"resign"_s, u"resign"_s},
                                               {u"kontrak_selesai"_s, u"kontrak selesai"_s},
                                               {u"lainnya"_s, u"lainnya"_s}};
    return lookup(table, reason);
}

QString fieldLabel(const QString &key)
{
    // Used by sources() for both the source badges and the locked fields; two keys may share a
    // concept but need distinct labels, such as "Projek" for projectRef and "Nama projek" for
    // projectName.
    static const QHash<QString, QString> table{{u"code"_s, u"Kode"_s},
                                               {u"type"_s, u"Jenis"_s},
                                               {u"status"_s, u"Status"_s},
                                               {u"jobTitle"_s, u"Jabatan"_s},
                                               {u"department"_s, u"Departemen"_s},
                                               {u"division"_s, u"Divisi"_s},
                                               {u"supervisorSub"_s, u"Atasan"_s},
                                               {u"projectRef"_s, u"Projek"_s},
                                               {u"projectName"_s, u"Nama projek"_s},
                                               {u"projectLeader"_s, u"Leader"_s},
                                               {u"workLocation"_s, u"Lokasi"_s},
                                               {u"joinedAt"_s, u"Masuk"_s},
                                               {u"endedAt"_s, u"Berhenti"_s},
                                               {u"endReason"_s, u"Alasan"_s}};
    return lookup(table, key);
}

PersonView::PersonView(const PeopleDirectory &directory, const Person &person, Features features)
    : m_dir(directory), m_person(person), m_features(features)
{
    // sub() is tested before it is compared, so a person without one never counts as the viewer.
    m_own = person.sub() && *person.sub() == directory.me;
}

bool PersonView::isHrView() const
{
    // The role must match exactly; any other text, an empty one included, gives the ordinary view.
    return m_dir.viewerRole == u"hr"_s || m_dir.viewerRole == u"admin"_s;
}

const Person *PersonView::supervisor() const
{
    // Null means that there is no id or that byId() found nobody. infoRows() then tries the name
    // in the person's own supervisor record.
    const auto id = m_person.supervisorId();
    return id ? m_dir.byId(*id) : nullptr;
}

const Person *PersonView::departmentHead() const
{
    const auto department = m_person.department();
    if (!department)
        return nullptr;
    // Departments are matched by name and the first match decides: if it has no head, the search
    // ends there and a later department of the same name is not tried.
    for (const Department &d : m_dir.departments) {
        if (d.name != *department)
            continue;
        // An empty head id names nobody, not the first person without an id.
        if (!d.headId || d.headId->trimmed().isEmpty())
            return nullptr;
        return m_dir.byId(*d.headId);
    }
    return nullptr;
}

bool PersonView::isProjectMode() const
{
    // A department takes precedence: project mode applies only to a person without one whose
    // project has a ref that is not null.
    const Json *project = m_person.project();
    return !m_person.department() && project && project->contains("ref") &&
           !(*project)["ref"].is_null();
}

std::vector<const Person *> PersonView::colleagues() const
{
    std::vector<const Person *> list;
    const auto department = m_person.department();
    const bool projectMode = isProjectMode();
    if (!department && !projectMode)
        return list;
    // The refs are compared as JSON values, so the number 7 and the text "7" are different
    // projects. Without project mode the ref stays null and is not used.
    const Json ref = projectMode ? (*m_person.project())["ref"] : Json();
    for (const Person &other : m_dir.people) {
        // At most twelve people are returned, in directory order: of fifteen matches the last
        // three are left out. The block's "see all" entry leads to the rest for a department.
        if (list.size() >= 12)
            break;
        if (other.id() == m_person.id())
            continue;
        // The choice depends on this person's department, not on the other's. In project mode the
        // project alone counts, so somebody who does have a department is listed as well.
        if (department) {
            if (other.department() == department)
                list.push_back(&other);
        } else if (const Json *project = other.project();
                   project && project->contains("ref") && (*project)["ref"] == ref) {
            list.push_back(&other);
        }
    }
    return list;
}

QVariantList PersonView::badges() const
{
    QVariantList list;
    const Person &p = m_person;
    if (auto d = p.department())
        list.append(badge(*d, u"kraft"_s));
    if (p.isHead())
        list.append(badge(u"Kepala departemen"_s, u"head"_s));
    // Both values must be there and differ. The raw codes are compared, not the labels: type and
    // position "magang" give no badge, while "magang" beside the position "Magang" still gives
    // one.
    if (p.employmentType() && p.position() && *p.employmentType() != *p.position())
        list.append(badge(typeLabel(*p.employmentType()), u"type"_s));
    if (p.employmentStatus() == u"probation"_s)
        list.append(badge(u"Probation"_s, u"probation"_s));
    if (p.isOff())
        list.append(badge(u"Off"_s, u"off"_s));
    if (m_own)
        list.append(badge(u"Profil Anda"_s, u"own"_s));
    return list;
}

QVariantList PersonView::actions() const
{
    QVariantList list;
    if (m_own)
        return list;
    const auto add = [&list](const QString &key, const QString &label, const QString &glyph,
                             const QString &tone) {
        list.append(QVariantMap{
            {u"key"_s, key}, {u"label"_s, label}, {u"glyph"_s, glyph}, {u"tone"_s, tone}});
    };
    if (m_features.chat)
        add(u"chat"_s, u"Chat"_s, u"chat_bubble_outline"_s, u"green"_s);
    if (m_person.phone())
        add(u"call"_s, u"Telepon"_s, u"call"_s, u"info"_s);
    // waNumber() decides separately, so a phone number it returns nothing for keeps the call
    // button and only loses this one.
    if (waNumber(m_person.phone()))
        add(u"whatsapp"_s, u"WhatsApp"_s, u"forum"_s, u"whatsapp"_s);
    if (!m_person.email().isEmpty())
        add(u"email"_s, u"Email"_s, u"mail_outline"_s, u"email"_s);
    // A video call is started through chatWith(), which is why the chat feature decides here and
    // not meet.
    if (m_features.chat)
        add(u"video"_s, u"Video"_s, u"videocam"_s, u"blue"_s);
    // The address is required because the meeting's invitation is sent to it.
    if (m_features.meet && !m_person.email().isEmpty())
        add(u"meeting"_s, u"Meeting"_s, u"groups"_s, u"purple"_s);
    return list;
}

// The order of the blocks is the order on the page, and a value that is absent leaves no row.
QVariantList PersonView::infoRows() const
{
    const Person &p = m_person;
    QVariantList rows;
    if (auto code = p.code())
        rows.append(info(u"Kode karyawan"_s, u"tag"_s, *code, true));
    if (!p.email().isEmpty())
        rows.append(info(u"Email"_s, u"alternate_email"_s, p.email(), true));
    if (auto phone = p.phone())
        rows.append(info(u"Telepon"_s, u"smartphone"_s, *phone, true));
    if (auto type = p.employmentType())
        rows.append(info(u"Jenis karyawan"_s, u"work_history"_s,
                         typeLabel(*type) + (p.isOff() ? u" · off"_s : QString())));
    if (auto d = p.department())
        rows.append(info(u"Departemen"_s, u"apartment"_s, *d));
    if (auto d = p.division())
        rows.append(info(u"Divisi"_s, u"account_tree"_s, *d));
    // The superior is sought in three steps: a person found in the directory, whose row links to
    // the profile; else the name in the person's record, without a link; else the head of the
    // department under a label of its own. The flag keeps the third step from adding a second
    // superior.
    bool supervisorRow = false;
    if (const Person *boss = supervisor()) {
        rows.append(info(u"Atasan"_s, u"supervisor_account"_s, boss->name(), false,
                         core::apiPath({u"people"_s, boss->id()})));
        supervisorRow = true;
    } else if (const Json *record = p.supervisor()) {
        if (auto name = presentText(*record, "name")) {
            rows.append(info(u"Atasan"_s, u"supervisor_account"_s, *name));
            supervisorRow = true;
        }
    }
    if (!supervisorRow) {
        // The head of a department would otherwise be listed as their own superior.
        if (const Person *head = departmentHead(); head && head->id() != p.id())
            rows.append(info(u"Atasan departemen"_s, u"supervisor_account"_s, head->name(), false,
                             core::apiPath({u"people"_s, head->id()})));
    }
    if (auto project = p.projectName()) {
        const Json *record = p.project();
        // Only the JSON boolean true marks a leader; a missing member reads as null, and the text
        // "true" or the number 1 does not count.
        const bool leader = record && record->value("leader", Json()) == Json(true);
        rows.append(info(leader ? u"Projek aktif · Projek Leader"_s : u"Projek aktif"_s,
                         u"work_outline"_s, *project));
    }
    if (auto l = p.location())
        rows.append(info(u"Lokasi kerja"_s, u"location_on"_s, *l));
    if (auto joined = p.joinedAt()) {
        // Four characters are taken as a bare year and shown unchanged, so "2019" reads "Bergabung
        // sejak 2019". Anything else, such as "2019-03-01", goes through formatDate().
        if (joined->size() == 4)
            rows.append(info(u"Bergabung sejak"_s, u"event"_s, *joined));
        else
            rows.append(info(u"Bergabung"_s, u"event"_s, formatDate(*joined)));
    }
    if (auto ended = p.endedAt()) {
        QString label = u"Berhenti"_s;
        if (auto reason = p.endReason())
            label += u" · "_s + reasonLabel(*reason);
        rows.append(info(label, u"event_busy"_s, formatDate(*ended)));
    }
    if (auto c = p.city())
        rows.append(info(u"Kota"_s, u"place"_s, *c));
    // The row shows the stored text, while a tap opens the address that linkedinUri() makes of it.
    if (auto l = p.linkedin())
        rows.append(info(u"LinkedIn"_s, u"link"_s, *l, false, {}, linkedinUri(*l).toString()));
    return rows;
}

QVariantMap PersonView::projects() const
{
    const std::vector<Json> list = m_person.projects();
    // An empty mode comes without count and rows, so the mode has to be looked at first.
    if (list.empty())
        return {{u"mode"_s, QString()}};
    QVariantList rows;
    if (isHrView()) {
        for (const Json &a : list) {
            // A missing end and a null end both mean that the project is still running; "sekarang"
            // then takes the place of the end date.
            const bool running = !a.contains("end") || a["end"].is_null();
            QStringList title;
            if (auto name = presentText(a, "name"))
                title.append(*name);
            // The position is used when it is present and not null, the role otherwise. An empty
            // text is not appended, so the title has no dangling separator.
            if (auto role = presentText(
                    a, a.contains("position") && !a["position"].is_null() ? "position" : "role"))
                title.append(*role);
            rows.append(QVariantMap{
                {u"title"_s, title.join(u" · "_s)},
                {u"subtitle"_s,
                 formatDate(core::memberText(a, "start", QString())) + u" – "_s +
                     (running ? u"sekarang"_s : formatDate(core::memberText(a, "end", QString())))},
                {u"running"_s, running}});
        }
        return {{u"mode"_s, u"history"_s},
                {u"count"_s, QString::number(list.size())},
                {u"rows"_s, rows}};
    }
    // infoRows() already shows this name as the active project, so an ordinary viewer gets no
    // chips beside it. HR viewers returned above and see the history regardless.
    if (m_person.projectName())
        return {{u"mode"_s, QString()}};
    for (const Json &a : list) {
        QString text = core::memberText(a, "name", QString());
        if (auto role = presentText(a, "role"))
            text += u" · "_s + *role;
        // Without the projects feature or an id the chip keeps its text but gets an empty
        // location, which PersonScreenState::open() ignores.
        const bool tappable = m_features.projects && a.contains("id") && !a["id"].is_null();
        rows.append(QVariantMap{
            {u"text"_s, text},
            {u"location"_s, tappable
                                ? core::apiPath({u"center"_s, u"projects"_s, core::textOf(a["id"])})
                                : QString()}});
    }
    // A single chip gets no count; two projects give "2". The HR history above states its count
    // even for one.
    return {{u"mode"_s, u"chips"_s},
            {u"count"_s, list.size() > 1 ? QString::number(list.size()) : QString()},
            {u"rows"_s, rows}};
}

QStringList PersonView::appRoles() const
{
    QStringList list;
    for (const auto &[app, role] : m_person.appRoles())
        list.append(app + u" · "_s + role);
    return list;
}

QVariantMap PersonView::sources() const
{
    const Json sources = m_person.fieldSources();
    const QStringList locked = m_person.lockedFields();
    // Locked fields alone are enough for the block to appear, even when no source is recorded.
    if (sources.empty() && locked.isEmpty())
        return {};
    QString line = u"Master karyawan VELTO ID"_s;
    if (auto v = m_person.version())
        line += u" · versi "_s + QString::number(*v);
    QVariantList badges;
    for (const auto &[key, value] : sources.items()) {
        // An entry is either an object with a "source" member or the source itself: {"source":
        // "import"} and "import" both read "import". Null or a missing member becomes "-", as in
        // "Status: -". The conditional makes a temporary, which the const reference keeps alive to
        // the end of this pass.
        const Json &source = value.is_object() ? value.value("source", Json()) : value;
        const QString text = source.is_null() ? u"-"_s : core::textOf(source);
        badges.append(
            QVariantMap{{u"text"_s, fieldLabel(QString::fromStdString(key)) + u": "_s + text},
                        {u"locked"_s, false}});
    }
    // A field that has both a source and a lock appears twice, once in each group, with the locks
    // last.
    for (const QString &key : locked)
        badges.append(
            QVariantMap{{u"text"_s, fieldLabel(key) + u" dikunci"_s}, {u"locked"_s, true}});
    return {{u"line"_s, line}, {u"badges"_s, badges}};
}

QVariantMap PersonView::colleagueBlock() const
{
    const auto list = colleagues();
    if (list.empty())
        return {};
    QVariantList items;
    for (const Person *c : list) {
        const QString name = c->name();
        // The first name is the part before the first blank; a name of one word is kept whole.
        const qsizetype blank = name.indexOf(u' ');
        items.append(QVariantMap{{u"id"_s, c->id()},
                                 {u"firstName"_s, blank < 0 ? name : name.left(blank)},
                                 {u"title"_s, c->title().value_or(QString())},
                                 {u"initials"_s, c->initials()},
                                 {u"avatarUrl"_s, c->avatarUrl().value_or(QString())}});
    }
    // The entry for seeing everyone is offered for a department only, since seeDepartment() opens
    // a list by department and has none for a project.
    const bool projectMode = isProjectMode();
    return {{u"title"_s, projectMode ? u"Satu projek"_s : u"Satu departemen"_s},
            {u"seeAll"_s, !projectMode},
            {u"items"_s, items}};
}

QString PersonView::contactText() const
{
    QStringList lines;
    // Name and e-mail are wrapped as optionals because all entries of the braced list must have
    // one type. Absent and empty values are skipped, so the copied text has no blank lines.
    for (const auto &text :
         {std::optional<QString>(m_person.name()), m_person.title(), m_person.department(),
          std::optional<QString>(m_person.email()), m_person.phone()})
        if (text && !text->isEmpty())
            lines.append(*text);
    return lines.join(u'\n');
}

} // namespace velto::people
