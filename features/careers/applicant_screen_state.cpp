/*
 * Turns an applicant's JSON record into the rows, labels and colours of a screen and sends the
 * user's decisions to the careers API. load() puts the record into m_record; the row getters
 * compute their values from it at each read, so changed() is enough to refresh a view. Changes run
 * through act() or accept(), which share m_busy so that one runs at a time, and which reload the
 * record on success. Rating and notes are kept apart from the record, seeded once, and wait in
 * m_pendingAssessment while another action runs.
 */
#include "features/careers/applicant_screen_state.h"

#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "features/careers/applicant_links.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_vocabulary.h"
#include "features/careers/interview_rules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

// schedule() returns this as its refusal, in the same way as a message about missing input.
QString stillBusy()
{
    return u"Tunggu, aksi sebelumnya masih berjalan"_s;
}

// Where parseServerDate() gives no value the result is a dash, so the row keeps its place instead
// of showing an empty text.
QString applicantWhen(const QString &serverDate, bool withTime = true)
{
    const std::optional<QDateTime> at = parseServerDate(serverDate);
    return at ? core::formatDate(at->toString(Qt::ISODate), withTime) : u"—"_s;
}

// Three bands with their lower limits included: 75 is "ok", 74.5 and 55 are "warn", 54.9 is "bad".
QColor applicantScoreTone(double score)
{
    if (score >= 75)
        return roleColor(u"ok"_s);
    return score >= 55 ? roleColor(u"warn"_s) : roleColor(u"bad"_s);
}

// The result sheet's recommendation as its label; another word as it stands.
QString recommendationLabel(const QString &key)
{
    static const QHash<QString, QString> labels{{u"lanjut"_s, u"Lanjut"_s},
                                                {u"pertimbangan"_s, u"Pertimbangkan"_s},
                                                {u"tolak"_s, u"Tidak lanjut"_s}};
    return labels.value(key, key);
}

// An event type outside the table gets a plain circle, so new types from the server still make a
// row.
QString applicantEventGlyph(const QString &type)
{
    static const QHash<QString, QString> glyphs{{u"stage"_s, u"swap_horiz"_s},
                                                {u"interview"_s, u"event"_s},
                                                {u"ai"_s, u"psychology"_s},
                                                {u"note"_s, u"sticky_note_2"_s},
                                                {u"rating"_s, u"star_border"_s},
                                                {u"notify"_s, u"send"_s},
                                                {u"created"_s, u"inbox"_s},
                                                {u"onboarding"_s, u"assignment_turned_in"_s},
                                                {u"sertifikat"_s, u"workspace_premium"_s}};
    return glyphs.value(type, u"radio_button_unchecked"_s);
}

QVariantList applicantTexts(const Json &list)
{
    QVariantList out;
    // Anything but an array, a missing member included, gives an empty list.
    if (list.is_array()) {
        for (const Json &item : list)
            out << core::textOf(item);
    }
    return out;
}

} // namespace

ApplicantScreenState::ApplicantScreenState(QObject *parent) : QObject(parent)
{
    // canManage(), meetConnected() and smtpConnected() read the shared meta data, so its change
    // has to be passed on as a change of this object; otherwise a view would keep the rights it
    // read first.
    connect(&CareersMeta::instance(), &CareersMeta::changed, this, &ApplicantScreenState::changed);
    CareersMeta::instance().watch();
}

void ApplicantScreenState::setApplicantId(const QString &id)
{
    // Stores the id and announces it, no more: fetching the record takes a call to load().
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
}

void ApplicantScreenState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

bool ApplicantScreenState::canManage() const
{
    return CareersMeta::instance().canManage();
}

QString ApplicantScreenState::recordName() const
{
    return m_record ? textAt(*m_record, "nama") : QString();
}

// Tries the record's own name, then the name set from outside, then a general word. The second
// lets a heading appear before the record has loaded.
QString ApplicantScreenState::title() const
{
    if (!recordName().isEmpty())
        return recordName();
    return m_name.isEmpty() ? u"Kandidat"_s : m_name;
}

// Never empty: a missing record and a record without a stage both count as "baru". Callers that
// must tell a missing record apart have to test m_record themselves, as showBottomBar() does.
QString ApplicantScreenState::stage() const
{
    const QString stage = m_record ? textAt(*m_record, "stage") : QString();
    return stage.isEmpty() ? u"baru"_s : stage;
}

