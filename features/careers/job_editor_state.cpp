/*
 * Holds the editable form of one job posting and turns it back into a request body. setJob()
 * spreads a record over the text fields, places, choices and dates. The edit methods change those
 * copies, mark the form dirty and signal it, while the loaded record in m_j stays as it was. The
 * revision rises where code replaces field texts (a new record, a chosen project, an AI draft),
 * not on a typed edit. payload() reads the copies for both saving and the AI context, and save()
 * checks the form before runSave() sends it and emits saved() with the job's id.
 */
#include "features/careers/job_editor_state.h"

#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_vocabulary.h"
#include "features/careers/inclusive_check.h"

#include <QDate>
#include <QLocale>
#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

// The editor's text fields by the record key each one edits, in the body's order where they
// appear in it.
const QStringList &editorTextKeys()
{
    static const QStringList keys{
        u"title"_s,        u"department"_s, u"level"_s,           u"position"_s,
        u"quota"_s,        u"summary"_s,    u"description"_s,     u"responsibilities"_s,
        u"requirements"_s, u"benefits"_s,   u"salary_min"_s,      u"salary_max"_s,
        u"salary_note"_s,  u"seo_title"_s,  u"seo_description"_s, u"nama_proyek"_s};
    return keys;
}

QVariantList editorOptions(const QList<VocabularyEntry> &table)
{
    QVariantList out;
    for (const VocabularyEntry &e : table)
        out << QVariantMap{{u"value"_s, e.key}, {u"label"_s, e.label}};
    return out;
}

// An unknown key gives 0, the same answer as the first entry. Only the displayed index falls back:
// the stored key stays untouched and payload() still sends it.
int editorIndexIn(const QList<VocabularyEntry> &table, const QString &key)
{
    for (qsizetype i = 0; i < table.size(); ++i)
        if (table[i].key == key)
            return int(i);
    return 0;
}

// The fallback covers metadata that has not arrived and a member that is no array. An array that
// is present but empty is taken at its word and gives no suggestions.
QStringList editorMetaTexts(const char *member, const QStringList &fallback)
{
    const Json *meta = CareersMeta::instance().meta();
    if (!meta)
        return fallback;
    const Json &list = core::memberOf(*meta, member);
    if (!list.is_array())
        return fallback;
    QStringList out;
    for (const Json &item : list)
        out << core::textOf(item);
    return out;
}

// The clock's time is converted to local time before the date is cut off. At 20:00 UTC in a UTC+7
// zone this gives the next day, which is the day the user sees.
QDate editorToday()
{
    return core::Clock::instance().now().toLocalTime().date();
}

} // namespace

JobEditorState::JobEditorState(QObject *parent) : QObject(parent)
{
    // Each editable key gets an entry from the start, because setField() ignores keys that are not
    // in the map. Without this, typing into a form that never received a record would be lost.
    for (const QString &key : editorTextKeys())
        m_fields.insert(key, QString());
    // Project options and suggestions are computed from the metadata on each read, so a metadata
    // change has to be passed on as a change of this object.
    connect(&CareersMeta::instance(), &CareersMeta::changed, this, &JobEditorState::changed);
    CareersMeta::instance().watch();
}

// Gives the record as it was last set; edits made since then are not merged in.
QVariantMap JobEditorState::record() const
{
    return core::toVariant(m_j).toMap();
}

// An empty map becomes an empty object, which setJob() turns into a blank form with the default
// choices.
void JobEditorState::setRecord(const QVariantMap &record)
{
    setJob(record.isEmpty() ? Json::object() : core::fromVariant(record));
}

