/*
 * Supplies the responses screen of a form with its summary charts, a list of responses to step
 * through, deletion, answer files and export. setFormId starts loading the form and its summary;
 * the list waits for loadResponses, and next() fetches a further page when the loaded items run
 * out. Requests are coroutines that hold a QPointer to this object and check it after a wait
 * before touching members, since the screen may be gone by then. Replies are stored in members,
 * and helpers turn them into variant maps on request. Failed summary and list loads leave a
 * message in a member, while failed deletions and downloads are told by toast.
 */
#include "features/forms/form_responses_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/platform/app_files.h"
#include "core/ui/remote_file.h"
#include "features/forms/form_logic.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_log.h"
#include "widgets/export_flow.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::forms {

namespace {

// Used for errors that are not an ApiException and so bring no message of their own.
const QString kResponsesGeneric = u"Terjadi kesalahan. Coba lagi."_s;

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// A decimal that keeps ".0" for whole values (4 shows as 4.0).
QString keptDecimal(double v)
{
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // An exponent form such as "1e+20" is left alone, since ".0" after it would not be a number.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text;
}

QVariantList counts(const QList<FCount> &list, int limit)
{
    QVariantList out;
    for (const FCount &c : list) {
        // Stops at limit entries, keeping the order of the list.
        if (out.size() >= limit)
            break;
        out.append(QVariantMap{{u"label"_s, c.label}, {u"count"_s, u"%1×"_s.arg(c.count)}});
    }
    return out;
}

} // namespace

FormResponsesState::FormResponsesState(QObject *parent)
    : QObject(parent), m_export(std::make_unique<core::ExportFlow>(core::VovOda::instance()))
{
    // The export's toasts are passed on as this object's own, so the screen has one signal to
    // listen to.
    connect(m_export.get(), &core::ExportFlow::toast, this, &FormResponsesState::toast);
}

// Defined here, where ExportFlow is a complete type, as the unique_ptr needs in order to delete
// it.
FormResponsesState::~FormResponsesState() = default;

void FormResponsesState::setFormId(const QString &id)
{
    if (id == m_formId)
        return;
    // The id has to be stored before the two loads start, because both read m_formId for their
    // request.
    m_formId = id;
    Q_EMIT formIdChanged();
    core::detach(loadForm(), lcForms(), "responses form");
    reloadSummary();
}

QCoro::Task<> FormResponsesState::loadForm()
{
    QPointer<FormResponsesState> self(this);
    try {
        FormDoc doc = co_await FormsApi::instance().get(m_formId);
        if (!self)
            co_return;
        // Remembered before m_form is filled: formLoadedChanged is sent for the first form to
        // arrive, changed for each one.
        const bool first = !m_form;
        m_form = std::move(doc);
        Q_EMIT changed();
        if (first)
            Q_EMIT formLoadedChanged();
    } catch (...) {
        // The title stays "Respons" and the individual tab keeps its skeleton.
    }
}

QString FormResponsesState::title() const
{
    return m_form ? m_form->title : u"Respons"_s;
}

void FormResponsesState::reloadSummary()
{
    core::detach(fetchSummary(), lcForms(), "summary");
}

QCoro::Task<> FormResponsesState::fetchSummary()
{
    QPointer<FormResponsesState> self(this);
    try {
        FSummary summary = co_await FormsApi::instance().summary(m_formId);
        if (!self)
            co_return;
        // Replaced only on success, so a failed refresh keeps the earlier figures and sets the
        // error text beside them.
        m_summary = std::move(summary);
        m_summaryError.clear();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_summaryError = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_summaryError = kResponsesGeneric;
    }
    Q_EMIT changed();
}

QVariantList FormResponsesState::dayBars(const QList<FCount> &days)
{
    // Keeps the last 14 entries, so the list is expected with the newest day at its end.
    const QList<FCount> shown = days.size() > 14 ? days.mid(days.size() - 14) : days;
    // Starting at 1 avoids a division by zero when no day has a response.
    qint64 most = 1;
    for (const FCount &d : shown)
        most = std::max(most, d.count);
    QVariantList out;
    // Heights run from 6 for an empty day to 56 for the busiest: with 8 as the highest count, a
    // day with 2 gets 2 * 50 / 8 + 6 = 18.5.
    for (const FCount &d : shown)
        out.append(
            QVariantMap{{u"height"_s, double(d.count) * 50.0 / double(most) + 6.0},
                        {u"tip"_s, core::formatDate(d.label) + u": "_s + QString::number(d.count)},
                        {u"a11y"_s, d.label + u' ' + QString::number(d.count)}});
    return out;
}

