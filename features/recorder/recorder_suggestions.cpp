/*
 * Turns the suggestions for each heard name into rows of selectable chips and keeps at most one
 * chosen attendee per name. A reset builds the mentions and preselects strong matches, choose
 * changes single choices, and rows, the confirm label and chosen are computed from the same list
 * on each call. Row and chip numbers are positions in that list, so they hold only until the next
 * reset. People are compared by their key throughout.
 */
#include "features/recorder/recorder_suggestions.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// A number is accepted as its JSON text, so 7 gives "7"; a missing key, null or any other type
// gives an empty string.
QString suggestionText(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key))
        return {};
    const Json &v = map[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number())
        return QString::fromStdString(v.dump());
    return {};
}

double suggestionScore(const Json &candidate)
{
    return candidate.contains("score") && candidate["score"].is_number()
               ? candidate["score"].get<double>()
               : 0.0;
}

} // namespace

AttendeeSuggestionsState::AttendeeSuggestionsState(QObject *parent) : QObject(parent) {}

void AttendeeSuggestionsState::reset(const std::vector<Json> &suggestions,
                                     const QSet<QString> &present)
{
    m_mentions.clear();
    m_present = present;
    for (const Json &s : suggestions) {
        Mention m;
        m.mention = suggestionText(s, "mention");
        m.evidence = suggestionText(s, "evidence");
        double firstScore = 0;
        if (s.is_object() && s.contains("candidates") && s["candidates"].is_array())
            for (const Json &c : s["candidates"])
                if (c.is_object()) {
                    // Only the score of the first usable candidate decides the preselection;
                    // entries that are not maps are skipped and do not count as first.
                    if (m.candidates.empty())
                        firstScore = suggestionScore(c);
                    m.candidates.push_back(Attendee::fromDirectory(c, u"ai"_s));
                }
        // A first score of 0.75 is enough and 0.74 is not. When the first candidate already
        // attends, nothing is preselected, even if a second one follows.
        if (!m.candidates.empty() && firstScore >= kPreselectScore &&
            !present.contains(m.candidates.front().key()))
            m.choice = m.candidates.front();
        // A mention named twice keeps its first place and the later suggestion.
        const auto same = std::find_if(m_mentions.begin(), m_mentions.end(),
                                       [&](const Mention &o) { return o.mention == m.mention; });
        if (same != m_mentions.end())
            *same = std::move(m);
        else
            m_mentions.push_back(std::move(m));
    }
    Q_EMIT changed();
}

Attendee AttendeeSuggestionsState::guestOf(const Mention &m) const
{
    Attendee guest;
    guest.name = m.mention;
    guest.source = u"ai"_s;
    return guest;
}

QVariantList AttendeeSuggestionsState::rows() const
{
    QVariantList out;
    for (const Mention &m : m_mentions) {
        QVariantList chips;
        for (const Attendee &c : m.candidates)
            chips.append(QVariantMap{{u"label"_s, c.position && !c.position->isEmpty()
                                                      ? c.name + u" · "_s + *c.position
                                                      : c.name},
                                     {u"selected"_s, m.choice && m.choice->key() == c.key()},
                                     {u"enabled"_s, !m_present.contains(c.key())}});
        // The guest has no directory id, so a chosen candidate that has one never marks the guest
        // chip as well.
        const bool guestChosen = m.choice && !m.choice->id && m.choice->key() == guestOf(m).key();
        out.append(QVariantMap{
            {u"mention"_s, u"\""_s + m.mention + u"\""_s},
            {u"evidence"_s, m.evidence.isEmpty() ? QString() : u"…"_s + m.evidence + u"…"_s},
            {u"chips"_s, chips},
            {u"guestLabel"_s,
             m.candidates.empty() ? u"Tambah sebagai tamu"_s : u"Tamu (bukan di atas)"_s},
            {u"guestSelected"_s, guestChosen}});
    }
    return out;
}

QString AttendeeSuggestionsState::confirmLabel() const
{
    const auto n = std::count_if(m_mentions.begin(), m_mentions.end(),
                                 [](const Mention &m) { return m.choice.has_value(); });
    return u"Konfirmasi ("_s + QString::number(n) + u")"_s;
}

void AttendeeSuggestionsState::choose(int row, int chip, bool on)
{
    if (row < 0 || row >= int(m_mentions.size()))
        return;
    Mention &m = m_mentions[std::size_t(row)];
    // The size is cast to int so that chip -1, the guest, is compared as a signed number and
    // passes.
    if (chip >= int(m.candidates.size()) || chip < -1)
        return;
    // Repeats the rule behind the disabled chips: someone who already attends cannot be chosen.
    if (chip >= 0 && m_present.contains(m.candidates[std::size_t(chip)].key()))
        return;
    const Attendee picked = chip < 0 ? guestOf(m) : m.candidates[std::size_t(chip)];
    // Switching off clears the choice only if that chip still holds it. Moving from A to B
    // therefore ends with B, whether "A off" arrives before or after "B on".
    if (on)
        m.choice = picked;
    else if (m.choice && m.choice->key() == picked.key())
        m.choice.reset();
    Q_EMIT changed();
}

std::vector<Attendee> AttendeeSuggestionsState::chosen() const
{
    std::vector<Attendee> out;
    for (const Mention &m : m_mentions)
        if (m.choice)
            out.push_back(*m.choice);
    return out;
}

} // namespace velto::recorder

#include "moc_recorder_suggestions.cpp"
