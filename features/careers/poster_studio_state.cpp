/*
 * Keeps the poster being edited for one job: the job's JSON, the chosen template, format and
 * palette, and the text fields first derived from the job. data() merges the fields with the job,
 * and the picture and the caption are both made from it. Exports pass through run, which lets one
 * proceed at a time under m_busy, while the AI text has its own flag. These actions are
 * coroutines, so the object may be destroyed while they wait; after a wait they touch it only if
 * their QPointer still holds. changed follows each edit, and revisionChanged comes in addition
 * when the texts are replaced by code.
 */
#include "features/careers/poster_studio_state.h"

#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_log.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_ui.h"
#include "features/careers/careers_vocabulary.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

struct StudioTemplate
{
    QString id;
    QString name;
    QString description;
};

const QList<StudioTemplate> &studioTemplates()
{
    static const QList<StudioTemplate> templates{
        {u"editorial"_s, u"Editorial"_s, u"Judul besar + stempel, gaya situs karier"_s},
        {u"register"_s, u"Register arsip"_s, u"Label map & tabel register, rapi untuk cetak"_s},
        {u"bold"_s, u"Tegas"_s, u"Blok warna & tanda VELTO besar, untuk media sosial"_s}};
    return templates;
}

// An unknown id gets the name of the first template, so the list must not be empty.
QString studioTemplateName(const QString &id)
{
    for (const StudioTemplate &t : studioTemplates())
        if (t.id == id)
            return t.name;
    return studioTemplates().first().name;
}

// Light compression: a quarter faster to write than the default, a tenth larger.
constexpr int kPosterPngQuality = 80;

// Lines of up to 48 characters stay whole; longer ones keep 46 and the ellipsis, so a result never
// exceeds 48.
QString studioShort(const QString &line)
{
    return line.size() > 48 ? line.left(46).trimmed() + u"…"_s : line;
}

// A whole run of other characters becomes one dash: "arsip & data" turns into "arsip-data".
QString studioSafe(const QString &text)
{
    static const QRegularExpression others(u"[^A-Za-z0-9-]+"_s);
    QString out = text;
    out.replace(others, u"-"_s);
    return out;
}

} // namespace

PosterStudioState::PosterStudioState(QObject *parent) : QObject(parent)
{
    // Starting from an empty job fills in the default texts, and with them the field keys that
    // setField insists on.
    setJob(Json::object());
}

QVariantMap PosterStudioState::record() const
{
    return core::toVariant(m_job).toMap();
}

void PosterStudioState::setRecord(const QVariantMap &record)
{
    setJob(core::fromVariant(record));
}

// Starts the poster over from a job: choices, texts and warnings are all replaced, including
// anything the user typed. A value that is not a JSON object counts as an empty job.
void PosterStudioState::setJob(Json job)
{
    m_job = job.is_object() ? std::move(job) : Json::object();
    // Read from m_job, as job may have been moved from by now.
    const Json &poster = core::memberOf(m_job, "poster");
    m_template = u"editorial"_s;
    m_format = u"ig"_s;
    m_palette = u"ink"_s;
    if (poster.is_object()) {
        const QString t = textAt(poster, "template");
        if (t == u"editorial"_s || t == u"register"_s || t == u"bold"_s)
            m_template = t;
        m_format = posterFormat(textAt(poster, "format")).id;
        m_palette = posterPalette(textAt(poster, "variant")).id;
    }
    // The keys inserted from here on are the full set of editable fields, since setField refuses
    // others.
    m_fields.clear();
    m_fields.insert(u"kicker"_s, u"Kami merekrut"_s);
    m_fields.insert(u"headline"_s, textAt(m_job, "title"));
    m_fields.insert(u"tagline"_s, firstSentence(textAt(m_job, "summary")));
    QStringList highlights;
    const QStringList requirements = bulletsOf(textAt(m_job, "requirements"));
    const QStringList benefits = bulletsOf(textAt(m_job, "benefits"));
    // At most two requirements and one benefit are taken; mid copes with shorter lists. The stock
    // lines below step in only when both lists are empty.
    for (const QString &line : requirements.mid(0, 2) + benefits.mid(0, 1))
        highlights << studioShort(line);
    if (highlights.isEmpty())
        highlights = {u"Penempatan di projek instansi"_s, u"Pembekalan & SOP kearsipan"_s,
                      u"Lingkungan kerja ISO 27001"_s};
    m_fields.insert(u"highlights"_s, highlights.join(u'\n'));
    // Without a readable closing date the call to action names no deadline. The fixed Indonesian
    // locale keeps month names the same whatever the system's language.
    const std::optional<QDateTime> closes = parseServerDate(textAt(m_job, "closes_at"));
    m_fields.insert(u"cta"_s, closes ? u"Lamar sebelum "_s +
                                           QLocale(u"id_ID"_s).toString(*closes, u"d MMM yyyy"_s)
                                     : u"Lamar sekarang"_s);
    QStringList places;
    const Json &locations = core::memberOf(m_job, "locations");
    if (locations.is_array())
        for (const Json &place : locations) {
            // Just the part before the first comma is kept: "Bandung, Jawa Barat" becomes
            // "Bandung".
            const QString cut = core::textOf(place).section(u',', 0, 0).trimmed();
            if (!cut.isEmpty())
                places << cut;
        }
    m_fields.insert(u"location"_s, places.join(u" · "_s));
    // Warnings belong to the AI text that has just been replaced.
    m_warnings.clear();
    // Raised when code replaces the texts, here and in runAi, but not in setField, so it tells
    // replaced texts from typed ones.
    ++m_revision;
    Q_EMIT revisionChanged();
    Q_EMIT changed();
}

