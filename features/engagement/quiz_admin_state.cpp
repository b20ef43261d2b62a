/*
 * Runs the quiz question bank screen: it asks whether the user administers, loads the filtered
 * list and applies switches and deletions. start has to come first, since load does nothing until
 * runContext opens the gate. Searching, choosing a category and retrying all end in load, which
 * starts runLoad. The requests are detached coroutines sharing m_items and m_busy; as the object
 * can be destroyed while one waits, they check a QPointer after the wait.
 */
#include "features/engagement/quiz_admin_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_load.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/quiz_editor_state.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::engage {

namespace {

QString quizDifficultyWord(qint64 difficulty)
{
    if (difficulty == 1)
        return u"Mudah"_s;
    return difficulty == 2 ? u"Sedang"_s : u"Sulit"_s;
}

QVariantMap quizPill(const QString &text, const QString &tone)
{
    return {{u"text"_s, text}, {u"tone"_s, tone}};
}

} // namespace

QuizAdminState::QuizAdminState(QObject *parent)
    : QObject(parent), m_debounce(core::Clock::instance().createTimer())
{
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, &QuizAdminState::load);
}

QuizAdminState::~QuizAdminState() = default;

void QuizAdminState::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT changed();
    m_debounce->start(350ms);
}

QString QuizAdminState::view() const
{
    return loadView(bool(m_items), m_error);
}

QString QuizAdminState::summary() const
{
    if (!m_items)
        return {};
    const auto active = std::count_if(m_items->cbegin(), m_items->cend(),
                                      [](const QuizQuestion &q) { return q.active; });
    return QString::number(m_items->size()) + u" soal · "_s + QString::number(active) + u" aktif"_s;
}

QVariantList QuizAdminState::cards() const
{
    QVariantList list;
    if (!m_items)
        return list;
    for (const QuizQuestion &q : *m_items) {
        // An answer index outside the options shows a dash instead of reading past the list: with
        // 4 options, 0 to 3 are valid.
        const bool known = q.answer >= 0 && q.answer < q.options.size();
        QVariantList pills = {
            quizPill(q.category, u"info"_s), quizPill(quizDifficultyWord(q.difficulty), u"kraft"_s),
            quizPill(QString::number(q.options.size()) + u" opsi"_s, u"neutral"_s)};
        if (!q.active)
            pills.append(quizPill(u"Nonaktif"_s, u"warn"_s));
        list.append(
            QVariantMap{{u"id"_s, q.id},
                        {u"question"_s, q.question},
                        {u"answer"_s, u"Jawaban: "_s + (known ? q.options.at(q.answer) : u"—"_s)},
                        {u"pills"_s, pills},
                        {u"active"_s, q.active},
                        {u"busy"_s, m_busy.contains(q.id)},
                        {u"switchLabel"_s, q.active ? u"Nonaktifkan soal"_s : u"Aktifkan soal"_s}});
    }
    return list;
}

QStringList QuizAdminState::ids() const
{
    QStringList list;
    if (m_items)
        for (const QuizQuestion &q : *m_items)
            list.append(q.id);
    return list;
}

void QuizAdminState::start()
{
    // The bank is neither shown nor asked for until the context says the user administers;
    // the placeholder stands meanwhile.
    core::detach(runContext(), lcEngage(), "quiz context");
}

QCoro::Task<> QuizAdminState::runContext()
{
    QPointer<QuizAdminState> self(this);
    try {
        const EngageContext context = co_await EngageApi::instance().context();
        if (!self)
            co_return;
        self->m_canAdmin = context.canAdmin;
        self->m_gateOpen = context.canAdmin;
        Q_EMIT self->changed();
        if (context.canAdmin)
            self->load();
        // Ending here keeps the fallback below for failures only; falling through would open the
        // gate for a user the context just turned down.
        co_return;
    } catch (const std::exception &) {
    }
    // Without a context the screen stays usable; the server still answers for itself.
    if (!self)
        co_return;
    // m_canAdmin is not touched, so after a failed first check only a 403 can lock the screen.
    self->m_gateOpen = true;
    self->load();
}

void QuizAdminState::load()
{
    // Stopping the timer lets an immediate load take the place of a waiting search, so one change
    // isn't loaded twice. Text typed while the gate is closed isn't lost: runLoad reads m_search
    // when it runs.
    m_debounce->stop();
    if (!m_gateOpen)
        return;
    core::detach(runLoad(), lcEngage(), "quiz load");
}

void QuizAdminState::retry()
{
    m_error.clear();
    Q_EMIT changed();
    load();
}

void QuizAdminState::clearSearch()
{
    m_search.clear();
    Q_EMIT changed();
    load();
}

void QuizAdminState::chooseCategory(const QString &category)
{
    m_category = category;
    Q_EMIT changed();
    load();
}

