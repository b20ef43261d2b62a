/*
 * Turns the shared directory into the filtered rows, chips, cards and index letters that QML binds
 * to. follow() takes in a new directory, rebuilds what is derived from it and runs apply(), which
 * tests the people in order and hands those that pass to the row model. Setters, pick() and
 * reset() only change a criterion and run apply() again. m_index and, once made, m_searchTexts run
 * parallel to the directory's people, so all three must change together. The search texts normally
 * come from a pool worker, and a generation number decides whether its result still counts.
 */
#include "features/people/people_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/people_match.h"
#include "core/work_pool.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "features/people/people_list_model.h"
#include "features/people/people_log.h"
#include "widgets/nav_state.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QSet>

#include <algorithm>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

namespace {

QVariantList optionList(const std::vector<FilterOption> &options, const QString &search)
{
    QVariantList list;
    // Both sides are lower-cased, so "jak" finds "Jakarta"; an empty search keeps each option in
    // its given order.
    const QString needle = search.toLower();
    for (const FilterOption &option : options)
        if (needle.isEmpty() || option.name.toLower().contains(needle))
            list.append(QVariantMap{{u"name"_s, option.name}, {u"count"_s, option.count}});
    return list;
}

QVariantMap chip(const QString &key, const QString &label, const QString &glyph, bool selected,
                 bool enabled)
{
    return {{u"key"_s, key},
            {u"label"_s, label},
            {u"glyph"_s, glyph},
            {u"selected"_s, selected},
            {u"enabled"_s, enabled}};
}

// The folded searchable texts of each person of a directory, in its order. Reads the
// directory only, so it may run on a worker thread.
std::vector<QString> searchTextsOf(const PeopleDirectory &directory)
{
    // One text is pushed per person, even when the optional fields are absent, because passes()
    // uses the same index here as in m_index.
    std::vector<QString> texts;
    texts.reserve(directory.people.size());
    for (const Person &p : directory.people) {
        QStringList fields;
        for (const auto &text :
             {std::optional<QString>(p.name()), std::optional<QString>(p.email()), p.phone(),
              p.code(), p.position(), p.employmentType(), p.department(), p.projectName(),
              p.location()})
            if (text)
                fields.append(*text);
        fields.append(p.projectNames());
        // The separator keeps neighbouring fields apart, so the end of a name and the start of an
        // email do not join into a word that neither holds.
        texts.push_back(core::foldText(fields.join(u" \u0000 "_s)));
    }
    return texts;
}

} // namespace

QVariantMap failureMap(std::exception_ptr error)
{
    // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null,
    // which failure() checks first. The ApiException branch alone fills code and status; the
    // others give a message only.
    try {
        std::rethrow_exception(error);
    } catch (const core::ApiException &e) {
        return {{u"message"_s, e.message()},
                {u"code"_s, e.code().value_or(QString())},
                {u"status"_s, e.status()}};
    } catch (const std::exception &e) {
        return {{u"message"_s, QString::fromUtf8(e.what())}};
    } catch (...) {
        return {{u"message"_s, QString()}};
    }
}

PeopleScreenState::PeopleScreenState(QObject *parent)
    : QObject(parent), m_rows(new PeopleListModel(this))
{
    PeopleDirectoryValue &value = peopleDirectory();
    connect(&value, &core::AsyncValueBase::changed, this, &PeopleScreenState::follow);
    connect(&core::VisibleFeatures::instance(), &core::VisibleFeatures::keysChanged, this,
            &PeopleScreenState::changed);
    // Run once by hand so that a directory already loaded shows at once. It ends in apply(), which
    // uses m_rows, hence the model is made in the initialiser list.
    follow();
    value.watch();
}

PeopleScreenState::~PeopleScreenState() = default;

void PeopleScreenState::follow()
{
    const auto current = peopleDirectory().shared();
    // Pointers are compared, not contents: a change of the loading or error state alone keeps the
    // same directory and skips the rebuild, while changed() below still goes out because phase()
    // may differ.
    if (current != m_directory) {
        // m_shown holds raw pointers into the directory, and this assignment may release the old
        // one. apply() must therefore run before anything reads m_shown again, and after the index
        // it depends on is rebuilt.
        m_directory = current;
        rebuildSearchIndex();
        startSearchTexts();
        apply();
    }
    Q_EMIT changed();
}

