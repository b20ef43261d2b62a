/*
 * Keeps two separate lists behind a multi-select sheet: the picker's rows, which follow the
 * search, and m_picked, which holds copies and so outlives the rows they came from. A toggle reads
 * a row by its index in the current rows, then adds a copy or removes the picks with that id. The
 * getters rebuild their values from these lists on each call, so a view must read them again on
 * rowsChanged or pickedChanged.
 */
#include "features/center/letters/multi_user_sheet_state.h"

#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/search/search_picker_state.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

MultiUserSheetState::MultiUserSheetState(QObject *parent)
    : MultiUserSheetState(CenterApi::instance(), parent)
{}

MultiUserSheetState::MultiUserSheetState(CenterApi &api, QObject *parent) : QObject(parent)
{
    // The shared spec is copied before its title changes, so the one behind the pointer from
    // letterUser() keeps its own title.
    auto spec = std::make_shared<PickerSpec>(*pickers::letterUser(api));
    spec->title = u"Disposisikan kepada"_s;
    m_picker = new SearchPickerState(std::move(spec), this);
    connect(m_picker, &SearchPickerState::changed, this, &MultiUserSheetState::rowsChanged);
}

MultiUserSheetState::~MultiUserSheetState() = default;

QVariantList MultiUserSheetState::rows() const
{
    QVariantList out;
    for (const PickItem &row : m_picker->rows()) {
        // The avatar shows the initials of the full name ("?" without one), also for a person
        // listed under their e-mail.
        out.append(QVariantMap{
            {u"id"_s, row.id},
            {u"name"_s, row.name},
            {u"subtitle"_s, row.subtitle.value_or(QString())},
            {u"initials"_s, fmt::initialsOf(row.raw.value(u"full_name"_s).toString())}});
    }
    return out;
}

QVariantList MultiUserSheetState::picked() const
{
    QVariantList out;
    for (const PickItem &item : m_picked)
        out.append(QVariantMap{{u"id"_s, item.id},
                               {u"name"_s, item.name},
                               {u"subtitle"_s, item.subtitle.value_or(QString())}});
    return out;
}

QStringList MultiUserSheetState::pickedIds() const
{
    QStringList ids;
    for (const PickItem &item : m_picked)
        ids.append(item.id);
    return ids;
}

QString MultiUserSheetState::countText() const
{
    return QString::number(m_picked.size()) + u" dipilih"_s;
}

QString MultiUserSheetState::buttonText() const
{
    return u"Pilih "_s + QString::number(m_picked.size()) + u" orang"_s;
}

void MultiUserSheetState::start()
{
    // Clearing comes before the search, so the first rows of a reopened sheet find no old ticks.
    m_picked.clear();
    Q_EMIT pickedChanged();
    m_picker->search(QString());
}

void MultiUserSheetState::toggle(int index)
{
    // The index counts in the rows as they are now. One out of range, such as 5 after a new search
    // left three rows, does nothing.
    const auto &rows = m_picker->rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    const PickItem &row = rows.at(static_cast<std::size_t>(index));
    // A pick is recognised by id, not by index, so a person picked in an earlier search is
    // unticked when found again at another place.
    if (pickedIds().contains(row.id)) {
        remove(row.id);
        return;
    }
    // The change of subtitle below needs a copy, as row refers to the picker's own entry.
    PickItem item = row;
    // A picked person is named as in the row and described by the position alone.
    item.subtitle = row.raw.value(u"position"_s).toString();
    m_picked.push_back(std::move(item));
    Q_EMIT pickedChanged();
}

void MultiUserSheetState::remove(const QString &id)
{
    // Erasing keeps the order of the remaining picks. An id that nobody has removes nothing and
    // sends no signal.
    const auto removed = std::erase_if(m_picked, [&id](const PickItem &p) { return p.id == id; });
    if (removed > 0)
        Q_EMIT pickedChanged();
}

} // namespace velto::center::letters

#include "moc_multi_user_sheet_state.cpp"
