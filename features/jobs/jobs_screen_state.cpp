/*
 * Turns the job API's answers into the rows, labels and colours that two QML pages bind to. In
 * both classes load() starts a coroutine that takes a generation number from the load slot, emits
 * changed() and leaves core::settleLoad to finish the request with a small setter. The getters
 * keep no cache: they compute from the held answer on each read and give empty or default values
 * while there is none. The detail page needs its slug before load(), because the request is built
 * from it.
 */
#include "features/jobs/jobs_screen_state.h"

#include "core/auth/auth_controller.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/careers/careers_vocabulary.h"
#include "features/jobs/jobs_api.h"

#include <QPointer>
#include <QUrl>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::jobs {

namespace {

QString jobsDate(const std::optional<QString> &text)
{
    return core::formatDate(text.value_or(QString()));
}

QVariantMap jobsApplicationRow(const JobApplication &app)
{
    // The last update wins over the creation date; the dash appears only when the application
    // carries neither.
    const QString when = app.updatedAt   ? jobsDate(app.updatedAt)
                         : app.createdAt ? jobsDate(app.createdAt)
                                         : u"—"_s;
    return {{u"title"_s, app.jobTitle.isEmpty() ? u"Lamaran"_s : app.jobTitle},
            {u"subtitle"_s, u"Kode "_s + app.kode + u" · "_s + when},
            {u"status"_s, app.statusLabel},
            {u"tone"_s, JobsScreenState::appColor(app)},
            {u"slug"_s, app.jobSlug}};
}

} // namespace

JobsScreenState::JobsScreenState(QObject *parent) : QObject(parent) {}

void JobsScreenState::setQuery(const QString &query)
{
    // The same text again emits nothing, so the views don't rebuild the posting rows for it.
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
}

QString JobsScreenState::slugOf(const QString &location)
{
    // Taking only the URL's path drops a query or fragment: "/jobs/backend?x=1" gives "backend".
    // "/jobs" lacks the closing slash of the prefix and gives empty, as does "/jobs/a/b", whose
    // rest still holds a slash.
    const QString path = QUrl(location).path();
    const QString prefix = u"/jobs/"_s;
    if (!path.startsWith(prefix))
        return {};
    const QString rest = path.mid(prefix.size());
    return rest.contains(u'/') ? QString() : QUrl::fromPercentEncoding(rest.toUtf8());
}

QString JobsScreenState::closesLabel(const PublicJob &job)
{
    const std::optional<QDateTime> closes = job.closes();
    if (!closes)
        return {};
    // formatDate takes text, so the parsed time is written back as ISO before it is formatted.
    return u"Tutup "_s + core::formatDate(closes->toString(Qt::ISODate));
}

QColor JobsScreenState::appColor(const JobApplication &application)
{
    if (application.closed())
        return careers::roleColor(u"muted"_s);
    if (application.hired())
        return careers::roleColor(u"ok"_s);
    return careers::roleColor(u"info"_s);
}

QVariantList JobsScreenState::applications() const
{
    QVariantList rows;
    if (m_home) {
        for (const JobApplication &app : m_home->applications)
            rows << jobsApplicationRow(app);
    }
    return rows;
}

QVariantList JobsScreenState::postings() const
{
    QVariantList rows;
    if (!m_home)
        return rows;
    for (const PublicJob &job : m_home->jobs) {
        if (!job.matches(m_query))
            continue;
        QString badge;
        QColor tone = careers::roleColor(u"muted"_s);
        // The user's own application comes before the closed mark: a closed posting they applied
        // to shows the application's status, not "Ditutup". An open posting without an application
        // keeps an empty badge and the muted tone.
        if (const JobApplication *app = m_home->applicationFor(job)) {
            badge = app->statusLabel;
            tone = appColor(*app);
        } else if (!job.isOpen) {
            badge = u"Ditutup"_s;
        }
        QStringList place;
        // Empty parts are left out before joining, so no separator stands without text on both
        // sides.
        for (const QString &part : {job.locationLabel(), job.employmentLabel()})
            if (!part.isEmpty())
                place << part;
        rows << QVariantMap{{u"slug"_s, job.slug},
                            {u"title"_s, job.title},
                            {u"badge"_s, badge},
                            {u"badgeTone"_s, tone},
                            {u"place"_s, place.join(u" · "_s)},
                            {u"summary"_s, job.summary.value_or(QString())},
                            {u"closes"_s, closesLabel(job)}};
    }
    return rows;
}