QVariantMap ApplicantScreenState::header() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    QStringList sub;
    for (const char *key : {"job_title", "domisili"})
        if (!textAt(r, key).isEmpty())
            sub << textAt(r, key);
    QVariantList contacts;
    const auto add = [&contacts](const QString &glyph, const QString &label, const QUrl &url) {
        if (!url.isEmpty())
            contacts << QVariantMap{{u"glyph"_s, glyph},
                                    {u"label"_s, label},
                                    {u"url"_s, url.toString(QUrl::FullyEncoded)}};
    };
    add(u"call"_s, u"Telepon"_s, telUrl(textAt(r, "no_wa")));
    add(u"chat"_s, u"WhatsApp"_s, whatsappUrl(textAt(r, "wa_number")));
    add(u"mail"_s, u"Email"_s, mailtoUrl(textAt(r, "email")));
    const Json &aiRecord = core::memberOf(r, "ai");
    const std::optional<double> score = numberAt(aiRecord, "score");
    // Reads the raw field, not stage(), so a record without a stage gives an empty label here
    // instead of passing for "baru".
    const QString stageKey = textAt(r, "stage");
    return {
        {u"name"_s, title()},
        {u"subtitle"_s, sub.join(u" · "_s)},
        {u"stage"_s, stageKey.isEmpty() ? QString() : stageTitle(stageKey)},
        {u"stageColor"_s, stageColor(stageKey)},
        {u"initials"_s, initialsOf(title())},
        {u"alumni"_s, numberAt(r, "pernah_di_velto").value_or(0) == 1},
        {u"score"_s, score ? QString::number(*score) : QString()},
        {u"rating"_s, numberAt(r, "rating") ? QString::number(*numberAt(r, "rating")) : QString()},
        {u"contacts"_s, contacts}};
}

QVariantMap ApplicantScreenState::track() const
{
    // The linear road to hiring; a rejected or parked application stands off it, under the
    // five unreached circles.
    const QStringList road{u"baru"_s, u"screening"_s, u"interview"_s, u"penawaran"_s,
                           u"diterima"_s};
    const QString current = stage();
    // The index is -1 for a stage off the road, and the tests below then leave each step
    // unreached. For "interview" it is 2: steps 0 and 1 get a check mark, step 2 is current with
    // its own icon, and steps 3 and 4 stay unreached.
    const qsizetype at = road.indexOf(current);
    QVariantList steps;
    for (qsizetype i = 0; i < road.size(); ++i) {
        const bool reached = at >= 0 && i <= at;
        const QColor fill = reached ? stageColor(i < at ? road[i] : current) : QColor();
        // The line after a step takes the colour of the step it leads to. It stays an invalid
        // QVariant where the road has not been walked and after the final step; "last" tells these
        // two cases apart.
        QVariant connector;
        if (i + 1 < road.size())
            connector = at >= 0 && i < at ? QVariant(stageColor(road[i + 1])) : QVariant();
        steps << QVariantMap{{u"label"_s, stageLabel(road[i])},
                             {u"glyph"_s, i < at ? u"check"_s : stageIcon(road[i])},
                             {u"reached"_s, reached},
                             {u"fill"_s, fill},
                             {u"ink"_s, reached ? onFill(fill) : roleColor(u"muted"_s)},
                             {u"current"_s, i == at},
                             {u"last"_s, i + 1 == road.size()},
                             {u"connector"_s, connector}};
    }
    // Stays an empty map while the stage is on the road, which tells the view that there is
    // nothing to show beside the circles.
    QVariantMap off;
    if (at < 0)
        off = {{u"glyph"_s, stageIcon(current)},
               {u"label"_s, stageTitle(current)},
               {u"color"_s, stageColor(current)}};
    return {{u"steps"_s, steps},
            {u"off"_s, off},
            {u"spoken"_s, u"Tahap saat ini: "_s + stageTitle(current)}};
}

QString ApplicantScreenState::rejectLine() const
{
    // The stage is tested as well as the reason, so a reason still in the record after the
    // applicant has left "ditolak" is not shown.
    if (!m_record || stage() != u"ditolak"_s || textAt(*m_record, "reject_reason").isEmpty())
        return {};
    return u"Alasan: "_s + textAt(*m_record, "reject_reason");
}