QVariantMap FormResponsesState::bar(const QString &label, qint64 count, qint64 total)
{
    // A total of zero gives an empty bar instead of a division by zero. The drawn fraction is
    // clamped to 0..1 below, while the percent text comes from the unclamped value; 1 of 3 reads
    // 33%.
    const double fraction = total > 0 ? double(count) / double(total) : 0.0;
    const qint64 percent = std::llround(fraction * 100.0);
    return {{u"label"_s, label},
            {u"count"_s, count},
            {u"percent"_s, QString::number(percent) + u"%"_s},
            {u"fraction"_s, std::clamp(fraction, 0.0, 1.0)},
            {u"a11y"_s, label + u": "_s + QString::number(count) + u" ("_s +
                            QString::number(percent) + u" persen)"_s}};
}

QVariantMap FormResponsesState::questionCard(const FQSummary &q, qint64 total)
{
    QVariantMap card{{u"icon"_s, QTypes::icon(q.type)},
                     {u"title"_s, q.title.isEmpty() ? QTypes::label(q.type) : q.title},
                     {u"answered"_s, QString::number(q.answered) + u" dari "_s +
                                         QString::number(total) + u" menjawab"_s}};
    // The first list that holds anything decides the body, in the order options, distribution,
    // matrix; the question type matters after that. The "body" key tells the view which other keys
    // to expect.
    if (!q.options.isEmpty()) {
        // Ticked boxes are measured against the people who answered, since one person may tick
        // several: 7 and 6 ticks among 10 people give 70% and 60%. Other types are measured
        // against the sum of their counts, so 3 and 1 give 75% and 25%.
        qint64 base = 0;
        if (q.type == QType::Checkboxes)
            base = q.answered;
        else
            for (const FCount &c : q.options)
                base += c.count;
        QVariantList bars;
        for (const FCount &c : q.options)
            bars.append(bar(c.label, c.count, base));
        card[u"body"_s] = u"options"_s;
        card[u"bars"_s] = bars;
        card[u"others"_s] = counts(q.others, 20);
    } else if (!q.distribution.isEmpty()) {
        // At least 1, as a divisor for the column heights. They run from 4 to 74: a count of 3
        // where the highest is 6 gives 3 * 70 / 6 + 4 = 39.
        qint64 most = 1;
        for (const FCount &c : q.distribution)
            most = std::max(most, c.count);
        QVariantList columns;
        for (const FCount &c : q.distribution)
            columns.append(QVariantMap{
                {u"count"_s, c.count},
                {u"height"_s, double(c.count) * 70.0 / double(most) + 4.0},
                {u"label"_s, c.label + (q.type == QType::Rating ? u"★"_s : QString())}});
        card[u"body"_s] = u"distribution"_s;
        card[u"average"_s] = q.average ? oneDecimal(*q.average) : u"–"_s;
        card[u"averageLabel"_s] = q.type == QType::Rating ? u"rata-rata bintang"_s : u"rata-rata"_s;
        card[u"columns"_s] = columns;
    } else if (!q.matrix.isEmpty()) {
        QVariantList rows;
        for (const FGridRow &row : q.matrix) {
            // Each row has its own sum, so its percentages compare the columns within that row.
            qint64 sum = 0;
            for (const FCount &c : row.counts)
                sum += c.count;
            QVariantList bars;
            for (const FCount &c : row.counts)
                bars.append(bar(c.label, c.count, sum));
            rows.append(QVariantMap{{u"label"_s, row.label}, {u"bars"_s, bars}});
        }
        card[u"body"_s] = u"matrix"_s;
        card[u"rows"_s] = rows;
    } else if (q.type == QType::FileUpload) {
        card[u"body"_s] = u"files"_s;
        card[u"filesText"_s] =
            QString::number(q.files) +
            u" berkas terunggah — lihat di tab Individu atau VelDrive › Formulir VELTO"_s;
    } else {
        QStringList pills;
        // The minimum and maximum appear only together with an average; a number question without
        // one gets no pills.
        if (q.type == QType::Number && q.average) {
            pills.append(u"Rata-rata "_s + QString::number(*q.average, 'f', 2));
            if (q.min)
                pills.append(u"Min "_s + keptDecimal(*q.min));
            if (q.max)
                pills.append(u"Maks "_s + keptDecimal(*q.max));
        }
        card[u"body"_s] = u"texts"_s;
        card[u"pills"_s] = pills;
        card[u"top"_s] = counts(q.top, 1000);
        // Shows the first eight and counts the rest below, so 11 recent answers end in "+3".
        card[u"recent"_s] = QStringList(q.recent.mid(0, 8));
        card[u"more"_s] = q.recent.size() > 8 ? u"+"_s + QString::number(q.recent.size() - 8) +
                                                    u" jawaban lain di tab Individu / ekspor"_s
                                              : QString();
    }
    return card;
}

