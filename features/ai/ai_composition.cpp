/*
 * Presents a team-composition proposal to QML and swaps a picked person for an alternative through
 * the API. setData() keeps the host's map in m_host and a JSON form in m_data, and the getters for
 * the card's texts and rows read m_data. A swap reply replaces m_data alone, so binding the
 * unchanged host map again does not undo it. m_busy admits one swap at a time and is cleared on
 * success and failure alike.
 */
#include "features/ai/ai_composition.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_variant.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_json.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

namespace {

QString compositionText(const core::Json &map, const char *key)
{
    return json::text(json::at(map, key)).value_or(QString());
}

bool unavailable(const core::Json &person)
{
    // Only an explicit false makes a person unavailable. A missing field or one that is not a
    // boolean counts as available.
    const core::Json &a = json::at(person, "available");
    return a.is_boolean() && !a.get<bool>();
}

// "S1 · ±5 th", with the unavailability when asked for.
QString personLine(const core::Json &person, bool withAvailability)
{
    QStringList parts;
    // Absent parts leave no stray separator: years "5" without an education gives just "±5 th".
    if (const auto e = json::str(json::at(person, "education")))
        parts.append(*e);
    if (const auto y = json::str(json::at(person, "years")))
        parts.append(u"±"_s + *y + u" th"_s);
    if (withAvailability && unavailable(person)) {
        if (const auto why = json::str(json::at(person, "availability")))
            parts.append(*why);
    }
    return parts.join(u" · "_s);
}

QString warningLine(const core::Json &pick)
{
    QStringList parts;
    // The availability text is shown only for an unavailable person, and it comes before the
    // flags.
    if (unavailable(pick)) {
        if (const auto why = json::str(json::at(pick, "availability")))
            parts.append(*why);
    }
    const core::Json &flags = json::at(pick, "flags");
    if (flags.is_array()) {
        // Entries for which json::str yields nothing are passed over, so one odd flag does not
        // hide the others.
        for (const core::Json &f : flags) {
            if (const auto t = json::str(f))
                parts.append(*t);
        }
    }
    return parts.join(u" · "_s);
}

} // namespace

AiCompositionState::AiCompositionState(QObject *parent)
    : AiCompositionState(screenApi().client(), parent)
{}

AiCompositionState::AiCompositionState(core::VovOda &client, QObject *parent)
    : QObject(parent), m_client(client)
{}

QVariantMap AiCompositionState::data() const
{
    // This returns the map the host set, even after a swap. The current proposal is in
    // composition().
    return m_host;
}

void AiCompositionState::setData(const QVariantMap &data)
{
    // The same map again keeps a swap's result; a new one from the answer replaces it.
    if (data == m_host)
        return;
    m_host = data;
    m_data = core::fromVariant(data);
    Q_EMIT changed();
}

QString AiCompositionState::paket() const
{
    return compositionText(m_data, "paket");
}

bool AiCompositionState::isGenerated() const
{
    return compositionText(m_data, "status") == u"generated"_s;
}

QVariantList AiCompositionState::slotRows() const
{
    QVariantList out;
    for (const core::Json &slot : json::maps(json::at(m_data, "slots"))) {
        // The order of picks here is the order swapPick() indexes, so both must take the list from
        // json::maps in the same way.
        const auto picks = json::maps(json::at(slot, "picks"));
        QVariantList pickRows;
        for (const core::Json &p : picks) {
            pickRows.append(
                QVariantMap{{u"name"_s, json::str(json::at(p, "name")).value_or(u"-"_s)},
                            {u"meta"_s, personLine(p, false)},
                            {u"warning"_s, warningLine(p)},
                            {u"unavailable"_s, unavailable(p)}});
        }
        const core::Json &shortfall = json::at(slot, "shortfall");
        QString shortText;
        // The text stays empty for a missing, zero or negative shortfall, which lets the card tell
        // that nothing is lacking.
        if (shortfall.is_number() && shortfall.get<double>() > 0)
            shortText =
                u"Kurang %1 orang — minta Velto AI mencari lagi atau longgarkan syarat."_s.arg(
                    *json::text(shortfall));
        // Id "1", position "Ahli", two picks and a count of 3 give "1. Ahli · 2/3". The first
        // number is the picks present, the second the count asked for.
        const QString line =
            compositionText(slot, "id") + u". "_s + compositionText(slot, "position") + u" · "_s +
            QString::number(picks.size()) + u"/"_s + compositionText(slot, "count");
        out.append(QVariantMap{{u"line"_s, line},
                               {u"position"_s, compositionText(slot, "position")},
                               {u"shortfall"_s, shortText},
                               {u"picks"_s, pickRows}});
    }
    return out;
}

