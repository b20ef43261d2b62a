/*
 * Sends PDF work to the server through the shared API client and parses the JSON replies into
 * plain structs. A one-step operation goes through run(), and the id in its result lets download()
 * fetch the file. A DOCX conversion gets its id from startDocxJob() instead, and docxJob() reads
 * that job's state until it carries a result or an error. Failed requests and badly typed replies
 * reach the awaiting caller as exceptions, except in caps() and cancelDocxJob(), which absorb
 * them. Between calls only the cached capabilities and the instance override are kept.
 */
#include "features/pdf_tools/pdf_tools_api.h"

#include "core/api/api_exception.h"
#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"
#include "core/logging.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;

namespace {

PdfToolsApi *pdfApiOverride = nullptr;

// Accepts an id or name sent as a number as well as text. Null gives an empty string, and other
// types fall back to their JSON text, so true becomes "true".
QString pdfApiText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole float loses its fraction: 12.0 gives "12", while 12.5 goes on to dump() and
        // stays "12.5". The bound keeps the cast to qint64 within range.
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
    }
    return QString::fromStdString(value.dump());
}

// A JSON number truncated to an integer; a value of another type is a broken answer.
qint64 pdfApiInt(const Json &object, const char *key, qint64 fallback)
{
    // Missing and null both mean "not given" and take the fallback; only a present value of
    // another type throws.
    if (!object.is_object() || !object.contains(key) || object[key].is_null())
        return fallback;
    const Json &v = object[key];
    if (!v.is_number())
        throw std::runtime_error(std::string("bad number in ") + key);
    return static_cast<qint64>(v.get<double>());
}

// Unlike pdfApiInt there is no fallback: a missing or null number throws too.
double pdfApiReal(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_number())
        throw std::runtime_error(std::string("bad number in ") + key);
    return object[key].get<double>();
}

// Files repeat the one field name "file" in vector order, so the order the caller arranged is the
// order in the form.
core::MultipartForm pdfApiForm(const std::vector<editor::EditorSource> &files, const Json &options)
{
    core::MultipartForm form;
    form.setField(u"options"_s, QString::fromStdString(options.dump()));
    for (const auto &file : files)
        form.addFile(u"file"_s, file.path, file.name);
    return form;
}

} // namespace

PdfToolResult PdfToolResult::fromJson(const Json &reply)
{
    PdfToolResult r;
    // value() throws when the reply is not an object, so a list or bare string fails here. A
    // missing id or name becomes an empty string.
    r.id = pdfApiText(reply.value("id", Json()));
    r.name = pdfApiText(reply.value("name", Json()));
    r.size = pdfApiInt(reply, "size", 0);
    r.inputSize = pdfApiInt(reply, "inputSize", 0);
    if (reply.contains("meta") && reply["meta"].is_object())
        r.meta = reply["meta"];
    return r;
}

PdfToolCaps PdfToolCaps::fromJson(const Json &reply)
{
    PdfToolCaps caps;
    if (reply.contains("ops")) {
        const Json &ops = reply["ops"];
        if (!ops.is_object())
            throw std::runtime_error("ops is not an object");
        // Only a literal true counts as offered; 1 or "true" is stored as false. An operation left
        // out of the map reads as false through has() as well.
        for (auto it = ops.begin(); it != ops.end(); ++it)
            caps.ops.insert(QString::fromStdString(it.key()),
                            it.value().is_boolean() && it.value().get<bool>());
    }
    const Json limits = reply.value("limits", Json());
    // Limits that are missing or not an object leave the struct's defaults in place, and the
    // fallbacks below repeat those numbers for single missing keys.
    if (limits.is_object()) {
        caps.maxFileMb = static_cast<int>(pdfApiInt(limits, "maxFileMb", 50));
        caps.maxFiles = static_cast<int>(pdfApiInt(limits, "maxFiles", 20));
        caps.maxPages = static_cast<int>(pdfApiInt(limits, "maxPages", 500));
        caps.maxOcrPages = static_cast<int>(pdfApiInt(limits, "maxOcrPages", 60));
    }
    return caps;
}

