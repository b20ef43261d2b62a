/*
 * Answers the demo's PDF requests on a fake backend by doing the work on the uploaded bytes. A run
 * parses the multipart body, opens its PDFs with Qt's reader, which settles the password
 * questions, and then takes one branch by the operation's name: qpdf for changes to the page tree
 * or the lock, redrawn pages for compressing and repairing, helpers elsewhere for the rest. A
 * successful run ends in demoPdfKeep, which files the bytes under a new id and returns the
 * descriptor for the download. Word jobs convert at once and then play their stages back as they
 * are polled. The handlers share one in-memory store that has no lock, so they must not run at the
 * same time.
 */
#include "tools/demo_backend/demo_pdf_tools.h"

#include "tools/demo_backend/demo_pdf_convert.h"
#include "tools/demo_backend/demo_pdf_forms.h"
#include "tools/demo_backend/demo_pdf_stamps.h"

#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QUuid>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using Json = nlohmann::ordered_json;

// One finished file, held in memory with all that its download needs.
struct DemoPdfResult
{
    QString name;
    QByteArray bytes;
    QByteArray mime;
};

// A conversion to Word that the demo runs as a job: it moves on a stage at each poll, so the
// program shows its queue and progress lines before the file is there.
struct DemoDocxJob
{
    // The descriptor from demoPdfKeep, complete before the first poll and handed out only at the
    // last stage.
    Json result;
    // Counts the polls answered so far and alone decides the stage; no clock is involved.
    int polls = 0;
    bool cancelled = false;
};

// The state shared by the handlers: finished files by result id and Word jobs by job id.
struct DemoPdfStore
{
    QHash<QString, DemoPdfResult> results;
    QHash<QString, DemoDocxJob> jobs;
    // Feeds both kinds of id, so a number used for a job does not come back for a result.
    int next = 1;
};

// A PDF read from bytes; nothing when it cannot be opened. error says why.
std::unique_ptr<QPdfDocument> demoPdfOpen(const QByteArray &bytes, const QString &password,
                                          QPdfDocument::Error &error)
{
    auto file = std::make_unique<QTemporaryFile>();
    // On this path error keeps the value it came with. Callers pass None, so they see a null
    // document without a password error and answer that the PDF is unreadable.
    if (!file->open())
        return nullptr;
    file->write(bytes);
    // The document is loaded by file name, through a handle of its own, so bytes still sitting in
    // this object's write buffer would be missing from what it reads.
    file->flush();
    auto doc = std::make_unique<QPdfDocument>();
    // The password has to be set before load, which is the step that reports IncorrectPassword.
    if (!password.isEmpty())
        doc->setPassword(password);
    error = doc->load(file->fileName());
    if (error != QPdfDocument::Error::None)
        return nullptr;
    return doc;
}

// Redraws the pages of the documents, in order, at dpi (grey when asked) into one new PDF.
QByteArray demoPdfRedraw(const std::vector<QPdfDocument *> &docs, double dpi, bool gray)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Created at the first page, because the page size has to be known before the painter begins.
    // With no pages at all there is no writer and the result is empty.
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    for (QPdfDocument *doc : docs) {
        for (int i = 0; i < doc->pageCount(); ++i) {
            const QSizeF pt = doc->pagePointSize(i);
            const QPageSize size(pt, QPageSize::Point, QString(), QPageSize::ExactMatch);
            if (!writer) {
                writer = std::make_unique<QPdfWriter>(&buffer);
                // At 72 dots per inch one painter unit is one point, so the page's size in points
                // can serve directly as the target rectangle below.
                writer->setResolution(72);
                writer->setPageMargins(QMarginsF(0, 0, 0, 0));
                writer->setPageSize(size);
                // begin opens the first page itself; calling newPage for it too would leave a
                // blank page in front.
                painter.begin(writer.get());
            } else {
                // The size applies to pages started after it is set, so it comes before newPage.
                // This lets pages of different sizes stand in one file.
                writer->setPageSize(size);
                writer->newPage();
            }
            // Points become pixels at 72 to the inch: a page of 595 x 842 points at 150 dpi gives
            // 1239.6 x 1754.2, rounded to 1240 x 1754.
            const QSize px((pt * dpi / 72).toSize());
            QImage image(px, QImage::Format_RGB32);
            // The rendered page may be transparent where nothing is printed, so it is laid over
            // white, which then stands for the paper.
            image.fill(Qt::white);
            QPainter page(&image);
            page.drawImage(0, 0, doc->render(i, px));
            page.end();
            if (gray)
                image = image.convertToFormat(QImage::Format_Grayscale8);
            // The picture is scaled into the size in points, so neither dpi nor the rounding to
            // whole pixels changes the size of the page.
            painter.drawImage(QRectF(QPointF(0, 0), pt), image);
        }
    }
    if (writer)
        painter.end();
    // Destroying the writer after the painter has ended completes the file while the buffer it
    // writes to still exists; only then is out whole.
    writer.reset();
    return out;
}

