/*
 * Turns the JSON of one tender into the maps and lists that a detail page displays, one function
 * per card. The functions share no state: each reads its fields from the argument and returns a
 * fresh value, so they can be called in any order. Absent fields end as a left-out entry, a dash
 * or an empty text, depending on the card. Labels and tones come from the shared vocabulary
 * helpers, while this code chooses the fallbacks, the order and the joining of parts.
 */
#include "features/insights/tender_detail_cards.h"

#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_records.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::insights {

namespace {

namespace fmt = center::fmt;

// An address that isWebAddress() rejects is treated like a missing one. Callers and the page
// therefore need to test only for an empty text to know that there is nothing to open.
QString webOrEmpty(const Json &map, const char *key)
{
    const QString link = trimmedAt(map, key);
    return isWebAddress(link) ? link : QString();
}

// An empty value becomes a dash and the row stays. A caller that wants the row to disappear must
// test the value before calling.
QVariantMap row(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label},
            {u"value"_s, value.isEmpty() ? u"—"_s : value},
            {u"copyable"_s, copyable}};
}

// Anything but an array gives an empty list. Entries are not filtered, so the result has as many
// texts as the array has entries.
QStringList texts(const Json &value)
{
    QStringList out;
    if (value.is_array())
        for (const Json &entry : value)
            out.append(core::textOf(entry));
    return out;
}

// A missing number is formatted as 0, so a term without a weight still gets its "+" part.
QString whole(std::optional<double> n)
{
    return fmt::numFmt(n.value_or(0));
}

} // namespace

QVariantMap tenderHeader(const Json &t, const QDateTime &now)
{
    // Title, agency, score and badges are taken from the tile map instead of being derived a
    // second time, so a change in tenderTile() reaches this header too.
    const QVariantMap tile = tenderTile(t, now);
    // The page names each source with its package code.
    QVariantList badges;
    const std::vector<Json> sources = tenderBadges(t);
    const QVariantList shown = tile.value(u"badges"_s).toList();
    // Source and badge are paired by position, which holds only while tenderTile() lists its
    // badges in the order of tenderBadges(). The loop ends at the shorter of the two lists, so
    // neither index runs out of range.
    for (size_t i = 0; i < sources.size() && i < static_cast<size_t>(shown.size()); ++i) {
        QVariantMap badge = shown[static_cast<qsizetype>(i)].toMap();
        const QString code = trimmedAt(sources[i], "code");
        // Code "123" turns the text "A" into "A · 123" and the label "A" into "A, kode 123". A
        // source without a code keeps its badge unchanged.
        if (!code.isEmpty()) {
            badge[u"text"_s] = badge.value(u"text"_s).toString() + u" · "_s + code;
            badge[u"label"_s] = badge.value(u"label"_s).toString() + u", kode "_s + code;
        }
        badges.append(badge);
    }
    QVariantList chips;
    const QString phase = trimmedAt(t, "phase");
    if (!phase.isEmpty())
        chips.append(QVariantMap{{u"text"_s, u"Tahap: "_s + phaseLabel(phase)},
                                 {u"tone"_s, phaseTone(phase)}});
    const QString status = trimmedAt(t, "status");
    // Only the phase chip is optional. Status, score level and deadline are appended even when
    // their fields are empty, so the list holds three or four chips and the status chip is first
    // or second.
    chips.append(QVariantMap{{u"text"_s, status.isEmpty() ? QString() : tenderStatusLabel(status)},
                             {u"tone"_s, tenderStatusTone(status)}});
    const QString level = trimmedAt(t, "score_level");
    const std::optional<double> score = numOf(core::memberOf(t, "score"));
    // An empty level is passed as nullopt rather than as an empty text, together with the numeric
    // score.
    chips.append(QVariantMap{
        {u"text"_s, scoreLevelLabel(level)},
        {u"tone"_s, scoreTone(level.isEmpty() ? std::nullopt : std::optional(level), score)}});
    const auto [deadline, deadlineTone] =
        deadlineCountdown(trimmedAt(t, "deadline_at"), intOf(core::memberOf(t, "days_left")), now);
    chips.append(QVariantMap{{u"text"_s, deadline}, {u"tone"_s, deadlineTone}});
    QVariantList money;
    // The test is for the presence of a number, not its size: an amount of 0 is still listed. HPS
    // comes before Pagu.
    for (const auto &[key, label] : {std::pair{"hps", u"HPS"_s}, std::pair{"pagu", u"Pagu"_s}})
        if (const std::optional<double> n = numOf(core::memberOf(t, key)))
            money.append(QVariantMap{{u"label"_s, label}, {u"amount"_s, fmt::idr(*n)}});
    QVariantList opens;
    const QString spse = webOrEmpty(t, "spse_url");
    const QString sirup = webOrEmpty(t, "sirup_url");
    const QString url = webOrEmpty(t, "url");
    if (!spse.isEmpty())
        opens.append(QVariantMap{{u"label"_s, u"Buka di SPSE"_s}, {u"url"_s, spse}});
    if (!sirup.isEmpty())
        opens.append(QVariantMap{{u"label"_s, u"Buka di SiRUP"_s}, {u"url"_s, sirup}});
    // The general page is offered only when neither specific link exists. Its address is returned
    // under "url" in any case, so that key can be filled while "opens" does not contain it.
    if (opens.isEmpty() && !url.isEmpty())
        opens.append(QVariantMap{{u"label"_s, u"Buka halaman tender"_s}, {u"url"_s, url}});
    return {{u"title"_s, tile.value(u"title"_s)},
            {u"place"_s, tile.value(u"agency"_s)},
            {u"score"_s, tile.value(u"score"_s)},
            {u"scoreTone"_s, tile.value(u"scoreTone"_s)},
            {u"scoreLabel"_s, tile.value(u"scoreLabel"_s)},
            {u"badges"_s, badges},
            {u"chips"_s, chips},
            {u"money"_s, money},
            {u"opens"_s, opens},
            {u"url"_s, url}};
}

