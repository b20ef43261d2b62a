/*
 * Runs the people search behind a picker and keeps its latest result for the view. Typing restarts
 * a timer whose timeout calls search, while start and searchNow call it directly. Each search
 * takes a new number from m_counter, and its answer is stored only if that number is still
 * current. Excluded ids are filtered on reading, so the stored answer stays whole.
 */
#include "features/engagement/person_picker_state.h"

#include "core/async.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

PersonPickerState::PersonPickerState(QObject *parent) : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { search(m_query); });
}

QString PersonPickerState::view() const
{
    // The error comes first: a failed search leaves the earlier people and m_answered in place,
    // and m_error is cleared only by a later success.
    if (!m_error.isEmpty())
        return u"error"_s;
    if (!m_answered)
        return u"loading"_s;
    return people().isEmpty() ? u"empty"_s : u"data"_s;
}

QVariantList PersonPickerState::people() const
{
    QVariantList shown;
    for (const QVariant &p : m_people)
        if (!m_exclude.contains(p.toMap().value(u"sub"_s).toString()))
            shown.append(p);
    return shown;
}

void PersonPickerState::start()
{
    search(QString());
}

void PersonPickerState::setQuery(const QString &text)
{
    m_query = text;
    m_debounce.start();
}

void PersonPickerState::searchNow()
{
    m_debounce.stop();
    search(m_query);
}

void PersonPickerState::search(const QString &text)
{
    // The lambda captures nothing because it is destroyed when search returns, while the coroutine
    // still needs its arguments, which live in its own frame.
    auto run = [](QPointer<PersonPickerState> self, QString q, int number) -> QCoro::Task<> {
        try {
            const QList<EPerson> found = co_await EngageApi::instance().people(q);
            if (!self || number != self->m_counter)
                co_return;
            QVariantList maps;
            for (const EPerson &p : found)
                maps.append(p.toVariant());
            self->m_people = maps;
            self->m_error.clear();
            self->m_answered = true;
        } catch (const std::exception &e) {
            if (!self || number != self->m_counter)
                co_return;
            self->m_error = errText(e);
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this, text.trimmed(), ++m_counter), lcEngage(), "person search");
}

} // namespace velto::engage

#include "moc_person_picker_state.cpp"
