/*
 * Builds PDF files for tests, ordinary ones and ones that are costly or awkward to read, and
 * writes them to a folder. The writer at the end picks a builder by kind and names the file after
 * that kind. Most builders only list object bodies and leave numbering, cross-reference table and
 * trailer to pdfOfObjects, so the number in a reference such as "3 0 R" is the body's place in the
 * list, counted from one. Inserting a body therefore shifts the references to those after it. Two
 * further helpers read the waiting time and memory use from /proc.
 */
#include "tests/core/pdf/hostile_pdfs.h"

#include <QFile>
#include <QSaveFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <zlib.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::test {
namespace {

// /Length counts the data alone, not the line break before "endstream". The data "q /X Do Q" gives
// /Length 9.
QByteArray streamObject(const QByteArray &dict, const QByteArray &data)
{
    return "<< " + dict + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// A zlib stream of total zero bytes, made in about a millisecond: after a full flush the
// compressor starts afresh, so the bytes of every further block of zeros are the same, and the
// check sum of the whole is combined from the block's.
QByteArray deflatedZeros(qint64 total)
{
    // The total should be a whole number of these 1 MiB blocks: a remainder is dropped, and
    // anything below one block still gives one. 2 GiB makes 2048 blocks.
    constexpr int kBlock = 1 << 20;
    const QByteArray zeros(kBlock, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    // Makes a single deflate call, which is enough because a block of zeros shrinks far below the
    // output buffer of the same size. avail_out is the room left over, so the truncation keeps
    // just the bytes written.
    auto run = [&](const QByteArray &in, int flush) {
        QByteArray out(kBlock, '\0');
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.truncate(out.size() - z.avail_out);
        return out;
    };
    // The first block also carries the zlib header, so it is used once and only the second is
    // repeated. The full flush ends each on a byte boundary and drops the history, which lets the
    // copies be joined as plain bytes.
    const QByteArray first = run(zeros, Z_FULL_FLUSH);
    const QByteArray again = run(zeros, Z_FULL_FLUSH);
    // Ends the stream and adds a check sum, but of the two blocks that were really compressed; its
    // last four bytes are replaced below.
    QByteArray tail = run({}, Z_FINISH);
    deflateEnd(&z);
    const qint64 blocks = total / kBlock;
    const uLong blockSum = adler32(1, reinterpret_cast<const Bytef *>(zeros.constData()), kBlock);
    uLong sum = blockSum;
    // Starts at 1 because the sum already covers the first block.
    for (qint64 i = 1; i < blocks; ++i)
        sum = adler32_combine(sum, blockSum, kBlock);
    QByteArray out = first;
    out.reserve(first.size() + again.size() * blocks + tail.size());
    for (qint64 i = 1; i < blocks; ++i)
        out += again;
    // zlib stores the check sum with the highest byte first: i = 0 takes the top eight bits with a
    // shift of 24, i = 3 the lowest with a shift of 0.
    for (int i = 0; i < 4; ++i)
        tail[tail.size() - 4 + i] = static_cast<char>((sum >> (24 - 8 * i)) & 0xFF);
    return out + tail;
}

// The parent is passed as a whole reference such as "2 0 R". The box is A4 in points.
QByteArray page(const QByteArray &parent, const QByteArray &extra = {})
{
    return "<< /Type /Page /Parent " + parent + " /MediaBox [0 0 595 842] " + extra + " >>";
}

QByteArray encrypted()
{
    const QByteArray plain = plainPdf(3);
    QPDF pdf;
    // QPDF reads from this memory without copying it, so plain has to live until the writer is
    // done.
    pdf.processMemoryFile("plain", plain.constData(), static_cast<size_t>(plain.size()));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // The first text is the password for opening and the second the owner's. The flags permit
    // every use, so the password is the only hurdle; the last flag encrypts the metadata too.
    writer.setR6EncryptionParameters("rahasia", "pemilik", true, true, true, true, true, true,
                                     qpdf_r3p_full, true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // Copies the bytes out before the shared buffer is released.
    return {reinterpret_cast<const char *>(buffer->getBuffer()),
            static_cast<qsizetype>(buffer->getSize())};
}

// The first and last pages of three, with their text; the second page's object is 6, its content 7,
// and the objects from 10 on are the second page's own.
std::vector<QByteArray> aroundSecondPage(const QByteArray &secondPage, const QByteArray &content)
{
    const QByteArray font = "/Font << /F1 3 0 R >>";
    return {"<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [4 0 R 6 0 R 8 0 R] /Count 3 >>",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
            page("2 0 R", "/Resources << " + font + " >> /Contents 5 0 R"),
            streamObject({}, "BT /F1 24 Tf 72 720 Td (Halaman 1) Tj ET"),
            page("2 0 R", secondPage + " /Contents 7 0 R"),
            streamObject({}, content),
            page("2 0 R", "/Resources << " + font + " >> /Contents 9 0 R"),
            streamObject({}, "BT /F1 24 Tf 72 720 Td (Halaman 3) Tj ET")};
}

// A document whose first page is cheap and whose second fills the page with a shading computed by
// a very long function, so the cost arises only when that page is drawn.
QByteArray slowLaterPage()
{
    // The function takes x and y and starts from their mean. Each of the 25000 rounds turns v into
    // 0.9 * v * v + 0.1, for example 0.5 into 0.325, so the value stays between 0 and 1 and the
    // stack stays shallow.
    QByteArray program = "{ add 0.5 mul ";
    for (int i = 0; i < 25000; ++i)
        program += "dup mul 0.9 mul 0.1 add ";
    program += "}";
    std::vector<QByteArray> bodies = aroundSecondPage("/Resources << /Shading << /S 10 0 R >> >>",
                                                      "q 595 0 0 842 0 0 cm /S sh Q");
    // The nine bodies before it make this object 10 and the function object 11, the numbers the
    // references use.
    bodies.push_back(
        "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1 0 1] /Function 11 0 R >>");
    bodies.push_back(streamObject("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", program));
    return pdfOfObjects(bodies);
}

QByteArray formBomb()
{
    // 1 catalogue, 2 pages, 3 font, 4-9 pages 1-3 and their contents, 10-15 the forms.
    constexpr int kLevels = 6;
    constexpr int kFirstForm = 10;
    const QByteArray font = "/Font << /F1 3 0 R >>";
    std::vector<QByteArray> bodies{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R 6 0 R 8 0 R] /Count 3 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        page("2 0 R", "/Resources << " + font + " >> /Contents 5 0 R"),
        streamObject({}, "BT /F1 24 Tf 72 720 Td (Halaman 1) Tj ET"),
        page("2 0 R", "/Resources << /XObject << /X 10 0 R >> >> /Contents 7 0 R"),
        streamObject({}, "q /X Do Q"),
        page("2 0 R", "/Resources << " + font + " >> /Contents 9 0 R"),
        streamObject({}, "BT /F1 24 Tf 72 720 Td (Halaman 3) Tj ET")};
    // Each form draws the next one 16 times, and the last fills 16 rectangles. Six levels of a few
    // hundred bytes thus ask for 16^6 = 16,777,216 fills.
    for (int level = 0; level < kLevels; ++level) {
        const bool last = level == kLevels - 1;
        QByteArray content;
        for (int i = 0; i < 16; ++i)
            content += last ? "0 0 595 842 re f " : "q /X Do Q ";
        // Each form gives the name X its own meaning: in object 10 it is object 11, and so on. The
        // last form draws no other and needs no resources.
        const QByteArray resources = last ? QByteArray()
                                          : " /Resources << /XObject << /X " +
                                                QByteArray::number(kFirstForm + level + 1) +
                                                " 0 R >> >>";
        bodies.push_back(
            streamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842]" + resources, content));
    }
    return pdfOfObjects(bodies);
}

} // namespace

// The result is also the file name, so each kind needs a different one. Without a default case a
// compiler can warn when a new kind is left out.
const char *hostileName(HostilePdf kind)
{
    switch (kind) {
    case HostilePdf::SelfKids:
        return "self_kids";
    case HostilePdf::DeepTree:
        return "deep_tree";
    case HostilePdf::MillionRefs:
        return "million_refs";
    case HostilePdf::ContentBomb:
        return "content_bomb";
    case HostilePdf::ImageBomb:
        return "image_bomb";
    case HostilePdf::BrokenXref:
        return "broken_xref";
    case HostilePdf::Encrypted:
        return "encrypted";
    case HostilePdf::FormBomb:
        return "form_bomb";
    case HostilePdf::SlowLaterPage:
        return "slow_later_page";
    }
    return "unknown";
}

// The list is kept by hand, so a new kind has to be added here as well to be among those returned.
std::vector<HostilePdf> allHostilePdfs()
{
    return {HostilePdf::SelfKids,    HostilePdf::DeepTree,  HostilePdf::MillionRefs,
            HostilePdf::ContentBomb, HostilePdf::ImageBomb, HostilePdf::BrokenXref,
            HostilePdf::Encrypted,   HostilePdf::FormBomb,  HostilePdf::SlowLaterPage};
}

// The first body must be the catalogue, because the trailer names object 1 as the root.
QByteArray pdfOfObjects(const std::vector<QByteArray> &bodies)
{
    // The comment line with bytes above 127 marks the file as binary for programs that would
    // otherwise treat it as text.
    QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    offsets.reserve(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the object's number.
        // The header is 15 bytes long, so object 1 starts at 15.
        offsets.push_back(out.size());
        out += QByteArray::number(static_cast<qlonglong>(i + 1)) + " 0 obj\n" + bodies[i] +
               "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(static_cast<qlonglong>(bodies.size() + 1)) +
           "\n0000000000 65535 f \n";
    // Table entries have a fixed width of 20 bytes, the blank before the line break included, so
    // that readers can jump to one. Offset 15 becomes "0000000015 00000 n ".
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(static_cast<qlonglong>(bodies.size() + 1)) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QByteArray plainPdf(int pages)
{
    // 1 catalogue, 2 pages, 3 font, then a page and its content for each page.
    std::vector<QByteArray> bodies{"<< /Type /Catalog /Pages 2 0 R >>",
                                   {},
                                   "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray kids;
    for (int i = 0; i < pages; ++i) {
        // Page and content alternate after the three fixed objects: the second page, i = 1, is
        // object 6 and its content object 7.
        const int pageObject = 4 + 2 * i;
        kids += QByteArray::number(pageObject) + " 0 R ";
        bodies.push_back(page("2 0 R", "/Resources << /Font << /F1 3 0 R >> >> /Contents " +
                                           QByteArray::number(pageObject + 1) + " 0 R"));
        bodies.push_back(streamObject({}, "BT /F1 24 Tf 72 720 Td (Halaman " +
                                              QByteArray::number(i + 1) + ") Tj ET"));
    }
    // Fills the empty second body, since the list of pages is complete only after the loop.
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return pdfOfObjects(bodies);
}

qint64 runQueueWaitNs()
{
    // "/proc/thread-self/schedstat": the time run, the time waited on a run queue, the count of
    // times run.
    QFile stat(u"/proc/thread-self/schedstat"_s);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The second number is the wait in nanoseconds. It adds up over the life of the calling
    // thread, so a measurement is the difference of two calls on the same thread. A missing file
    // or field gives 0.
    return stat.readAll().simplified().split(' ').value(1).toLongLong();
}

qint64 residentMiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line gives kB, so 2048 becomes 2; a part of a MiB is cut off.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return 0;
}

QString writePdf(const QString &path, const QByteArray &bytes)
{
    // The bytes go to a temporary file that takes the final name only on commit, so a failed write
    // throws without leaving half a PDF under that name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write the test PDF");
    return path;
}

// The folder must exist already. A file of the same kind in it is replaced.
QString writeHostilePdf(const QString &folder, HostilePdf kind)
{
    QByteArray bytes;
    switch (kind) {
    case HostilePdf::SelfKids:
        // The page tree node 2 lists itself as its first child, so a walk that does not remember
        // visited nodes would not end.
        bytes = pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>", page("2 0 R")});
        break;
    case HostilePdf::DeepTree: {
        constexpr int kLevels = 20000;
        std::vector<QByteArray> bodies{"<< /Type /Catalog /Pages 2 0 R >>"};
        // Nodes 2 to 20001 each hold only the next one, and the single page comes last as object
        // 20002. The top node has no parent.
        for (int level = 0; level < kLevels; ++level) {
            const int self = 2 + level;
            bodies.push_back(
                "<< /Type /Pages /Kids [" + QByteArray::number(self + 1) + " 0 R] /Count 1" +
                (level > 0 ? " /Parent " + QByteArray::number(self - 1) + " 0 R" : QByteArray()) +
                " >>");
        }
        bodies.push_back(page(QByteArray::number(kLevels + 1) + " 0 R"));
        bytes = pdfOfObjects(bodies);
        break;
    }
    case HostilePdf::MillionRefs: {
        QByteArray kids;
        // A million references of six bytes each, all to the same page object, fill this size
        // exactly.
        kids.reserve(6'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            kids += "3 0 R ";
        bytes =
            pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                          "<< /Type /Pages /Kids [" + kids + "] /Count 1000000 >>", page("2 0 R")});
        break;
    }
    // Zero bytes count as white space in page content, so the page draws nothing, yet a reader has
    // to expand 2 GiB to find that out.
    case HostilePdf::ContentBomb:
        bytes = pdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             page("2 0 R", "/Contents 4 0 R"),
             streamObject("/Filter /FlateDecode", deflatedZeros(qint64{2} << 30))});
        break;
    case HostilePdf::ImageBomb:
        // The declared size needs 60000 * 60000 * 3 = 10.8 billion bytes, while the data expands
        // to just 64 MiB.
        bytes = pdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             page("2 0 R", "/Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R"),
             streamObject({}, "q 595 0 0 842 0 0 cm /Im0 Do Q"),
             streamObject("/Type /XObject /Subtype /Image /Width 60000 /Height 60000 "
                          "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                          deflatedZeros(qint64{64} << 20))});
        break;
    case HostilePdf::BrokenXref: {
        bytes = plainPdf(3);
        const qsizetype at = bytes.lastIndexOf("startxref\n");
        // Searching backwards from "startxref" finds the table itself. All objects lie before it
        // and stay whole, so the three pages can still be found by scanning.
        const qsizetype table = bytes.lastIndexOf("xref\n0 ", at);
        // The table gone and the pointer to it into nowhere: readers must rebuild it.
        bytes = bytes.left(table) + "trailer\n<< /Root 1 0 R >>\nstartxref\n999999\n%%EOF\n";
        break;
    }
    case HostilePdf::Encrypted:
        bytes = encrypted();
        break;
    case HostilePdf::FormBomb:
        bytes = formBomb();
        break;
    case HostilePdf::SlowLaterPage:
        bytes = slowLaterPage();
        break;
    }
    return writePdf(folder + u"/"_s + QString::fromLatin1(hostileName(kind)) + u".pdf"_s, bytes);
}

} // namespace velto::test