QCoro::Task<> QuizAdminState::runLoad()
{
    QPointer<QuizAdminState> self(this);
    // Each load takes a number and applies its outcome only while that number is the newest. If
    // load 1 answers after load 2 began, m_generation is 2 and the outcome of 1 is dropped, even
    // if it is an error.
    const quint64 generation = ++m_generation;
    const QString category = m_category;
    const QString text = m_search.trimmed();
    try {
        QuizBank bank = co_await EngageApi::instance().quizQuestions(category, text);
        if (!self || generation != self->m_generation)
            co_return;
        self->m_items = std::make_unique<QList<QuizQuestion>>(std::move(bank.items));
        // An answer without categories keeps the chips from before.
        if (!bank.categories.isEmpty())
            self->m_categories = bank.categories;
        self->m_error.clear();
        Q_EMIT self->changed();
    } catch (const std::exception &e) {
        if (!self || generation != self->m_generation)
            co_return;
        qCDebug(lcEngage) << "quiz load failed:" << e.what();
        // The server is the one that decides who administers: its refusal locks the screen
        // whatever the context said.
        if (const auto *api = dynamic_cast<const core::ApiException *>(&e);
            api && api->status() == 403)
            self->m_refused = true;
        // m_items is kept, so a failed reload doesn't discard the list loaded before.
        self->m_error = errText(e);
        Q_EMIT self->changed();
    }
}

void QuizAdminState::toggle(const QString &id, bool active)
{
    // One switch request per question: a second one for the same id is ignored until the first has
    // finished, while other questions can be switched meanwhile.
    if (!m_items || m_busy.contains(id))
        return;
    core::detach(runToggle(id, active), lcEngage(), "quiz switch");
}

// Takes the id by value because the coroutine can go on after toggle has returned, when a
// reference might no longer have its string.
QCoro::Task<> QuizAdminState::runToggle(QString id, bool active)
{
    QPointer<QuizAdminState> self(this);
    // Looked up anew each time, since a load or a deletion during the wait can move or remove the
    // question. It dereferences m_items, which must be set.
    const auto place = [&]() -> qsizetype {
        for (qsizetype i = 0; i < self->m_items->size(); ++i)
            if (self->m_items->at(i).id == id)
                return i;
        return -1;
    };
    const qsizetype at = place();
    if (at < 0)
        co_return;
    // The card shows its new state before the server answers; this copy keeps the whole question
    // for the way back.
    const QuizQuestion before = m_items->at(at);
    QuizQuestion changed = before;
    changed.active = active;
    (*m_items)[at] = changed;
    m_busy.insert(id);
    // The local copy named changed hides the signal, hence the explicit this.
    Q_EMIT this->changed();
    try {
        co_await EngageApi::instance().updateQuestion(id, changed.toJson());
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Back where it stood, unless a newer list no longer holds it.
        if (self->m_items) {
            const qsizetype now = place();
            if (now >= 0)
                (*self->m_items)[now] = before;
        }
        Q_EMIT self->toast(errText(e), true);
    }
    if (!self)
        co_return;
    // Reached after success and failure alike; an id left in m_busy would block that card's
    // switch.
    self->m_busy.remove(id);
    Q_EMIT self->changed();
}

QString QuizAdminState::questionText(const QString &id) const
{
    if (m_items)
        for (const QuizQuestion &q : *m_items)
            if (q.id == id)
                return q.question;
    return {};
}

void QuizAdminState::remove(const QString &id)
{
    core::detach(runRemove(id), lcEngage(), "quiz delete");
}

QCoro::Task<> QuizAdminState::runRemove(QString id)
{
    QPointer<QuizAdminState> self(this);
    try {
        // Unlike the switch, a deletion changes the list only once the server has confirmed it, so
        // a failure needs no rollback, just the message.
        co_await EngageApi::instance().deleteQuestion(id);
        if (!self)
            co_return;
        if (self->m_items)
            self->m_items->removeIf([&](const QuizQuestion &q) { return q.id == id; });
        Q_EMIT self->changed();
        Q_EMIT self->toast(u"Soal dihapus"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT self->toast(errText(e), true);
    }
}

void QuizAdminState::edit(QuizEditorState *editor, const QString &id) const
{
    if (!editor)
        return;
    if (m_items && !id.isEmpty())
        for (const QuizQuestion &q : *m_items)
            if (q.id == id) {
                editor->setup(&q, m_categories, m_category);
                return;
            }
    // Also reached for an id that is not in the list: the editor then gets no question, as for a
    // new one, along with the chips and the chosen category.
    editor->setup(nullptr, m_categories, m_category);
}

} // namespace velto::engage

#include "moc_quiz_admin_state.cpp"
