/*
 * Answers the demo's PDF editing requests with real edits: marks drawn over pages, or pages
 * regrouped into new files. A POST is parsed by demoPdfRunInput, edited through qpdf in memory and
 * stored under a new id; a later GET with that id returns the bytes. The handlers share one store,
 * and stored results are not removed. Mark positions arrive as fractions of the displayed page and
 * pass through DemoPageFrame before they become drawing operators. Exceptions from the editing
 * itself become one error answer in demoEditorRun.
 */
#include "tools/demo_backend/demo_pdf_editor.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_pdf_convert.h"
#include "tools/demo_backend/demo_pdf_tools.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QString>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using Json = nlohmann::ordered_json;

// Shared by the run and download handlers, and alive as long as one of them holds it.
struct DemoEditorStore
{
    // Result id to file name and bytes.
    QHash<QString, std::pair<QString, QByteArray>> results;
    int next = 1;
};

// Here "error" is a plain string, not an object with code and message.
void demoEditorError(test::Responder &r, int status, const char *message)
{
    r.json(status, Json{{"error", message}});
}

// The library does not copy the bytes, so the file must outlive the returned document. The name
// serves for its messages. A damaged file or a wrong password throws.
std::unique_ptr<QPDF> demoEditorOpen(const DemoPdfFile &file, const std::string &password)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile(file.name.toStdString().c_str(), file.bytes.constData(),
                           static_cast<size_t>(file.bytes.size()),
                           password.empty() ? nullptr : password.c_str());
    return pdf;
}

// Writes the document to memory and copies the result, so the document may be destroyed
// afterwards.
QByteArray demoEditorWrite(QPDF &pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
}

// A point of the displayed page (fractions, y down) in the page's own user space.
struct DemoPageFrame
{
    // Sides of the page before rotation; shownW and shownH swap them for a quarter turn.
    double w = 595; // the media box, unrotated
    double h = 842;
    // Clockwise degrees, expected between 0 and 359: at compares with 90, 180 and 270, so a value
    // such as -90 would count as unrotated.
    int rotate = 0;

    [[nodiscard]] double shownW() const { return rotate % 180 == 0 ? w : h; }
    [[nodiscard]] double shownH() const { return rotate % 180 == 0 ? h : w; }
    [[nodiscard]] std::pair<double, double> at(double fx, double fy) const
    {
        const double dx = fx * shownW();
        const double dy = fy * shownH();
        // The top left of the display is a different corner for each turn. On 595 by 842 the
        // fractions (0, 0) give (0, 842) unrotated, (0, 0) at 90, (595, 0) at 180 and (595, 842)
        // at 270.
        switch (rotate) {
        case 90:
            return {dy, dx};
        case 180:
            return {w - dx, dy};
        case 270:
            return {w - dy, h - dx};
        default:
            return {dx, h - dy};
        }
    }
};

// Colour as the three operands of RG or rg: the first character is skipped and the rest read as
// hexadecimal, so "#ff8000" gives 1 0.501961 0. A missing key means black.
std::string demoEditorColor(const Json &mark, const char *key = "color")
{
    const std::string hex = mark.value(key, std::string("#000000"));
    const unsigned long v = std::strtoul(hex.c_str() + (hex.empty() ? 0 : 1), nullptr, 16);
    std::ostringstream out;
    out << ((v >> 16) & 0xff) / 255.0 << ' ' << ((v >> 8) & 0xff) / 255.0 << ' '
        << (v & 0xff) / 255.0;
    return out.str();
}

// Prepares text for a PDF string in parentheses. Brackets and backslashes are escaped, since they
// would end or alter the string; a line feed becomes a space, as Tj shows one line; UTF-16 units
// beyond ASCII become question marks.
std::string demoEditorPdfText(const std::string &utf8)
{
    std::string out;
    for (const QChar c : QString::fromStdString(utf8)) {
        const char ch = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
        if (ch == '(' || ch == ')' || ch == '\\')
            out += '\\';
        out += ch == '\n' ? ' ' : ch;
    }
    return out;
}

