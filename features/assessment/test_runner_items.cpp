// The runner's answer editors as the view reads them: the question on screen with its options,
// order or pairs, and the changes each editor makes to the stored answer.

#include "core/json_text.h"
#include "features/assessment/test_runner_state.h"

#include <QHash>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::assessment {

namespace {

// "A" to "Z", then the number ("27", "28", …).
QString letterOf(int index)
{
    if (index < 26)
        return QString(QChar(u'A' + index));
    return QString::number(index + 1);
}

QStringList textsOf(const Json &value)
{
    // A value that is not an array, such as null for an unanswered question, gives an empty list,
    // so callers need no check of their own.
    QStringList out;
    if (value.is_array())
        for (const Json &entry : value)
            out.append(core::textOf(entry));
    return out;
}

QString editorOf(const AsmItem &item)
{
    // These three modes name their editor directly. The two-button true/false editor needs exactly
    // two options; a "truefalse" item with three falls back to the single-choice list.
    if (item.mode == u"multi" || item.mode == u"order" || item.mode == u"match")
        return item.mode;
    if (item.type == u"truefalse" && item.options.size() == 2)
        return u"truefalse"_s;
    return u"single"_s;
}

QString instructionGlyph(const QString &mode)
{
    if (mode == u"multi")
        return u"checklist"_s;
    if (mode == u"order")
        return u"swap_vert"_s;
    if (mode == u"match")
        return u"link"_s;
    // Single choice and unlisted modes share the tap icon.
    return u"touch_app"_s;
}

} // namespace

// Gives a full order even when the stored answer is missing or does not match the options. Stored
// ids come first, without unknown ones and repeats, then the options not yet placed in their own
// order. With options a, b, c, d and the answer c, x, c, a the result is c, a, b, d.
QStringList TestRunnerState::orderOf(const AsmItem &item) const
{
    QStringList ids;
    for (const AsmOption &option : item.options)
        ids.append(option.id);
    const QStringList answer = textsOf(answerOf(item.pos));
    // Nothing stored yet: the options' own order is shown, but it does not count as an answer
    // until moveOrder() or saveOrder() stores it.
    if (answer.isEmpty())
        return ids;
    QStringList order;
    for (const QString &id : answer)
        if (ids.contains(id) && !order.contains(id))
            order.append(id);
    for (const QString &id : ids)
        if (!order.contains(id))
            order.append(id);
    return order;
}

// Builds the map for the question on screen anew on each read, from the item and its stored
// answer. The keys "order", "pairs" and "pairLine" exist only for their own editor, while
// "options" is present for all.
QVariantMap TestRunnerState::item() const
{
    const AsmItem *item = current();
    if (!item)
        return {};
    const Json answer = answerOf(item->pos);
    const QString editor = editorOf(*item);
    // "clearable" leaves out order and match, whose answers are changed through moveOrder() and
    // choosePair() instead.
    QVariantMap view{
        {u"pos"_s, item->pos},
        {u"unitTitle"_s, item->unitTitle.toUpper()},
        {u"typeLabel"_s, item->typeLabel()},
        {u"context"_s, item->context.value_or(QString())},
        {u"stem"_s, item->stem},
        {u"instruction"_s, item->instruction()},
        {u"instructionGlyph"_s, instructionGlyph(item->mode)},
        {u"editor"_s, editor},
        {u"answered"_s, answerFilled(answer)},
        {u"clearable"_s, answerFilled(answer) && item->mode != u"order" && item->mode != u"match"},
        {u"flagged"_s, m_flagged.contains(item->pos)},
        {u"last"_s, m_index == itemCount() - 1}};

    // A multiple choice is stored as an array of ids and a single choice as one string. Order and
    // match answers are an array or an object, so for them the set stays empty and no option is
    // marked as selected.
    QSet<QString> picked;
    if (editor == u"multi")
        for (const QString &id : textsOf(answer))
            picked.insert(id);
    else if (answer.is_string())
        picked.insert(core::textOf(answer));
    QVariantList options;
    for (int i = 0; i < item->options.size(); ++i) {
        const AsmOption &option = item->options[i];
        options.append(QVariantMap{{u"id"_s, option.id},
                                   {u"letter"_s, letterOf(i)},
                                   {u"text"_s, option.text},
                                   {u"selected"_s, picked.contains(option.id)}});
    }
    view.insert(u"options"_s, options);

    if (editor == u"order") {
        // orderOf() returns ids alone, so the texts are looked up by id rather than by position.
        QHash<QString, QString> texts;
        for (const AsmOption &option : item->options)
            texts.insert(option.id, option.text);
        QVariantList cards;
        const QStringList order = orderOf(*item);
        for (int i = 0; i < order.size(); ++i)
            cards.append(QVariantMap{{u"id"_s, order[i]},
                                     {u"number"_s, i + 1},
                                     {u"text"_s, texts.value(order[i])},
                                     {u"first"_s, i == 0},
                                     {u"last"_s, i == order.size() - 1}});
        view.insert(u"order"_s, cards);
    }
    if (editor == u"match") {
        // Maps a right-hand id to its position, from which the partner's letter and text are
        // taken.
        QHash<QString, int> rightIndex;
        for (int i = 0; i < item->right.size(); ++i)
            rightIndex.insert(item->right[i].id, i);
        QVariantList rows;
        int paired = 0;
        for (int i = 0; i < item->left.size(); ++i) {
            const AsmOption &left = item->left[i];
            const std::string key = core::utf8(left.id);
            // The answer is an object from left id to right id. The type test must come first, as
            // an unanswered question holds null.
            const bool hasEntry = answer.is_object() && answer.contains(key);
            paired += hasEntry ? 1 : 0;
            const QString rightId = hasEntry ? core::textOf(answer.at(key)) : QString();
            // -1 stands for no partner to show: either there is no entry, or its id is not among
            // the right-hand options. That is why "hasEntry" and "paired" are separate keys.
            const int r = rightIndex.value(rightId, -1);
            rows.append(QVariantMap{
                {u"leftId"_s, left.id},
                {u"number"_s, i + 1},
                {u"text"_s, left.text},
                {u"paired"_s, r >= 0},
                {u"hasEntry"_s, hasEntry},
                {u"partner"_s, r >= 0 ? letterOf(r) + u".  "_s + item->right[r].text : QString()},
                {u"partnerLetter"_s, r >= 0 ? letterOf(r) : QString()},
                {u"partnerText"_s, r >= 0 ? item->right[r].text : QString()}});
        }
        view.insert(u"pairs"_s, rows);
        // Counts stored entries: two entries for five left items give "2 dari 5 butir sudah
        // dipasangkan".
        view.insert(u"pairLine"_s, QString::number(paired) + u" dari "_s +
                                       QString::number(item->left.size()) +
                                       u" butir sudah dipasangkan"_s);
    }
    return view;
}

