/*
 * Holds one job record for the admin page, derives what the page shows from it, and runs the
 * actions on it. load() and setJob() supply the record; view(), funnel(), upcoming(), warnings()
 * and content() compute fresh values from it on each call and return empty results while there is
 * none. Status changes pass through act() and reload the record on success, while duplicating and
 * deleting report through their own signals. These actions share one busy flag, so one runs at a
 * time, and changed() tells the views to read everything again.
 */
#include "features/careers/job_admin_state.h"

#include "core/api/auth_image_provider.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/ui/external_links.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_log.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_ui.h"
#include "features/careers/careers_vocabulary.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

// "d MMM" style texts of a server date, or fallback when it does not parse.
QString jobAdminDate(const QString &serverDate, const QString &pattern, const QString &fallback)
{
    // parseServerDate() has already moved the time to the local zone, so the day shown is the
    // device's day. The fixed locale keeps month and day names Indonesian whatever the system
    // language is.
    const std::optional<QDateTime> at = parseServerDate(serverDate);
    return at ? QLocale(u"id_ID"_s).toString(*at, pattern) : fallback;
}

QString jobAdminAgo(const QString &serverDate)
{
    const std::optional<QDateTime> at = parseServerDate(serverDate);
    // The date is parsed and written out again so that relativeAgo() receives a uniform local ISO
    // text rather than the server's spelling.
    return at ? core::relativeAgo(at->toString(Qt::ISODateWithMs)) : QString();
}

QStringList jobAdminTexts(const Json &list)
{
    QStringList out;
    if (list.is_array()) {
        for (const Json &item : list)
            out << core::textOf(item);
    }
    return out;
}

int jobAdminCount(const Json &stages, const QString &key)
{
    // The temporary UTF-8 bytes live until the end of this full expression, which covers the
    // lookup. Storing the pointer in a variable first would leave it dangling.
    const std::optional<double> n = numberAt(stages, key.toUtf8().constData());
    return n ? static_cast<int>(*n) : 0;
}

} // namespace

JobAdminState::JobAdminState(QObject *parent) : QObject(parent)
{
    // Connected before watch() so that a change reported during that call is not missed. The role
    // decides which buttons and menu entries exist, so a change there has to refresh this page as
    // well.
    connect(&CareersMeta::instance(), &CareersMeta::changed, this, &JobAdminState::changed);
    CareersMeta::instance().watch();
}

void JobAdminState::setJobId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
}

void JobAdminState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

bool JobAdminState::canManage() const
{
    return CareersMeta::instance().canManage();
}

QString JobAdminState::status() const
{
    const QString s = m_job ? textAt(*m_job, "status") : QString();
    // A record without a status counts as a draft, here and in everything that branches on
    // status(), such as the button and statusAction().
    return s.isEmpty() ? u"draf"_s : s;
}

QString JobAdminState::appTitle() const
{
    // The loaded title wins; until then the title set by the caller is shown, and a generic word
    // when that is empty too.
    if (m_job && !textAt(*m_job, "title").isEmpty())
        return textAt(*m_job, "title");
    return m_title.isEmpty() ? u"Lowongan"_s : m_title;
}