PeopleScreenState::Phase PeopleScreenState::phase() const
{
    const PeopleDirectoryValue &value = peopleDirectory();
    // An error wins over a directory that is still held, so a failed reload gives Failed even with
    // people loaded. Status 403 gives Denied; another status, such as 500, or another exception
    // type falls through to Failed.
    if (const auto error = value.error()) {
        try {
            std::rethrow_exception(error);
        } catch (const core::ApiException &e) {
            if (e.status() == 403)
                return Phase::Denied;
        } catch (...) {
        }
        return Phase::Failed;
    }
    return m_directory ? Phase::Ready : Phase::Loading;
}

QVariantMap PeopleScreenState::failure() const
{
    const auto error = peopleDirectory().error();
    return error ? failureMap(error) : QVariantMap();
}

void PeopleScreenState::rebuildSearchIndex()
{
    m_index.clear();
    if (!m_directory)
        return;
    m_index.reserve(m_directory->people.size());
    // The filters' fields are taken once per directory, so a chip only compares.
    for (const Person &p : m_directory->people) {
        Indexed entry;
        const auto type = p.employmentType();
        const auto position = p.position();
        entry.department = p.department();
        entry.location = p.location();
        entry.projects = p.projectNames();
        // Without a position the employment type stands in as the title, and the position filter
        // compares against this value.
        entry.title = position ? position : type;
        entry.internal = type == u"internal"_s;
        // A type other than "internal" counts as project. A person without a type is neither, and
        // so passes only while the type filter is "all".
        entry.project = type && *type != u"internal"_s;
        entry.off = p.isOff();
        entry.letter = letterOf(p);
        m_index.push_back(std::move(entry));
    }
}

void PeopleScreenState::startSearchTexts()
{
    m_searchTexts.clear();
    // Raised before the early return, so a worker still busy with an earlier directory is outdated
    // even when the new one is empty or gone.
    const int generation = ++m_searchGeneration;
    if (!m_directory || m_directory->people.empty())
        return;
    // The result travels in a shared box: awaiting a future copies what it holds.
    using Box = std::shared_ptr<std::vector<QString>>;
    // QPromise can only be moved; the shared pointer lets the worker's closure be copied.
    auto promise = std::make_shared<QPromise<Box>>();
    QFuture<Box> future = promise->future();
    promise->start();
    // The worker captures the directory's shared pointer and not this, so the records stay alive
    // while it reads them, even if the screen closes or a newer directory arrives.
    core::workPool().start([promise, directory = m_directory] {
        promise->addResult(std::make_shared<std::vector<QString>>(searchTextsOf(*directory)));
        promise->finish();
    });
    // The lambda takes its values as parameters because they are kept in the coroutine's frame;
    // captures would live in the temporary closure, which is gone before the await resumes.
    core::detach(
        [](QPointer<PeopleScreenState> self, QFuture<Box> texts, int started) -> QCoro::Task<> {
            const Box made = co_await texts;
            // The result is taken only if the screen still exists, no newer start or direct build
            // happened, and no texts are there. If directory A started as 1 and B as 2, A's late
            // result carries 1 and is dropped.
            if (self && self->m_searchGeneration == started && self->m_searchTexts.empty())
                self->m_searchTexts = std::move(*made);
        }(QPointer<PeopleScreenState>(this), future, generation),
        lcPeople(), "search texts");
}

void PeopleScreenState::ensureSearchTexts()
{
    // Equal sizes mean the texts are complete, which also covers an empty directory. Otherwise
    // they are made here on the calling thread, and the search waits for them.
    if (!m_directory || m_searchTexts.size() == m_directory->people.size())
        return;
    // Searched before the worker is done: made here, and its late result dropped.
    ++m_searchGeneration;
    m_searchTexts = searchTextsOf(*m_directory);
}