void TestRunnerState::pickOption(const QString &optionId)
{
    const AsmItem *item = current();
    if (!item)
        return;
    // Outside multiple choice the id replaces the old answer. Tapping the chosen option again
    // keeps it; clearAnswer() is the way to remove it.
    if (item->mode != u"multi") {
        setAnswer(item->pos, core::utf8(optionId));
        return;
    }
    // In multiple choice a tap toggles the id.
    QStringList chosen = textsOf(answerOf(item->pos));
    if (chosen.contains(optionId))
        chosen.removeAll(optionId);
    else
        chosen.append(optionId);
    // Rebuilt in the options' order, so the stored list does not depend on the order of taps: with
    // options a, b, c, tapping c and then a stores a, c. Ids that are not among the options drop
    // out.
    Json list = Json::array();
    for (const AsmOption &option : item->options)
        if (chosen.contains(option.id))
            list.push_back(core::utf8(option.id));
    // Removing the last choice stores null, the same value clearAnswer() writes, rather than an
    // empty array.
    setAnswer(item->pos, list.empty() ? Json() : list);
}

void TestRunnerState::moveOrder(int from, int to)
{
    const AsmItem *item = current();
    if (!item)
        return;
    QStringList order = orderOf(*item);
    // Both positions must lie inside the list, as QList::move() requires valid indexes. This also
    // stops an empty list.
    if (from < 0 || from >= order.size() || to < 0 || to >= order.size())
        return;
    // The card is taken out and put back at its new index: moving 0 to 2 in a, b, c gives b, c, a.
    // The whole order is stored, not just the move.
    order.move(from, to);
    Json list = Json::array();
    for (const QString &id : order)
        list.push_back(core::utf8(id));
    setAnswer(item->pos, list);
}

// Stores the order as shown, even if no card was moved. Someone who agrees with the initial order
// can thereby answer, since orderOf() alone stores nothing.
void TestRunnerState::saveOrder()
{
    const AsmItem *item = current();
    if (!item)
        return;
    Json list = Json::array();
    for (const QString &id : orderOf(*item))
        list.push_back(core::utf8(id));
    setAnswer(item->pos, list);
}

