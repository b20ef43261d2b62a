// The runs of the PDF tool screen: per file or over all files, on the server, as a DOCX job or
// on the device, with password prompts.
#include "features/pdf_tools/pdf_tool_screen_state.h"

#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/pdf/pdf_check.h"
#include "core/platform/app_files.h"
#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"
#include "features/pdf_tools/pdf_background.h"
#include "features/pdf_tools/pdf_device_ops.h"
#include "features/pdf_tools/pdf_tool_options.h"

#include <QCoroSignal>
#include <QFileInfo>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;
using editor::EditorSource;

// Thrown by docxJob when the person or the server cancels the job. runOne turns it into a
// "Dibatalkan." card, and its handler must stand before the one for std::exception, which would
// catch it too.
class PdfToolScreenState::Cancelled : public std::exception
{};

namespace {

// A file that no longer exists adds 0 instead of failing the run.
qint64 toolRunSizeOf(const std::vector<EditorSource> &files)
{
    qint64 total = 0;
    for (const EditorSource &file : files) {
        const QFileInfo info(file.path);
        total += info.exists() ? info.size() : 0;
    }
    return total;
}

// The fallback stands in for a missing key or a value that is not text; an empty text is returned
// as it is.
QString toolRunOptionText(const Json &options, const char *key, const QString &fallback)
{
    const Json v = options.value(key, Json());
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return fallback;
}

} // namespace

// Works on a copy of the options, so the keys removed here are still there for the screen and for
// a second attempt after a password prompt.
Json PdfToolScreenState::serverOptions(const std::vector<EditorSource> &files) const
{
    Json options = m_options;
    // These keys steer the screen alone: confirm is used by the check, device and kind by attempt.
    for (const char *key : {"confirm", "device", "kind"})
        options.erase(key);
    // A tool with a name option of its own keeps it, even when that name is empty.
    if (files.size() == 1 && !options.contains("name"))
        options["name"] = files.front().baseName().toStdString();
    // The unlock tool carries the password in its own options, so the remembered one must not
    // replace it.
    if (m_tool && m_tool->id != u"unlock"_s) {
        for (const EditorSource &file : files) {
            const auto it = m_passwords.constFind(file.path);
            if (it == m_passwords.constEnd())
                continue;
            // For protect, "password" already holds the new password to set, so the one that opens
            // the file goes under another key.
            options[m_tool->id == u"protect"_s ? "currentPassword" : "password"] =
                it->toStdString();
            // There is room for one password, so the first file that has one decides.
            break;
        }
    }
    return options;
}

void PdfToolScreenState::setStatus(const QString &status)
{
    m_status = status;
    Q_EMIT stateChanged();
}

// Checks everything that needs no waiting, then clears the last results and starts runAll. A
// refused run leaves the earlier outputs on screen, since nothing is cleared before the checks
// pass.
void PdfToolScreenState::run()
{
    if (!m_tool || m_busy)
        return;
    if (static_cast<int>(m_files.size()) < m_tool->minFiles) {
        Q_EMIT toast(m_tool->minFiles <= 1
                         ? u"Pilih berkas lebih dulu."_s
                         : u"Pilih minimal "_s + QString::number(m_tool->minFiles) + u" berkas."_s,
                     true);
        return;
    }
    if (const auto message =
            validatePdfToolOptions(m_tool->id, m_options, m_watermarkImage.has_value())) {
        Q_EMIT toast(*message, true);
        return;
    }
    // Set before runAll starts, because this flag is what refuses a second run and edits of the
    // file list.
    m_busy = true;
    // The last run's final line must not show while the new one starts.
    m_status.clear();
    m_progress.reset();
    m_outputs.clear();
    Q_EMIT outputsChanged();
    Q_EMIT stateChanged();
    // The task is not awaited, so runAll has to deal with its own errors and reset m_busy itself.
    runAll();
}