void PosterStudioState::setCanManage(bool canManage)
{
    if (canManage == m_canManage)
        return;
    m_canManage = canManage;
    Q_EMIT changed();
}

void PosterStudioState::setTemplateId(const QString &id)
{
    m_template = id;
    Q_EMIT changed();
}

void PosterStudioState::setFormatId(const QString &id)
{
    // The id of the format found is stored, not the one passed in, so m_format names an existing
    // format even if id does not. setPaletteId works the same way.
    m_format = posterFormat(id).id;
    Q_EMIT changed();
}

void PosterStudioState::setPaletteId(const QString &id)
{
    m_palette = posterPalette(id).id;
    Q_EMIT changed();
}

// Picks a tagline from the summary: its first sentence of fitting length, else its beginning, else
// a stock line when the summary is blank.
QString PosterStudioState::firstSentence(const QString &summary)
{
    static const QRegularExpression spaces(u"\\s+"_s);
    // The lazy match stops at the first end mark that has at least 20 characters before it and a
    // space or the end after it. A very short opening sentence is thus joined with the next, and
    // the point in "2.5" ends nothing.
    static const QRegularExpression sentence(u"^(.{20,120}?[.!?])(\\s|$)"_s);
    QString text = summary;
    // White space is collapsed first because the dot in the pattern does not match a line break.
    text.replace(spaces, u" "_s);
    text = text.trimmed();
    if (text.isEmpty())
        return u"Bergabung merawat arsip negeri bersama tim berstandar ISO 27001."_s;
    const QRegularExpressionMatch m = sentence.match(text);
    if (m.hasMatch())
        return m.captured(1);
    // Texts of up to 110 characters stay whole; longer ones keep 107 and the ellipsis.
    return text.size() > 110 ? text.left(107) + u"…"_s : text;
}

// Derives a stable number from the id, so the same job shows the same one each time. It is not
// unique: there are 997 values, and two ids can share one.
QString PosterStudioState::registerNumber(const QString &id, const QString &createdAt)
{
    int counter = 1;
    if (!id.isEmpty()) {
        int h = 0;
        for (const QChar c : id)
            h = (h * 31 + c.unicode()) % 997;
        counter = h + 1;
    }
    QString created = createdAt;
    // Turns "date time" into the ISO form with a T before parsing. If there is no readable date,
    // the current year is used.
    const qsizetype space = created.indexOf(u' ');
    if (space >= 0)
        created[space] = u'T';
    const std::optional<QDateTime> at = parseServerDate(created);
    const int year = at ? at->date().year() : core::Clock::instance().now().date().year();
    return QStringLiteral("%1/%2").arg(counter, 3, 10, QLatin1Char('0')).arg(year);
}

QString PosterStudioState::jobLink() const
{
    return CareersUi::careersHost() + u"/lowongan/"_s + textAt(m_job, "slug");
}