// Lists the right-hand options for one left item, marking the current partner and those another
// left item holds. Choosing a held one moves it, which choosePair() carries out.
QVariantList TestRunnerState::pairChoices(const QString &leftId) const
{
    const AsmItem *item = current();
    if (!item)
        return {};
    const Json answer = answerOf(item->pos);
    const std::string key = core::utf8(leftId);
    const QString currentId =
        answer.is_object() && answer.contains(key) ? core::textOf(answer.at(key)) : QString();
    // Maps a right-hand id to the number, from 1, of the left item that holds it; 0 can therefore
    // mean unused below. The left item being edited is skipped, so its own partner gets no note.
    QHash<QString, int> usedBy;
    for (int i = 0; i < item->left.size(); ++i) {
        const std::string other = core::utf8(item->left[i].id);
        if (item->left[i].id != leftId && answer.is_object() && answer.contains(other))
            usedBy.insert(core::textOf(answer.at(other)), i + 1);
    }
    QVariantList out;
    for (int i = 0; i < item->right.size(); ++i) {
        const AsmOption &right = item->right[i];
        // If item 2 holds this option while item 1 is being edited, k is 2 and the note names
        // "butir 2".
        const int k = usedBy.value(right.id, 0);
        out.append(QVariantMap{{u"id"_s, right.id},
                               {u"letter"_s, letterOf(i)},
                               {u"text"_s, right.text},
                               {u"current"_s, right.id == currentId},
                               {u"note"_s, k > 0 ? u"Dipakai di butir "_s + QString::number(k) +
                                                       u" — memilih akan memindahkannya"_s
                                                 : QString()}});
    }
    return out;
}

void TestRunnerState::choosePair(const QString &leftId, const QString &rightId)
{
    const AsmItem *item = current();
    if (!item)
        return;
    // Works on a copy, so the stored answer changes only through setAnswer(), which also refuses
    // changes during a submit and queues the save.
    Json map = answerOf(item->pos);
    if (!map.is_object())
        map = Json::object();
    const std::string key = core::utf8(leftId);
    // An empty right id removes the pair. Erasing a key that is not there does nothing.
    if (rightId.isEmpty()) {
        map.erase(key);
    } else {
        const std::string right = core::utf8(rightId);
        // Keeps a right-hand option with one left item at most. From L1:R1, L2:R2, choosing R1 for
        // L2 erases L1's entry and leaves L2:R1. erase() returns the next iterator, so the loop
        // does not advance past a removed entry.
        for (auto it = map.begin(); it != map.end();) {
            if (it.key() != key && it.value() == right)
                it = map.erase(it);
            else
                ++it;
        }
        map[key] = right;
    }
    // Removing the last pair stores null, so the question has no answer again.
    setAnswer(item->pos, map.empty() ? Json() : map);
}

void TestRunnerState::clearAnswer()
{
    // Null goes through setAnswer() like any other value, so the removal is also queued and sent
    // to the server.
    if (const AsmItem *item = current())
        setAnswer(item->pos, Json());
}

// One cell per question, in the order of the items. Answers and flags are looked up by the item's
// pos, while the shown number and the current mark use its index; the two need not be equal.
QVariantList TestRunnerState::cells() const
{
    QVariantList out;
    if (!m_view)
        return out;
    for (int i = 0; i < m_view->items.size(); ++i) {
        const qint64 pos = m_view->items[i].pos;
        const bool answered = answerFilled(answerOf(pos));
        const bool flagged = m_flagged.contains(pos);
        const bool here = i == m_index;
        // The states are joined in words: an answered and flagged third question reads "Soal 3,
        // terjawab, ditandai".
        QString label = u"Soal "_s + QString::number(i + 1) +
                        (answered ? u", terjawab"_s : u", belum dijawab"_s);
        if (flagged)
            label += u", ditandai"_s;
        if (here)
            label += u", sedang dibuka"_s;
        out.append(QVariantMap{{u"number"_s, i + 1},
                               {u"answered"_s, answered},
                               {u"flagged"_s, flagged},
                               {u"current"_s, here},
                               {u"label"_s, label}});
    }
    return out;
}

// Figures for the submit dialog and the navigator. With 38 of 40 answered, "answered" is "38 dari
// 40", "unanswered" is 2 and the note warns that open questions score 0; at 0 unanswered that
// warning is left out.
QVariantMap TestRunnerState::submitFigures() const
{
    const int total = itemCount();
    const int answered = answeredCount();
    const int unanswered = total - answered;
    return {{u"answered"_s, QString::number(answered) + u" dari "_s + QString::number(total)},
            {u"unanswered"_s, unanswered},
            {u"flagged"_s, flaggedCount()},
            {u"navigatorLine"_s, QString::number(answered) + u" dari "_s + QString::number(total) +
                                     u" terjawab · "_s + QString::number(flaggedCount()) +
                                     u" ditandai"_s},
            {u"note"_s, unanswered == 0
                            ? u"Setelah dikumpulkan, jawaban tidak dapat diubah."_s
                            : u"Soal yang belum dijawab dinilai 0. Setelah dikumpulkan, jawaban "
                              u"tidak dapat diubah."_s}};
}

} // namespace velto::assessment