QVariantList tenderStatusChips(const Json &t)
{
    // A status that matches none of the known keys leaves every chip unselected.
    const QString current = core::memberText(t, "status", QString());
    QVariantList out;
    for (const QString &key : tenderStatusKeys())
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, tenderStatusLabel(key)},
                               {u"tone"_s, tenderStatusTone(key)},
                               {u"selected"_s, key == current}});
    return out;
}

QVariantList tenderPackageRows(const Json &t)
{
    QVariantList out;
    // Rows added through this helper vanish when their field is empty. The rows for source and
    // deadline further down skip it and are always present.
    const auto add = [&](const QString &label, const char *key) {
        if (const QString v = trimmedAt(t, key); !v.isEmpty())
            out.append(row(label, v));
    };
    add(u"Metode"_s, "method");
    // The qualification is shown only as an addition to the class: a class with qualification
    // "Kecil" reads as its label followed by " · Kecil". Without a class the qualification gets no
    // row here.
    if (const QString cls = trimmedAt(t, "method_class"); !cls.isEmpty()) {
        QString value = methodClassLabel(cls);
        if (const QString q = trimmedAt(t, "qualification"); !q.isEmpty())
            value += u" · "_s + q;
        out.append(row(u"Kelas metode"_s, value));
    }
    add(u"Kategori"_s, "category");
    add(u"Tahap"_s, "stage");
    // The raw value is read and only null drops the row, unlike the text fields around it, which
    // drop out when empty.
    if (const Json &year = core::memberOf(t, "fiscal_year"); !year.is_null())
        out.append(row(u"Tahun anggaran"_s, core::textOf(year)));
    add(u"Lokasi"_s, "location");
    add(u"Klien CRM"_s, "client_name");
    const QString sourceName = trimmedAt(t, "source_name");
    // The source key stands in for a missing name; with both empty, row() shows the dash.
    out.append(row(u"Sumber"_s, sourceName.isEmpty() ? trimmedAt(t, "source_key") : sourceName));
    // The two package codes are the only rows marked copyable.
    if (const QString v = trimmedAt(t, "kode_rup"); !v.isEmpty())
        out.append(row(u"Kode RUP"_s, v, true));
    if (const QString v = trimmedAt(t, "kode_tender"); !v.isEmpty())
        out.append(row(u"Kode tender"_s, v, true));
    if (const QString v = trimmedAt(t, "published_at"); !v.isEmpty())
        out.append(row(u"Diumumkan"_s, fmt::fmtDateTime(v)));
    out.append(row(u"Batas akhir"_s, fmt::fmtDateTime(trimmedAt(t, "deadline_at"))));
    if (const QString v = trimmedAt(t, "first_seen_at"); !v.isEmpty())
        out.append(row(u"Pertama terlihat"_s, fmt::fmtDateTime(v)));
    return out;
}