bool PeopleScreenState::passes(std::size_t index, const QStringList &tokens) const
{
    // The criteria combine with "and", and every token must occur. m_searchTexts is read only when
    // there are tokens, so apply() has to call ensureSearchTexts() before passing any.
    const Indexed &p = m_index[index];
    for (const QString &token : tokens)
        if (!m_searchTexts[index].contains(token))
            return false;
    // An absent department is unequal to any chosen one, so a person without it drops out while
    // this filter is set. Title and location behave the same way.
    if (m_dept && p.department != *m_dept)
        return false;
    if (m_project && !p.projects.contains(*m_project))
        return false;
    if (m_position && p.title != *m_position)
        return false;
    if (m_location && p.location != *m_location)
        return false;
    if (m_type == u"internal"_s && !p.internal)
        return false;
    if (m_type == u"projek"_s && !p.project)
        return false;
    if (m_status == u"aktif"_s && p.off)
        return false;
    if (m_status == u"off"_s && !p.off)
        return false;
    return true;
}

void PeopleScreenState::apply()
{
    m_shown.clear();
    m_shownLetters.clear();
    m_letters.clear();
    if (m_directory) {
        const QStringList tokens = core::searchTokens(m_query);
        // Without a search the texts are not needed, so the first display does not wait for the
        // worker.
        if (!tokens.isEmpty())
            ensureSearchTexts();
        // The set removes repeats and sorts: people with letters M, A, M give the index A, M,
        // whatever the server's order.
        std::set<QString> letters;
        for (std::size_t i = 0; i < m_directory->people.size(); ++i) {
            if (passes(i, tokens)) {
                // The pointer stays valid as long as m_directory holds this directory.
                // m_shownLetters gets its entry in the same step, which keeps the two lists
                // parallel.
                m_shown.push_back(&m_directory->people[i]);
                m_shownLetters.push_back(m_index[i].letter);
                letters.insert(m_index[i].letter);
            }
        }
        for (const QString &letter : letters)
            m_letters.append(letter);
    }
    m_rows->show(m_directory, m_shown, m_shownLetters, m_query.isEmpty());
    Q_EMIT filtersChanged();
}

void PeopleScreenState::setQuery(const QString &text)
{
    // Trimming comes before the comparison, so a space typed after "ana" does not filter again.
    const QString trimmed = text.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    apply();
}

void PeopleScreenState::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    apply();
}

QVariantList PeopleScreenState::chips() const
{
    QVariantList list;
    if (!m_directory)
        return list;
    if (m_directory->viewerCanSeeOff) {
        const QString label = m_status == u"off"_s   ? u"Off"_s
                              : m_status == u"all"_s ? u"Aktif & off"_s
                                                     : u"Aktif"_s;
        // "aktif" is the default status, so this chip counts as selected only for "off" and "all".
        list.append(chip(u"status"_s, label, u"toggle_on"_s, m_status != u"aktif"_s, true));
    }
    list.append(chip(u"department"_s, m_dept.value_or(u"Departemen"_s), u"apartment"_s,
                     m_dept.has_value(), true));
    list.append(chip(u"project"_s, m_project.value_or(u"Projek"_s), u"work_outline"_s,
                     m_project.has_value(), !m_directory->projectOptions.empty()));
    list.append(chip(u"location"_s, m_location.value_or(u"Lokasi"_s), u"place"_s,
                     m_location.has_value(), !m_directory->locationOptions.empty()));
    list.append(chip(u"position"_s, m_position.value_or(u"Jabatan"_s), u"badge"_s,
                     m_position.has_value(), true));
    return list;
}

QVariantList PeopleScreenState::typeOptions() const
{
    const auto label = [this](const QString &text, const QString &key) {
        const auto count = m_directory ? m_directory->count(key) : std::nullopt;
        // A missing or zero count leaves the bare label: 120 gives "Semua 120", 0 gives "Semua".
        return count && *count != 0 ? text + u" "_s + QString::number(*count) : text;
    };
    return {
        QVariantMap{{u"value"_s, u"all"_s}, {u"label"_s, label(u"Semua"_s, u"all"_s)}},
        QVariantMap{{u"value"_s, u"internal"_s}, {u"label"_s, label(u"Internal"_s, u"internal"_s)}},
        QVariantMap{{u"value"_s, u"projek"_s}, {u"label"_s, label(u"Projek"_s, u"projek"_s)}}};
}