QVariantMap JobAdminState::view() const
{
    if (!m_job)
        return {};
    const Json &j = *m_job;
    const QString s = status();
    QStringList line;
    QStringList places = jobAdminTexts(core::memberOf(j, "locations"));
    // Empty entries would otherwise leave stray separators in the joined line.
    places.removeAll(QString());
    if (!places.isEmpty())
        line << places.join(u" · "_s);
    const QString employment = labelIn(employmentTypeTable(), textAt(j, "employment_type"));
    // labelIn() gives an empty text for an unknown type, which drops the part instead of showing a
    // raw key.
    if (!employment.isEmpty())
        line << employment;
    if (!textAt(j, "nama_proyek").isEmpty())
        line << u"Projek "_s + textAt(j, "nama_proyek");
    const Json &stages = core::memberOf(j, "stages");
    const int hired = jobAdminCount(stages, u"diterima"_s);
    const std::optional<double> quota = numberAt(j, "quota");
    const QString deadline = jobAdminDate(textAt(j, "closes_at"), u"d MMM"_s, u"—"_s);
    // With 2 hired and a quota of 5 the header reads "2/5" and the bar stands at 0.4; 6 of 5 is
    // held at 1.0. A missing or zero quota gives -1, which also keeps the division away from zero.
    const QVariantMap header{
        {u"statusLabel"_s, jobStatusLabel(s)},
        {u"statusColor"_s, jobStatusColor(s)},
        {u"dotColor"_s, s == u"tayang"_s ? QColor(0xFF7FD3AD) : QColor(0xFFF5F3EF)},
        {u"department"_s, textAt(j, "department").toUpper()},
        {u"title"_s, textAt(j, "title")},
        {u"line"_s, line.join(u"  ·  "_s)},
        {u"applicants"_s, QString::number(int(numberAt(j, "applicant_count").value_or(0)))},
        {u"hires"_s, quota ? QString::number(hired) + u'/' + QString::number(int(*quota))
                           : QString::number(hired)},
        {u"deadline"_s, deadline},
        {u"deadlineLabel"_s, s == u"ditutup"_s ? u"ditutup"_s : u"batas lamar"_s},
        // The quota bar, or -1 when there is none.
        {u"quotaFraction"_s, quota && *quota > 0 ? std::clamp(hired / *quota, 0.0, 1.0) : -1.0}};
    QVariantMap button;
    // These three cases mirror the ones in statusAction(). Change both together, or the button
    // will announce something other than what it does.
    if (s == u"draf"_s)
        button = {{u"label"_s, u"Tayangkan"_s},
                  {u"glyph"_s, u"public"_s},
                  {u"fill"_s, QColor(0xFFFF451A)},
                  {u"ink"_s, QColor(Qt::white)}};
    else if (s == u"tayang"_s || s == u"terjadwal"_s)
        button = {{u"label"_s, u"Tutup"_s}, {u"glyph"_s, u"lock"_s}, {u"fill"_s, QVariant()}};
    else
        button = {{u"label"_s, u"Buka kembali"_s},
                  {u"glyph"_s, u"lock_open"_s},
                  {u"fill"_s, roleColor(u"ok"_s)},
                  {u"ink"_s, onFill(roleColor(u"ok"_s))}};
    const Json &poster = core::memberOf(j, "poster");
    const bool hasPoster = poster.is_object();
    // Only a JSON boolean true counts; a number 1 or a text "true" compares unequal because the
    // types differ.
    const bool published = core::memberOf(j, "published") == Json(true);
    QVariantMap posterView{{u"has"_s, hasPoster}};
    if (hasPoster) {
        // The image goes through the authenticated image provider, built from the job id and the
        // poster's own update time. copyPosterLink() uses the poster's separate "url" member
        // instead.
        posterView[u"source"_s] = core::AuthImageProvider::sourceFor(
            CareersAdminApi::instance().posterUrl(m_id, textAt(poster, "updated_at")));
        posterView[u"meta"_s] = textAt(poster, "width") + u'×' + textAt(poster, "height") +
                                u" · "_s + textAt(poster, "template") + u" · "_s +
                                textAt(poster, "variant");
        posterView[u"updated"_s] = u"Diperbarui "_s + jobAdminAgo(textAt(poster, "updated_at"));
        posterView[u"canCopy"_s] = published;
    }
    const bool manage = canManage();
    const bool superadmin = CareersMeta::instance().isSuperadmin();
    const QString posterAction =
        hasPoster ? u"Buat ulang"_s : (manage ? u"Buat poster"_s : QString());
    const QString updated = jobAdminAgo(textAt(j, "updated_at"));
    const QString creator = textAt(j, "created_by").isEmpty() ? u"-"_s : textAt(j, "created_by");
    // Deleting is offered to a superadmin for a job without applicants, and a missing count is
    // read as zero. The other two entries need the right to manage, and withdrawing also needs a
    // published job.
    return {
        {u"header"_s, header},
        {u"statusButton"_s, button},
        {u"poster"_s, posterView},
        {u"posterAction"_s, posterAction},
        {u"salary"_s, salaryLabel(j)},
        {u"publicUrl"_s, textAt(j, "public_url")},
        {u"footer"_s, u"Dibuat oleh "_s + creator + u" · diperbarui "_s + updated},
        {u"menu"_s, QVariantMap{{u"duplicate"_s, manage},
                                {u"unpublish"_s, manage && published},
                                {u"remove"_s,
                                 superadmin && numberAt(j, "applicant_count").value_or(0) == 0}}}};
}