QVariantList tenderSchedule(const Json &t)
{
    QVariantList out;
    for (const Json &entry : center::CenterApi::rows(core::memberOf(t, "schedule"))) {
        const QString name = trimmedAt(entry, "name");
        QString when = fmt::fmtDateTime(trimmedAt(entry, "start"));
        // An end time goes on a second line after a dash; an entry without one stays on a single
        // line.
        if (const QString end = trimmedAt(entry, "end"); !end.isEmpty())
            when += u"\n– "_s + fmt::fmtDateTime(end);
        out.append(QVariantMap{{u"name"_s, name.isEmpty() ? u"—"_s : name}, {u"when"_s, when}});
    }
    return out;
}

QVariantMap tenderScoreCard(const Json &t)
{
    const Json detail = center::CenterApi::map(core::memberOf(t, "score_detail"));
    const std::vector<Json> matched = center::CenterApi::rows(core::memberOf(detail, "matched"));
    const QString notes = trimmedAt(detail, "notes");
    const std::optional<double> bonus = fmt::number(core::memberOf(detail, "client_bonus"));
    // An empty map means there is nothing to explain, even if the tender has a score. A bonus of 0
    // counts as present here but gives an empty bonus text below, so the card can appear with its
    // title alone.
    if (matched.empty() && notes.isEmpty() && !bonus)
        return {};
    QVariantList terms;
    for (const Json &term : matched)
        terms.append(QVariantMap{{u"text"_s, textAt(term, "term") + u" +"_s +
                                                 whole(numOf(core::memberOf(term, "weight")))},
                                 {u"group"_s, trimmedAt(term, "group")}});
    const std::optional<double> score = numOf(core::memberOf(t, "score"));
    // llround takes halves away from zero: a score of 72.5 reads "Mengapa skor 73". A missing
    // score reads as 0.
    return {
        {u"title"_s, u"Mengapa skor %1"_s.arg(std::llround(score.value_or(0)))},
        {u"terms"_s, terms},
        {u"bonus"_s, bonus && *bonus != 0 ? u"Bonus klien: +"_s + fmt::numFmt(*bonus) : QString()},
        {u"notes"_s, notes}};
}

QVariantList tenderPhases(const Json &t)
{
    QVariantList out;
    for (const Json &step : center::CenterApi::rows(core::memberOf(t, "timeline"))) {
        const bool current = flag(step, "current");
        const bool reached = flag(step, "reached");
        const QString label = textAt(step, "label");
        const QString source = trimmedAt(step, "source");
        const QString at = trimmedAt(step, "at");
        QString line;
        // A step needs a source or a time to get a line; a code alone leaves it empty. Source "A",
        // code "12" and a time give "A · 12 — " and the formatted time, while a time alone appears
        // without the dash.
        if (!source.isEmpty() || !at.isEmpty()) {
            QStringList origin;
            for (const QString &part : {source, trimmedAt(step, "code")})
                if (!part.isEmpty())
                    origin.append(part);
            QStringList parts;
            if (!origin.isEmpty())
                parts.append(origin.join(u" · "_s));
            if (!at.isEmpty())
                parts.append(fmt::fmtDateTime(at));
            line = parts.join(u" — "_s);
        }
        // current is tested before reached, so a step with both flags is drawn and described as
        // the current one. Either flag gives it the tone of its phase; a step with neither gets
        // "ink3".
        out.append(QVariantMap{
            {u"label"_s, label},
            {u"icon"_s, current   ? u"radio_button_checked"_s
                        : reached ? u"check_circle"_s
                                  : u"radio_button_unchecked"_s},
            {u"tone"_s, current || reached ? phaseTone(trimmedAt(step, "phase")) : u"ink3"_s},
            {u"current"_s, current},
            {u"reached"_s, reached},
            {u"line"_s, line},
            {u"url"_s, webOrEmpty(step, "url")},
            {u"openTip"_s, u"Buka di "_s + (source.isEmpty() ? u"sumber"_s : source)},
            {u"access"_s, label + (current   ? u", tahap saat ini"_s
                                   : reached ? u", sudah dilalui"_s
                                             : u", belum"_s)}});
    }
    return out;
}