// Replaces the whole form, unsaved edits included. Anything that is not a JSON object counts as an
// empty record, so the lookups below always work on an object.
void JobEditorState::setJob(Json job)
{
    m_j = job.is_object() ? std::move(job) : Json::object();
    m_fields.clear();
    for (const QString &key : editorTextKeys())
        m_fields.insert(key, textAt(m_j, key.toUtf8().constData()));
    m_locations.clear();
    const Json &places = core::memberOf(m_j, "locations");
    if (places.is_array())
        for (const Json &p : places)
            m_locations << core::textOf(p);
    // The default applies only where memberText() finds no value. A key that is not in the choice
    // tables is kept as it is.
    const auto textOr = [this](const char *key, const QString &fallback) {
        const std::optional<QString> value = core::memberText(m_j, key);
        return value ? *value : fallback;
    };
    m_employment = textOr("employment_type", u"CONTRACTOR"_s);
    m_workMode = textOr("work_mode", u"onsite"_s);
    m_salaryType = textOr("salary_type", u"bulanan"_s);
    // An integer id is read whole (a double holds one exactly only up to 2^53); a fraction is
    // cut to its whole part.
    const Json &project = core::memberOf(m_j, "id_proyek");
    // A value that is not a number leaves the job without a project; the reset also drops the id
    // of the record shown before.
    if (project.is_number_integer())
        m_projectId = project.get<qint64>();
    else if (project.is_number())
        m_projectId = qint64(project.get<double>());
    else
        m_projectId.reset();
    m_opensAt = dateOnly(textAt(m_j, "opens_at"));
    m_closesAt = dateOnly(textAt(m_j, "closes_at"));
    // The flag and the revision are settled before the first signal, so a slot that reads back any
    // property sees the new record complete.
    m_dirty = false;
    ++m_revision;
    Q_EMIT revisionChanged();
    Q_EMIT changed();
    Q_EMIT formChanged();
}

// Only a stored boolean true counts as published. A missing member or one of another type compares
// unequal and leaves publishing available.
bool JobEditorState::canPublish() const
{
    return isNew() || core::memberOf(m_j, "published") != Json(true);
}

// Keeps the day of a timestamp: "yyyy-MM-ddTHH:mm:ss" is cut after its tenth character. A shorter
// text passes unchanged, so an empty date stays empty.
QString JobEditorState::dateOnly(const QString &text)
{
    return text.size() >= 10 ? text.left(10) : text;
}

// Keeps the ASCII digits only, so "Rp 5.000.000" becomes "5000000" and a text without digits
// becomes empty.
QString JobEditorState::digits(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// Writes the day with Indonesian day and month names whatever the system locale is. Text that does
// not parse as an ISO date is shown as it stands.
QString JobEditorState::longDate(const QString &text)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() ? QLocale(u"id_ID"_s).toString(day, u"dddd, d MMMM yyyy"_s) : text;
}

QString JobEditorState::field(const QString &key) const
{
    return m_fields.value(key);
}

// Signals only the step from unmodified to modified. Further typing therefore emits just
// formChanged() from setField(), not changed() on each keystroke.
void JobEditorState::touch()
{
    if (!m_dirty) {
        m_dirty = true;
        Q_EMIT changed();
    }
}

// Setting the same text again is no edit. This keeps a field that writes its value back after a
// refresh from marking the form dirty.
void JobEditorState::setField(const QString &key, const QString &text)
{
    if (!m_fields.contains(key) || m_fields.value(key) == text)
        return;
    m_fields.insert(key, text);
    touch();
    Q_EMIT formChanged();
}

void JobEditorState::setEmployment(const QString &key)
{
    m_employment = key;
    m_dirty = true;
    Q_EMIT changed();
}

void JobEditorState::setWorkMode(const QString &key)
{
    m_workMode = key;
    m_dirty = true;
    Q_EMIT changed();
}

void JobEditorState::setSalaryType(const QString &key)
{
    m_salaryType = key;
    m_dirty = true;
    Q_EMIT changed();
    Q_EMIT formChanged();
}

// The result tells whether the text was usable, not whether the list grew: a place already listed
// is not added twice but still returns true. Only blank text returns false.
bool JobEditorState::addLocation(const QString &text)
{
    const QString place = text.trimmed();
    if (place.isEmpty())
        return false;
    if (!m_locations.contains(place))
        m_locations << place;
    m_dirty = true;
    Q_EMIT changed();
    Q_EMIT formChanged();
    return true;
}

void JobEditorState::removeLocation(int index)
{
    if (index < 0 || index >= m_locations.size())
        return;
    m_locations.removeAt(index);
    m_dirty = true;
    Q_EMIT changed();
    Q_EMIT formChanged();
}

// Row 0 is the "no project" choice and the projects start at row 1; chooseProject() and choices()
// depend on that. With no projects the list is empty, without even row 0.
QVariantList JobEditorState::projectOptions() const
{
    const Json *meta = CareersMeta::instance().meta();
    const Json projects = meta ? asMaps(core::memberOf(*meta, "proyek")) : Json::array();
    QVariantList out;
    if (projects.empty())
        return out;
    out << QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"— Tidak terkait projek —"_s}};
    for (const Json &p : projects)
        out << QVariantMap{{u"value"_s, textAt(p, "id_proyek")},
                           {u"label"_s, textAt(p, "nama_proyek")}};
    return out;
}

