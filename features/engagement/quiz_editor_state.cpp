/*
 * Holds one quiz question while it is edited and sends it to the server. Setup fills the fields
 * from an existing question or with blanks, the setters and option methods change them, and save
 * runs check before handing the request to the detached runSave. An empty m_id marks a new
 * question and decides the title, the call that is made and the closing message. m_busy spans the
 * request and turns away a second save.
 */
#include "features/engagement/quiz_editor_state.h"

#include "core/async.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QuizEditorState::QuizEditorState(QObject *parent) : QObject(parent)
{
    setup(nullptr, {}, {});
}

QuizEditorState::~QuizEditorState() = default;

void QuizEditorState::setup(const QuizQuestion *question, const QStringList &categories,
                            const QString &category)
{
    m_id = question ? question->id : QString();
    m_active = question ? question->active : true;
    m_question = question ? question->question : QString();
    m_category = question ? question->category : category;
    m_explanation = question ? question->explanation : QString();
    // A question without options gets four blank ones, so the list is not empty here and the clamp
    // below has a valid upper bound.
    m_options =
        question && !question->options.isEmpty() ? question->options : QStringList(4, QString());
    // A stored answer outside the list is pulled to its nearest end: answer 7 with four options
    // becomes 3.
    m_answer =
        int(std::clamp<qint64>(question ? question->answer : 0, 0, qint64(m_options.size()) - 1));
    m_difficulty = question ? int(question->difficulty) : 1;
    m_categories = categories;
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

QString QuizEditorState::title() const
{
    return m_id.isEmpty() ? u"Soal baru"_s : u"Ubah soal"_s;
}

void QuizEditorState::setAnswer(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_answer = index;
    Q_EMIT changed();
}

QString QuizEditorState::letter(int index)
{
    return QString(QChar(u'A' + index));
}

// Stores the text without emitting optionsChanged, so bindings on options are not refreshed by
// this edit.
void QuizEditorState::setOption(int index, const QString &text)
{
    if (index >= 0 && index < m_options.size())
        m_options[index] = text;
}

void QuizEditorState::addOption()
{
    if (!canAdd())
        return;
    m_options.append(QString());
    Q_EMIT optionsChanged();
}

void QuizEditorState::removeOption(int index)
{
    if (!canRemove() || index < 0 || index >= m_options.size())
        return;
    // With m_answer at 2, removing option 0 makes it 1, while removing option 3 leaves it at 2.
    m_options.removeAt(index);
    // The same option stays marked; when the marked one goes, the first takes its place.
    if (index == m_answer)
        m_answer = 0;
    else if (index < m_answer)
        --m_answer;
    Q_EMIT optionsChanged();
    Q_EMIT changed();
}

QString QuizEditorState::check() const
{
    if (m_question.trimmed().isEmpty())
        return u"Tulis pertanyaannya"_s;
    if (m_category.trimmed().isEmpty())
        return u"Isi kategori"_s;
    // The tests run on trimmed copies, so an option of spaces counts as empty and "Ya" equals "Ya
    // ". Case still tells options apart.
    QStringList trimmed;
    for (const QString &o : m_options)
        trimmed.append(o.trimmed());
    if (trimmed.size() < 2 || trimmed.contains(QString()))
        return u"Isi semua opsi (2–6 opsi)"_s;
    if (trimmed.removeDuplicates() > 0)
        return u"Opsi tidak boleh sama"_s;
    return {};
}

void QuizEditorState::save()
{
    if (m_busy)
        return;
    if (const QString failed = check(); !failed.isEmpty()) {
        Q_EMIT toast(failed, true);
        return;
    }
    core::detach(runSave(), lcEngage(), "quiz save");
}

QCoro::Task<> QuizEditorState::runSave()
{
    // The editor can be destroyed while the request runs, so after the await its members are
    // reached only through self.
    QPointer<QuizEditorState> self(this);
    core::Json options = core::Json::array();
    for (const QString &o : m_options)
        options.push_back(o.trimmed().toStdString());
    core::Json body = {{"question", m_question.trimmed().toStdString()},
                       {"options", options},
                       {"answer", m_answer},
                       {"category", m_category.trimmed().toStdString()},
                       {"explanation", m_explanation.trimmed().toStdString()},
                       {"difficulty", m_difficulty}};
    // This copy lives in the coroutine, so the closing message still knows whether it was a create
    // or an update.
    const QString id = m_id;
    if (!id.isEmpty())
        body["active"] = m_active;
    // Set before the first await, so a second save is already refused when control returns to the
    // caller.
    m_busy = true;
    Q_EMIT changed();
    try {
        if (id.isEmpty())
            co_await EngageApi::instance().createQuestion(std::move(body));
        else
            co_await EngageApi::instance().updateQuestion(id, std::move(body));
        if (!self)
            co_return;
        self->m_busy = false;
        Q_EMIT self->changed();
        Q_EMIT self->saved(id.isEmpty() ? u"Soal ditambahkan"_s : u"Soal diperbarui"_s);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The sheet stays open with everything typed, for another try.
        self->m_busy = false;
        Q_EMIT self->changed();
        Q_EMIT self->toast(errText(e), true);
    }
}

} // namespace velto::engage

#include "moc_quiz_editor_state.cpp"