QVariantMap tenderOpportunity(const Json &t)
{
    const QString verdict = trimmedAt(t, "opportunity");
    const Json detail = center::CenterApi::map(core::memberOf(t, "opportunity_detail"));
    // A missing risk leaves the risk text empty instead of showing 0, since "Risiko 0/100" would
    // read as a real rating.
    const std::optional<double> risk = numOf(core::memberOf(t, "opportunity_score"));
    QString method = trimmedAt(t, "method_label");
    // The label sent with the tender wins, then the label of the method class, then a dash.
    if (method.isEmpty()) {
        const QString cls = trimmedAt(t, "method_class");
        method = cls.isEmpty() ? u"—"_s : methodClassLabel(cls);
    }
    // The method comes first and is always there, so the joined line is never empty: "Metode: A ·
    // Kecil · keyakinan tinggi" when all three parts are known.
    QStringList methodLine{u"Metode: "_s + method};
    if (const QString q = trimmedAt(t, "qualification"); !q.isEmpty())
        methodLine.append(q);
    if (const QString c = trimmedAt(detail, "confidence"); !c.isEmpty())
        methodLine.append(u"keyakinan "_s + c);
    // The trailing underscore keeps the name clear of Qt's signals macro.
    QVariantList signals_;
    for (const Json &signal : center::CenterApi::rows(core::memberOf(detail, "signals")))
        signals_.append(QVariantMap{{u"text"_s, textAt(signal, "label") + u"  +"_s +
                                                    whole(numOf(core::memberOf(signal, "points")))},
                                    {u"detail"_s, trimmedAt(signal, "detail")}});
    const Json attrs = center::CenterApi::map(core::memberOf(t, "attrs"));
    const QString winner = trimmedAt(attrs, "winner");
    const Json &bidders = core::memberOf(attrs, "bidder_count");
    QString result;
    // Either fact is enough for a result. Five bidders without a winner read "Hasil: — · 5
    // penawar", and a count of 0 is still shown because only null is skipped.
    if (!winner.isEmpty() || !bidders.is_null()) {
        result = u"Hasil: "_s + (winner.isEmpty() ? u"—"_s : winner);
        if (!bidders.is_null())
            result += u" · "_s + core::textOf(bidders) + u" penawar"_s;
    }
    const QStringList missing = texts(core::memberOf(detail, "missing"));
    QString closing;
    // A tender without a verdict gets the "not yet rated" text even when the detail carries a
    // disclaimer. With a verdict, the received disclaimer replaces the built-in one.
    if (verdict.isEmpty())
        closing = u"Belum dinilai — indikator dihitung saat radar berjalan berikutnya."_s;
    else if (const QString d = core::memberText(detail, "disclaimer", QString()); !d.isEmpty())
        closing = d;
    else
        closing = u"Indikator risiko otomatis untuk prioritas internal — bukan tuduhan. "
                  u"Verifikasi dokumen pemilihan di SPSE/SiRUP."_s;
    // An empty or unknown verdict falls through to the "help" icon. The missing items are joined
    // into one sentence: "a" and "b" give "Data belum tersedia: a, b."
    return {{u"label"_s, opportunityLabel(verdict)},
            {u"tone"_s, opportunityTone(verdict)},
            {u"icon"_s, verdict == u"layak"_s       ? u"flag"_s
                        : verdict == u"perlu_cek"_s ? u"manage_search"_s
                        : verdict == u"tertutup"_s  ? u"lock"_s
                                                    : u"help"_s},
            {u"risk"_s, risk ? u"Risiko %1/100"_s.arg(std::llround(*risk)) : QString()},
            {u"method"_s, methodLine.join(u" · "_s)},
            {u"signals"_s, signals_},
            {u"positives"_s, texts(core::memberOf(detail, "positives"))},
            {u"result"_s, result},
            {u"missing"_s, missing.isEmpty()
                               ? QString()
                               : u"Data belum tersedia: "_s + missing.join(u", "_s) + u'.'},
            {u"closing"_s, closing}};
}