// The page tree of an uploaded PDF; bytes must outlive it.
std::unique_ptr<QPDF> demoQpdfOpen(const QByteArray &bytes, const QString &password)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    // qpdf reads from the caller's memory without copying it. It throws on a damaged file or a
    // wrong password, so callers keep this inside a try block.
    pdf->processMemoryFile("upload.pdf", bytes.constData(), static_cast<size_t>(bytes.size()),
                           password.toUtf8().constData());
    return pdf;
}

// Runs a configured writer into memory. Encryption settings must be made before this call, since
// write produces the whole file here.
QByteArray demoQpdfWrite(QPDFWriter &writer)
{
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // Copies the bytes out, because the qpdf buffer is released when this function returns.
    return {reinterpret_cast<const char *>(buffer->getBuffer()),
            static_cast<qsizetype>(buffer->getSize())};
}

// Every page of the files, in order, copied into one new PDF.
QByteArray demoQpdfMerge(const std::vector<std::unique_ptr<QPDF>> &inputs)
{
    // Copied pages may still take their stream data from the source documents while the result is
    // written, so the inputs must stay alive until this function is done.
    QPDF out;
    out.emptyPDF();
    QPDFPageDocumentHelper pages(out);
    for (const auto &input : inputs) {
        for (auto &page : QPDFPageDocumentHelper(*input).getAllPages())
            pages.addPage(page, false);
    }
    QPDFWriter writer(out);
    return demoQpdfWrite(writer);
}

// The file written again without its lock, or with a new AES-256 lock and the chosen rights.
QByteArray demoQpdfLock(QPDF &input, const Json &options, bool lock)
{
    QPDFWriter writer(input);
    // The writer would otherwise carry the input's encryption over. Switching that off is all that
    // unlocking needs; locking then sets its own.
    writer.setPreserveEncryption(false);
    if (lock) {
        const std::string user = options.value("password", std::string());
        std::string owner = options.value("ownerPassword", std::string());
        // Without an owner password of its own, the empty one would open the file to anyone.
        if (owner.empty())
            owner = QUuid::createUuid().toString(QUuid::Id128).toStdString();
        const std::string print = options.value("print", std::string("full"));
        const bool copy = options.value("allowCopy", true);
        const bool modify = options.value("allowModify", true);
        const bool annotate = options.value("allowAnnotate", true);
        // The flags after the passwords are, in order: accessibility, copying, assembling,
        // annotating, form filling and other changes. So allowModify governs assembling as well as
        // other changes, and allowAnnotate governs form filling too. A print value other than
        // "none" or "low" gives full printing, and the last flag encrypts the metadata as well.
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, copy, modify, annotate,
                                         annotate, modify,
                                         print == "none"  ? qpdf_r3p_none
                                         : print == "low" ? qpdf_r3p_low
                                                          : qpdf_r3p_full,
                                         true);
    }
    return demoQpdfWrite(writer);
}

// Answers an error as JSON. The code member is present only when one is given, which lets the
// program tell a missing password from a wrong one without reading the message.
void demoPdfError(test::Responder &r, int status, const char *message, const char *code = nullptr)
{
    Json body{{"error", message}};
    if (code)
        body["code"] = code;
    r.json(status, body);
}