QVariantList ApplicantScreenState::documents() const
{
    QVariantList rows;
    if (!m_record)
        return rows;
    const Json &r = *m_record;
    // Compares with the JSON value true, so a missing member, null or the number 1 all count as no
    // CV. The row is shown in either case; without a CV its action is empty, and openDocument()
    // does nothing for an empty action.
    const bool hasCv = core::memberOf(r, "has_cv") == Json(true);
    rows << QVariantMap{
        {u"glyph"_s, u"picture_as_pdf"_s},
        {u"tone"_s, roleColor(u"bad"_s)},
        {u"title"_s, u"Curriculum vitae"_s},
        {u"subtitle"_s, hasCv ? u"PDF dari formulir lamaran"_s : u"Tidak melampirkan CV"_s},
        {u"action"_s, hasCv ? u"cv"_s : QString()}};
    // The row appears only for an address that portfolioUrl() accepts. It shows just the host,
    // while the full encoded address travels in "url" for openDocument().
    const QUrl portfolio = portfolioUrl(textAt(r, "portofolio_link"));
    if (!portfolio.isEmpty())
        rows << QVariantMap{
            {u"glyph"_s, u"link"_s},       {u"tone"_s, roleColor(u"info"_s)},
            {u"title"_s, u"Portofolio"_s}, {u"subtitle"_s, portfolio.host()},
            {u"action"_s, u"portfolio"_s}, {u"url"_s, portfolio.toString(QUrl::FullyEncoded)}};
    const Json &onboarding = core::memberOf(r, "onboarding");
    // Applicants without an onboarding object get no such row. A status other than "selesai" reads
    // as still running, and the project name is added only when there is one.
    if (onboarding.is_object()) {
        QString sub = textAt(onboarding, "status") == u"selesai"_s ? u"Selesai"_s : u"Berjalan"_s;
        if (!textAt(onboarding, "nama_proyek").isEmpty())
            sub += u" · "_s + textAt(onboarding, "nama_proyek");
        rows << QVariantMap{{u"glyph"_s, u"checklist"_s},
                            {u"tone"_s, roleColor(u"ok"_s)},
                            {u"title"_s, u"Onboarding "_s + textAt(onboarding, "progress") + u'%'},
                            {u"subtitle"_s, sub + u" · tap untuk salin tautan kandidat"_s},
                            {u"action"_s, u"onboarding"_s},
                            {u"url"_s, textAt(onboarding, "url")}};
    }
    // A record without a source counts as coming from the web form, so the line does not end after
    // its label.
    QString source =
        u"Sumber: "_s + (textAt(r, "sumber").isEmpty() ? u"web"_s : textAt(r, "sumber"));
    if (!textAt(r, "source_detail").isEmpty())
        source += u" · "_s + textAt(r, "source_detail");
    rows << QVariantMap{{u"glyph"_s, u"badge"_s},
                        {u"tone"_s, roleColor(u"kraftInk"_s)},
                        {u"title"_s, u"Kode lamaran "_s + textAt(r, "kode")},
                        {u"subtitle"_s, source},
                        {u"action"_s, QString()}};
    return rows;
}

QVariantMap ApplicantScreenState::ai() const
{
    // The conditional yields a value, not a reference into the record, because its other branch is
    // a temporary. Binding it to a const reference keeps that value alive to the end of the
    // method.
    const Json &record = m_record ? core::memberOf(*m_record, "ai") : Json();
    if (!record.is_object())
        return {{u"has"_s, false}};
    // Without a score the text is a dash and the tone muted, while scoreValue is 0. A real zero
    // also gives 0 there but shows "0" in the "bad" tone, so only the text and tone tell the two
    // apart.
    const std::optional<double> score = numberAt(record, "score");
    const QString rec = textAt(record, "rekomendasi");
    // A recommendation other than "lanjut" or "tolak", an empty one included, takes the "warn"
    // tone.
    const QColor tone = rec == u"lanjut"_s  ? roleColor(u"ok"_s)
                        : rec == u"tolak"_s ? roleColor(u"bad"_s)
                                            : roleColor(u"warn"_s);
    return {{u"has"_s, true},
            {u"score"_s, score ? QString::number(*score) : u"—"_s},
            {u"scoreValue"_s, score.value_or(0)},
            {u"scoreTone"_s, score ? applicantScoreTone(*score) : roleColor(u"muted"_s)},
            {u"recommendation"_s, rec},
            {u"tone"_s, tone},
            {u"summary"_s, textAt(record, "summary")},
            {u"strengths"_s, applicantTexts(core::memberOf(record, "kekuatan"))},
            {u"risks"_s, applicantTexts(core::memberOf(record, "risiko"))},
            {u"screenedAt"_s, applicantWhen(textAt(record, "screened_at"))}};
}

