/*
 * Drafts, edits and submits the report of a business trip. A draft starts from a prompt built out
 * of the page's bundle and the user's notes, and the answer is split at a marker into summary and
 * outcomes. These texts live here, apart from the bundle, and are read from the trip only when
 * setDetail attaches a different page, so a bundle reload leaves the user's typing alone. Drafting
 * and submitting each have a busy flag but share one error text, and both coroutines check that
 * this object still exists before touching it after a wait.
 */
#include "features/travel/trip_report_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/travel/live_trip_sharer.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcTravel)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

// Sums by label, in order of first appearance, so categories with the same label merge. Amounts of
// 100,000 and 25,000 under one label and 50,000 under another give two parts, 125,000 and 50,000.
// A missing amount adds 0.
QString costs(const std::vector<Json> &expenses)
{
    std::vector<std::pair<QString, double>> groups;
    for (const Json &expense : expenses) {
        const QString category = tripText(expense, "category");
        const QString label = category.isEmpty() ? QString() : categoryLabel(category);
        const double amount = center::fmt::number(core::memberOf(expense, "amount")).value_or(0);
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&label](const auto &group) { return group.first == label; });
        if (found == groups.end())
            groups.emplace_back(label, amount);
        else
            found->second += amount;
    }
    if (groups.empty())
        return u"-"_s;
    QStringList parts;
    for (const auto &[label, total] : groups)
        parts.append(label + u' ' + center::fmt::idr(total));
    return parts.join(u", "_s);
}

// A finished entry reads "- 2025-03-04 09:00 Rapat @ Kantor (terlaksana)". The place and the mark
// are left out when they don't apply.
QString itineraryLines(const Json &trip)
{
    QStringList lines;
    for (const Json &item : center::CenterApi::rows(core::memberOf(trip, "itinerary"))) {
        QString line = u"- "_s + tripText(item, "date") + u' ' + tripText(item, "time") + u' ' +
                       tripText(item, "title");
        if (const QString place = tripText(item, "place"); !place.isEmpty())
            line += u" @ "_s + place;
        // Only a JSON boolean true counts; the number 1 or the text "true" does not.
        if (core::memberOf(item, "done") == Json(true))
            line += u" (terlaksana)"_s;
        lines.append(line);
    }
    return lines.isEmpty() ? u"-"_s : lines.join(u'\n');
}

} // namespace

QString reportPrompt(const Json &bundle, const QString &notes)
{
    const Json t = center::CenterApi::map(core::memberOf(bundle, "trip"));
    const std::vector<Json> checkins = center::CenterApi::rows(core::memberOf(bundle, "checkins"));
    // Three check-ins with two inside the radius appear in the prompt as "3x (2 di dalam radius
    // lokasi)".
    const auto within = std::count_if(checkins.begin(), checkins.end(), [](const Json &c) {
        return core::memberOf(c, "within_radius") == Json(true);
    });
    const QString project = tripText(t, "project_name");
    const QString trimmedNotes = notes.trimmed();
    // The "---HASIL---" marker requested here is what splitDraft cuts at, so the two must change
    // together. Blank project, notes, costs and itinerary become "-". The total is the trip's own
    // expense_total, not the sum of the groups listed before it.
    return u"Tolong susun laporan perjalanan dinas singkat dan profesional dalam Bahasa Indonesia "
           u"(tanpa basa-basi, tanpa judul markdown berlebihan).\nBagian 1 \"Ringkasan\" (1–3 "
           u"paragraf: tujuan, kegiatan utama, hasil). Bagian 2 setelah baris \"---HASIL---\": "
           u"poin-poin hasil, keputusan, dan tindak lanjut (siapa, kapan).\nJangan mengarang "
           u"fakta yang tidak ada di data/catatan; tulis \"(perlu dilengkapi)\" bila kurang.\n\n"
           u"Data perjalanan:\n- Kode: "_s +
           tripText(t, "code") + u"\n- Judul: "_s + tripText(t, "title") + u"\n- Keperluan: "_s +
           tripText(t, "purpose") + u"\n- Projek: "_s + (project.isEmpty() ? u"-"_s : project) +
           u"\n- Tujuan: "_s + tripText(t, "destination_name") + u' ' +
           tripText(t, "destination_address") + u"\n- Tanggal: "_s + tripText(t, "start_date") +
           u" s.d. "_s + tripText(t, "end_date") + u"\n- Transportasi: "_s +
           transportLabel(tripText(t, "transport_mode")) + u' ' + tripText(t, "transport_notes") +
           u"\n- Check-in: "_s + QString::number(checkins.size()) + u"x ("_s +
           QString::number(within) + u" di dalam radius lokasi)\n- Biaya: "_s +
           costs(center::CenterApi::rows(core::memberOf(bundle, "expenses"))) + u" (total "_s +
           center::fmt::idr(center::fmt::number(core::memberOf(t, "expense_total")).value_or(0)) +
           u")\nItinerary:\n"_s + itineraryLines(t) + u"\n\nCatatan pemohon:\n"_s +
           (trimmedNotes.isEmpty() ? u"-"_s : trimmedNotes);
}