// Cuts at the last dot only: "laporan.v2.pdf" gives "laporan.v2", and a name without a dot comes
// back whole.
QString demoPdfBase(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// Chooses by the ending, in lower case as the callers append it; any other ending counts as PDF.
QByteArray demoPdfMime(const QString &name)
{
    if (name.endsWith(u".docx"_s))
        return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    if (name.endsWith(u".xlsx"_s))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (name.endsWith(u".pptx"_s))
        return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    return "application/pdf";
}

// The result of an operation, kept for its download; answers its descriptor.
Json demoPdfKeep(DemoPdfStore &store, const QString &name, const QByteArray &bytes,
                 qint64 inputSize, const Json &meta)
{
    // Taking the number and raising the counter in one step keeps ids unique within the store.
    const QString id = u"res-"_s + QString::number(store.next++);
    // The entry stays as long as the store does, so a result can be downloaded more than once.
    store.results.insert(id, {name, bytes, demoPdfMime(name)});
    return {{"id", id.toStdString()},
            {"name", name.toStdString()},
            {"mime", demoPdfMime(name).toStdString()},
            {"size", bytes.size()},
            {"inputSize", inputSize},
            {"meta", meta}};
}

// An office document made into a PDF ("from_office"): the input is no PDF.
void demoPdfFromOffice(DemoPdfStore &store, const Json &options, const DemoPdfFile &file,
                       test::Responder r)
{
    const QString base = QString::fromStdString(options.value("name", std::string()));
    QByteArray bytes;
    try {
        bytes = demoOfficeToPdf(file.bytes, file.name, options.value("pdfa", false));
    } catch (const DemoConvertError &e) {
        // DemoConvertError brings its own words for the answer; any other exception gets the
        // general sentence below.
        return demoPdfError(r, 422, e.what());
    } catch (const std::exception &) {
        return demoPdfError(r, 422, "Dokumen tidak dapat dikonversi.");
    }
    const QString name = (base.isEmpty() ? demoPdfBase(file.name) : base) + u".pdf"_s;
    r.json(200, demoPdfKeep(store, name, bytes, file.bytes.size(), Json::object()));
}

// Carries out one operation from request to stored result. Each failing branch answers and returns
// at once, so r is used exactly once and nothing is stored for a failed run.
void demoPdfRun(DemoPdfStore &store, const QString &op, const test::RecordedRequest &req,
                test::Responder r)
{
    auto [options, files] = demoPdfRunInput(req);
    if (files.empty())
        return demoPdfError(r, 400, "Tidak ada berkas.");
    // Leaves before the loop below, which would refuse an office document as an unreadable PDF.
    if (op == u"from_office"_s)
        return demoPdfFromOffice(store, options, files.front(), std::move(r));
    // The open password of a locked input comes as "password" (the new one of "unlock" too);
    // "protect" sends the new password there and the open one as "currentPassword".
    const QString password = QString::fromStdString(
        options.value(op == u"protect"_s ? "currentPassword" : "password", std::string()));
    // Inputs are opened here even for the operations that qpdf carries out later, so that a locked
    // or broken file gets the same answers whichever branch follows.
    std::vector<std::unique_ptr<QPdfDocument>> docs;
    qint64 inputSize = 0;
    const bool stamp = op == u"watermark"_s || op == u"page_numbers"_s || op == u"header_footer"_s;
    for (const auto &file : files) {
        // A watermark's second file is its picture.
        if (stamp && !docs.empty())
            break;
        QPdfDocument::Error error = QPdfDocument::Error::None;
        auto doc = demoPdfOpen(file.bytes, password, error);
        // The same password is tried on each file. If none was sent the program is told to ask for
        // one; if one was sent it is told that it was wrong.
        if (error == QPdfDocument::Error::IncorrectPassword)
            return password.isEmpty()
                       ? demoPdfError(r, 422, "PDF ini dilindungi kata sandi.", "password_required")
                       : demoPdfError(r, 422, "Kata sandi PDF salah.", "password_wrong");
        if (!doc)
            return demoPdfError(r, 422, "PDF tidak dapat dibaca.");
        // Counts only files opened as PDFs, so a watermark's picture does not add to inputSize.
        inputSize += file.bytes.size();
        docs.push_back(std::move(doc));
    }
    // Plain pointers for the redrawing; docs keeps the ownership and must outlive them.
    std::vector<QPdfDocument *> raw;
    for (auto &doc : docs)
        raw.push_back(doc.get());
    const QString base = QString::fromStdString(options.value("name", std::string()));
    Json meta = Json::object();
    QByteArray bytes;
    QString name = (base.isEmpty() ? demoPdfBase(files.front().name) : base);
    if (op == u"merge"_s || op == u"unlock"_s || op == u"protect"_s) {
        try {
            std::vector<std::unique_ptr<QPDF>> inputs;
            // The QPDF objects point into the bytes held by files, which outlives this block.
            for (const auto &file : files)
                inputs.push_back(demoQpdfOpen(file.bytes, password));
            if (op == u"merge"_s) {
                bytes = demoQpdfMerge(inputs);
                meta["files"] = static_cast<int>(files.size());
                name += u".pdf"_s;
            } else if (op == u"unlock"_s) {
                bytes = demoQpdfLock(*inputs.front(), options, false);
                name += u" (tanpa sandi).pdf"_s;
            } else {
                // Here password opened the input as "currentPassword", while demoQpdfLock takes
                // the new one from options itself.
                bytes = demoQpdfLock(*inputs.front(), options, true);
                name += u" (terkunci).pdf"_s;
            }
        } catch (const std::exception &) {
            return demoPdfError(r, 422, "PDF tidak dapat dibaca.");
        }
    } else if (op == u"compress"_s) {
        const std::string level = options.value("level", std::string("sedang"));
        // The level names the strength of the compression, not the quality: "rendah" keeps 220
        // dpi, "tinggi" goes down to 96, and any other value gives 150.
        const double dpi = level == "rendah" ? 220 : level == "tinggi" ? 96 : 150;
        bytes = demoPdfRedraw(raw, dpi, options.value("grayscale", false));
        meta["before"] = inputSize;
        // Pages turned into pictures can weigh more than the text they came from. With one upload
        // of 80,000 bytes and a redraw of 95,000, the upload itself is returned, noGain is set and
        // after is 80,000.
        if (bytes.size() >= inputSize) {
            bytes = files.front().bytes;
            meta["noGain"] = true;
        }
        // Read after the choice above, so it gives the size of the file that is really returned.
        meta["after"] = bytes.size();
        name += u" (kompres).pdf"_s;
    } else if (op == u"repair"_s) {
        // The pages are drawn afresh as pictures, so the new file takes over none of the old one's
        // structure, but its text is no longer text.
        bytes = demoPdfRedraw(raw, 150, false);
        meta["pages"] = raw.front()->pageCount();
        meta["method"] = "render";
        name += u" (diperbaiki).pdf"_s;
    } else if (op == u"fill_form"_s) {
        try {
            bytes = demoPdfFillForm(files.front().bytes, password, options);
        } catch (const std::exception &) {
            return demoPdfError(r, 422, "Formulir tidak dapat diisi.");
        }
        name += u" (terisi).pdf"_s;
    } else if (stamp) {
        try {
            // Only a watermark reads a second file; the other stamps get an empty array, the same
            // as the parameter's default.
            const QByteArray image =
                op == u"watermark"_s && files.size() > 1 ? files[1].bytes : QByteArray();
            bytes =
                demoPdfStamp(op, files.front().bytes, password, files.front().name, options, image);
        } catch (const std::exception &) {
            return demoPdfError(r, 422, "PDF tidak dapat dibaca.");
        }
        meta["pages"] = raw.front()->pageCount();
        name += op == u"watermark"_s      ? u" (watermark).pdf"_s
                : op == u"page_numbers"_s ? u" (bernomor).pdf"_s
                                          : u" (header-footer).pdf"_s;
    } else if (op == u"ocr"_s) {
        bytes = demoPdfOcr(*raw.front(), options.value("pdfa", false), meta);
        name += u" (OCR).pdf"_s;
    } else if (op == u"pdfa"_s) {
        bytes = demoPdfToPdfa(*raw.front(), options.value("level", 2), meta);
        name += u" (PDF-A).pdf"_s;
    } else if (op == u"to_docx"_s) {
        bytes = demoPdfToDocx(*raw.front(), meta);
        name += u".docx"_s;
    } else if (op == u"to_xlsx"_s) {
        bytes = demoPdfToXlsx(*raw.front(), options.value("singleSheet", false), meta);
        name += u".xlsx"_s;
    } else if (op == u"to_pptx"_s) {
        bytes = demoPdfToPptx(*raw.front(), meta);
        name += u".pptx"_s;
    } else {
        // Reached after the inputs were opened, so an unknown operation on a locked file is first
        // answered with the password error.
        return demoPdfError(r, 403, "Fitur ini tidak aktif di server demo.", "feature_disabled");
    }
    r.json(200, demoPdfKeep(store, name, bytes, inputSize, meta));
}

// The stages a job shows, one a poll.
Json demoDocxJobState(DemoDocxJob &job)
{
    // Tested before the counter is raised, so a cancelled job stays at this answer however often
    // it is polled.
    if (job.cancelled)
        return {{"status", "cancelled"}};
    // step is the number of earlier polls: the first poll sees 0 and the second 1, both still
    // queued.
    const int step = job.polls++;
    if (step == 0)
        return {{"status", "queued"}, {"queuePosition", 1}};
    if (step == 1)
        return {{"status", "queued"}, {"queuePosition", 0}};
    if (step < 5) {
        static const char *const stages[] = {"Membaca halaman", "Menyusun paragraf",
                                             "Menulis dokumen"};
        // Steps 2, 3 and 4 give progress 0.25, 0.5 and 0.75 with stages 0, 1 and 2. The bounds on
        // step keep the index inside the array, so a further stage needs the limit above moved as
        // well.
        return {
            {"status", "running"}, {"progress", 0.25 * (step - 1)}, {"stage", stages[step - 2]}};
    }
    // From the sixth poll on the answer stays the same, so asking again after the end does no
    // harm.
    return {{"status", "done"}, {"progress", 1.0}, {"result", job.result}};
}

// Adds the start, poll and cancel routes of the Word jobs. The conversion is finished before the
// start is answered; the polls only reveal it step by step.
void installDemoDocxJobs(test::FakeBackend &backend, const std::shared_ptr<DemoPdfStore> &store)
{
    backend.on(
        "POST", u"/pdf/docx/jobs"_s, [store](const test::RecordedRequest &req, test::Responder r) {
            auto [options, files] = demoPdfRunInput(req);
            if (files.empty())
                return demoPdfError(r, 400, "Tidak ada berkas.");
            const QString password =
                QString::fromStdString(options.value("password", std::string()));
            QPdfDocument::Error error = QPdfDocument::Error::None;
            // A locked or broken PDF is refused here, at the start, so a job that exists has
            // already been converted.
            auto doc = demoPdfOpen(files.front().bytes, password, error);
            if (error == QPdfDocument::Error::IncorrectPassword)
                return password.isEmpty()
                           ? demoPdfError(r, 422, "PDF ini dilindungi kata sandi.",
                                          "password_required")
                           : demoPdfError(r, 422, "Kata sandi PDF salah.", "password_wrong");
            if (!doc)
                return demoPdfError(r, 422, "PDF tidak dapat dibaca.");
            Json meta = Json::object();
            const QByteArray bytes = demoPdfToDocx(*doc, meta);
            const QString base = QString::fromStdString(options.value("name", std::string()));
            const QString name =
                (base.isEmpty() ? demoPdfBase(files.front().name) : base) + u".docx"_s;
            const QString id = u"job-"_s + QString::number(store->next++);
            // Only result is given; polls and cancelled keep their defaults. The job's number was
            // taken first, so in a new store the job is "job-1" and its result "res-2".
            store->jobs.insert(
                id, {demoPdfKeep(*store, name, bytes, files.front().bytes.size(), meta)});
            r.json(200, {{"id", id.toStdString()}, {"status", "queued"}});
        });
    backend.onPrefix("GET", u"/pdf/docx/jobs/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = req.path.mid(QStringLiteral("/pdf/docx/jobs/").size());
                         // A modifiable iterator, because answering a poll advances the job in the
                         // store.
                         const auto it = store->jobs.find(id);
                         if (it == store->jobs.end())
                             return demoPdfError(r, 404, "Tugas konversi tidak ditemukan.");
                         r.json(200, demoDocxJobState(*it));
                     });
    backend.onPrefix("DELETE", u"/pdf/docx/jobs/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = req.path.mid(QStringLiteral("/pdf/docx/jobs/").size());
                         const auto it = store->jobs.find(id);
                         if (it == store->jobs.end())
                             return demoPdfError(r, 404, "Tugas konversi tidak ditemukan.");
                         // The job is marked rather than removed, so a later poll hears
                         // "cancelled" instead of 404. The converted file stays among the results.
                         it->cancelled = true;
                         r.json(200, {{"status", "cancelled"}});
                     });
}

} // namespace