// Runs a multi tool once over all files and other tools once per file, one after another. A file
// that fails gets a card from runOne and the loop goes on with the next one.
QCoro::Task<> PdfToolScreenState::runAll()
{
    QPointer<PdfToolScreenState> self(this);
    try {
        if (m_tool->multi) {
            const std::vector<EditorSource> files = m_files;
            const QString label = files.size() == 1 ? files.front().name
                                                    : QString::number(files.size()) + u" berkas"_s;
            co_await runOne(files, label);
        } else {
            // self is tested before m_files is read, because the screen can be destroyed while
            // runOne waits. The file is copied for the same reason: a reference into the list
            // would not outlive a change to it.
            for (std::size_t i = 0; self && i < m_files.size(); ++i) {
                const EditorSource file = m_files[i];
                const auto n = m_files.size();
                setStatus(n < 2 ? u"Memproses "_s + file.name + u"…"_s
                                : u"Berkas "_s + QString::number(i + 1) + u'/' +
                                      QString::number(n) + u": "_s + file.name);
                std::vector<EditorSource> one{file};
                co_await runOne(one, file.name);
            }
        }
    } catch (...) {
    }
    // Whatever was thrown above ends here, so a living screen gets its busy flag back.
    if (!self)
        co_return;
    m_busy = false;
    m_progress.reset();
    Q_EMIT stateChanged();
    // A run without outputs does not count as a success, and neither does one with a single error
    // card among good results.
    bool allOk = !m_outputs.empty();
    for (const Output &out : m_outputs)
        allOk = allOk && !out.error;
    if (allOk)
        Q_EMIT allSucceeded();
}

// The card has no path, which is how the open, share, save and chain actions know to skip it.
void PdfToolScreenState::failureCard(const QString &label, const QString &message,
                                     const std::vector<EditorSource> &files)
{
    Output out;
    out.label = label;
    out.name = label;
    out.error = message;
    if (files.size() == 1)
        out.source = files.front();
    m_outputs.push_back(std::move(out));
    Q_EMIT outputsChanged();
}

// Repeats attempt until it ends without a password problem. The catch blocks only note what
// happened, because co_await is not allowed inside a handler; the prompt follows after them.
// Parameters are taken by value so that they live in the coroutine across its waits.
QCoro::Task<> PdfToolScreenState::runOne(std::vector<EditorSource> files, QString label)
{
    QPointer<PdfToolScreenState> self(this);
    int prompts = 0;
    for (;;) {
        bool locked = false;
        bool retry = false;
        try {
            co_await attempt(files, label);
        } catch (const editor::PdfPasswordError &) {
            locked = true;
            // This error does not say whether a password was tried, so a remembered one for any of
            // the files means the prompt should speak of a wrong password.
            for (const EditorSource &file : files)
                retry = retry || m_passwords.contains(file.path);
        } catch (const core::ApiException &e) {
            const QString code = e.code().value_or(QString());
            if (code == u"password_required"_s || code == u"password_wrong"_s) {
                locked = true;
                retry = code == u"password_wrong"_s;
            } else if (self) {
                failureCard(label, editor::editorError(e, u"Berkas gagal diproses."_s), files);
            }
        } catch (const Cancelled &) {
            if (self)
                failureCard(label, u"Dibatalkan."_s, files);
        } catch (const PageListError &e) {
            if (self)
                failureCard(label, e.message(), files);
        } catch (const std::exception &e) {
            if (self)
                failureCard(label, editor::editorError(e, u"Berkas gagal diproses."_s), files);
        }
        if (!self || !locked)
            co_return;
        std::optional<QString> answer;
        // Up to four prompts are shown, which allows five attempts: one before the first prompt
        // and one after each answer. If the fifth is also refused, answer stays empty and the card
        // says the password is wrong.
        if (prompts < 4)
            answer = co_await askPassword(label, retry);
        if (!self)
            co_return;
        if (!answer) {
            failureCard(label,
                        prompts < 4 ? u"PDF terkunci — kata sandi tidak dimasukkan."_s
                                    : u"Kata sandi salah."_s,
                        files);
            co_return;
        }
        // One answer serves all files of the run and overwrites an earlier wrong one. It stays in
        // m_passwords, so a later run over the same path does not ask again.
        for (const EditorSource &file : files)
            m_passwords.insert(file.path, *answer);
        ++prompts;
    }
}

// Sends the request to the view and waits for passwordAnswered. The answer has to come after the
// request signal has returned, because the wait begins only then.
QCoro::Task<std::optional<QString>> PdfToolScreenState::askPassword(QString name, bool retry)
{
    QPointer<PdfToolScreenState> self(this);
    Q_EMIT passwordRequested(name, retry);
    const QVariant answer = co_await qCoro(this, &PdfToolScreenState::passwordAnswered);
    // An invalid variant is the mark of a cancelled prompt, sent by cancelPassword.
    if (!self || !answer.isValid())
        co_return std::nullopt;
    co_return answer.toString();
}

// An empty answer is ignored and the prompt keeps waiting.
void PdfToolScreenState::answerPassword(const QString &password)
{
    if (!password.isEmpty())
        Q_EMIT passwordAnswered(password);
}