QVariantMap FormResponsesState::summary() const
{
    // An empty map stands for "not loaded yet", unlike a loaded summary whose total is 0.
    if (!m_summary)
        return {};
    QVariantList days = dayBars(m_summary->byDay);
    QStringList spoken;
    // Built from the bars themselves, so the spoken label covers the same days as the chart.
    for (const QVariant &d : days)
        spoken.append(d.toMap()[u"a11y"_s].toString());
    QVariantList questions;
    // With no responses the question cards are left out altogether.
    if (m_summary->total > 0)
        for (const FQSummary &q : m_summary->questions)
            questions.append(questionCard(q, m_summary->total));
    return {{u"total"_s, m_summary->total},
            {u"days"_s, days},
            {u"daysLabel"_s, u"Respons per hari: "_s + spoken.join(u", "_s)},
            {u"questions"_s, questions}};
}

void FormResponsesState::loadResponses()
{
    // Both flags are needed: m_loading alone does not hold back the first call. A call after a
    // finished load starts again from the first page.
    if (m_loading && m_started)
        return;
    m_started = true;
    core::detach(fetchPage(false), lcForms(), "responses");
}

QCoro::Task<> FormResponsesState::fetchPage(bool more)
{
    QPointer<FormResponsesState> self(this);
    // Set before the request goes out, so that next() and canNext() see it and no second page is
    // asked for meanwhile.
    m_loading = true;
    Q_EMIT changed();
    try {
        // The offset of a further page is the number of items already held; a fresh load starts at
        // 0.
        ResponsePage page =
            co_await FormsApi::instance().responses(m_formId, more ? m_items.size() : 0);
        if (!self)
            co_return;
        // The old items are cleared once the reply is here, so a failed reload leaves the list as
        // it was.
        if (!more)
            m_items.clear();
        m_items.append(page.items);
        m_total = page.total;
        m_listError.clear();
        // Keeps the index inside the list after a reload: index 5 with three items becomes 2, and
        // an empty list gives 0.
        m_index = std::clamp(m_index, 0, std::max(0, int(m_items.size()) - 1));
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_listError = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_listError = kResponsesGeneric;
    }
    // Reached after success and failure alike, so a failed page can be asked for again.
    m_loading = false;
    Q_EMIT changed();
}

QString FormResponsesState::position() const
{
    return u"Respons "_s + QString::number(m_index + 1) + u" dari "_s + QString::number(m_total);
}

bool FormResponsesState::canNext() const
{
    // On the last loaded item this stays true while the total promises more and no load is
    // running. Sizes are signed, so an empty list compares 0 with -1 instead of wrapping round.
    return m_index < m_items.size() - 1 || (m_items.size() < m_total && !m_loading);
}

void FormResponsesState::previous()
{
    if (m_index > 0) {
        --m_index;
        Q_EMIT changed();
    }
}

void FormResponsesState::next()
{
    if (m_index < m_items.size() - 1) {
        ++m_index;
        Q_EMIT changed();
        return;
    }
    if (m_items.size() >= m_total || m_loading)
        return;
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the lambda object as soon as next() returns.
    auto more = [](QPointer<FormResponsesState> self) -> QCoro::Task<> {
        co_await self->fetchPage(true);
        // Steps on only if the page brought something. With 20 of 45 loaded and index 19, the
        // fetch starts at 20 and the index then moves to 20; after a failure it stays at 19.
        if (self && self->m_index < self->m_items.size() - 1) {
            ++self->m_index;
            Q_EMIT self->changed();
        }
    };
    core::detach(more(this), lcForms(), "more responses");
}