// The marks as drawing operators over the page.
std::string demoEditorMarks(const Json &marks, const DemoPageFrame &frame)
{
    // Fixed notation matters: PDF numbers have no exponent form, which a stream could otherwise
    // print for very small or large values.
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(3);
    // Line widths and font sizes are fractions of the displayed width: at 595 points the default
    // 0.004 is 2.38 and 0.024 is 14.28.
    const double scale = frame.shownW();
    for (const Json &m : marks) {
        const std::string type = m.value("type", std::string());
        const double lw = m.value("width", 0.004) * scale;
        // Paired with the Q at the end of the loop, so one mark's colour and line width do not
        // reach the next.
        s << "q\n";
        // The keys decide the shape, ahead of the type: points make a line, a w makes a box,
        // anything else is text at a point.
        if (m.contains("points")) {
            const bool marker = type == "highlight";
            s << demoEditorColor(m) << " RG " << std::max(lw, 0.5) * (marker ? 4 : 1)
              << " w 1 J 1 j\n";
            // The first point starts the path, and later ones extend it.
            bool first = true;
            for (const Json &p : m["points"]) {
                const auto [x, y] = frame.at(p[0].get<double>(), p[1].get<double>());
                s << x << ' ' << y << (first ? " m\n" : " l\n");
                first = false;
            }
            s << "S\n";
        } else if (m.contains("w")) {
            const double fx = m.value("x", 0.0), fy = m.value("y", 0.0);
            const double fw = m.value("w", 0.0), fh = m.value("h", 0.0);
            const auto [x0, y0] = frame.at(fx, fy);
            const auto [x1, y1] = frame.at(fx + fw, fy + fh);
            // A turned page can swap which corner is lower or further left, so the mapped corners
            // are sorted before the rectangle is written.
            const double left = std::min(x0, x1), bottom = std::min(y0, y1);
            const double bw = std::abs(x1 - x0), bh = std::abs(y1 - y0);
            if (type == "rect" || type == "ellipse") {
                s << demoEditorColor(m) << " RG " << std::max(lw, 0.5) << " w " << left << ' '
                  << bottom << ' ' << bw << ' ' << bh << " re S\n";
            } else {
                // These types get a white box that hides what lies beneath; other filled boxes use
                // the mark's own colour.
                const bool cover = type == "whiteout" || type == "text" || type == "image";
                s << (cover ? std::string("1 1 1") : demoEditorColor(m)) << " rg " << left << ' '
                  << bottom << ' ' << bw << ' ' << bh << " re f\n";
            }
            if (type == "text" && !m.value("text", std::string()).empty()) {
                // The baseline lies one font size below the top of the box: bottom 700, height 40
                // and size 14.28 give 725.72.
                const double size = m.value("fontSize", 0.024) * scale;
                s << "BT /VeltoF1 " << size << " Tf " << demoEditorColor(m) << " rg " << left + 1
                  << ' ' << bottom + bh - size << " Td (" << demoEditorPdfText(m.value("text", ""))
                  << ") Tj ET\n";
            }
        } else {
            const double size = m.value("fontSize", 0.024) * scale;
            const auto [x, y] = frame.at(m.value("x", 0.0), m.value("y", 0.0));
            std::string text = m.value("text", std::string());
            if (type == "check")
                text = "V";
            else if (type == "cross")
                text = "X";
            // The note's paper goes down before its words. It allows 0.6 of the font size a byte
            // of text and at least two bytes, so ten letters at size 14.28 get 85.68 by 19.99
            // points.
            if (type == "note")
                s << "1 0.93 0.6 rg " << x << ' ' << y - size * 1.4 << ' '
                  << size * 0.6 * std::max<size_t>(text.size(), 2) << ' ' << size * 1.4
                  << " re f\n";
            s << "BT /VeltoF1 " << size << " Tf " << demoEditorColor(m) << " rg " << x << ' '
              << y - size << " Td (" << demoEditorPdfText(text) << ") Tj ET\n";
        }
        s << "Q\n";
    }
    return s.str();
}