QString DocxJob::label() const
{
    if (status == u"queued"_s) {
        // Position 0 or no position gives the plain waiting text. From 1 on the number shown is
        // one higher, so position 2 reads "urutan 3".
        if (!queuePosition || *queuePosition < 1)
            return u"Menunggu antrean…"_s;
        return u"Menunggu antrean (urutan "_s + QString::number(*queuePosition + 1) + u")…"_s;
    }
    // Progress is a fraction from 0 to 1, rounded to a whole percent: 0.456 shows as 46%.
    const QString percent = QString::number(std::lround(progress * 100)) + u'%';
    if (!stage.isEmpty())
        return stage + u"… "_s + percent;
    return u"Mengonversi… "_s + percent;
}

DocxJob DocxJob::fromJson(const Json &reply)
{
    DocxJob job;
    // An absent or null status keeps the default "queued", so label() then shows the waiting text.
    if (reply.contains("status") && !reply["status"].is_null())
        job.status = pdfApiText(reply["status"]);
    if (reply.contains("progress") && !reply["progress"].is_null()) {
        if (!reply["progress"].is_number())
            throw std::runtime_error("bad progress");
        // Clamping keeps the percent in label() between 0 and 100; a reported 1.2 becomes 1.0.
        job.progress = std::clamp(reply["progress"].get<double>(), 0.0, 1.0);
    }
    job.stage = pdfApiText(reply.value("stage", Json()));
    // The optional stays empty when no position was sent, which label() tells apart from a real
    // number.
    if (reply.contains("queuePosition") && !reply["queuePosition"].is_null())
        job.queuePosition = static_cast<int>(pdfApiInt(reply, "queuePosition", 0));
    if (reply.contains("error") && !reply["error"].is_null())
        job.error = pdfApiText(reply["error"]);
    if (reply.contains("result") && reply["result"].is_object())
        job.result = PdfToolResult::fromJson(reply["result"]);
    return job;
}

// Only a reference is kept, so the API client must outlive this object.
PdfToolsApi::PdfToolsApi(core::VovOda &api) : m_api(api) {}

PdfToolsApi &PdfToolsApi::instance()
{
    // The override is checked on each call, so setInstance() takes effect at once, even after the
    // default instance was built.
    if (pdfApiOverride)
        return *pdfApiOverride;
    static PdfToolsApi api(core::VovOda::instance());
    return api;
}

// The pointer is not owned: the caller keeps the object alive until it sets another one or
// nullptr.
void PdfToolsApi::setInstance(PdfToolsApi *api)
{
    pdfApiOverride = api;
}

// The arguments are taken by value because the coroutine may outlive the caller's own variables
// while it is suspended.
QCoro::Task<PdfToolResult> PdfToolsApi::run(QString op, std::vector<editor::EditorSource> files,
                                            Json options, Progress onProgress)
{
    const QString path = u"/pdf/run/"_s + core::pathSegment(op);
    core::MultipartForm form = pdfApiForm(files, options);
    // Calling an empty std::function throws, so the wrapper checks for the default empty callback
    // and the client always gets a callable one.
    Progress progress = [onProgress](double p) {
        if (onProgress)
            onProgress(p);
    };
    const Json reply = co_await m_api.postForm(path, std::move(form), std::move(progress));
    co_return PdfToolResult::fromJson(reply);
}

QCoro::Task<QString> PdfToolsApi::download(PdfToolResult result)
{
    const QString target = editor::editorTempPath(result.name);
    const QString path = u"/pdf/results/"_s + core::pathSegment(result.id);
    co_await m_api.download(path, target);
    // Runs only once the download has succeeded, since a failed one throws at the await above.
    editor::keepPrivate(target);
    co_return target;
}