QVariantMap tenderAnalysis(const Json &decisionValue)
{
    const Json decision = center::CenterApi::map(decisionValue);
    const QString key = trimmedAt(decision, "recommendation");
    // The recommendation decides whether there is an analysis at all: without it the other fields
    // are ignored and the map holds only "present". The page must check that key before it reads
    // the rest.
    if (decision.empty() || key.isEmpty())
        return {{u"present"_s, false}};
    QVariantList docs;
    for (const Json &doc : center::CenterApi::rows(core::memberOf(decision, "needed_docs"))) {
        const QVariantMap style = neededDocStyle(trimmedAt(doc, "status"));
        QString line = style.value(u"label"_s).toString();
        const Json &ids = core::memberOf(doc, "doc_ids");
        // The count is added only for a non-empty list, so three ids give " · 3 dokumen di
        // pustaka" and an empty list never reads as "0 dokumen".
        if (ids.is_array() && !ids.empty())
            line += u" · %1 dokumen di pustaka"_s.arg(ids.size());
        const QString name = trimmedAt(doc, "name");
        docs.append(QVariantMap{{u"icon"_s, style.value(u"icon"_s)},
                                {u"tone"_s, style.value(u"tone"_s)},
                                {u"name"_s, name.isEmpty() ? u"—"_s : name},
                                {u"line"_s, line}});
    }
    QVariantList experience;
    for (const Json &work :
         center::CenterApi::rows(core::memberOf(decision, "similar_experience"))) {
        QStringList parts;
        // Client comes before year, and a missing one leaves no stray separator: client "A" and
        // year "2021" give "A · 2021", the client alone "A".
        for (const char *k : {"client", "year"})
            if (const QString v = trimmedAt(work, k); !v.isEmpty())
                parts.append(v);
        const QString title = trimmedAt(work, "title");
        experience.append(QVariantMap{{u"title"_s, title.isEmpty() ? u"—"_s : title},
                                      {u"line"_s, parts.join(u" · "_s)}});
    }
    QString footer = u"Dibuat "_s + fmt::fmtDateTime(trimmedAt(decision, "generated_at"));
    if (const QString by = trimmedAt(decision, "generated_by"); !by.isEmpty())
        footer += u" · "_s + by;
    return {{u"present"_s, true},
            {u"label"_s, recommendationLabel(key)},
            {u"tone"_s, recommendationTone(key)},
            {u"icon"_s, recommendationIcon(key)},
            {u"summary"_s, trimmedAt(decision, "summary")},
            {u"reasons"_s, texts(core::memberOf(decision, "reasons"))},
            {u"risks"_s, texts(core::memberOf(decision, "risks"))},
            {u"docs"_s, docs},
            {u"experience"_s, experience},
            {u"footer"_s, footer}};
}

QVariantList tenderCandidates(const Json &t)
{
    QVariantList out;
    for (const Json &c : center::CenterApi::rows(core::memberOf(t, "link_candidates"))) {
        const QString title = trimmedAt(c, "title");
        // "title" is for display and may be the dash. "linkTitle" keeps the received title, empty
        // if there is none, so a text built from it does not quote the dash.
        out.append(QVariantMap{{u"id"_s, core::memberText(c, "id", QString())},
                               {u"title"_s, title.isEmpty() ? u"—"_s : title},
                               {u"linkTitle"_s, core::memberText(c, "title", QString())},
                               {u"meta"_s, candidateMeta(c)}});
    }
    return out;
}