DemoPdfRunInput demoPdfRunInput(const test::RecordedRequest &request)
{
    DemoPdfRunInput input;
    for (const auto &part : request.multipart()) {
        // With exceptions switched off, broken JSON yields a discarded value instead of a throw.
        // Parts under other names are ignored.
        if (part.name == "options")
            input.options = Json::parse(part.data.toStdString(), nullptr, false);
        else if (part.name == "file")
            input.files.push_back({QString::fromUtf8(part.filename), part.data});
    }
    // Catches the discarded value as well as valid JSON of another kind, such as a list. The
    // value() lookups made on options elsewhere throw on anything but an object.
    if (!input.options.is_object())
        input.options = Json::object();
    return input;
}

void installDemoPdfTools(test::FakeBackend &backend)
{
    // Each handler that needs the store holds a copy of this pointer, so it lives as long as they
    // do.
    auto store = std::make_shared<DemoPdfStore>();
    backend.on("GET", u"/pdf/capabilities"_s, [](const auto &, test::Responder r) {
        r.json(200,
               {{"ops",
                 {{"merge", true},
                  {"compress", true},
                  {"repair", true},
                  {"unlock", true},
                  {"ocr", true},
                  {"pdfa", true},
                  {"protect", true},
                  {"to_docx", true},
                  {"docx_jobs", true},
                  {"to_xlsx", true},
                  {"to_pptx", true},
                  {"from_office", true},
                  {"watermark", true},
                  {"page_numbers", true},
                  {"header_footer", true},
                  {"fill_form", true},
                  {"organize", true}}},
                {"limits",
                 {{"maxFileMb", 50}, {"maxFiles", 20}, {"maxPages", 500}, {"maxOcrPages", 60}}}});
    });
    backend.onPrefix(
        "POST", u"/pdf/run/"_s, [store](const test::RecordedRequest &req, test::Responder r) {
            // What follows the prefix is the operation: "/pdf/run/merge" runs "merge".
            demoPdfRun(*store, req.path.mid(QStringLiteral("/pdf/run/").size()), req, std::move(r));
        });
    backend.onPrefix("GET", u"/pdf/results/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = req.path.mid(QStringLiteral("/pdf/results/").size());
                         const auto it = store->results.constFind(id);
                         if (it == store->results.constEnd())
                             return demoPdfError(r, 404, "Hasil tidak ditemukan.");
                         // The type was settled when the result was stored, so the download does
                         // not look at the name again.
                         r.bytes(200, it->bytes, it->mime);
                     });
    installDemoDocxJobs(backend, store);
}

} // namespace velto::demo