QString AiCompositionState::agreeText() const
{
    return u"Setuju dengan komposisi "_s + compositionText(m_data, "compositionId") +
           u". Silakan buatkan CV dan dokumennya."_s;
}

QString AiCompositionState::changeText() const
{
    return u"Saya ingin mengubah usulan komposisi "_s + compositionText(m_data, "compositionId") +
           u"."_s;
}

QVariantList AiCompositionState::alternatives(int slot)
{
    const auto slots = json::maps(json::at(m_data, "slots"));
    QVariantList out;
    // An index outside the slots is treated like a slot without alternatives: the list stays empty
    // and the toast below explains it.
    if (slot >= 0 && slot < static_cast<int>(slots.size())) {
        int number = 0;
        for (const core::Json &a :
             json::maps(json::at(slots[static_cast<size_t>(slot)], "alternatives")))
            out.append(QVariantMap{{u"number"_s, ++number},
                                   {u"name"_s, json::str(json::at(a, "name")).value_or(u"-"_s)},
                                   {u"subtitle"_s, personLine(a, true)}});
    }
    if (out.isEmpty())
        Q_EMIT toast(
            u"Belum ada alternatif untuk posisi ini. Minta Velto AI mencari kandidat lain."_s,
            false);
    return out;
}

void AiCompositionState::swap(int slot, int pick, int alternative)
{
    // Refused while another swap is running, and once the documents have been generated, since the
    // card then only shows.
    if (!m_busy && !isGenerated())
        swapPick(slot, pick, alternative);
}

QCoro::Task<> AiCompositionState::swapPick(int slot, int pick, int alternative)
{
    // A local copy, because m_data can be replaced by setData() or a reply. The request is put
    // together from it before the await.
    const auto slots = json::maps(json::at(m_data, "slots"));
    if (slot < 0 || slot >= static_cast<int>(slots.size()))
        co_return;
    const core::Json &s = slots[static_cast<size_t>(slot)];
    const auto picks = json::maps(json::at(s, "picks"));
    // Indexes come from QML and may be stale after the proposal changed, so a bad one ends here
    // before m_busy is set.
    if (pick < 0 || pick >= static_cast<int>(picks.size()) || alternative < 0)
        co_return;
    // The server gets the slot's id and the pick's key rather than their positions; the
    // alternative is sent as an index.
    core::Json body{{"slot", json::at(s, "id")},
                    {"pick", json::at(picks[static_cast<size_t>(pick)], "key")},
                    {"alternative", alternative}};
    const QString path = u"/ai/compositions"_s +
                         core::apiPath({compositionText(m_data, "compositionId"), u"swap"_s});
    QPointer<AiCompositionState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        const core::Json reply = co_await m_client.post(path, body);
        if (!self)
            co_return;
        // A reply that is not an object leaves the current proposal on screen. Its rows are
        // refreshed by the changed() at the end.
        if (reply.is_object())
            m_data = reply;
        if (const auto note = json::str(json::at(reply, "note")))
            Q_EMIT toast(*note, false);
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message(), false);
    } catch (...) {
        if (self)
            Q_EMIT toast(u"Gagal menukar kandidat."_s, false);
    }
    // Success and both handlers meet here, so m_busy is released on each path and the buttons come
    // back.
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::ai

#include "moc_ai_composition.cpp"