QVariantList ApplicantScreenState::interviews() const
{
    QVariantList rows;
    if (!m_record)
        return rows;
    for (const Json &i : asMaps(core::memberOf(*m_record, "interviews"))) {
        const QString status = textAt(i, "status");
        // Only the word "offline" makes a session offline; a missing or unknown mode is treated as
        // online, with its join link and without a location.
        const bool offline = textAt(i, "mode") == u"offline"_s;
        // "selesai" is good, a cancelled or missed session is bad, and the rest, unknown words
        // included, look like a session still to come.
        const QColor tone = status == u"selesai"_s ? roleColor(u"ok"_s)
                            : (status == u"batal"_s || status == u"tidak_hadir"_s)
                                ? roleColor(u"bad"_s)
                                : roleColor(u"info"_s);
        // A session without a score still gets 70 as scoreValue and the tone of a 0. Neither is a
        // judgement: hasScore says whether they stand for a real score, and the score text is
        // empty.
        const std::optional<double> score = numberAt(i, "score");
        const QString kind = labelIn(interviewKindTable(), textAt(i, "kind"));
        const QString recommendation = textAt(i, "recommendation");
        // Emptied for an offline session even if the record holds a link, which also keeps canJoin
        // false. An online session can be joined only while its status is "dijadwalkan".
        const QString joinUrl = offline ? QString() : textAt(i, "join_url");
        rows << QVariantMap{
            {u"id"_s, textAt(i, "id")},
            {u"title"_s, kind.isEmpty() ? u"Sesi"_s : kind},
            {u"resultTitle"_s, kind.isEmpty() ? u"Hasil sesi"_s : u"Hasil "_s + kind},
            {u"when"_s, applicantWhen(textAt(i, "scheduled_at"))},
            {u"online"_s, !offline},
            {u"location"_s, offline ? textAt(i, "location") : QString()},
            {u"interviewer"_s, textAt(i, "interviewer")},
            {u"status"_s, status},
            {u"statusLabel"_s, interviewStatusLabel(status)},
            {u"statusTone"_s, tone},
            {u"score"_s, score ? QString::number(*score) + u"/100"_s : QString()},
            {u"scoreTone"_s, applicantScoreTone(score.value_or(0))},
            {u"hasScore"_s, score.has_value()},
            {u"scoreValue"_s, score.value_or(70)},
            {u"recommendation"_s, recommendation},
            {u"recommendationLabel"_s, recommendationLabel(recommendation)},
            {u"recommendationTone"_s, roleColor(u"kraftInk"_s)},
            {u"notes"_s, textAt(i, "notes")},
            {u"joinUrl"_s, joinUrl},
            {u"canJoin"_s, !joinUrl.isEmpty() && status == u"dijadwalkan"_s},
            {u"resultLabel"_s, status == u"dijadwalkan"_s ? u"Isi hasil"_s : u"Ubah hasil"_s}};
    }
    return rows;
}

QVariantList ApplicantScreenState::profile() const
{
    QVariantList rows;
    if (!m_record)
        return rows;
    const Json &r = *m_record;
    const std::pair<const char *, QString> fields[] = {{"email", u"Email"_s},
                                                       {"no_wa", u"WhatsApp"_s},
                                                       {"domisili", u"Domisili"_s},
                                                       {"tgl_lahir", u"Tanggal lahir"_s},
                                                       {"pendidikan", u"Pendidikan"_s},
                                                       {"posisi_dilamar", u"Posisi dilamar"_s},
                                                       {"ekspektasi_gaji", u"Ekspektasi gaji"_s}};
    for (const auto &[key, label] : fields) {
        // A field of blanks alone is skipped like a missing one, so the list holds no label
        // without a value. The application date below is added in any case, with a dash when it
        // has no readable date.
        if (!textAt(r, key).trimmed().isEmpty())
            rows << QVariantMap{{u"label"_s, label}, {u"value"_s, textAt(r, key)}};
    }
    rows << QVariantMap{{u"label"_s, u"Melamar"_s},
                        {u"value"_s, applicantWhen(textAt(r, "created_at"))}};
    return rows;
}

QString ApplicantScreenState::experience() const
{
    return m_record ? textAt(*m_record, "pengalaman") : QString();
}

QVariantList ApplicantScreenState::history() const
{
    QVariantList rows;
    if (!m_record)
        return rows;
    for (const Json &h : asMaps(core::memberOf(*m_record, "riwayat"))) {
        const QString project = textAt(h, "nama_proyek");
        const QString from = textAt(h, "mulai");
        const QString until = textAt(h, "selesai");
        // An open end means the job still runs and reads "sekarang"; an unknown start is a
        // question mark. With lokasi "Bandung", mulai "2023" and no selesai the subtitle is
        // "Bandung · 2023 – sekarang".
        rows << QVariantMap{{u"tone"_s, roleColor(u"kraftInk"_s)},
                            {u"title"_s, project.isEmpty() ? u"-"_s : project},
                            {u"subtitle"_s, textAt(h, "lokasi") + u" · "_s +
                                                (from.isEmpty() ? u"?"_s : from) + u" – "_s +
                                                (until.isEmpty() ? u"sekarang"_s : until)}};
    }
    return rows;
}