QVariantList tenderLinks(const Json &t, bool edit)
{
    const std::vector<Json> links = center::CenterApi::rows(core::memberOf(t, "links"));
    // The identity of the tender's own source, compared with each link below to keep that one from
    // being detached.
    const QString origin = originIdentity(t);
    QVariantList out;
    for (const Json &link : links) {
        const QString kind = textAt(link, "source_kind");
        const QString ext = trimmedAt(link, "external_id");
        QStringList name;
        if (const QString n = trimmedAt(link, "source_name"); !n.isEmpty())
            name.append(n);
        // The prefix depends on the kind of source: id 123 reads "RUP 123" for sirup and "kode
        // 123" for the others.
        if (!ext.isEmpty())
            name.append((kind == u"sirup"_s ? u"RUP "_s : u"kode "_s) + ext);
        const QString how = trimmedAt(link, "link_method");
        // Stays empty for a link method that none of the branches knows, and the line then leaves
        // that part out.
        QString method;
        if (how == u"origin"_s) {
            method = u"sumber asal"_s;
        } else if (how == u"kode_rup"_s) {
            method = u"ditautkan: kode RUP sama"_s;
        } else if (how == u"skor"_s) {
            method = u"ditautkan otomatis"_s;
            // The confidence is a fraction, shown as a rounded percentage: 0.87 becomes "(87%)".
            // Without a number the method stands alone.
            if (const std::optional<double> c = fmt::number(core::memberOf(link, "confidence")))
                method += u" (%1%)"_s.arg(std::llround(*c * 100));
        } else if (how == u"manual"_s) {
            method = u"ditautkan manual"_s;
            if (const QString by = trimmedAt(link, "linked_by"); !by.isEmpty())
                method += u" oleh "_s + by;
        }
        // The phase label always opens the line; method and last sighting follow only when known.
        QStringList line{phaseLabel(trimmedAt(link, "phase"))};
        if (!method.isEmpty())
            line.append(method);
        if (const QString seen = trimmedAt(link, "last_seen_at"); !seen.isEmpty())
            line.append(u"terlihat "_s + core::relativeTime(seen));
        const QString identity = core::memberText(link, "identity", QString());
        // Unlinking needs the edit right, a link other than the origin and at least two links, so
        // a lone source cannot be split off. With three links and the right, the origin gets false
        // and the other two true. The confirmation text is built for every link, whatever
        // canUnlink says.
        out.append(QVariantMap{{u"kind"_s, sourceKindLabel(kind)},
                               {u"tone"_s, sourceKindTone(kind)},
                               {u"name"_s, name.join(u" · "_s)},
                               {u"line"_s, line.join(u" · "_s)},
                               {u"url"_s, webOrEmpty(link, "url")},
                               {u"identity"_s, identity},
                               {u"canUnlink"_s, edit && identity != origin && links.size() >= 2},
                               {u"confirm"_s, unlinkConfirmText(link)}});
    }
    return out;
}

// The title is placed between the quotes exactly as passed; an empty one leaves an empty pair of
// quotes.
QString linkConfirmText(const QString &title)
{
    return u"\""_s + title +
           u"\" digabung dengan paket ini menjadi satu rekaman (sumber, riwayat, status, PIC). "
           u"Tautan bisa dilepas lagi."_s;
}

// Without a source name the kind is shown in capitals, so kind "sirup" with id 123 begins "SIRUP ·
// 123 akan menjadi". The id is appended without a test, so the separator stays even when the id is
// empty.
QString unlinkConfirmText(const Json &link)
{
    QString name = core::memberText(link, "source_name", QString());
    if (name.isEmpty())
        name = core::memberText(link, "source_kind", QString()).toUpper();
    return name + u" · "_s + core::memberText(link, "external_id", QString()) +
           u" akan menjadi paket tersendiri dan tidak ditautkan otomatis lagi."_s;
}

} // namespace velto::insights