QVariantMap FormResponsesState::responseView(const FormDoc &form, const FResponse &r)
{
    // The name falls back to the email and then to a label for a public respondent.
    const QString name = r.respondentName.value_or(r.email.value_or(u"Responden publik"_s));
    QStringList meta;
    // The email is listed here only when the heading shows the name, so it does not appear twice.
    if (r.respondentName && r.email)
        meta.append(*r.email);
    meta.append(core::formatDate(r.createdAt, true));
    if (r.updatedAt != r.createdAt)
        meta.append(u"diubah "_s + core::formatDate(r.updatedAt, true));
    // Turns the file ids stored in an answer into names for answerText; an unknown id is shown as
    // it is.
    const auto fileName = [&](const QString &id) {
        for (const FFile &f : r.files)
            if (f.id == id)
                return f.name;
        return id;
    };
    QVariantList answers;
    // Walks every section of the form, not just the respondent's path, so questions that were
    // skipped appear as unanswered.
    for (const FSection &s : form.schema.sections)
        for (const FQuestion &q : s.questions) {
            if (q.type == QType::Statement)
                continue;
            QVariantList files;
            if (q.type == QType::FileUpload)
                for (const FFile &f : r.files)
                    if (f.questionId == q.id)
                        files.append(QVariantMap{
                            {u"id"_s, f.id},
                            {u"name"_s, f.name},
                            {u"icon"_s, f.driveFileId ? u"cloud_done"_s : u"attach_file"_s},
                            {u"tip"_s, f.driveFileId ? u"Tersimpan di VelDrive › Formulir VELTO"_s
                                                     : f.driveError.value_or(u"Unduh berkas"_s)}});
            const QString text = answerText(q, r.answers, fileName);
            answers.append(
                QVariantMap{{u"title"_s, q.title.isEmpty() ? QTypes::label(q.type) : q.title},
                            {u"files"_s, files},
                            {u"text"_s, text.isEmpty() ? u"— tidak dijawab —"_s : text},
                            {u"empty"_s, text.isEmpty()}});
        }
    return {{u"id"_s, r.id},
            {u"name"_s, name},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"answers"_s, answers}};
}

QVariantMap FormResponsesState::current() const
{
    // Both loads run on their own, so either the form or the list may still be absent.
    if (!m_form || m_items.isEmpty())
        return {};
    return responseView(*m_form, m_items[std::clamp(m_index, 0, int(m_items.size()) - 1)]);
}

void FormResponsesState::deleteCurrent()
{
    if (m_items.isEmpty())
        return;
    core::detach(remove(m_items[m_index].id), lcForms(), "delete response");
}