void PdfToolScreenState::cancelPassword()
{
    Q_EMIT passwordAnswered(QVariant());
}

// Only raises a flag; docxJob acts on it after its current pause, at most about 1.5 seconds plus a
// running request. Without a job id, as during the upload, nothing happens.
void PdfToolScreenState::cancelJob()
{
    if (m_jobId && !m_cancelling) {
        m_cancelling = true;
        Q_EMIT stateChanged();
    }
}

// Makes one try over the given files and appends the outputs. Errors are not handled here but
// travel to runOne, which decides between a prompt and a card. The list must not be empty, as the
// first file is read at once.
QCoro::Task<> PdfToolScreenState::attempt(std::vector<EditorSource> files, QString label)
{
    QPointer<PdfToolScreenState> self(this);
    const qint64 before = toolRunSizeOf(files);
    const QString password = m_passwords.value(files.front().path);
    const QString id = m_tool->id;
    // OCR is the one tool that can go either way, chosen by its device option.
    const bool device = m_tool->kind == PdfToolKind::Device ||
                        (id == u"ocr"_s && m_options.value("device", false) == true);
    if (!device) {
        PdfToolResult result;
        if (id == u"to_docx"_s && m_caps && m_caps->has(u"docx_jobs"_s)) {
            setStatus(u"Mengunggah "_s + label + u"…"_s);
            result = co_await docxJob(files, label);
        } else {
            std::vector<EditorSource> inputs = files;
            // The picture travels as the last input, after the PDF files.
            if (id == u"watermark"_s && m_options.value("kind", Json()) == "image" &&
                m_watermarkImage)
                inputs.push_back(*m_watermarkImage);
            setStatus(u"Mengunggah "_s + label + u"…"_s);
            auto onProgress = [self, label](double p) {
                if (!self)
                    return;
                // A finished upload leaves the server's work, whose length is unknown, so the bar
                // is reset. The negated comparison is also true for NaN.
                if (!(p < 1) || std::isnan(p)) {
                    self->m_progress.reset();
                    self->m_status = u"Memproses di server…"_s;
                } else {
                    self->m_progress = p;
                    // For p = 0.426 this shows 43%. The fields are set directly so that one
                    // stateChanged covers both text and bar.
                    self->m_status = u"Mengunggah "_s + label + u"… "_s +
                                     QString::number(std::lround(p * 100)) + u'%';
                }
                Q_EMIT self->stateChanged();
            };
            const QString op = m_tool->op;
            // Built from files, not inputs: one PDF with a watermark picture still counts as a
            // single file and gets its name.
            const Json options = serverOptions(files);
            result = co_await PdfToolsApi::instance().run(op, inputs, options, onProgress);
        }
        if (!self)
            co_return;
        setStatus(u"Mengunduh hasil…"_s);
        m_progress.reset();
        const QString path = co_await PdfToolsApi::instance().download(result);
        if (!self)
            co_return;
        // The fields follow the declaration order of Output. A DOCX job takes its input size from
        // the files measured at the start, a plain run from the result. The source is kept only
        // when the output stems from exactly one file.
        Output out{label,
                   path,
                   result.name,
                   result.size,
                   m_tool->id == u"to_docx"_s && m_caps && m_caps->has(u"docx_jobs"_s)
                       ? before
                       : result.inputSize,
                   result.meta,
                   std::nullopt,
                   false,
                   files.size() == 1 ? std::optional(files.front()) : std::nullopt};
        m_outputs.push_back(std::move(out));
        Q_EMIT outputsChanged();
        co_return;
    }
    // The device work runs on a worker; its status lines come back to this screen's loop.
    editor::StatusCallback onStatus = editor::postedStatus([self](const QString &text) {
        if (self)
            self->setStatus(text);
    });
    std::vector<LocalOutput> made;
    const EditorSource first = files.front();
    // The inputs of images_to_pdf are pictures, so the PDF check does not apply. For the others,
    // an error thrown here stops the attempt before any page is worked on.
    if (id != u"images_to_pdf"_s) {
        co_await core::pdf::requireSafePdf(first.path, password);
        if (!self)
            co_return;
    }
    // The work is named before it is awaited: a lambda built inside co_await is destroyed twice
    // by GCC 12.
    if (id == u"to_jpg"_s) {
        const QString pages = toolRunOptionText(m_options, "pages", {});
        const double dpi = m_options.value("dpi", 150.0);
        // Everything is captured by value, since the work must not touch the screen object from
        // another thread.
        auto work = [first, onStatus, pages, password, dpi] {
            return pdfToJpg(first, onStatus, pages, password, dpi);
        };
        made = co_await runInBackground(std::move(work));
    } else if (id == u"to_txt"_s) {
        auto work = [first, onStatus, password] { return pdfToText(first, onStatus, password); };
        LocalOutput one = co_await runInBackground(std::move(work));
        made.push_back(std::move(one));
    } else if (id == u"images_to_pdf"_s) {
        const QString name = toolRunOptionText(m_options, "name", u"Gambar"_s);
        auto work = [files, name, onStatus] { return imagesToPdf(files, name, onStatus); };
        LocalOutput one = co_await runInBackground(std::move(work));
        made.push_back(std::move(one));
    } else if (id == u"ocr"_s) {
        LocalOutput one = co_await ocrPdfOnDevice(first, onStatus, password);
        made.push_back(std::move(one));
    }
    if (!self)
        co_return;
    // Each row has its own file size but the same input size, the total of the run. A device tool
    // without a branch above leaves this list empty and adds no row.
    for (const LocalOutput &local : made) {
        const qint64 size = QFileInfo(local.path).size();
        m_outputs.push_back({label, local.path, local.name, size, before, local.meta, std::nullopt,
                             false, files.size() == 1 ? std::optional(first) : std::nullopt});
    }
    Q_EMIT outputsChanged();
}

