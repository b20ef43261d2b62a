/*
 * Turns touches and keys on an index strip into labels of the alphabet A to Z and "#". Touches and
 * typed keys go through one rule for finding a label with entries, while steps search in their own
 * direction. The active label is the shared state: it decides whether a touch reports, and
 * release() empties it.
 */
#include "features/people/az_index.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

AzIndexState::AzIndexState(QObject *parent) : QObject(parent) {}

QStringList AzIndexState::alphabet()
{
    static const QStringList labels = [] {
        QStringList list;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            list.append(QString(QChar(c)));
        list.append(u"#"_s);
        return list;
    }();
    return labels;
}

void AzIndexState::setLetters(const QStringList &letters)
{
    // A new set leaves m_active as it is, even if that label has no entries now.
    if (letters == m_letters)
        return;
    m_letters = letters;
    Q_EMIT lettersChanged();
}

namespace {

// The label at index, or the nearest one with entries: first towards "#", then towards "A".
QString nearestWithEntries(int index, const QStringList &letters)
{
    const QStringList &labels = AzIndexState::alphabet();
    const auto last = static_cast<int>(labels.size()) - 1;
    // With no letters set, every label counts as having entries.
    if (letters.isEmpty() || letters.contains(labels[index]))
        return labels[index];
    // With entries for C and M, F gives M although C is closer; U finds nothing down to "#" and
    // turns back to M.
    for (int i = index + 1; i <= last; ++i)
        if (letters.contains(labels[i]))
            return labels[i];
    for (int i = index - 1; i >= 0; --i)
        if (letters.contains(labels[i]))
            return labels[i];
    return labels[index];
}

} // namespace

QString AzIndexState::hit(double y, double height, const QStringList &letters)
{
    const auto last = static_cast<int>(alphabet().size()) - 1;
    // A strip without height has no positions: every touch counts as its top.
    const double fraction = height > 0 ? y / height : 0.0;
    // On a height of 270, y 105 gives 10.5, so index 10, "K". A drag above the strip clamps to
    // "A", and y equal to the height gives 27, clamped to "#".
    return nearestWithEntries(std::clamp(static_cast<int>(std::floor(fraction * 27)), 0, last),
                              letters);
}

void AzIndexState::touch(double y, double height)
{
    const QString label = hit(y, height, m_letters);
    if (label == m_active)
        return;
    // Set before the signals, so that a handler reading active sees the new label.
    m_active = label;
    Q_EMIT activeChanged();
    Q_EMIT letterChosen(label);
}

void AzIndexState::key(const QString &label)
{
    const auto at = static_cast<int>(alphabet().indexOf(label.toUpper()));
    if (at >= 0)
        choose(nearestWithEntries(at, m_letters));
}

void AzIndexState::step(int delta)
{
    const QStringList &labels = alphabet();
    const auto count = static_cast<int>(labels.size());
    // One place outside the list, so that the first step lands on "A" or "#". The search does not
    // wrap: past either end nothing is chosen.
    const int from = m_active.isEmpty() ? (delta > 0 ? -1 : count) : labels.indexOf(m_active);
    for (int i = from + delta; i >= 0 && i < count; i += delta) {
        if (m_letters.isEmpty() || m_letters.contains(labels[i])) {
            choose(labels[i]);
            return;
        }
    }
}

void AzIndexState::choose(const QString &label)
{
    if (label != m_active) {
        m_active = label;
        Q_EMIT activeChanged();
    }
    // Sent even for the label already active, unlike in touch().
    Q_EMIT letterChosen(label);
}

void AzIndexState::release()
{
    if (m_active.isEmpty())
        return;
    // Once this is empty, a touch on the same label reports again.
    m_active.clear();
    Q_EMIT activeChanged();
}

} // namespace velto::people