// Tries three sources in order: a cache younger than 600,000 ms, a fresh reply, then the old cache
// or the built-in fallback. The fallback has no operations, so has() is false for every one until
// a later call succeeds.
QCoro::Task<PdfToolCaps> PdfToolsApi::caps()
{
    const qint64 now = core::Clock::instance().now().toMSecsSinceEpoch();
    // The cache is handed out as a copy: the task library moves from a value given to co_return.
    if (m_caps && now - m_capsAtMs < 600'000) {
        PdfToolCaps cached = *m_caps;
        co_return cached;
    }
    try {
        const Json reply = co_await m_api.get(u"/pdf/capabilities"_s);
        PdfToolCaps parsed = PdfToolCaps::fromJson(reply);
        m_caps = parsed;
        // The clock is read again so the ten minutes count from the reply, not from the request. A
        // failed request leaves the time untouched, so the next call asks the server again.
        m_capsAtMs = core::Clock::instance().now().toMSecsSinceEpoch();
        co_return parsed;
    } catch (const std::exception &) {
    }
    if (m_caps) {
        PdfToolCaps stale = *m_caps;
        co_return stale;
    }
    co_return PdfToolCaps::fallback();
}

QCoro::Task<Json> PdfToolsApi::inspect(editor::EditorSource source, std::optional<QString> password)
{
    core::MultipartForm form;
    form.addFile(u"file"_s, source.path, source.name);
    // Tests whether a password was given, not whether it has text: an empty one is still sent.
    if (password) {
        const Json options{{"password", password->toStdString()}};
        form.setField(u"options"_s, QString::fromStdString(options.dump()));
    }
    co_return co_await m_api.postForm(u"/pdf/inspect"_s, std::move(form));
}

QCoro::Task<std::vector<OcrPage>> PdfToolsApi::ocrImages(QStringList paths)
{
    core::MultipartForm form;
    form.setField(u"options"_s, QString::fromStdString(Json{{"lang", "ind+eng"}}.dump()));
    // The uploads get numbered names in list order, hal-1.jpg, hal-2.jpg and so on, whatever the
    // local files are called.
    for (int i = 0; i < paths.size(); ++i)
        form.addFile(u"file"_s, paths[i], u"hal-"_s + QString::number(i + 1) + u".jpg"_s);
    const Json reply = co_await m_api.postForm(u"/pdf/ocr-image"_s, std::move(form));
    std::vector<OcrPage> pages;
    const Json list = reply.value("pages", Json::array());
    if (!list.is_array())
        throw std::runtime_error("pages is not a list");
    for (const Json &page : list) {
        OcrPage out;
        out.text = pdfApiText(page.value("text", Json()));
        const Json words = page.value("words", Json::array());
        if (!words.is_array())
            throw std::runtime_error("words is not a list");
        // One word without a numeric x, y, w or h throws and loses the whole answer, while a
        // missing text only gives an empty string.
        for (const Json &word : words) {
            out.words.push_back({pdfApiText(word.value("t", Json())), pdfApiReal(word, "x"),
                                 pdfApiReal(word, "y"), pdfApiReal(word, "w"),
                                 pdfApiReal(word, "h")});
        }
        pages.push_back(std::move(out));
    }
    co_return pages;
}

QCoro::Task<QString> PdfToolsApi::startDocxJob(editor::EditorSource source, Progress onProgress,
                                               Json options)
{
    std::vector<editor::EditorSource> files{source};
    core::MultipartForm form = pdfApiForm(files, options);
    const Json reply =
        co_await m_api.postForm(u"/pdf/docx/jobs"_s, std::move(form), std::move(onProgress));
    // Returns as soon as the job is accepted; the conversion itself is followed with docxJob()
    // under this id.
    co_return pdfApiText(reply.value("id", Json()));
}

QCoro::Task<DocxJob> PdfToolsApi::docxJob(QString id)
{
    const Json reply = co_await m_api.get(u"/pdf/docx/jobs/"_s + core::pathSegment(id));
    co_return DocxJob::fromJson(reply);
}

// A failed cancel looks the same to the caller as a successful one, so completion does not prove
// that the job has stopped.
QCoro::Task<> PdfToolsApi::cancelDocxJob(QString id)
{
    try {
        co_await m_api.del(u"/pdf/docx/jobs/"_s + core::pathSegment(id));
    } catch (const std::exception &) {
    }
}

} // namespace velto::pdf_tools
