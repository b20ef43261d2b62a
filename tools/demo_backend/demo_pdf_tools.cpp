#include "tools/demo_backend/demo_pdf_tools.h"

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

struct DemoPdfStore
{
    QHash<QString, DemoPdfFile> results;
    int next = 1;
};

// A PDF read from bytes; nothing when it cannot be opened. error says why.
std::unique_ptr<QPdfDocument> demoPdfOpen(const QByteArray &bytes, const QString &password,
                                          QPdfDocument::Error &error)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        return nullptr;
    file->write(bytes);
    file->flush();
    auto doc = std::make_unique<QPdfDocument>();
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
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    for (QPdfDocument *doc : docs) {
        for (int i = 0; i < doc->pageCount(); ++i) {
            const QSizeF pt = doc->pagePointSize(i);
            const QPageSize size(pt, QPageSize::Point, QString(), QPageSize::ExactMatch);
            if (!writer) {
                writer = std::make_unique<QPdfWriter>(&buffer);
                writer->setResolution(72);
                writer->setPageMargins(QMarginsF(0, 0, 0, 0));
                writer->setPageSize(size);
                painter.begin(writer.get());
            } else {
                writer->setPageSize(size);
                writer->newPage();
            }
            const QSize px((pt * dpi / 72).toSize());
            QImage image(px, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter page(&image);
            page.drawImage(0, 0, doc->render(i, px));
            page.end();
            if (gray)
                image = image.convertToFormat(QImage::Format_Grayscale8);
            painter.drawImage(QRectF(QPointF(0, 0), pt), image);
        }
    }
    if (writer)
        painter.end();
    writer.reset();
    return out;
}

// The page tree of an uploaded PDF; bytes must outlive it.
std::unique_ptr<QPDF> demoQpdfOpen(const QByteArray &bytes, const QString &password)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile("upload.pdf", bytes.constData(), static_cast<size_t>(bytes.size()),
                           password.toUtf8().constData());
    return pdf;
}

QByteArray demoQpdfWrite(QPDFWriter &writer)
{
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char *>(buffer->getBuffer()),
            static_cast<qsizetype>(buffer->getSize())};
}

// Every page of the files, in order, copied into one new PDF.
QByteArray demoQpdfMerge(const std::vector<std::unique_ptr<QPDF>> &inputs)
{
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
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, copy, modify, annotate,
                                         annotate, modify,
                                         print == "none"  ? qpdf_r3p_none
                                         : print == "low" ? qpdf_r3p_low
                                                          : qpdf_r3p_full,
                                         true);
    }
    return demoQpdfWrite(writer);
}

void demoPdfError(test::Responder &r, int status, const char *message, const char *code = nullptr)
{
    Json body{{"error", message}};
    if (code)
        body["code"] = code;
    r.json(status, body);
}

QString demoPdfBase(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

void demoPdfRun(DemoPdfStore &store, const QString &op, const test::RecordedRequest &req,
                test::Responder r)
{
    auto [options, files] = demoPdfRunInput(req);
    if (files.empty())
        return demoPdfError(r, 400, "Tidak ada berkas.");
    // The open password of a locked input comes as "password" (the new one of "unlock" too);
    // "protect" sends the new password there and the open one as "currentPassword".
    const QString password = QString::fromStdString(
        options.value(op == u"protect"_s ? "currentPassword" : "password", std::string()));
    std::vector<std::unique_ptr<QPdfDocument>> docs;
    qint64 inputSize = 0;
    const bool stamp = op == u"watermark"_s || op == u"page_numbers"_s || op == u"header_footer"_s;
    for (const auto &file : files) {
        // A watermark's second file is its picture.
        if (stamp && !docs.empty())
            break;
        QPdfDocument::Error error = QPdfDocument::Error::None;
        auto doc = demoPdfOpen(file.bytes, password, error);
        if (error == QPdfDocument::Error::IncorrectPassword)
            return password.isEmpty()
                       ? demoPdfError(r, 422, "PDF ini dilindungi kata sandi.", "password_required")
                       : demoPdfError(r, 422, "Kata sandi PDF salah.", "password_wrong");
        if (!doc)
            return demoPdfError(r, 422, "PDF tidak dapat dibaca.");
        inputSize += file.bytes.size();
        docs.push_back(std::move(doc));
    }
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
                bytes = demoQpdfLock(*inputs.front(), options, true);
                name += u" (terkunci).pdf"_s;
            }
        } catch (const std::exception &) {
            return demoPdfError(r, 422, "PDF tidak dapat dibaca.");
        }
    } else if (op == u"compress"_s) {
        const std::string level = options.value("level", std::string("sedang"));
        const double dpi = level == "rendah" ? 220 : level == "tinggi" ? 96 : 150;
        bytes = demoPdfRedraw(raw, dpi, options.value("grayscale", false));
        meta["before"] = inputSize;
        if (bytes.size() >= inputSize) {
            bytes = files.front().bytes;
            meta["noGain"] = true;
        }
        meta["after"] = bytes.size();
        name += u" (kompres).pdf"_s;
    } else if (op == u"repair"_s) {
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
    } else {
        return demoPdfError(r, 403, "Fitur ini tidak aktif di server demo.", "feature_disabled");
    }
    const QString id = u"res-"_s + QString::number(store.next++);
    store.results.insert(id, {name, bytes});
    r.json(200, {{"id", id.toStdString()},
                 {"name", name.toStdString()},
                 {"mime", "application/pdf"},
                 {"size", bytes.size()},
                 {"inputSize", inputSize},
                 {"meta", meta}});
}

} // namespace

DemoPdfRunInput demoPdfRunInput(const test::RecordedRequest &request)
{
    DemoPdfRunInput input;
    for (const auto &part : request.multipart()) {
        if (part.name == "options")
            input.options = Json::parse(part.data.toStdString(), nullptr, false);
        else if (part.name == "file")
            input.files.push_back({QString::fromUtf8(part.filename), part.data});
    }
    if (!input.options.is_object())
        input.options = Json::object();
    return input;
}

void installDemoPdfTools(test::FakeBackend &backend)
{
    auto store = std::make_shared<DemoPdfStore>();
    backend.on("GET", u"/pdf/capabilities"_s, [](const auto &, test::Responder r) {
        r.json(200,
               {{"ops",
                 {{"merge", true},
                  {"compress", true},
                  {"repair", true},
                  {"unlock", true},
                  {"ocr", false},
                  {"pdfa", false},
                  {"protect", true},
                  {"to_docx", false},
                  {"to_xlsx", false},
                  {"to_pptx", false},
                  {"from_office", false},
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
            demoPdfRun(*store, req.path.mid(QStringLiteral("/pdf/run/").size()), req, std::move(r));
        });
    backend.onPrefix("GET", u"/pdf/results/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = req.path.mid(QStringLiteral("/pdf/results/").size());
                         const auto it = store->results.constFind(id);
                         if (it == store->results.constEnd())
                             return demoPdfError(r, 404, "Hasil tidak ditemukan.");
                         r.bytes(200, it->bytes, "application/pdf");
                     });
}

} // namespace velto::demo