QString JobsScreenState::postingsHeader() const
{
    if (!hasPostings())
        return u"Lowongan dibuka"_s;
    // The number counts the rows the search keeps, while hasPostings() looks at the unfiltered
    // list. With five postings and a search that matches none, the header ends in 0 instead of
    // losing its number.
    return u"Lowongan dibuka · "_s + QString::number(postings().size());
}

void JobsScreenState::load()
{
    // The returned task is dropped on purpose of no one waiting: a QCoro task starts at once and
    // runs on without a holder.
    fetch();
}

QCoro::Task<> JobsScreenState::fetch()
{
    const int generation = m_load.begin();
    // Emitted before the coroutine first waits, so the view can read the slot as begin() left it
    // while the request runs.
    Q_EMIT changed();
    auto request = JobsApi::instance().home();
    // Postings and applications are replaced together, so applicationFor() matches lists from one
    // answer. Until this runs, the previous answer stays readable.
    const auto apply = [this](JobsHome home) { m_home = std::move(home); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply,
                              core::loadFailureOf);
}

JobDetailScreenState::JobDetailScreenState(QObject *parent) : QObject(parent) {}

void JobDetailScreenState::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    // Only the slug changes here. The held detail still belongs to the former posting until load()
    // is called and its answer is applied.
    m_slug = slug;
    Q_EMIT changed();
}

QString JobDetailScreenState::title() const
{
    return m_detail ? m_detail->job.title : u"Lowongan"_s;
}

QString JobDetailScreenState::position() const
{
    if (!m_detail || !m_detail->job.position || *m_detail->job.position == m_detail->job.title)
        return {};
    return *m_detail->job.position;
}

QString JobDetailScreenState::appliedText() const
{
    if (!m_detail || !m_detail->application)
        return {};
    return u"Anda sudah melamar · kode "_s + m_detail->application->kode;
}

QString JobDetailScreenState::statusLabel() const
{
    return m_detail && m_detail->application ? m_detail->application->statusLabel : QString();
}

QColor JobDetailScreenState::statusTone() const
{
    // A colour property needs a value even without an application; the info colour stands in while
    // statusLabel() is empty.
    return m_detail && m_detail->application ? JobsScreenState::appColor(*m_detail->application)
                                             : careers::roleColor(u"info"_s);
}

QVariantList JobDetailScreenState::facts() const
{
    QVariantList rows;
    if (!m_detail)
        return rows;
    const PublicJob &job = m_detail->job;
    // Skips empty values, so a fact the posting doesn't give leaves no row. The order of the calls
    // below is the order on the card.
    const auto add = [&rows](const QString &glyph, const QString &label, const QString &value) {
        if (!value.isEmpty())
            rows << QVariantMap{{u"glyph"_s, glyph}, {u"label"_s, label}, {u"value"_s, value}};
    };
    add(u"place"_s, u"Lokasi"_s, job.locationLabel());
    add(u"badge"_s, u"Jenis"_s, job.employmentLabel());
    add(u"home_work"_s, u"Cara kerja"_s, job.workModeLabel());
    add(u"stairs"_s, u"Level"_s, job.level.value_or(QString()));
    add(u"apartment"_s, u"Bagian"_s, job.department.value_or(QString()));
    // A quota of zero or less counts as not given. The double prints without decimals when it is
    // whole: 3.0 becomes "3 orang".
    if (job.quota && *job.quota > 0)
        add(u"group"_s, u"Kebutuhan"_s, QString::number(*job.quota) + u" orang"_s);
    add(u"payments"_s, u"Gaji"_s, job.salary());
    if (const std::optional<QDateTime> closes = job.closes())
        add(u"calendar_today"_s, u"Batas lamar"_s, core::formatDate(closes->toString(Qt::ISODate)));
    return rows;
}

