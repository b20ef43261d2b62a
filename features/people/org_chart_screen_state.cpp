/*
 * Builds the department chart as plain variant maps from the shared people directory. A change of
 * that directory, or of the requested department, runs rebuild(), which takes a snapshot, groups
 * the people and replaces the whole list of cards. The set of open keys is kept apart from the
 * cards, so it survives a rebuild. toggle() alone changes cards without rebuilding them, and
 * refresh() and retry() act on the directory and get their result back through its change signal.
 */
#include "features/people/org_chart_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "features/people/people_log.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

namespace {

// Key of the card for people without a department. It must stay non-empty and unlike a real
// department name, since open cards are tracked by key.
const QString kNone = u"__none__"_s;

QVariantMap personCard(const Person &p)
{
    return {{u"id"_s, p.id()},
            {u"name"_s, p.name()},
            {u"title"_s, p.title().value_or(QString())},
            {u"initials"_s, p.initials()},
            {u"avatarUrl"_s, p.avatarUrl().value_or(QString())}};
}

} // namespace

OrgChartScreenState::OrgChartScreenState(QObject *parent) : QObject(parent)
{
    // Connected before watch(), so a change that watch() brings about is not missed. The direct
    // rebuild() then covers a directory that is already loaded and may send no further signal.
    PeopleDirectoryValue &value = peopleDirectory();
    connect(&value, &core::AsyncValueBase::changed, this, &OrgChartScreenState::rebuild);
    value.watch();
    rebuild();
}

OrgChartScreenState::~OrgChartScreenState() = default;

void OrgChartScreenState::setRequested(const QString &name)
{
    m_requested = name;
    // The requested department starts open; later toggles are the user's.
    if (!m_openSeeded && !name.isEmpty())
        m_open.insert(name);
    m_openSeeded = true;
    rebuild();
}

OrgChartScreenState::Phase OrgChartScreenState::phase() const
{
    // The error is tested first, so a failed reload shows as Failed even while an earlier
    // directory is still held in m_directory.
    if (peopleDirectory().error())
        return Phase::Failed;
    return m_directory ? Phase::Ready : Phase::Loading;
}

QVariantMap OrgChartScreenState::failure() const
{
    const auto error = peopleDirectory().error();
    return error ? failureMap(error) : QVariantMap();
}

bool OrgChartScreenState::hasCenterNote() const
{
    return m_directory && !m_directory->sourceCenter;
}