// The index refers to a row of projectOptions(). The id and the name field change together so that
// payload() never pairs one project's id with another's name.
void JobEditorState::chooseProject(int index)
{
    const QVariantList projects = projectOptions();
    if (index < 0 || index >= projects.size())
        return;
    if (index == 0) {
        m_projectId.reset();
        m_fields.insert(u"nama_proyek"_s, QString());
    } else {
        const QVariantMap p = projects[index].toMap();
        m_projectId = p.value(u"value"_s).toString().toLongLong();
        m_fields.insert(u"nama_proyek"_s, p.value(u"label"_s).toString());
    }
    m_dirty = true;
    ++m_revision;
    Q_EMIT revisionChanged();
    Q_EMIT changed();
}

QVariantMap JobEditorState::choices() const
{
    int project = 0;
    const QVariantList projects = projectOptions();
    // Starts at 1 to skip the "no project" row. A project id that is no longer offered leaves the
    // index at 0, while m_projectId itself is kept and still sent.
    for (qsizetype i = 1; m_projectId && i < projects.size(); ++i)
        if (projects[i].toMap().value(u"value"_s).toString() == QString::number(*m_projectId))
            project = int(i);
    return {{u"employment"_s, editorIndexIn(employmentTypeTable(), m_employment)},
            {u"workMode"_s, editorIndexIn(workModeTable(), m_workMode)},
            {u"salaryType"_s, editorIndexIn(salaryTypeTable(), m_salaryType)},
            {u"project"_s, project}};
}

QVariantMap JobEditorState::options() const
{
    return {{u"employment"_s, editorOptions(employmentTypeTable())},
            {u"workMode"_s, editorOptions(workModeTable())},
            {u"salaryType"_s, editorOptions(salaryTypeTable())},
            {u"projects"_s, projectOptions()}};
}

QVariantMap JobEditorState::suggestions() const
{
    return {{u"departments"_s, editorMetaTexts("departments", {u"Alih Media"_s, u"Penataan Arsip"_s,
                                                               u"Operasional Projek"_s})},
            {u"levels"_s, editorMetaTexts("levels", {u"Staf"_s, u"Operator"_s, u"Koordinator"_s,
                                                     u"Supervisor"_s})}};
}

QVariantMap JobEditorState::dates() const
{
    return {{u"opensAt"_s, m_opensAt},
            {u"closesAt"_s, m_closesAt},
            {u"opensLabel"_s,
             m_opensAt.isEmpty() ? u"Segera setelah ditayangkan"_s : longDate(m_opensAt)},
            {u"closesLabel"_s,
             m_closesAt.isEmpty() ? u"Tanpa batas (sampai ditutup)"_s : longDate(m_closesAt)}};
}

// Any value other than "opens" means the closing date, here and in setDate() and clearDate().
QVariantMap JobEditorState::datePicker(const QString &which) const
{
    const QDate today = editorToday();
    const bool opens = which == u"opens"_s;
    QDate initial = QDate::fromString(opens ? m_opensAt : m_closesAt, Qt::ISODate);
    // Without a usable stored date the picker starts at today for opening and three weeks ahead
    // for closing.
    if (!initial.isValid())
        initial = opens ? today : today.addDays(21);
    // The range runs from 1 January of last year to 1 January two years ahead.
    const QDate first(today.year() - 1, 1, 1);
    const QDate last(today.year() + 2, 1, 1);
    // A stored date outside the range opens the picker at the nearest end.
    initial = std::clamp(initial, first, last);
    return {{u"initial"_s, initial.toString(Qt::ISODate)},
            {u"first"_s, first.toString(Qt::ISODate)},
            {u"last"_s, last.toString(Qt::ISODate)}};
}

// A day that does not parse is ignored and the old date stays; removing a date goes through
// clearDate().
void JobEditorState::setDate(const QString &which, const QString &day)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return;
    (which == u"opens"_s ? m_opensAt : m_closesAt) = date.toString(Qt::ISODate);
    m_dirty = true;
    Q_EMIT changed();
    Q_EMIT formChanged();
}

void JobEditorState::clearDate(const QString &which)
{
    (which == u"opens"_s ? m_opensAt : m_closesAt).clear();
    m_dirty = true;
    Q_EMIT changed();
    Q_EMIT formChanged();
}

// Runs of whitespace count as one character and the ends as none, so empty fields add nothing. The
// texts "ab", "", "cd" and "" join to "ab  cd " and count as 5.
int JobEditorState::descriptionLength() const
{
    const QString joined = QStringList{field(u"summary"_s), field(u"description"_s),
                                       field(u"responsibilities"_s), field(u"requirements"_s)}
                               .join(u' ');
    return int(joined.simplified().size());
}