QVariantList JobAdminState::funnel() const
{
    QVariantList rows;
    if (!m_job)
        return rows;
    const Json &stages = core::memberOf(*m_job, "stages");
    // Starting at 1 keeps the division below valid when every count is zero. The maximum takes in
    // any numeric member of "stages", including keys that stageOrder() does not list.
    double maximum = 1;
    if (stages.is_object()) {
        for (const auto &[key, value] : stages.items())
            if (value.is_number())
                maximum = std::max(maximum, value.get<double>());
    }
    // The rows follow the table and not the record, so a stage without candidates still gets a row
    // with count 0. Counts of 8, 4 and 2 give fractions 1, 0.5 and 0.25.
    for (const QString &key : stageOrder()) {
        const int count = jobAdminCount(stages, key);
        rows << QVariantMap{
            {u"key"_s, key},
            {u"label"_s, stageLabel(key)},
            {u"glyph"_s, stageIcon(key)},
            {u"color"_s, stageColor(key)},
            {u"count"_s, count},
            {u"fraction"_s, count / maximum},
            {u"a11y"_s, stageTitle(key) + u": "_s + QString::number(count) + u" kandidat"_s}};
    }
    return rows;
}

QVariantList JobAdminState::upcoming() const
{
    QVariantList rows;
    if (!m_job)
        return rows;
    for (const Json &i : asMaps(core::memberOf(*m_job, "upcoming_interviews"))) {
        // An empty label for an unknown kind is replaced by "Sesi" below, so the subtitle does not
        // open with a separator.
        const QString kind = labelIn(interviewKindTable(), textAt(i, "kind"));
        const QString when =
            jobAdminDate(textAt(i, "scheduled_at"), u"ddd, d MMM yyyy · HH:mm"_s, u"—"_s);
        rows << QVariantMap{
            {u"applicantId"_s, textAt(i, "applicant_id")},
            {u"name"_s, textAt(i, "nama")},
            {u"glyph"_s, textAt(i, "mode") == u"offline"_s ? u"apartment"_s : u"videocam"_s},
            {u"subtitle"_s, (kind.isEmpty() ? u"Sesi"_s : kind) + u" · "_s + when}};
    }
    return rows;
}

QStringList JobAdminState::warnings() const
{
    QStringList lines;
    if (!m_job)
        return lines;
    for (const Json &w : asMaps(core::memberOf(*m_job, "warnings")))
        lines << textAt(w, "label") + u": \""_s + textAt(w, "match") + u"\" — "_s +
                     textAt(w, "hint");
    return lines;
}

// Splits a text with light markup into typed lines under a heading. "## Tim" becomes a "sub" line,
// "- **Gaji** pokok" a "bullet" reading "Gaji pokok", and the rest "para". A blank text returns no
// lines at all, so no heading stands over an empty section.
QList<JobContentLine> JobAdminState::contentLines(const QString &heading, const QString &text)
{
    QList<JobContentLine> lines;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return lines;
    // Numbered lines are not bullets here, unlike in bulletsOf(). The required white space keeps a
    // line that opens with "**" a paragraph.
    static const QRegularExpression bullet(u"^[-•*]\\s+"_s);
    lines.append({u"heading"_s, heading});
    for (const QString &raw : trimmed.split(u'\n')) {
        QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u"## "_s)) {
            lines.append({u"sub"_s, line.mid(3).trimmed()});
        } else if (const QRegularExpressionMatch m = bullet.match(line); m.hasMatch()) {
            lines.append({u"bullet"_s, line.mid(m.capturedLength()).remove(u"**"_s)});
        } else {
            lines.append({u"para"_s, line.remove(u"**"_s)});
        }
    }
    return lines;
}