void OrgChartScreenState::rebuild()
{
    // The snapshot keeps the Person and Department pointers below valid for the whole rebuild. The
    // cards hold copies of the texts, not these pointers.
    m_directory = peopleDirectory().shared();
    m_nodes.clear();
    m_headerLine.clear();
    m_empty = false;
    if (!m_directory) {
        Q_EMIT changed();
        return;
    }
    const PeopleDirectory &dir = *m_directory;
    std::map<QString, std::vector<const Person *>> groups;
    int internal = 0;
    for (const Person &p : dir.people) {
        const auto type = p.employmentType();
        // A missing employment type counts as internal here, whereas Person::isInternal() answers
        // false for it.
        if ((type && *type != u"internal"_s) || p.isOff())
            continue;
        ++internal;
        // People without a department gather under the empty key, which gets a card of its own at
        // the end.
        groups[p.department().value_or(QString())].push_back(&p);
    }
    QHash<QString, const Department *> records;
    for (const Department &d : dir.departments)
        records.insert(d.name, &d);
    QStringList names = records.keys();
    // A department that only people mention, with no record of its own, still gets a card.
    for (const auto &[name, members] : groups)
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    // Character-code order: "IT" before "Keuangan" before "administrasi".
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    // Position 0 needs no move, and -1 means the requested department is not in the chart.
    if (const qsizetype at = names.indexOf(m_requested); at > 0)
        names.move(at, 0);
    // The first number includes people without a department, but the second does not count their
    // card. With 5 people, 2 in "IT" and 3 without a department, it reads "5 karyawan internal · 1
    // departemen" if there are no other departments.
    m_headerLine = QString::number(internal) + u" karyawan internal · "_s +
                   QString::number(names.size()) + u" departemen"_s;

    const auto node = [this](const QString &key, const QString &name, const Department *record,
                             const Person *head, const std::vector<const Person *> &members) {
        QVariantList rows;
        QVariantList stack;
        for (const Person *m : members) {
            // The stack and the member count include the head, while the rows leave the head out
            // because that person has a card of their own. With 9 members, the stack holds 7 and
            // "more" is 2.
            if (stack.size() < 7)
                stack.append(personCard(*m));
            if (!head || m->id() != head->id())
                rows.append(personCard(*m));
        }
        QStringList line;
        // The record's own head name serves when the head's id finds no person in the directory.
        const QString headName =
            head ? head->name() : (record ? record->headName.value_or(QString()) : QString());
        if (head || (record && record->headName))
            line.append(u"Kepala: "_s + headName);
        line.append(QString::number(members.size()) + u" orang"_s);
        QVariantMap headCard;
        if (head) {
            headCard = personCard(*head);
            headCard[u"line"_s] =
                head->title() ? u"Kepala departemen · "_s + *head->title() : u"Kepala departemen"_s;
        }
        return QVariantMap{
            {u"key"_s, key},
            {u"name"_s, name},
            {u"description"_s, record ? record->description.value_or(QString()) : QString()},
            {u"line"_s, line.join(u" · "_s)},
            {u"open"_s, m_open.contains(key)},
            {u"head"_s, headCard},
            {u"members"_s, rows},
            {u"stack"_s, stack},
            {u"more"_s, members.size() > 7 ? static_cast<int>(members.size()) - 7 : 0}};
    };
    // A department with no active internal people is still shown, with "0 orang".
    static const std::vector<const Person *> none;
    for (const QString &name : names) {
        const Department *record = records.value(name, nullptr);
        const Person *head = nullptr;
        // An empty head id names nobody.
        if (record && record->headId && !record->headId->trimmed().isEmpty())
            head = dir.byId(*record->headId);
        const auto it = groups.find(name);
        m_nodes.append(node(name, name, record, head, it == groups.end() ? none : it->second));
    }
    if (const auto it = groups.find(QString()); it != groups.end())
        m_nodes.append(node(kNone, u"Belum ada departemen"_s, nullptr, nullptr, it->second));
    m_empty = m_nodes.isEmpty();
    Q_EMIT changed();
    Q_EMIT openChanged();
}

void OrgChartScreenState::toggle(const QString &key)
{
    // remove() answers false when the key was not in the set, which means the card was closed and
    // now opens.
    if (!m_open.remove(key))
        m_open.insert(key);
    for (QVariant &entry : m_nodes) {
        // toMap() returns a copy, so the edited map has to be written back into the entry.
        QVariantMap card = entry.toMap();
        if (card.value(u"key"_s).toString() == key) {
            card.insert(u"open"_s, m_open.contains(key));
            entry = card;
        }
    }
    Q_EMIT openChanged();
}

QStringList OrgChartScreenState::openKeys() const
{
    // The order of a QSet is unspecified, so the keys come in no meaningful order.
    return {m_open.begin(), m_open.end()};
}

void OrgChartScreenState::openPerson(const QString &id)
{
    PeopleShell::instance().push(core::apiPath({u"people"_s, id}));
}

void OrgChartScreenState::refresh()
{
    // A second call while a reload is running does nothing.
    if (m_refreshing)
        return;
    m_refreshing = true;
    Q_EMIT changed();
    // The pointer is a parameter and not a capture: parameters live in the coroutine frame, while
    // the lambda object is gone once this statement ends. QPointer turns null if the screen is
    // destroyed during the wait.
    core::detach(
        [](QPointer<OrgChartScreenState> self) -> QCoro::Task<> {
            co_await refreshPeople();
            if (self) {
                self->m_refreshing = false;
                Q_EMIT self->changed();
            }
        }(QPointer<OrgChartScreenState>(this)),
        lcPeople(), "chart refresh");
}

void OrgChartScreenState::retry()
{
    // Unlike refresh(), this does not set the flag that asks the server for fresh data.
    peopleDirectory().invalidate();
}

} // namespace velto::people