// Draws the marks into the page contents of one file. It is opened without a password, so a file
// that needs one throws.
QByteArray demoEditorOverlay(const DemoPdfFile &base, const Json &options)
{
    auto pdf = demoEditorOpen(base, {});
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*pdf).getAllPages();
    // One indirect font object for all pages. Helvetica is a standard PDF font, so no font file is
    // embedded.
    QPDFObjectHandle font = pdf->makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    for (const Json &entry : options.value("pages", Json::array())) {
        const int index = entry.value("page", -1);
        // An entry with a missing or impossible page number is passed over, and the others are
        // still drawn.
        if (index < 0 || index >= static_cast<int>(pages.size()))
            continue;
        QPDFPageObjectHelper &page = pages[static_cast<std::size_t>(index)];
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        DemoPageFrame frame{box.urx - box.llx, box.ury - box.lly, 0};
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        // Brings the angle into 0 to 359: -90 becomes 270 and 450 becomes 90.
        if (rotate.isInteger())
            frame.rotate = ((rotate.getIntValueAsInt() % 360) + 360) % 360;
        // The true asks for a private copy when the resources are shared or inherited, so that
        // adding the font leaves other pages' resources alone.
        QPDFObjectHandle resources = page.getAttribute("/Resources", true);
        if (!resources.isDictionary()) {
            resources = QPDFObjectHandle::newDictionary();
            page.getObjectHandle().replaceKey("/Resources", resources);
        }
        if (!resources.getKey("/Font").isDictionary())
            resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
        resources.getKey("/Font").replaceKey("/VeltoF1", font);
        // Put before the old contents, with its Q after them: a matrix or colour the page leaves
        // set would otherwise shift or tint the marks.
        page.addPageContents(QPDFObjectHandle::newStream(pdf.get(), "q\n"), true);
        page.addPageContents(
            QPDFObjectHandle::newStream(
                pdf.get(), "Q\n" + demoEditorMarks(entry.value("marks", Json::array()), frame)),
            false);
    }
    return demoEditorWrite(*pdf);
}

// One PDF per group; blank pages made at the asked size.
std::vector<QByteArray> demoEditorOrganize(const std::vector<DemoPdfFile> &files,
                                           const Json &options)
{
    // The one password is tried on all the files.
    const std::string password = options.value("password", std::string());
    // Kept until all groups are written, because pages copied into a new document still draw their
    // data from the source.
    std::vector<std::unique_ptr<QPDF>> sources;
    std::vector<std::vector<QPDFPageObjectHelper>> pages;
    for (const DemoPdfFile &file : files) {
        sources.push_back(demoEditorOpen(file, password));
        pages.push_back(QPDFPageDocumentHelper(*sources.back()).getAllPages());
    }
    std::vector<QByteArray> out;
    for (const Json &group : options.value("groups", Json::array())) {
        QPDF pdf;
        pdf.emptyPDF();
        QPDFPageDocumentHelper target(pdf);
        for (const Json &entry : group) {
            // Blank entries need no source file; without a size they are 595 by 842 points.
            if (entry.value("blank", false)) {
                std::ostringstream box;
                box << "<< /Type /Page /MediaBox [0 0 " << entry.value("width", 595.0) << ' '
                    << entry.value("height", 842.0) << "] /Resources << >> >>";
                target.addPage(QPDFPageObjectHelper(
                                   pdf.makeIndirectObject(QPDFObjectHandle::parse(box.str()))),
                               false);
                continue;
            }
            const int f = entry.value("file", 0);
            const int p = entry.value("page", 0);
            // Unlike the overlay, a page that does not exist stops the whole run, and
            // demoEditorRun turns the exception into its 422 answer.
            if (f < 0 || f >= static_cast<int>(pages.size()) || p < 0 ||
                p >= static_cast<int>(pages[static_cast<std::size_t>(f)].size()))
                throw std::runtime_error("Halaman tidak ada.");
            // A copy lets the same page appear several times, and a turn of one appearance leaves
            // the others as they were.
            QPDFPageObjectHelper copy =
                pages[static_cast<std::size_t>(f)][static_cast<std::size_t>(p)].shallowCopyPage();
            target.addPage(copy, false);
            const int turn = entry.value("rotate", 0);
            // The turn adds to the page's own rotation: 90 on a page already at 90 gives 180. It
            // is applied to the last page of the target, the one just added, and must be a
            // multiple of 90 or the library throws.
            if (turn % 360 != 0)
                target.getAllPages().back().rotatePage(turn, true);
        }
        out.push_back(demoEditorWrite(pdf));
    }
    return out;
}