QVariantList ApplicantScreenState::otherApplications() const
{
    QVariantList rows;
    if (!m_record)
        return rows;
    for (const Json &o : asMaps(core::memberOf(*m_record, "other_applications"))) {
        const QString s = textAt(o, "stage");
        rows << QVariantMap{
            {u"id"_s, textAt(o, "id")},
            {u"title"_s, textAt(o, "job_title")},
            {u"subtitle"_s, textAt(o, "kode") + u" · "_s + stageTitle(s)},
            // A stage the vocabulary does not know shows a plain document.
            {u"glyph"_s, stageOrder().contains(s) ? stageIcon(s) : u"description"_s},
            {u"tone"_s, stageColor(s)}};
    }
    return rows;
}

QVariantList ApplicantScreenState::timeline() const
{
    QVariantList rows;
    if (!m_record)
        return rows;
    // Nothing is sorted here: the rows follow the order in which the events are read from the
    // record.
    for (const Json &e : asMaps(core::memberOf(*m_record, "events"))) {
        const QString when =
            core::relativeTime(textAt(e, "created_at")) + u" · "_s + textAt(e, "actor");
        rows << QVariantMap{{u"glyph"_s, applicantEventGlyph(textAt(e, "type"))},
                            {u"text"_s, textAt(e, "detail")},
                            {u"when"_s, when}};
    }
    return rows;
}

bool ApplicantScreenState::showBottomBar() const
{
    // The record test matters because stage() answers "baru" without one, and the bar would
    // otherwise show before anything has loaded. "talent" keeps the bar, since nextTarget() can
    // lead a parked applicant back.
    return canManage() && m_record && stage() != u"diterima"_s && stage() != u"ditolak"_s;
}

bool ApplicantScreenState::canSchedule() const
{
    return showBottomBar();
}

QString ApplicantScreenState::nextLabel() const
{
    // This table, the one in nextTarget() and the one in nextGlyph() use the same stage as key and
    // describe one button. A stage changed in one of them has to be changed in the others, or the
    // button would promise another step than it takes.
    static const QHash<QString, QString> labels{{u"baru"_s, u"Lolos berkas"_s},
                                                {u"screening"_s, u"Ke seleksi"_s},
                                                {u"interview"_s, u"Penawaran"_s},
                                                {u"penawaran"_s, u"Terima"_s},
                                                {u"talent"_s, u"Aktifkan lagi"_s}};
    // A stage the road does not know starts over at the screening.
    return labels.value(stage(), u"Screening"_s);
}

QString ApplicantScreenState::nextTarget() const
{
    // "diterima" and "ditolak" have no entry and would fall back to "screening", but
    // showBottomBar() is false for both. The fallback thus serves stages the table does not know.
    static const QHash<QString, QString> targets{{u"baru"_s, u"screening"_s},
                                                 {u"screening"_s, u"interview"_s},
                                                 {u"interview"_s, u"penawaran"_s},
                                                 {u"penawaran"_s, u"diterima"_s},
                                                 {u"talent"_s, u"screening"_s}};
    return targets.value(stage(), u"screening"_s);
}

QString ApplicantScreenState::nextGlyph() const
{
    // "baru" has no entry and takes the fallback glyph, the same as an unknown stage.
    static const QHash<QString, QString> glyphs{{u"screening"_s, u"record_voice_over"_s},
                                                {u"interview"_s, u"handshake"_s},
                                                {u"penawaran"_s, u"verified"_s},
                                                {u"talent"_s, u"replay"_s}};
    return glyphs.value(stage(), u"checklist"_s);
}

QVariantList ApplicantScreenState::stageOptions() const
{
    QVariantList rows;
    for (const QString &key : stageOrder()) {
        // The current stage is left out, as moving there would change nothing.
        if (key == stage())
            continue;
        QString subtitle;
        // The subtitles tell what a choice brings with it. For "interview" the advice is needed
        // because moveStage() sends that stage at once with notify off, so no notice is requested
        // for the applicant.
        if (key == u"diterima"_s)
            subtitle = u"Membuat onboarding + aktivasi Hadiro"_s;
        else if (key == u"penawaran"_s)
            subtitle = u"Email kabar baik (opsional)"_s;
        else if (key == u"interview"_s)
            subtitle =
                u"Lebih baik lewat \u201cJadwalkan sesi\u201d agar kandidat menerima undangan"_s;
        rows << QVariantMap{{u"key"_s, key},
                            {u"label"_s, stageTitle(key)},
                            {u"glyph"_s, stageIcon(key)},
                            {u"color"_s, stageColor(key)},
                            {u"subtitle"_s, subtitle}};
    }
    return rows;
}

int ApplicantScreenState::rating() const
{
    // Read from the local copy, not the record, so a clicked star shows at once, before its save
    // has finished.
    return m_rating;
}

QString ApplicantScreenState::notes() const
{
    return m_notes;
}

QString ApplicantScreenState::suggestedKind() const
{
    // The namespace is needed: inside the class the bare name finds this method and hides the free
    // function. Before a record has loaded the answer is "hr".
    return m_record ? careers::suggestedKind(*m_record) : u"hr"_s;
}