bool PeopleScreenState::isFiltered() const
{
    // The resting state is type "all" with status "aktif", so choosing status "all" counts as
    // filtering, too.
    return !m_query.isEmpty() || m_dept || m_project || m_position || m_location ||
           m_type != u"all"_s || m_status != u"aktif"_s;
}

QVariantList PeopleScreenState::departmentCards() const
{
    if (!m_directory || isFiltered() || m_directory->departments.empty() ||
        m_directory->viewerRole == u"project_staff"_s)
        return {};
    return optionList(m_directory->departmentOptions, {});
}

QString PeopleScreenState::countLine() const
{
    return QString::number(m_shown.size()) + (isFiltered() ? u" hasil"_s : u" karyawan"_s);
}

bool PeopleScreenState::isIndexShown() const
{
    // Only the search text hides the index; the other filters do so just by leaving fewer than 30
    // people.
    return m_shown.size() >= 30 && m_query.isEmpty();
}

bool PeopleScreenState::hasOrgButton() const
{
    // The button is offered before a directory is loaded, whereas canCreate() stays false until
    // one grants the right.
    return !m_directory || m_directory->viewerRole != u"project_staff"_s;
}

bool PeopleScreenState::canCreate() const
{
    return m_directory && m_directory->canManageCreate;
}

bool PeopleScreenState::isChatOn() const
{
    return core::VisibleFeatures::instance().enabled(u"chat"_s);
}

QVariantMap PeopleScreenState::sheet(const QString &key, const QString &search) const
{
    if (!m_directory)
        return {};
    const QString needle = search.trimmed();
    QVariantMap result;
    const std::vector<FilterOption> *options = nullptr;
    std::optional<QString> current;
    if (key == u"status"_s) {
        // The status choices are built from the counts, with 0 for a missing one. The list is
        // local, so this branch returns its own result instead of pointing options at it.
        const std::vector<FilterOption> status{
            {u"Aktif"_s, m_directory->count(u"aktif"_s).value_or(0)},
            {u"Off"_s, m_directory->count(u"off"_s).value_or(0)}};
        result[u"title"_s] = u"Status"_s;
        result[u"options"_s] = optionList(status, needle);
        result[u"current"_s] = m_status == u"off"_s     ? u"Off"_s
                               : m_status == u"aktif"_s ? u"Aktif"_s
                                                        : QString();
        result[u"searchable"_s] = false;
        return result;
    }
    if (key == u"department"_s) {
        result[u"title"_s] = u"Departemen"_s;
        options = &m_directory->departmentOptions;
        current = m_dept;
    } else if (key == u"project"_s) {
        result[u"title"_s] = u"Projek"_s;
        options = &m_directory->projectOptions;
        current = m_project;
    } else if (key == u"location"_s) {
        result[u"title"_s] = u"Lokasi"_s;
        options = &m_directory->locationOptions;
        current = m_location;
    } else if (key == u"position"_s) {
        result[u"title"_s] = u"Jabatan"_s;
        options = &m_directory->positionOptions;
        current = m_position;
    } else {
        return {};
    }
    result[u"options"_s] = optionList(*options, needle);
    result[u"current"_s] = current.value_or(QString());
    // This looks at the full list, not at the matches: with 9 options the sheet stays searchable
    // even when the search leaves 2.
    result[u"searchable"_s] = options->size() > 8;
    return result;
}

void PeopleScreenState::pick(const QString &key, const QString &result)
{
    const std::optional<QString> value =
        result == u"__all__"_s ? std::nullopt : std::optional<QString>(result);
    // Clearing the status gives "all", not the default "aktif", since an empty value matches
    // neither name.
    if (key == u"status"_s)
        m_status = value == u"Off"_s ? u"off"_s : value == u"Aktif"_s ? u"aktif"_s : u"all"_s;
    else if (key == u"department"_s)
        m_dept = value;
    else if (key == u"project"_s)
        m_project = value;
    else if (key == u"location"_s)
        m_location = value;
    else if (key == u"position"_s)
        m_position = value;
    else
        return;
    apply();
}

void PeopleScreenState::pickDepartment(const QString &name)
{
    // From here on isFiltered() is true, so departmentCards() returns nothing until the filters
    // are cleared.
    m_dept = name;
    apply();
}