// Uploads the first file, then asks for the job's state until it ends. A failure is stored instead
// of thrown inside the loop, so that m_jobId is cleared first. If the screen goes away, the loop
// lives on just long enough to cancel the job on the server.
QCoro::Task<PdfToolResult> PdfToolScreenState::docxJob(std::vector<EditorSource> files,
                                                       QString label)
{
    QPointer<PdfToolScreenState> self(this);
    // Cleared at the start, or a cancel of the previous job would stop this one.
    m_cancelling = false;
    const Json options = serverOptions(files);
    auto onProgress = [self, label](double p) {
        if (!self)
            return;
        if (!(p < 1) || std::isnan(p)) {
            self->m_progress.reset();
            self->m_status = u"Menunggu antrean…"_s;
        } else {
            self->m_progress = p;
            self->m_status =
                u"Mengunggah "_s + label + u"… "_s + QString::number(std::lround(p * 100)) + u'%';
        }
        Q_EMIT self->stateChanged();
    };
    auto &api = PdfToolsApi::instance();
    const QString id = co_await api.startDocxJob(files.front(), onProgress, options);
    if (self) {
        m_jobId = id;
        Q_EMIT stateChanged();
    }
    int failures = 0;
    std::optional<DocxJob> job;
    std::exception_ptr failure;
    for (;;) {
        co_await core::Clock::instance().sleep(std::chrono::milliseconds(1500));
        // The order matters: m_cancelling may be read only while the screen exists.
        if (!self || m_cancelling) {
            co_await api.cancelDocxJob(id);
            failure = std::make_exception_ptr(Cancelled());
            break;
        }
        try {
            job = co_await api.docxJob(id);
        } catch (const core::ApiException &e) {
            // A 404 ends the wait at once. Other API errors are tolerated 20 times in a row; the
            // 21st gives up, which is at least 31.5 seconds of pauses.
            if (e.status() != 404 && ++failures <= 20)
                continue;
            failure = std::current_exception();
            break;
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        // The next round notices the missing screen and cancels the job.
        if (!self) {
            failures = 0;
            continue;
        }
        m_status = job->label();
        if (job->status == u"running"_s && job->progress > 0)
            m_progress = job->progress;
        else
            m_progress.reset();
        Q_EMIT stateChanged();
        if (job->status == u"done"_s || job->status == u"error"_s || job->status == u"cancelled"_s)
            break;
        // Only an unbroken series of errors counts, so an answer starts the count afresh.
        failures = 0;
    }
    if (self) {
        m_jobId.reset();
        Q_EMIT stateChanged();
    }
    if (failure)
        std::rethrow_exception(failure);
    // Without a stored failure the loop can only have ended on a final status, so job holds a
    // value here.
    if (job->status == u"cancelled"_s)
        throw Cancelled();
    if (job->status == u"done"_s && job->result)
        co_return *job->result;
    // Also reached when the job is done but brought no result.
    throw editor::PdfEngineError(job->error.value_or(u"Konversi ke Word gagal."_s));
}

} // namespace velto::pdf_tools