QVariantList JobAdminState::content() const
{
    QVariantList rows;
    if (!m_job)
        return rows;
    // The order of this array is the order on the page.
    const std::pair<const char *, QString> blocks[] = {{"summary", u"Ringkasan"_s},
                                                       {"responsibilities", u"Tanggung jawab"_s},
                                                       {"requirements", u"Kualifikasi"_s},
                                                       {"benefits", u"Benefit"_s},
                                                       {"description", u"Deskripsi"_s}};
    for (const auto &[key, heading] : blocks) {
        for (const JobContentLine &line : contentLines(heading, textAt(*m_job, key)))
            rows << QVariantMap{{u"kind"_s, line.kind}, {u"text"_s, line.text}};
    }
    return rows;
}

QVariantMap JobAdminState::record() const
{
    return m_job ? core::toVariant(*m_job).toMap() : QVariantMap();
}

QString JobAdminState::shareText(const Json &job)
{
    QStringList places = jobAdminTexts(core::memberOf(job, "locations"));
    places.removeAll(QString());
    QString text = u"Lowongan VELTO: "_s + textAt(job, "title");
    if (!places.isEmpty())
        text += u" — "_s + places.join(u" · "_s);
    return text + u"\nLamar: "_s + textAt(job, "public_url") +
           u"\n\nSeluruh proses rekrutmen VELTO tidak dipungut biaya."_s;
}

QString JobAdminState::unpublishText()
{
    return u"Lowongan kembali menjadi draf dan tidak tampil di "_s + CareersUi::careersHost() +
           u'.';
}

// Takes a record the caller already has, without a request, and clears the loading mark because
// there is now something to show.
void JobAdminState::setJob(Json job)
{
    m_job = std::move(job);
    m_load.loading = false;
    Q_EMIT changed();
}

void JobAdminState::load()
{
    fetch();
}

QCoro::Task<> JobAdminState::fetch()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    auto request = CareersAdminApi::instance().job(m_id);
    // The record is replaced only through this function, which settleLoad() receives along with
    // the request and the generation number from begin(). Until it runs, the previous record stays
    // on screen.
    const auto apply = [this](Json job) { m_job = std::move(job); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply,
                              core::loadFailureOf);
}

void JobAdminState::act(Operation operation, QString message)
{
    // Refusal is silent. runAct() starts at once and sets the busy flag before this method
    // returns, so a quick second tap ends here.
    if (m_busy || !canManage())
        return;
    runAct(std::move(operation), std::move(message));
}