QVariantList JobEditorState::checks() const
{
    const int n = descriptionLength();
    // One bound is enough, but the pay must be monthly or daily; an amount under another salary
    // type does not tick this row.
    const bool salary = (!field(u"salary_min"_s).trimmed().isEmpty() ||
                         !field(u"salary_max"_s).trimmed().isEmpty()) &&
                        (m_salaryType == u"bulanan"_s || m_salaryType == u"harian"_s);
    const std::pair<bool, QString> rows[] = {
        {field(u"title"_s).trimmed().size() >= 5, u"Judul jelas (nama posisi, bukan slogan)"_s},
        {!m_locations.isEmpty(), u"Lokasi penempatan (Kota, Provinsi)"_s},
        {n >= 300, u"Deskripsi cukup lengkap ("_s + QString::number(n) + u"/300 karakter)"_s},
        {!field(u"requirements"_s).trimmed().isEmpty(), u"Kualifikasi diisi"_s},
        {!m_closesAt.isEmpty(), u"Batas lamaran"_s},
        {salary, u"Gaji per bulan/hari (menaikkan peringkat Google Jobs)"_s}};
    QVariantList out;
    for (const auto &[done, text] : rows)
        out << QVariantMap{{u"done"_s, done}, {u"text"_s, text}};
    return out;
}

QString JobEditorState::checksBadge() const
{
    const QVariantList all = checks();
    const auto done = std::count_if(all.begin(), all.end(), [](const QVariant &c) {
        return c.toMap().value(u"done"_s).toBool();
    });
    return QString::number(done) + u'/' + QString::number(all.size());
}

bool JobEditorState::allChecksDone() const
{
    const QVariantList all = checks();
    return std::all_of(all.begin(), all.end(),
                       [](const QVariant &c) { return c.toMap().value(u"done"_s).toBool(); });
}

QStringList JobEditorState::issues() const
{
    return inclusivityIssues({field(u"title"_s), field(u"summary"_s), field(u"description"_s),
                              field(u"responsibilities"_s), field(u"requirements"_s),
                              field(u"benefits"_s)});
}

// Builds the body from the edited copies, not from m_j. An empty field is sent as an empty text
// rather than left out, so a cleared field reaches the request.
Json JobEditorState::payload(std::optional<bool> publish) const
{
    const auto trimmed = [this](const QString &key) { return core::utf8(field(key).trimmed()); };
    Json locations = Json::array();
    for (const QString &place : m_locations)
        locations.push_back(core::utf8(place));
    Json body = Json::object();
    body["title"] = trimmed(u"title"_s);
    body["department"] = trimmed(u"department"_s);
    body["level"] = trimmed(u"level"_s);
    body["position"] = trimmed(u"position"_s);
    body["locations"] = std::move(locations);
    body["employment_type"] = core::utf8(m_employment);
    body["work_mode"] = core::utf8(m_workMode);
    body["quota"] = trimmed(u"quota"_s);
    for (const char *key :
         {"summary", "description", "responsibilities", "requirements", "benefits"})
        body[key] = trimmed(QString::fromLatin1(key));
    body["salary_min"] = core::utf8(digits(field(u"salary_min"_s)));
    body["salary_max"] = core::utf8(digits(field(u"salary_max"_s)));
    body["salary_type"] = core::utf8(m_salaryType);
    body["salary_note"] = trimmed(u"salary_note"_s);
    body["opens_at"] = core::utf8(m_opensAt);
    body["closes_at"] = core::utf8(m_closesAt);
    body["seo_title"] = trimmed(u"seo_title"_s);
    body["seo_description"] = trimmed(u"seo_description"_s);
    // The id travels as decimal text, and "no project" as an empty string.
    body["id_proyek"] = m_projectId ? std::to_string(*m_projectId) : std::string();
    body["nama_proyek"] = trimmed(u"nama_proyek"_s);
    // Without a value the key is left out altogether, which is different from sending false.
    if (publish)
        body["published"] = *publish;
    return body;
}