void PeopleScreenState::reset()
{
    // The members are set directly instead of through the setters, so the list is filtered once.
    m_query.clear();
    m_dept.reset();
    m_project.reset();
    m_position.reset();
    m_location.reset();
    m_type = u"all"_s;
    m_status = u"aktif"_s;
    apply();
}

void PeopleScreenState::refresh()
{
    if (m_refreshing)
        return;
    // Set before the coroutine starts, so a second pull meanwhile returns at the check above.
    m_refreshing = true;
    Q_EMIT changed();
    const QPointer<PeopleScreenState> self(this);
    core::detach(
        [](QPointer<PeopleScreenState> self) -> QCoro::Task<> {
            co_await refreshPeople();
            // The screen may have been destroyed during the wait; the QPointer is null then.
            if (self) {
                self->m_refreshing = false;
                Q_EMIT self->changed();
            }
        }(self),
        lcPeople(), "directory refresh");
}

void PeopleScreenState::employeeAdded()
{
    PeopleShell::instance().showToast(u"Karyawan ditambahkan"_s);
    refresh();
}

void PeopleScreenState::employeeFormFailed(const QString &message)
{
    PeopleShell::instance().showToast(message, true);
}

void PeopleScreenState::retry()
{
    // The outcome comes back through the directory's changed signal and follow(); m_refreshing is
    // not involved.
    peopleDirectory().invalidate();
}

int PeopleScreenState::firstRowOf(const QString &letter) const
{
    const auto &rows = m_rows->rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].letter == letter)
            return static_cast<int>(i);
    return -1;
}

double PeopleScreenState::jumpEstimate(int row, double textScale) const
{
    // The letter headers above the target: one per distinct letter among the rows before it.
    const auto &rows = m_rows->rows();
    QSet<QString> letters;
    // The clamp keeps a negative row from becoming a huge unsigned bound.
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(std::max(0, row)); ++i)
        letters.insert(rows[i].letter);
    // Row 10 with two letters above it gives 660 + 230 + 60 = 950 at scale 1, and 990 + 230 + 90 =
    // 1310 at 1.5: the 230 does not scale.
    return row * 66.0 * textScale + 230.0 + double(letters.size()) * 30.0 * textScale;
}

const Person *PeopleScreenState::find(const QString &id) const
{
    // Searches the whole directory, not just the rows shown. The result points into m_directory
    // and must not be kept past the next follow().
    return m_directory ? m_directory->byId(id) : nullptr;
}

void PeopleScreenState::openPerson(const QString &id)
{
    PeopleShell::instance().push(core::apiPath({u"people"_s, id}));
}

void PeopleScreenState::chat(const QString &id, const QString &callType)
{
    if (const Person *p = find(id))
        core::detach(chatWith(*p, callType.isEmpty() ? std::nullopt : std::optional(callType),
                              QPointer<QObject>(this)),
                     lcPeople(), "chat");
}

void PeopleScreenState::call(const QString &id)
{
    if (const Person *p = find(id))
        callPerson(*p, this);
}

void PeopleScreenState::openChart()
{
    PeopleShell::instance().push(u"/people/org"_s);
}

QVariantMap PeopleScreenState::photo(const QString &id) const
{
    const Person *p = find(id);
    if (!p || !p->avatarUrl())
        return {};
    // m_directory is set here, since find() returned a person. Someone without a sub is never
    // taken for the viewer.
    const bool isMe = p->sub() && *p->sub() == m_directory->me;
    return {{u"url"_s, *p->avatarUrl()},
            {u"name"_s, p->name()},
            {u"subtitle"_s, p->subtitle()},
            {u"actions"_s, photoActions(*p, isChatOn(), isMe)}};
}

void PeopleScreenState::photoAction(const QString &id, const QString &action)
{
    // "audio" goes through the chat with a call type, while "call" uses callPerson(); another
    // action does nothing.
    if (action == u"chat"_s)
        chat(id);
    else if (action == u"audio"_s)
        chat(id, u"audio"_s);
    else if (action == u"call"_s)
        call(id);
}

} // namespace velto::people