// The poster's content as it is drawn: fields are trimmed, and an empty headline or call to action
// gets a stock text. The fields themselves stay as typed.
PosterData PosterStudioState::data() const
{
    PosterData d;
    d.kicker = field(u"kicker"_s).trimmed();
    d.headline = field(u"headline"_s).trimmed();
    if (d.headline.isEmpty())
        d.headline = u"Judul posisi"_s;
    d.tagline = field(u"tagline"_s).trimmed();
    // Blank lines are skipped without counting, and those after the fourth filled line are left
    // off the poster.
    for (const QString &line : field(u"highlights"_s).split(u'\n')) {
        if (!line.trimmed().isEmpty() && d.highlights.size() < 4)
            d.highlights << line.trimmed();
    }
    d.cta = field(u"cta"_s).trimmed();
    if (d.cta.isEmpty())
        d.cta = u"Lamar sekarang"_s;
    d.location = field(u"location"_s).trimmed();
    d.employmentType = labelIn(employmentTypeTable(), textAt(m_job, "employment_type"));
    const std::optional<QDateTime> closes = parseServerDate(textAt(m_job, "closes_at"));
    d.deadline = closes ? QLocale(u"id_ID"_s).toString(*closes, u"d MMMM yyyy"_s)
                        : u"Sampai kuota terpenuhi"_s;
    d.department = textAt(m_job, "department");
    // Either the bold template or the A4 format is enough to get the job's own link; other posters
    // show the careers host.
    d.url = m_template == u"bold"_s || m_format == u"a4"_s ? jobLink() : CareersUi::careersHost();
    d.number = registerNumber(textAt(m_job, "id"), textAt(m_job, "created_at"));
    return d;
}

// Builds on data(), so the caption has the same trimmed and stock texts as the poster. Empty parts
// are left out with their separators, and the job's own link is included even when the poster
// shows just the host.
QString PosterStudioState::caption() const
{
    const PosterData d = data();
    QStringList paragraphs;
    QString first = (d.kicker.isEmpty() ? u"Lowongan"_s : d.kicker) + u": "_s + d.headline;
    if (!d.location.isEmpty())
        first += u" — "_s + d.location;
    paragraphs << first;
    if (!d.tagline.isEmpty())
        paragraphs << d.tagline;
    if (!d.highlights.isEmpty()) {
        QStringList bullets;
        for (const QString &line : d.highlights)
            bullets << u"• "_s + line;
        paragraphs << bullets.join(u'\n');
    }
    paragraphs << d.cta + u": https://"_s + jobLink();
    paragraphs << u"Seluruh proses rekrutmen VELTO tidak dipungut biaya."_s;
    paragraphs << u"#LowonganKerja #KarierVELTO #Kearsipan"_s;
    return paragraphs.join(u"\n\n"_s);
}

QString PosterStudioState::field(const QString &key) const
{
    return m_fields.value(key);
}

void PosterStudioState::setField(const QString &key, const QString &text)
{
    // Unchanged text emits nothing, so an editor that writes back what it has just read starts no
    // loop of updates.
    if (!m_fields.contains(key) || m_fields.value(key) == text)
        return;
    m_fields.insert(key, text);
    Q_EMIT changed();
}

QStringList PosterStudioState::warnings() const
{
    QStringList out;
    for (const QString &w : m_warnings)
        out << w + u" — periksa kembali agar tetap inklusif."_s;
    return out;
}

QString PosterStudioState::infoLine() const
{
    return posterFormat(m_format).hint + u" · "_s + studioTemplateName(m_template) + u" · "_s +
           posterPalette(m_palette).name;
}

QString PosterStudioState::previewName() const
{
    return u"Pratinjau poster: "_s + data().headline;
}

// Height over width: 1080 by 1350 gives 1.25.
double PosterStudioState::aspect() const
{
    const PosterFormat &f = posterFormat(m_format);
    return double(f.height) / f.width;
}

QVariantMap PosterStudioState::choices() const
{
    QVariantList templates;
    for (const StudioTemplate &t : studioTemplates())
        templates << QVariantMap{
            {u"id"_s, t.id}, {u"name"_s, t.name}, {u"description"_s, t.description}};
    QVariantList formats;
    for (const PosterFormat &f : posterFormats())
        formats << QVariantMap{{u"id"_s, f.id}, {u"label"_s, f.label}, {u"hint"_s, f.hint}};
    QVariantList palettes;
    for (const PosterPalette &p : posterPalettes())
        palettes << QVariantMap{{u"id"_s, p.id},
                                {u"name"_s, p.name},
                                {u"background"_s, p.background},
                                {u"accent"_s, p.accent}};
    return {{u"templates"_s, templates}, {u"formats"_s, formats}, {u"palettes"_s, palettes}};
}