QString JobDetailScreenState::salaryNote() const
{
    if (!m_detail || !m_detail->job.salaryNote)
        return {};
    const QString note = *m_detail->job.salaryNote;
    // facts() already shows salary(), so a note with the same text is held back to avoid printing
    // it twice.
    return note == m_detail->job.salary() ? QString() : note;
}

QVariantList JobDetailScreenState::blocksOf(const QString &text)
{
    QVariantList blocks;
    for (const JobTextBlock &block : jobTextBlocks(text)) {
        const QString kind = block.kind == JobTextKind::Heading  ? u"heading"_s
                             : block.kind == JobTextKind::Bullet ? u"bullet"_s
                                                                 : u"paragraph"_s;
        blocks << QVariantMap{{u"kind"_s, kind}, {u"text"_s, block.text}};
    }
    return blocks;
}

QVariantList JobDetailScreenState::sections() const
{
    QVariantList rows;
    if (!m_detail)
        return rows;
    const PublicJob &job = m_detail->job;
    // Pointers into m_detail spare copies of long texts and are used only within this call. The
    // array order is the section order.
    const std::pair<QString, const std::optional<QString> *> texts[] = {
        {u"Ringkasan"_s, &job.summary},
        {u"Deskripsi"_s, &job.description},
        {u"Tanggung jawab"_s, &job.responsibilities},
        {u"Kualifikasi"_s, &job.requirements},
        {u"Benefit"_s, &job.benefits}};
    for (const auto &[title, text] : texts) {
        // A text of nothing but blanks counts as absent, so its title doesn't appear either.
        if (*text && !(*text)->trimmed().isEmpty())
            rows << QVariantMap{{u"title"_s, title}, {u"blocks"_s, blocksOf(**text)}};
    }
    return rows;
}

QString JobDetailScreenState::actionLabel() const
{
    if (!m_detail)
        return {};
    // The application is tested before isOpen, so someone who applied still sees their status
    // after the posting closes. actionGlyph() tests in the same order; keep the two in step, or
    // label and icon disagree.
    if (m_detail->application)
        return u"Sudah melamar · "_s + m_detail->application->statusLabel;
    if (!m_detail->job.isOpen)
        return u"Lowongan ditutup"_s;
    return u"Lamar"_s;
}

QString JobDetailScreenState::actionGlyph() const
{
    if (!m_detail)
        return {};
    if (m_detail->application)
        return u"check"_s;
    return m_detail->job.isOpen ? u"send"_s : QString();
}

bool JobDetailScreenState::canApply() const
{
    // True in exactly the case where actionLabel() gives "Lamar": loaded, not yet applied and
    // open.
    return m_detail && !m_detail->application && m_detail->job.isOpen;
}

QVariantMap JobDetailScreenState::applyStart() const
{
    const auto &me = core::AuthController::instance().me();
    // Without a loaded user or a stored phone number the form starts with an empty phone field.
    const QString phone = me ? me->user.phone.value_or(QString()) : QString();
    const bool saved = m_detail && m_detail->cv.available;
    return {{u"phone"_s, phone},
            {u"savedCv"_s, saved},
            {u"savedCvName"_s, m_detail ? m_detail->cv.name.value_or(QString()) : QString()}};
}

void JobDetailScreenState::load()
{
    fetch();
}

QCoro::Task<> JobDetailScreenState::fetch()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    // The slug is read once, here; a later setSlug() doesn't redirect a request already made.
    auto request = JobsApi::instance().detail(m_slug);
    const auto apply = [this](JobDetail detail) { m_detail = std::move(detail); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply,
                              core::loadFailureOf);
}

} // namespace velto::jobs