bool ApplicantScreenState::meetConnected() const
{
    const core::Json *meta = CareersMeta::instance().meta();
    // False while there is no meta data yet, and for any value but the JSON true, so a connection
    // counts only when it is stated.
    return meta && core::memberOf(core::memberOf(*meta, "integrations"), "meet") == Json(true);
}

bool ApplicantScreenState::smtpConnected() const
{
    const core::Json *meta = CareersMeta::instance().meta();
    return meta && core::memberOf(core::memberOf(*meta, "integrations"), "smtp") == Json(true);
}

void ApplicantScreenState::setRecord(core::Json record)
{
    m_record = std::move(record);
    // Seeded from the first record only. The reload after an action may still carry the old values
    // while newer ones wait to be sent: with 4 stars clicked and 2 in the reloaded record, the
    // screen stays at 4.
    if (!m_assessmentSeeded) {
        m_assessmentSeeded = true;
        // A fractional rating starts at its whole part.
        m_rating = static_cast<int>(numberAt(*m_record, "rating").value_or(0));
        m_notes = textAt(*m_record, "notes");
    }
    // Here the record is handed in directly, so no request settles the loading state and it has to
    // be ended by hand.
    m_load.loading = false;
    Q_EMIT changed();
}

void ApplicantScreenState::load()
{
    // A QCoro task starts at once and runs on after its handle is dropped, so this returns at the
    // first wait and the result arrives later through changed().
    fetch();
}

QCoro::Task<> ApplicantScreenState::fetch()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    auto request = CareersAdminApi::instance().applicant(m_id);
    // Stores and seeds just as setRecord() does; a change to one belongs in the other too.
    const auto apply = [this](Json record) {
        m_record = std::move(record);
        if (!m_assessmentSeeded) {
            m_assessmentSeeded = true;
            m_rating = static_cast<int>(numberAt(*m_record, "rating").value_or(0));
            m_notes = textAt(*m_record, "notes");
        }
    };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply,
                              core::loadFailureOf);
}

void ApplicantScreenState::act(Action action, QString success,
                               std::function<QString(const core::Json &)> after)
{
    // A second action is dropped without a message. Callers whose input must not be lost test
    // m_busy first: schedule() refuses and keeps its sheet open, saveAssessment() queues.
    if (m_busy)
        return;
    runAct(std::move(action), std::move(success), std::move(after));
}

// The parameters are taken by value because a coroutine keeps them in its own frame; references
// could point to objects of the caller that are gone after the wait. "after" may be empty; if it
// returns text, that text replaces the success message and is shown as a bad one.
QCoro::Task<> ApplicantScreenState::runAct(Action action, QString success,
                                           std::function<QString(const core::Json &)> after)
{
    // The screen can be closed, and this object destroyed, during the wait. The pointer is then
    // null and no member may be touched, so both the normal and the failure path test it first.
    const QPointer<ApplicantScreenState> self(this);
    m_busy = true;
    Q_EMIT changed();
    const CareersShell &shell = CareersShell::instance();
    try {
        const Json answer = co_await action();
        if (!self)
            co_return;
        // Not awaited, so m_busy can fall before the new record is there. A failed action starts
        // no reload and leaves the shown record as it is.
        fetch();
        const QString warning = after ? after(answer) : QString();
        if (warning.isEmpty())
            shell.showToast(success);
        else
            shell.showToast(warning, true);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        shell.showToast(core::friendlyError(error), true);
    }
    // Has to be cleared before flushAssessment(), which does nothing while the flag is set. Both
    // outcomes reach this point, so a waiting rating or note is sent even when the action before
    // it failed.
    m_busy = false;
    Q_EMIT changed();
    flushAssessment();
}

void ApplicantScreenState::sendStage(const QString &stage, bool notify)
{
    Json body = Json::object();
    body["stage"] = core::utf8(stage);
    body["notify"] = notify;
    // The action captures copies of the id and body, as the request can outlast this call and m_id
    // may change meanwhile.
    const QString id = m_id;
    act([id, body] { return CareersAdminApi::instance().updateApplicant(id, body); },
        recordName() + u" → "_s + stageTitle(stage));
}

void ApplicantScreenState::moveStage(const QString &stage)
{
    if (!canManage() || !m_record)
        return;
    // Three stages need an answer from the user first, so only a signal goes out and nothing is
    // sent yet. The answer comes back through accept(), reject() or offer(). The other stages are
    // sent at once, without a notice to the applicant.
    if (stage == u"diterima"_s)
        Q_EMIT acceptRequested(recordName());
    else if (stage == u"ditolak"_s)
        Q_EMIT rejectRequested();
    else if (stage == u"penawaran"_s)
        Q_EMIT offerRequested();
    else
        sendStage(stage, false);
}