// Takes the id by value, since the list it came from can change while the request runs.
QCoro::Task<> FormResponsesState::remove(QString responseId)
{
    QPointer<FormResponsesState> self(this);
    try {
        co_await FormsApi::instance().deleteResponse(m_formId, responseId);
        if (!self)
            co_return;
        // Removed by id because the user may have moved to another response meanwhile.
        m_items.removeIf([&](const FResponse &r) { return r.id == responseId; });
        // The total is lowered by hand, as no new page is fetched. Deleting the last of five at
        // index 4 leaves a total of 4 and index 3.
        m_total = std::max<qint64>(0, m_total - 1);
        m_index = std::clamp(m_index, 0, std::max(0, int(m_items.size()) - 1));
        Q_EMIT changed();
        Q_EMIT toast(u"Respons dihapus"_s, false);
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
}

// Decides whether a downloaded file is opened directly: its extension must be in the table and its
// content must match a type listed for that extension.
bool FormResponsesState::mayOpen(const QString &path)
{
    // Several types are listed where the content may reveal only the container: newer office files
    // are zip archives, older ones OLE storage, and a CSV may look like plain text.
    static const QMap<QString, QStringList> kinds{
        {u"pdf"_s, {u"application/pdf"_s}},
        {u"png"_s, {u"image/png"_s}},
        {u"jpg"_s, {u"image/jpeg"_s}},
        {u"jpeg"_s, {u"image/jpeg"_s}},
        {u"gif"_s, {u"image/gif"_s}},
        {u"webp"_s, {u"image/webp"_s}},
        {u"txt"_s, {u"text/plain"_s}},
        {u"csv"_s, {u"text/plain"_s, u"text/csv"_s}},
        {u"docx"_s,
         {u"application/zip"_s,
          u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s}},
        {u"xlsx"_s,
         {u"application/zip"_s,
          u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s}},
        {u"pptx"_s,
         {u"application/zip"_s,
          u"application/vnd.openxmlformats-officedocument.presentationml.presentation"_s}},
        {u"odt"_s, {u"application/zip"_s, u"application/vnd.oasis.opendocument.text"_s}},
        {u"ods"_s, {u"application/zip"_s, u"application/vnd.oasis.opendocument.spreadsheet"_s}},
        {u"doc"_s, {u"application/x-ole-storage"_s, u"application/msword"_s}},
        {u"xls"_s, {u"application/x-ole-storage"_s, u"application/vnd.ms-excel"_s}},
        {u"ppt"_s, {u"application/x-ole-storage"_s, u"application/vnd.ms-powerpoint"_s}},
        {u"rtf"_s, {u"text/rtf"_s, u"application/rtf"_s, u"text/plain"_s}}};
    // The last suffix in lower case, so "Laporan.PDF" is looked up as "pdf".
    const QString extension = QFileInfo(path).suffix().toLower();
    if (!kinds.contains(extension))
        return false;
    // MatchContent ignores the file name, so another kind of file that merely ends in ".pdf" is
    // not taken for one.
    const QMimeType content = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    for (const QString &type : kinds.value(extension))
        if (content.inherits(type))
            return true;
    return false;
}

void FormResponsesState::openFile(const QString &fileId)
{
    if (m_items.isEmpty())
        return;
    for (const FFile &f : m_items[m_index].files)
        if (f.id == fileId) {
            // The file is handed over as a copy, so the download does not depend on m_items
            // staying unchanged.
            core::detach(download(f), lcForms(), "answer file");
            return;
        }
}

QCoro::Task<> FormResponsesState::download(FFile file)
{
    QPointer<FormResponsesState> self(this);
    Q_EMIT toast(u"Mengunduh "_s + file.name + u"…"_s, false);
    try {
        // Only the name after the last folder separator, with what a file system refuses made
        // "_", inside a private folder of its own.
        QString name = file.name.section(u'/', -1).section(u'\\', -1);
        name = core::safeFileName(name);
        // Empty names and the two dot names cannot name a file, the latter standing for folders,
        // so a fixed name takes their place.
        if (name.isEmpty() || name == u"." || name == u"..")
            name = u"berkas"_s;
        const QString target = core::ExportFlow::exportTargetPath(name);
        QCoro::Task<> fetching =
            core::VovOda::instance().download(FormsApi::filePath(m_formId, file.id), target);
        co_await std::move(fetching);
        if (!self)
            co_return;
        // Checked after the download because the content has to be on disk to be read. Other kinds
        // go to the share dialog instead of being opened.
        if (mayOpen(target)) {
            co_await core::AppFiles::open(target, name, file.mime);
        } else {
            QStringList paths;
            paths.append(target);
            QCoro::Task<core::AppFiles::Told> showing = core::AppFiles::shareTold(paths);
            const core::AppFiles::Told told = co_await std::move(showing);
            if (self && !told.note.isEmpty())
                Q_EMIT self->toast(told.note, told.failed());
        }
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
}

void FormResponsesState::failure(const std::exception_ptr &error)
{
    // Rethrown so that the catch clauses can sort it by type, which lets callers pass on whatever
    // their catch (...) received.
    try {
        std::rethrow_exception(error);
    } catch (const core::ApiException &e) {
        Q_EMIT toast(e.message(), true);
    } catch (...) {
        Q_EMIT toast(kResponsesGeneric, true);
    }
}

void FormResponsesState::startExport()
{
    // Export works before the form has loaded; the file name then uses a general word instead of
    // the title.
    const QString base = u"Respons - "_s + (m_form ? m_form->title : u"Formulir"_s);
    // A copy for the callback, which then neither needs this object nor follows a later change of
    // form.
    const QString id = m_formId;
    m_export->start(
        base, [id](const QString &key) { return FormsApi::exportPath(id, key); },
        u"Ekspor respons"_s);
}

} // namespace velto::forms

#include "moc_form_responses_state.cpp"