// Draws at the format's full width, unlike the preview, which uses the item's. Any failure gives
// an empty array, which writeFile and runAttach test for.
QByteArray PosterStudioState::png() const
{
    const PosterFormat &format = posterFormat(m_format);
    const QImage image =
        renderPoster(data(), m_template, posterPalette(m_palette), format, format.width);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) ||
        !image.save(&buffer, "PNG", kPosterPngQuality))
        return {};
    return bytes;
}

// Template is not part of the name, so two templates of the same job, format and palette share a
// file name. An empty slug becomes "lowongan".
QString PosterStudioState::fileName() const
{
    const QString slug = studioSafe(textAt(m_job, "slug"));
    return u"poster-"_s + (slug.isEmpty() ? u"lowongan"_s : slug) + u'-' + m_format + u'-' +
           m_palette + u".png"_s;
}

// An action that arrives while another runs is dropped, not queued. The task can be let go here,
// because a QCoro task starts at once and runs on without its handle.
void PosterStudioState::run(Action action)
{
    if (m_busy)
        return;
    runGuarded(std::move(action));
}

// action is taken by value so that the callable lives in the coroutine's frame for as long as the
// work does. m_busy is set before the first wait, so a second call is already refused.
QCoro::Task<> PosterStudioState::runGuarded(Action action)
{
    const QPointer<PosterStudioState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        co_await action();
    } catch (const std::exception &error) {
        // With the studio gone there is nobody to tell and no flag to reset.
        if (!self)
            co_return;
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

// Draws the poster and writes it to the documents folder, or to a temporary path when not
// persistent. An empty result means that the failure has already been shown, so callers just stop.
QCoro::Task<QString> PosterStudioState::writeFile(bool persistent)
{
    const QByteArray bytes = png();
    if (bytes.isEmpty()) {
        // A poster that could not be drawn is said so instead of ending silently.
        CareersShell::instance().showToast(u"Poster gagal dibuat. Coba lagi."_s, true);
        co_return QString();
    }
    // The name is taken before the first wait; from here on the coroutine uses its own locals and
    // no members.
    const QString name = fileName();
    QString path;
    if (persistent) {
        const QString docs = co_await core::AppFiles::docsDir();
        path = QDir(docs).filePath(u"poster-rekrutmen/"_s + name);
    } else {
        path = co_await core::AppFiles::tempPath(name);
    }
    co_await core::AppFiles::write(path, bytes);
    co_return path;
}

void PosterStudioState::save()
{
    run([this] { return runSave(); });
}

QCoro::Task<> PosterStudioState::runSave()
{
    const QPointer<PosterStudioState> self(this);
    // Copied before the wait, so the size in the message is that of the saved picture even if the
    // user switches format meanwhile.
    const PosterFormat format = posterFormat(m_format);
    const QString path = co_await writeFile(true);
    if (!self || path.isEmpty())
        co_return;
    const QString size = QString::number(format.width) + u'×' + QString::number(format.height);
    const bool inGallery = co_await core::AppFiles::saveToGallery(path, u"Velto Duz"_s);
    if (!self)
        co_return;
    if (inGallery) {
        CareersShell::instance().showToast(u"Poster tersimpan di Galeri › Velto Duz ("_s + size +
                                           u")."_s);
        co_return;
    }
    // Reached when the picture did not go to the gallery: the file is opened instead, so the user
    // sees where it went.
    CareersShell::instance().showToast(u"Poster tersimpan ("_s + size + u"). Membuka…"_s);
    co_await core::AppFiles::open(path, QString(), u"image/png"_s);
}

void PosterStudioState::share()
{
    run([this] { return runShare(); });
}

QCoro::Task<> PosterStudioState::runShare()
{
    const QPointer<PosterStudioState> self(this);
    // Subject and caption are read before the wait, so they match the picture even if the texts
    // are edited while it is written.
    const QString subject = data().headline;
    const QString text = caption();
    const QString path = co_await writeFile(false);
    if (!self || path.isEmpty())
        co_return;
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareFileTold(path, u"image/png"_s, subject, text);
    if (self && !told.note.isEmpty())
        CareersShell::instance().showToast(told.note, told.failed());
}

void PosterStudioState::attach()
{
    if (!m_canManage)
        return;
    run([this] { return runAttach(); });
}

QCoro::Task<> PosterStudioState::runAttach()
{
    const QPointer<PosterStudioState> self(this);
    const QByteArray bytes = png();
    if (bytes.isEmpty()) {
        CareersShell::instance().showToast(u"Poster gagal dibuat. Coba lagi."_s, true);
        co_return;
    }
    // All details are gathered before the upload's wait and so describe the very picture in bytes.
    const PosterFormat format = posterFormat(m_format);
    PosterUpload upload;
    upload.format = format.id;
    upload.height = format.height;
    upload.templateKey = m_template;
    upload.variant = m_palette;
    upload.width = format.width;
    const QString id = textAt(m_job, "id");
    // This affects only the wording of the message, not the upload.
    const bool published = core::memberOf(m_job, "published") == Json(true);
    co_await CareersAdminApi::instance().uploadPoster(id, bytes, upload);
    if (!self)
        co_return;
    CareersShell::instance().showToast(
        published ? u"Poster dilampirkan & bisa diakses publik di halaman lowongan."_s
                  : u"Poster dilampirkan ke draf lowongan."_s);
    // Cleared before attached is emitted, so that whoever reacts to it finds the studio idle.
    m_busy = false;
    Q_EMIT changed();
    Q_EMIT attached();
}

void PosterStudioState::copyCaption()
{
    QGuiApplication::clipboard()->setText(caption());
    CareersShell::instance().showToast(u"Caption disalin"_s);
}

void PosterStudioState::aiFill()
{
    // This flag is separate from m_busy, so a poster can be exported while the AI text is on its
    // way.
    if (m_aiBusy)
        return;
    runAi();
}

QCoro::Task<> PosterStudioState::runAi()
{
    const QPointer<PosterStudioState> self(this);
    m_aiBusy = true;
    Q_EMIT changed();
    Json body = Json::object();
    for (const char *key : {"title", "department", "level"})
        body[key] = core::memberOf(m_job, key);
    const QString employment = textAt(m_job, "employment_type");
    const QString label = labelIn(employmentTypeTable(), employment);
    // Sends the readable label, or the raw value if the table has none for it.
    body["employment_type"] = core::utf8(label.isEmpty() ? employment : label);
    for (const char *key :
         {"locations", "nama_proyek", "closes_at", "summary", "requirements", "benefits"})
        body[key] = core::memberOf(m_job, key);
    body["style"] = core::utf8(studioTemplateName(m_template));
    try {
        const Json answer = co_await CareersAdminApi::instance().aiPosterCopy(std::move(body));
        if (!self)
            co_return;
        // Only texts that came back filled replace a field; a missing one leaves the current text.
        // Edits made to a replaced field during the wait are lost.
        for (const char *key : {"kicker", "headline", "tagline", "cta"}) {
            const QString text = textAt(answer, key);
            if (!text.isEmpty())
                m_fields.insert(QString::fromLatin1(key), text);
        }
        QStringList highlights;
        const Json &lines = core::memberOf(answer, "highlights");
        if (lines.is_array())
            for (const Json &line : lines)
                if (!core::textOf(line).trimmed().isEmpty())
                    highlights << core::textOf(line);
        // The list is replaced as a whole, and only if at least one line has content.
        if (!highlights.isEmpty())
            m_fields.insert(u"highlights"_s, highlights.join(u'\n'));
        // Cleared even when the answer brings no warnings, so old ones do not stay beside new
        // text.
        m_warnings.clear();
        const Json &warnings = core::memberOf(answer, "warnings");
        if (warnings.is_array())
            for (const Json &w : warnings)
                m_warnings << core::textOf(w);
        ++m_revision;
        Q_EMIT revisionChanged();
        CareersShell::instance().showToast(
            u"Teks poster dari Velto AI siap — periksa sebelum ekspor."_s);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        qCWarning(lcCareers) << "poster copy failed";
        CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    // Success and caught failure both end here, so the AI action becomes available again either
    // way.
    m_aiBusy = false;
    Q_EMIT changed();
}

} // namespace velto::careers