// An answer of "**Ringkasan**", "A", "---HASIL---", "B" on four lines gives summary "A" and
// outcomes "B". Without a marker the whole answer is the summary and outcomes stays unset.
ReportDraft splitDraft(const QString &answer)
{
    // Tolerates other letter case and spaces inside the marker, such as "--- Hasil ---".
    static const QRegularExpression separator(u"-{3}\\s*HASIL\\s*-{3}"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    // Anchored to the start of the text, so the word "Ringkasan" further on in the summary is
    // kept.
    static const QRegularExpression heading(u"^\\s*\\**Ringkasan\\**:?\\s*"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = answer.split(separator);
    ReportDraft draft;
    draft.summary = QString(parts.value(0)).replace(heading, QString()).trimmed();
    // Text after a repeated marker is joined back on a new line, not lost. A marker with nothing
    // after it gives an empty value, which differs from unset: it clears the outcomes.
    if (parts.size() > 1)
        draft.outcomes = parts.mid(1).join(u'\n').trimmed();
    return draft;
}

TripReportState::TripReportState(QObject *parent) : TripReportState(TravelApi::instance(), parent)
{}

TripReportState::TripReportState(TravelApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void TripReportState::setDetail(TripDetailScreenState *detail)
{
    // Setting the same page again must stop here, or the stored report would overwrite unsaved
    // text.
    if (detail == m_detail)
        return;
    m_detail = detail;
    // With no page the empty object clears both texts and the AI mark. The notes are not part of
    // the trip and stay as they are.
    const Json t = detail ? detail->trip() : Json::object();
    m_summary = tripText(t, "report_summary");
    m_outcomes = tripText(t, "report_outcomes");
    m_ai = core::memberOf(t, "report_ai_generated") == Json(true);
    Q_EMIT changed();
    Q_EMIT textsChanged();
}

Json TripReportState::bundle() const
{
    // Empty until the page has loaded its detail; the prompt builder then works with blank fields.
    return m_detail && m_detail->detail() ? *m_detail->detail() : Json::object();
}

void TripReportState::setSummary(const QString &text)
{
    // Returning on equal text ends the loop when an input bound to this value writes it straight
    // back. Editing leaves the AI mark set, so a corrected draft is still submitted as AI
    // generated.
    if (text == m_summary)
        return;
    m_summary = text;
    Q_EMIT textsChanged();
}

void TripReportState::setOutcomes(const QString &text)
{
    if (text == m_outcomes)
        return;
    m_outcomes = text;
    Q_EMIT textsChanged();
}

void TripReportState::setNotes(const QString &text)
{
    if (text == m_notes)
        return;
    m_notes = text;
    Q_EMIT textsChanged();
}

QColor TripReportState::aiCardTone(bool dark)
{
    return dark ? QColor::fromRgba(0xFF2A1A22) : QColor::fromRgba(0xFFFBEFF4);
}

void TripReportState::draft()
{
    // One draft at a time. The task sets the flag before its first wait, so a second tap already
    // finds it set.
    if (m_drafting)
        return;
    core::detach(draftTask(), lcTravel(), "trip report draft");
}

QCoro::Task<> TripReportState::draftTask()
{
    QPointer<TripReportState> self(this);
    m_drafting = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        // The prompt is fixed before the wait; notes typed while the answer is pending don't reach
        // it.
        const QString prompt = reportPrompt(bundle(), m_notes);
        const QString answer = co_await m_api.aiDraft(prompt);
        if (!self)
            co_return;
        // An empty answer is reported as an error and leaves the current texts and the AI mark
        // untouched.
        if (answer.isEmpty()) {
            m_error = u"Velto AI tidak memberi jawaban."_s;
        } else {
            const ReportDraft draft = splitDraft(answer);
            // The draft replaces the summary outright, while the outcomes are replaced only if the
            // answer had the marker.
            m_summary = draft.summary;
            if (draft.outcomes)
                m_outcomes = *draft.outcomes;
            m_ai = true;
            Q_EMIT textsChanged();
        }
    } catch (...) {
        if (!self)
            co_return;
        m_error = center::errorText(std::current_exception());
    }
    m_drafting = false;
    Q_EMIT changed();
}

void TripReportState::submit()
{
    if (m_saving)
        return;
    // Counted after trimming: "  Rapat ok " has 8 characters and is refused here without a
    // request, through the same signal as a failed submission.
    if (m_summary.trimmed().size() < 10) {
        m_error = u"Ringkasan minimal 10 karakter."_s;
        Q_EMIT changed();
        Q_EMIT refused();
        return;
    }
    core::detach(submitTask(), lcTravel(), "trip report");
}

QCoro::Task<> TripReportState::submitTask()
{
    QPointer<TripReportState> self(this);
    m_saving = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        // The id and the report's values are copied into locals before the wait. Edits made
        // meanwhile don't alter the request, and the id can still be compared with the sharer's
        // after this object is gone.
        const QString id = tripText(center::CenterApi::map(core::memberOf(bundle(), "trip")), "id");
        const bool ai = m_ai;
        const std::optional<QString> outcomes = center::fmt::nn(Json(core::utf8(m_outcomes)));
        const QString summary = m_summary.trimmed();
        Json reply = co_await m_api.report(id, ai, outcomes, summary);
        // The report ends the trip, so this device stops sending its position for it, whether
        // or not the screen is still shown.
        if (LiveTripSharer &sharer = LiveTripSharer::instance(); sharer.tripId() == id)
            sharer.stop();
        if (!self)
            co_return;
        // Cleared before the page and the listeners are told, so their handlers don't find the
        // form still saving.
        m_saving = false;
        Q_EMIT changed();
        // The page may have closed during the wait, which leaves this pointer null; the report
        // counts as submitted all the same.
        if (m_detail)
            m_detail->reportSubmitted(std::move(reply));
        Q_EMIT submitted();
        // Leaves here so that success doesn't fall through to the refused signal below.
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        m_error = center::errorText(std::current_exception());
    }
    // Only a failed request gets this far; the texts are kept, so the user can submit again.
    m_saving = false;
    Q_EMIT changed();
    Q_EMIT refused();
}

} // namespace velto::travel

#include "moc_trip_report_state.cpp"