// Starts from the save body without "published", then swaps the stored keys for their readable
// labels. A key without a label is passed as it is.
Json JobEditorState::aiContext() const
{
    Json context = payload(std::nullopt);
    const QString employment = labelIn(employmentTypeTable(), m_employment);
    const QString mode = labelIn(workModeTable(), m_workMode);
    context["employment_type"] = core::utf8(employment.isEmpty() ? m_employment : employment);
    context["work_mode"] = core::utf8(mode.isEmpty() ? m_workMode : mode);
    // Gathers the texts already written, separated by blank lines; blank fields are skipped so
    // that they leave no gaps.
    QStringList existing;
    for (const QString &key :
         {u"summary"_s, u"responsibilities"_s, u"requirements"_s, u"benefits"_s})
        if (!field(key).trimmed().isEmpty())
            existing << field(key);
    context["existing"] = core::utf8(existing.join(u"\n\n"_s));
    return context;
}

void JobEditorState::openAi()
{
    if (field(u"title"_s).trimmed().isEmpty()) {
        CareersShell::instance().showToast(u"Isi judul posisi dulu agar AI punya konteks."_s, true);
        return;
    }
    Q_EMIT aiRequested();
}

// Takes over only what the draft contains: a blank or missing entry leaves the user's text in
// place. The map is written directly instead of through setField(), so the signals go out once,
// after all texts are in.
void JobEditorState::applyAi(const QVariantMap &result)
{
    for (const QString &key : {u"summary"_s, u"responsibilities"_s, u"requirements"_s,
                               u"benefits"_s, u"seo_title"_s, u"seo_description"_s}) {
        const QString text = result.value(key).toString();
        if (!text.trimmed().isEmpty())
            m_fields.insert(key, text);
    }
    if (!result.value(u"title"_s).toString().isEmpty())
        m_fields.insert(u"title"_s, result.value(u"title"_s).toString());
    m_dirty = true;
    ++m_revision;
    Q_EMIT revisionChanged();
    Q_EMIT changed();
    Q_EMIT formChanged();
    CareersShell::instance().showToast(u"Draf AI diterapkan — sunting sebelum menyimpan."_s);
}

// Clears the modified mark only. The edited values stay in the form; setJob() is what replaces
// them.
void JobEditorState::discard()
{
    m_dirty = false;
    Q_EMIT changed();
}

void JobEditorState::saveDraft()
{
    save(std::nullopt);
}

void JobEditorState::savePublish()
{
    save(true);
}

// A second call while a save is running is dropped silently, so a double click cannot create the
// job twice. The title is the only field required here.
void JobEditorState::save(std::optional<bool> publish)
{
    if (m_saving)
        return;
    if (field(u"title"_s).trimmed().isEmpty()) {
        CareersShell::instance().showToast(u"Judul lowongan wajib diisi."_s, true);
        return;
    }
    runSave(publish);
}

QCoro::Task<> JobEditorState::runSave(std::optional<bool> publish)
{
    // The object may be destroyed while the request is running, so each path after a co_await
    // tests this pointer before touching a member.
    const QPointer<JobEditorState> self(this);
    m_saving = true;
    Q_EMIT changed();
    // Taken before the request, so the toast and the fallback id below describe the job as it was
    // when the save began.
    const bool created = isNew();
    const QString id = textAt(m_j, "id");
    const CareersShell &shell = CareersShell::instance();
    try {
        Json answer;
        if (created) {
            // A new job always states its publication: a draft sends false. For an existing job a
            // plain save leaves the key out.
            Json body = payload(publish.value_or(false));
            answer = co_await CareersAdminApi::instance().createJob(std::move(body));
        } else {
            Json body = payload(publish);
            answer = co_await CareersAdminApi::instance().updateJob(id, std::move(body));
        }
        if (!self)
            co_return;
        const Json &list = core::memberOf(answer, "warnings");
        const auto warnings = list.is_array() ? list.size() : 0;
        shell.showToast(publish.value_or(false) ? u"Lowongan ditayangkan"_s
                        : created               ? u"Draf tersimpan"_s
                                                : u"Perubahan tersimpan"_s);
        if (warnings > 0)
            shell.showToast(QString::number(warnings) + u" catatan inklusivitas perlu ditinjau"_s,
                            true);
        m_dirty = false;
        m_saving = false;
        Q_EMIT changed();
        // An answer without an id falls back to the id the job already had.
        const QString savedId = textAt(answer, "id").isEmpty() ? id : textAt(answer, "id");
        // Emitted after the flags are reset, and no member is used afterwards, so a receiver may
        // close the editor in response.
        Q_EMIT saved(savedId);
        co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        // A failed save leaves the dirty mark and the texts alone; only m_saving is released
        // below, so the user can try again.
        shell.showToast(core::friendlyError(error), true);
    }
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::careers