void ApplicantScreenState::next()
{
    // Reaching the interview stage means planning a session, so the button asks for the schedule
    // instead of moving the stage. From "screening" it therefore opens the plan, while from
    // "interview" it goes on to the offer question in moveStage().
    if (nextTarget() == u"interview"_s)
        Q_EMIT scheduleRequested();
    else if (!nextTarget().isEmpty())
        moveStage(nextTarget());
}

void ApplicantScreenState::reject(const QString &reason, bool notify)
{
    Json body = Json::object();
    body["stage"] = "ditolak";
    // The reason travels in the same update as the stage, so the rejection and its reason are not
    // split over two requests.
    body["reason"] = core::utf8(reason.trimmed());
    body["notify"] = notify;
    const QString id = m_id;
    act([id, body] { return CareersAdminApi::instance().updateApplicant(id, body); },
        recordName() + u" tidak dilanjutkan"_s);
}

void ApplicantScreenState::offer(bool notify)
{
    // Calls sendStage() directly, since moveStage() would answer this stage with offerRequested()
    // again.
    sendStage(u"penawaran"_s, notify);
}

void ApplicantScreenState::accept(const QString &startDay, bool notify)
{
    // Two clicks send one request.
    if (m_busy)
        return;
    runAccept(startDay, notify);
}