void demoEditorRun(DemoEditorStore &store, const QString &op, const test::RecordedRequest &req,
                   test::Responder r)
{
    auto [options, files] = demoPdfRunInput(req);
    // Checked first, as the overlay, the fallback name and inputSize rely on the first file.
    if (files.empty())
        return demoEditorError(r, 400, "Tidak ada berkas.");
    const std::string base = options.value("name", std::string("hasil"));
    QString name;
    QByteArray bytes;
    QByteArray mime = "application/pdf";
    try {
        if (op == u"overlay"_s) {
            // Read on each overlay request; setting the variable to any value makes the service
            // look unavailable.
            if (qEnvironmentVariableIsSet("VELTO_DEMO_OVERLAY_FAIL"))
                return demoEditorError(r, 503, "Layanan anotasi sedang tidak tersedia.");
            bytes = demoEditorOverlay(files.front(), options);
            name = QString::fromStdString(base) + u".pdf"_s;
        } else {
            const std::vector<QByteArray> parts = demoEditorOrganize(files, options);
            // Matched to the groups by position; a group without a name takes the base name.
            const Json names = options.value("names", Json::array());
            // A single group is returned as a plain PDF. Any other number, zero included, goes
            // into a ZIP with its own type.
            if (parts.size() == 1) {
                bytes = parts.front();
                name = QString::fromStdString(names.empty() ? base : names[0].get<std::string>()) +
                       u".pdf"_s;
            } else {
                std::vector<std::pair<std::string, QByteArray>> entries;
                for (std::size_t i = 0; i < parts.size(); ++i)
                    entries.emplace_back(
                        (i < names.size() ? names[i].get<std::string>() : base) + ".pdf", parts[i]);
                bytes = demoZip(entries);
                name = QString::fromStdString(base) + u".zip"_s;
                mime = "application/zip";
            }
        }
    } catch (const std::exception &) {
        // Damaged files, wrong passwords, absent pages and options of the wrong type all get this
        // answer. Nothing has been stored by then, and no id is used up.
        return demoEditorError(r, 422, "PDF tidak dapat dibaca.");
    }
    // The prefix must match the one the download route listens for.
    const QString id = u"ed-"_s + QString::number(store.next++);
    store.results.insert(id, {name, bytes});
    // The answer describes the result without its bytes, which the program fetches by id.
    // inputSize covers the first file alone.
    r.json(200, {{"id", id.toStdString()},
                 {"name", name.toStdString()},
                 {"mime", mime.toStdString()},
                 {"size", bytes.size()},
                 {"inputSize", files.front().bytes.size()},
                 {"meta", Json::object()}});
}

} // namespace

// The handlers hold the store by shared pointer, so it outlives this call and is separate for each
// installation.
void installDemoPdfEditor(test::FakeBackend &backend)
{
    auto store = std::make_shared<DemoEditorStore>();
    for (const QString &op : {u"overlay"_s, u"organize"_s}) {
        // op is captured by value because the loop variable is gone when a request arrives.
        backend.on("POST", u"/pdf/run/"_s + op,
                   [store, op](const test::RecordedRequest &req, test::Responder r) {
                       demoEditorRun(*store, op, req, std::move(r));
                   });
    }
    backend.onPrefix("GET", u"/pdf/results/ed-"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         // Cuts the path up to the last slash and keeps "ed-", since the stored
                         // ids include it.
                         const QString id = req.path.mid(QStringLiteral("/pdf/results/").size());
                         const auto it = store->results.constFind(id);
                         if (it == store->results.constEnd())
                             return demoEditorError(r, 404, "Hasil tidak ditemukan.");
                         r.bytes(200, it->second, "application/octet-stream");
                     });
}

} // namespace velto::demo
