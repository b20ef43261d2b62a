/*
 * Converts loosely typed server JSON into the job board's models and prepares what the user sends
 * back. The small helpers at the top absorb null, blank and wrongly typed members, so the fromJson
 * functions fill defaults instead of failing on them. The rest derives labels, search matches and
 * text blocks from those models. For an application, validate and fields both read the number
 * through the same digit rule, and validate is meant to run first because fields does not reject
 * anything.
 */
#include "features/jobs/jobs_models.h"

#include "core/json_text.h"
#include "features/careers/careers_vocabulary.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::jobs {

namespace {

using core::Json;

QString jobsStr(const Json &value)
{
    if (value.is_null())
        return {};
    return core::textOf(value);
}

// Blank text counts as absent, so callers need only test the optional: "  " gives nullopt and "
// Staf " gives "Staf".
std::optional<QString> jobsOpt(const Json &value)
{
    const QString text = jobsStr(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Anything but an object becomes an empty one, so a malformed answer yields a model with defaults.
Json jobsMap(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

// Accepts numbers sent as text: 3 and " 3 " both give 3.0, while null or "tiga" gives nullopt.
std::optional<double> jobsNum(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    bool ok = false;
    const double parsed = jobsStr(value).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(parsed) : std::nullopt;
}

// Takes a list or a single value: "Bandung" becomes a list of one. Blank entries are dropped;
// array items keep their outer spaces, a single value is trimmed.
QStringList jobsStrings(const Json &value)
{
    QStringList out;
    if (value.is_array()) {
        for (const Json &item : value) {
            const QString text = jobsStr(item);
            if (!text.trimmed().isEmpty())
                out << text;
        }
        return out;
    }
    const QString single = jobsStr(value).trimmed();
    if (!single.isEmpty())
        out << single;
    return out;
}

const Json &jobsAt(const Json &map, const char *member)
{
    return core::memberOf(map, member);
}

// Drops the bold markers wherever they stand, paired or not: "**Shift**: pagi" becomes "Shift:
// pagi".
QString jobsClean(QString text)
{
    text.remove(u"**"_s);
    text.remove(u"__"_s);
    return text.trimmed();
}

} // namespace

PublicJob PublicJob::fromJson(const core::Json &input)
{
    const Json map = jobsMap(input);
    PublicJob job;
    job.id = jobsStr(jobsAt(map, "id"));
    job.slug = jobsStr(jobsAt(map, "slug"));
    job.title = jobsStr(jobsAt(map, "title")).trimmed();
    if (job.title.isEmpty())
        job.title = u"Lowongan"_s;
    job.kind = jobsOpt(jobsAt(map, "kind"));
    job.position = jobsOpt(jobsAt(map, "position"));
    job.department = jobsOpt(jobsAt(map, "department"));
    job.summary = jobsOpt(jobsAt(map, "summary"));
    job.description = jobsOpt(jobsAt(map, "description"));
    job.responsibilities = jobsOpt(jobsAt(map, "responsibilities"));
    job.requirements = jobsOpt(jobsAt(map, "requirements"));
    job.benefits = jobsOpt(jobsAt(map, "benefits"));
    job.locations = jobsStrings(jobsAt(map, "locations"));
    job.employmentType = jobsOpt(jobsAt(map, "employment_type"));
    job.workMode = jobsOpt(jobsAt(map, "work_mode"));
    job.level = jobsOpt(jobsAt(map, "level"));
    job.salaryNote = jobsOpt(jobsAt(map, "salary_note"));
    job.closesAt = jobsOpt(jobsAt(map, "closes_at"));
    job.quota = jobsNum(jobsAt(map, "quota"));
    const Json &open = jobsAt(map, "is_open");
    // A posting is open unless the server says false or 0. A missing, null or text value leaves it
    // open.
    job.isOpen = !((open.is_boolean() && !open.get<bool>()) ||
                   (open.is_number() && open.get<double>() == 0));
    // Kept because salary() reads its label from the whole object, not from the parsed fields.
    job.raw = map;
    return job;
}

std::optional<QDateTime> PublicJob::closes() const
{
    return careers::parseServerDate(closesAt.value_or(QString()));
}

QString PublicJob::salary() const
{
    return careers::salaryLabel(raw);
}

QString PublicJob::employmentLabel() const
{
    if (!employmentType)
        return {};
    const QString label = careers::labelIn(careers::employmentTypeTable(), *employmentType);
    if (!label.isEmpty())
        return label;
    // A code the table does not know is still shown in readable form: "SHIFT_MALAM" would become
    // "shift malam". workModeLabel does the same but keeps the letter case.
    QString shown = *employmentType;
    return shown.replace(u'_', u' ').toLower();
}

QString PublicJob::workModeLabel() const
{
    if (!workMode)
        return {};
    const QString label = careers::labelIn(careers::workModeTable(), *workMode);
    if (!label.isEmpty())
        return label;
    QString shown = *workMode;
    return shown.replace(u'_', u' ');
}

QString PublicJob::locationLabel() const
{
    return locations.join(u" · "_s);
}

// Each word of the query must occur somewhere in the joined texts, in any order and also inside a
// longer word. With the title "Staf Gudang" and the location "Bandung", "bandung staf" and "gud"
// match, but "bandung kasir" does not.
bool PublicJob::matches(const QString &query) const
{
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    QStringList parts{title};
    for (const std::optional<QString> &part : {position, department, summary, kind})
        if (part)
            parts << *part;
    for (const QString &label : {employmentLabel(), workModeLabel()})
        if (!label.isEmpty())
            parts << label;
    parts << locations;
    const QString haystack = parts.join(u' ').toLower();
    static const QRegularExpression spaces(u"\\s+"_s);
    for (const QString &piece : wanted.split(spaces, Qt::SkipEmptyParts)) {
        if (!haystack.contains(piece))
            return false;
    }
    return true;
}

SavedCv SavedCv::fromJson(const core::Json &value)
{
    const Json map = jobsMap(value);
    const Json &available = jobsAt(map, "available");
    return {available.is_boolean() && available.get<bool>(), jobsOpt(jobsAt(map, "name"))};
}

JobApplication JobApplication::fromJson(const core::Json &input)
{
    const Json map = jobsMap(input);
    JobApplication app;
    app.kode = jobsStr(jobsAt(map, "kode"));
    app.jobId = jobsStr(jobsAt(map, "job_id"));
    app.jobSlug = jobsStr(jobsAt(map, "job_slug"));
    app.jobTitle = jobsStr(jobsAt(map, "job_title"));
    app.stage = jobsStr(jobsAt(map, "stage"));
    const QString label = jobsStr(jobsAt(map, "status_label"));
    // The server's wording wins; the label derived from the stage fills in only when that is
    // blank.
    app.statusLabel = label.trimmed().isEmpty() ? candidateStageLabel(app.stage) : label;
    app.createdAt = jobsOpt(jobsAt(map, "created_at"));
    app.updatedAt = jobsOpt(jobsAt(map, "updated_at"));
    return app;
}

bool JobApplication::hired() const
{
    const QString code = stage.toLower();
    return code == u"diterima"_s || code == u"hired"_s || code == u"lolos"_s;
}

bool JobApplication::closed() const
{
    static const QStringList codes{u"ditolak"_s, u"rejected"_s, u"tidak_lanjut"_s,
                                   u"gugur"_s,   u"mundur"_s,   u"withdrawn"_s};
    return codes.contains(stage.toLower());
}

JobsHome JobsHome::fromJson(const core::Json &input)
{
    const Json map = jobsMap(input);
    JobsHome home;
    for (const Json &item : careers::asMaps(jobsAt(map, "jobs"))) {
        PublicJob job = PublicJob::fromJson(item);
        // A posting without a slug is dropped, since the detail and apply requests address a
        // posting by its slug.
        if (!job.slug.isEmpty())
            home.jobs.push_back(std::move(job));
    }
    for (const Json &item : careers::asMaps(jobsAt(map, "applications")))
        home.applications.push_back(JobApplication::fromJson(item));
    return home;
}

// Matches by id or by slug and returns the first hit in list order. The empty checks matter:
// missing ids are stored as empty text, so two of them would otherwise count as equal. The pointer
// refers into applications and holds only while that vector is unchanged.
const JobApplication *JobsHome::applicationFor(const PublicJob &job) const
{
    for (const JobApplication &app : applications) {
        if ((!app.jobId.isEmpty() && app.jobId == job.id) ||
            (!app.jobSlug.isEmpty() && app.jobSlug == job.slug))
            return &app;
    }
    return nullptr;
}

JobDetail JobDetail::fromJson(const core::Json &input)
{
    const Json map = jobsMap(input);
    JobDetail detail;
    detail.job = PublicJob::fromJson(jobsAt(map, "job"));
    const Json &application = jobsAt(map, "application");
    // An empty object means the same as none: the user has not applied.
    if (application.is_object() && !application.empty())
        detail.application = JobApplication::fromJson(application);
    detail.cv = SavedCv::fromJson(jobsAt(map, "cv"));
    return detail;
}

std::vector<std::pair<QString, QString>> JobApplyInput::fields() const
{
    // The number is sent even when it is empty, while the fields below are left out when blank.
    std::vector<std::pair<QString, QString>> out{{u"no_wa"_s, normalizeWa(wa)}};
    const std::pair<QString, const QString *> optional[] = {{u"domisili"_s, &domisili},
                                                            {u"pendidikan"_s, &pendidikan},
                                                            {u"pengalaman"_s, &pengalaman},
                                                            {u"ekspektasi_gaji"_s, &ekspektasiGaji},
                                                            {u"catatan"_s, &catatan}};
    for (const auto &[name, value] : optional) {
        const QString trimmed = value->trimmed();
        if (!trimmed.isEmpty())
            out.emplace_back(name, trimmed);
    }
    if (useSavedCv)
        out.emplace_back(u"use_saved_cv"_s, u"1"_s);
    return out;
}

// Returns the first problem only, the number before the CV. A saved CV needs no path.
std::optional<QString> JobApplyInput::validate() const
{
    if (std::optional<QString> error = waError(wa))
        return error;
    if (!useSavedCv && cvPath.value_or(QString()).isEmpty())
        return u"Pilih CV: pakai yang tersimpan atau unggah PDF"_s;
    return std::nullopt;
}

// Ignores case and outer spaces, so " HIRED " gives "Diterima". An empty stage reads as just sent,
// and an unknown code falls through to the neutral label at the end.
QString candidateStageLabel(const QString &stage)
{
    const QString code = stage.trimmed().toLower();
    if (code.isEmpty() || code == u"baru"_s || code == u"new"_s)
        return u"Terkirim"_s;
    if (code == u"screening"_s)
        return u"Sedang ditinjau"_s;
    if (code == u"interview"_s)
        return u"Tahap seleksi & wawancara"_s;
    if (code == u"penawaran"_s || code == u"offer"_s)
        return u"Penawaran kerja"_s;
    if (code == u"diterima"_s || code == u"hired"_s)
        return u"Diterima"_s;
    if (code == u"ditolak"_s || code == u"tidak_lanjut"_s || code == u"rejected"_s)
        return u"Tidak dilanjutkan"_s;
    if (code == u"talent"_s || code == u"talent_pool"_s)
        return u"Disimpan untuk lowongan lain"_s;
    return u"Sedang diproses"_s;
}

// Keeps the digits 0 to 9 and a plus sign only at the start: "+62 812-3456-7890" becomes
// "+6281234567890", and "0812 3456 7890" becomes "081234567890".
QString normalizeWa(const QString &raw)
{
    const QString trimmed = raw.trimmed();
    QString digits;
    for (const QChar c : trimmed) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return trimmed.startsWith(u'+') ? u'+' + digits : digits;
}

// Counts the same digits normalizeWa keeps and accepts 9 to 16 of them; a plus sign does not
// count. "+62 812-345" has 8 digits and is too short, one more digit passes.
std::optional<QString> waError(const QString &raw)
{
    qsizetype digits = 0;
    for (const QChar c : raw) {
        if (c >= u'0' && c <= u'9')
            ++digits;
    }
    if (digits == 0)
        return u"Nomor WhatsApp wajib diisi"_s;
    if (digits < 9)
        return u"Nomor WhatsApp minimal 9 digit"_s;
    if (digits > 16)
        return u"Nomor WhatsApp terlalu panjang"_s;
    return std::nullopt;
}

// Splits plain text with light markup into blocks, line by line. "## Tugas", "- Terima barang",
// "Shift pagi", "atau malam" on four lines give the heading "Tugas", the bullet "Terima barang"
// and the paragraph "Shift pagi atau malam". An unmarked line after a bullet therefore starts a
// paragraph and does not extend the bullet.
std::vector<JobTextBlock> jobTextBlocks(const QString &text)
{
    static const QRegularExpression heading(uR"(^#{1,6}\s+(.*)$)"_s);
    // The marker needs a space after it, so "-5 derajat" and "**Tugas**" stay paragraph text.
    // Numbers such as "1." or "2)" are dropped along with the marker.
    static const QRegularExpression bullet(uR"(^(?:[-•*·]|\d+[.)])\s+(.*)$)"_s);
    std::vector<JobTextBlock> blocks;
    QStringList paragraph;
    // Closes the collected paragraph. It has to run before a heading or bullet is added, or the
    // paragraph would land behind it, and once more after the loop for text that ends without a
    // blank line.
    const auto flush = [&] {
        if (!paragraph.isEmpty())
            blocks.push_back({JobTextKind::Paragraph, paragraph.join(u' ').trimmed()});
        paragraph.clear();
    };
    QString source = text;
    source.remove(u'\r');
    for (const QString &raw : source.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
            continue;
        }
        if (const QRegularExpressionMatch m = heading.match(line); m.hasMatch()) {
            flush();
            blocks.push_back({JobTextKind::Heading, jobsClean(m.captured(1))});
        } else if (const QRegularExpressionMatch b = bullet.match(line); b.hasMatch()) {
            flush();
            blocks.push_back({JobTextKind::Bullet, jobsClean(b.captured(1))});
        } else {
            paragraph << jobsClean(line);
        }
    }
    flush();
    // Cleaning can leave nothing: "- **" matches as a bullet, but its text becomes empty.
    std::erase_if(blocks, [](const JobTextBlock &block) { return block.text.isEmpty(); });
    return blocks;
}

} // namespace velto::jobs