// Does not use act(), which would reduce the answer to a toast: here the answer itself has to
// reach a dialog. The busy flag, the reload and the flush at the end follow the same order as in
// runAct().
QCoro::Task<> ApplicantScreenState::runAccept(QString startDay, bool notify)
{
    const QPointer<ApplicantScreenState> self(this);
    m_busy = true;
    Q_EMIT changed();
    // Parsed and written again, so only a real ISO date is sent. "2026-08-17" passes unchanged; an
    // empty text or "17/08/2026" gives an invalid date, and the request then goes out without a
    // start day.
    const QDate day = QDate::fromString(startDay, Qt::ISODate);
    const std::optional<QString> date =
        day.isValid() ? std::optional<QString>(day.toString(Qt::ISODate)) : std::nullopt;
    const QString id = m_id;
    try {
        const Json answer = co_await CareersAdminApi::instance().accept(id, notify, date);
        if (!self)
            co_return;
        fetch();
        // The temporary password travels only in this signal to its dialog.
        Q_EMIT accepted(core::toVariant(answer).toMap());
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
    flushAssessment();
}

void ApplicantScreenState::runScreening()
{
    const QString id = m_id;
    act([id] { return CareersAdminApi::instance().screen(id); }, u"Screening AI selesai"_s);
}

// Returns the reason why nothing was sent, or an empty text once the request has started. Empty
// does not mean success: a failure on the server is reported later by a toast from runAct().
QString ApplicantScreenState::schedule(const QVariantMap &plan)
{
    InterviewPlan p;
    p.kind = plan.value(u"kind"_s).toString();
    p.date = QDate::fromString(plan.value(u"date"_s).toString(), Qt::ISODate);
    // A missing hour or minute reads as 0, so a plan without either means midnight, which is a
    // valid time. An hour such as 25 gives an invalid QTime.
    p.time = QTime(plan.value(u"hour"_s).toInt(), plan.value(u"minute"_s).toInt());
    p.durationMin = plan.value(u"duration"_s, 60).toInt();
    p.mode = plan.value(u"mode"_s).toString();
    p.location = plan.value(u"location"_s).toString();
    p.joinUrl = plan.value(u"joinUrl"_s).toString();
    p.createMeet = plan.value(u"createMeet"_s).toBool();
    // Taken from the meta data, not from the plan, so the form cannot claim a connection that the
    // server has not reported.
    p.meetConnected = meetConnected();
    p.interviewer = plan.value(u"interviewer"_s).toString();
    p.notes = plan.value(u"notes"_s).toString();
    p.notify = plan.value(u"notify"_s).toBool();
    auto body = scheduleBody(p);
    // The variant holds either a message about the input or the finished request body. The input
    // is judged before the busy test, so a wrong entry is named even while another action runs.
    if (const QString *missing = std::get_if<QString>(&body))
        return *missing;
    // The sheet stays open with its input: nothing would be sent while another action runs.
    if (m_busy)
        return stillBusy();
    const Json sent = std::get<Json>(body);
    const QString id = m_id;
    const bool notify = p.notify;
    act([id, sent] { return CareersAdminApi::instance().schedule(id, sent); },
        u"Sesi "_s + interviewKindLabel(p.kind) + u" dijadwalkan"_s,
        [notify](const Json &answer) {
            // Warns only if a notice was wanted and the answer holds a plain JSON false. An answer
            // without that member counts as queued and gets the normal success message.
            if (notify && core::memberOf(answer, "email_queued") == Json(false))
                return u"Jadwal tersimpan. Email belum terkirim (SMTP belum aktif) — kirim kabar via WhatsApp."_s;
            return QString();
        });
    return {};
}

void ApplicantScreenState::saveResult(const QString &interviewId, const QString &status,
                                      bool hasScore, int score, const QString &recommendation,
                                      const QString &notes)
{
    // Without a score nullopt is passed whatever the number says, so the 70 that interviews()
    // offers as a starting value is not taken for a real result.
    const Json body = resultBody(status, hasScore ? std::optional<int>(score) : std::nullopt,
                                 recommendation, notes);
    act([interviewId,
         body] { return CareersAdminApi::instance().updateInterview(interviewId, body); },
        u"Hasil sesi tersimpan"_s);
}

void ApplicantScreenState::rate(int star)
{
    if (!canManage() || star < 1 || star > 5)
        return;
    // A click on the star already set takes the rating back: 4 and then 4 again gives 0, whereas 4
    // and then 2 gives 2.
    m_rating = m_rating == star ? 0 : star;
    Q_EMIT changed();
    Json body = Json::object();
    // 0 means "not rated" inside this class only; the server gets null for it, so no rating of
    // zero is stored.
    body["rating"] = m_rating > 0 ? Json(m_rating) : Json(nullptr);
    saveAssessment(std::move(body));
}

void ApplicantScreenState::saveNotes(const QString &notes)
{
    if (!canManage())
        return;
    m_notes = notes;
    Json body = Json::object();
    // Sent as typed, with outer spaces, unlike the reason in reject(), which is trimmed.
    body["notes"] = core::utf8(notes);
    saveAssessment(std::move(body));
}

void ApplicantScreenState::saveAssessment(Json body)
{
    if (m_busy) {
        // Kept, not dropped: sent as soon as the running action ends.
        if (!m_pendingAssessment.is_object())
            m_pendingAssessment = Json::object();
        // A later value replaces the waiting one of the same key, and other keys are kept. Stars 3
        // and then 5, followed by a note, leave one rating of 5 and the note, so two saves follow
        // instead of three.
        m_pendingAssessment.update(body);
        return;
    }
    const QString id = m_id;
    act([id, body] { return CareersAdminApi::instance().updateApplicant(id, body); },
        u"Penilaian tersimpan"_s);
}

void ApplicantScreenState::flushAssessment()
{
    // Ends the chain as well: the last save calls this again, finds an empty object and stops.
    if (m_busy || !m_pendingAssessment.is_object() || m_pendingAssessment.empty())
        return;
    // One key per save, as the card saves them; the next one goes when this one ends.
    const auto first = m_pendingAssessment.begin();
    // The entry is copied before it is erased, since the iterator is no longer valid afterwards.
    // It has to leave the queue before the save, or the flush at the end of that save would send
    // it again without end.
    Json body = Json::object();
    body[first.key()] = first.value();
    m_pendingAssessment.erase(first);
    // m_busy is false at this point, so the call sends the value instead of putting it back into
    // the queue. With a rating and a note waiting, the first goes now and the second when runAct()
    // ends.
    saveAssessment(std::move(body));
}

void ApplicantScreenState::copyStatusLink()
{
    // Without a record there is no address; returning here keeps the clipboard as it was and
    // avoids a false message.
    if (!m_record)
        return;
    QGuiApplication::clipboard()->setText(textAt(*m_record, "status_url"));
    CareersShell::instance().showToast(u"Tautan status pelamar disalin"_s);
}

void ApplicantScreenState::openAdmin()
{
    if (m_record)
        openLink(textAt(*m_record, "admin_url"));
}

void ApplicantScreenState::openLink(const QString &url)
{
    // A record without the address makes this a silent no-op. The result of opening is dropped on
    // purpose, so no message follows here.
    if (!url.isEmpty())
        (void)core::openExternal(url);
}

void ApplicantScreenState::openDocument(const QString &action, const QString &url)
{
    // The action words are those set by documents(), and both places have to agree. The CV has no
    // address in its row, so the view is asked to fetch it by applicant id. The onboarding link is
    // meant for the candidate and is therefore copied, not opened.
    if (action == u"cv"_s) {
        Q_EMIT cvRequested(m_id, recordName().isEmpty() ? u"Kandidat"_s : recordName());
    } else if (action == u"portfolio"_s) {
        openLink(url);
    } else if (action == u"onboarding"_s) {
        copyText(url);
        CareersShell::instance().showToast(u"Tautan onboarding disalin"_s);
    }
}

void ApplicantScreenState::copyText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace velto::careers