QCoro::Task<> JobAdminState::runAct(Operation operation, QString message)
{
    // The page may close during the request; after resuming, this is tested before any member is
    // used.
    const QPointer<JobAdminState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        // The operation is a by-value parameter, so it and the id and action it captured stay
        // alive in this coroutine's frame for the whole request.
        co_await operation();
        if (!self)
            co_return;
        // The reload is started but not awaited: the toast appears and the busy flag falls while
        // it may still be running. A failed operation does not reload.
        fetch();
        CareersShell::instance().showToast(message);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

void JobAdminState::statusAction()
{
    if (!m_job || m_busy)
        return;
    const QString s = status();
    if (s == u"draf"_s) {
        // The id is copied so that the operation keeps its own value even if setJobId() is called
        // while it runs.
        const QString id = m_id;
        const QString action = u"publish"_s;
        act([id, action] { return CareersAdminApi::instance().jobStatus(id, action); },
            u"Lowongan ditayangkan"_s);
    } else if (s == u"tayang"_s || s == u"terjadwal"_s) {
        // Closing and reopening are not sent from here. The signals hand over to the view, and
        // close() and reopen() send the requests, the latter because it needs a new closing day.
        Q_EMIT confirmRequested(u"close"_s);
    } else {
        Q_EMIT reopenRequested();
    }
}

void JobAdminState::close()
{
    const QString id = m_id;
    const QString action = u"close"_s;
    act([id, action] { return CareersAdminApi::instance().jobStatus(id, action); },
        u"Lowongan ditutup"_s);
}

void JobAdminState::reopen(const QString &day)
{
    // An unreadable or empty day sends nothing and shows nothing. A valid one is written back in
    // ISO form for the request.
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return;
    const QString id = m_id;
    const QString action = u"reopen"_s;
    const QString closes = date.toString(Qt::ISODate);
    act([id, action, closes] { return CareersAdminApi::instance().jobStatus(id, action, closes); },
        u"Lowongan dibuka kembali"_s);
}

void JobAdminState::unpublish()
{
    const QString id = m_id;
    const QString action = u"unpublish"_s;
    act([id, action] { return CareersAdminApi::instance().jobStatus(id, action); },
        u"Lowongan ditarik"_s);
}

void JobAdminState::duplicate()
{
    // Duplicate and delete leave the status buttons usable, but a second tap while one of
    // them is under way still sends nothing.
    if (m_busy || !canManage())
        return;
    runDuplicate();
}

QCoro::Task<> JobAdminState::runDuplicate()
{
    const QPointer<JobAdminState> self(this);
    m_busy = true;
    Q_EMIT changed();
    const QString id = m_id;
    try {
        const Json copy = co_await CareersAdminApi::instance().duplicateJob(id);
        if (!self)
            co_return;
        CareersShell::instance().showToast(u"Salinan lowongan dibuat (draf)"_s);
        // The busy flag is cleared and announced before duplicated(), and nothing is touched after
        // it, since a receiver may navigate away and destroy this object. The early return also
        // skips the second reset at the end. This job itself has not changed, so it is not
        // reloaded.
        m_busy = false;
        Q_EMIT changed();
        Q_EMIT duplicated(textAt(copy, "id"));
        co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

void JobAdminState::remove()
{
    // Stricter than the other actions: the right to manage is not enough here.
    if (m_busy || !CareersMeta::instance().isSuperadmin())
        return;
    runRemove();
}

QCoro::Task<> JobAdminState::runRemove()
{
    const QPointer<JobAdminState> self(this);
    m_busy = true;
    Q_EMIT changed();
    const QString id = m_id;
    try {
        co_await CareersAdminApi::instance().deleteJob(id);
        if (!self)
            co_return;
        CareersShell::instance().showToast(u"Lowongan dihapus"_s);
        m_busy = false;
        Q_EMIT changed();
        // Emitted last, for the same reason as duplicated(). There is no reload because the record
        // no longer exists on the server.
        Q_EMIT removed();
        co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

void JobAdminState::copyPublicLink()
{
    if (!m_job)
        return;
    QGuiApplication::clipboard()->setText(textAt(*m_job, "public_url"));
    CareersShell::instance().showToast(u"Tautan lowongan disalin"_s);
}

void JobAdminState::openPublicLink()
{
    if (m_job && !textAt(*m_job, "public_url").isEmpty())
        (void)core::openExternal(textAt(*m_job, "public_url"));
}

void JobAdminState::copyPosterLink()
{
    if (!m_job)
        return;
    // This is the poster's public address from the record, not the one view() wraps for the
    // authenticated image provider.
    QGuiApplication::clipboard()->setText(textAt(core::memberOf(*m_job, "poster"), "url"));
    CareersShell::instance().showToast(u"Tautan poster publik disalin"_s);
}

void JobAdminState::shareLink()
{
    // The text and subject are passed by value and runShare() uses no members, so sharing can
    // finish after this object is gone and needs no guard pointer.
    if (m_job)
        runShare(shareText(*m_job), textAt(*m_job, "title"));
}

QCoro::Task<> JobAdminState::runShare(QString text, QString subject)
{
    // The desktop has no share sheet: the text becomes a file whose folder is shown, as for
    // every file the program shares; where the folder cannot be shown the text is copied, and
    // the toast says so.
    try {
        const core::AppFiles::Told told =
            co_await core::AppFiles::shareTextTold(text, u"Lowongan.txt"_s, subject);
        // An empty note means there is nothing to tell, so no toast appears; otherwise the note is
        // shown as an error or as plain information according to failed().
        if (!told.note.isEmpty())
            CareersShell::instance().showToast(told.note, told.failed());
    } catch (const std::exception &error) {
        qCWarning(lcCareers) << "sharing the job link failed";
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
}

} // namespace velto::careers
