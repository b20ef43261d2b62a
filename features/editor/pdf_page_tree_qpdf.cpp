// The page-tree part on the page-tree library: linked into data/libvelto_pdf_pages.so, which the
// application loads on first use (features/editor/pdf_page_tree.h), and into the code library the
// tests link.
#include "features/editor/pdf_page_tree.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace velto::editor::pagetree {
namespace {

// The page's own rotation in quarter turns 0..3; a value that is no multiple of 90 counts down
// to the one below, as viewers draw it.
int pageTurns(QPDFObjectHandle page)
{
    QPDFObjectHandle rotate = page.getKey("/Rotate");
    if (!rotate.isNumber())
        return 0;
    const long long degrees = std::llround(rotate.getNumericValue());
    return static_cast<int>((((degrees % 360) + 360) % 360) / 90);
}

// The lower-left corner of what a viewer shows of the page: the crop box clipped to the media
// box, as the rendering library draws it.
QPointF pageOrigin(QPDFPageObjectHelper page)
{
    QPDFObjectHandle media = page.getMediaBox();
    QPDFObjectHandle crop = page.getCropBox();
    if (!media.isRectangle())
        return {};
    const auto m = media.getArrayAsRectangle();
    QPointF origin(std::min(m.llx, m.urx), std::min(m.lly, m.ury));
    if (crop.isRectangle()) {
        const auto c = crop.getArrayAsRectangle();
        origin = {std::max(origin.x(), std::min(c.llx, c.urx)),
                  std::max(origin.y(), std::min(c.lly, c.ury))};
    }
    return origin;
}

QPDFObjectHandle rectOf(QSizeF size)
{
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
        QPDFObjectHandle::newReal(size.width(), 4), QPDFObjectHandle::newReal(size.height(), 4)});
}

std::string numberOf(double value)
{
    return QString::number(value, 'f', 4).toStdString();
}

class QpdfTree final : public Tree
{
public:
    QpdfTree(const QString &path, const QString &password)
    {
        m_pdf.setSuppressWarnings(true);
        m_pdf.processFile(QFile::encodeName(path).constData(), password.toUtf8().constData());
        // Copied pages leave their page tree behind: what they inherit must be their own.
        m_pdf.pushInheritedAttributesToPage();
        for (QPDFObjectHandle page : m_pdf.getAllPages())
            m_frames.push_back({pageTurns(page), pageOrigin(QPDFPageObjectHelper(page))});
    }

    [[nodiscard]] const std::vector<PageFrame> &frames() const override { return m_frames; }

    // Not const in the library's terms: reading its pages may resolve objects.
    [[nodiscard]] QPDFObjectHandle page(int index) const
    {
        return m_pdf.getAllPages().at(static_cast<std::size_t>(index));
    }

private:
    mutable QPDF m_pdf;
    std::vector<PageFrame> m_frames;
};

class QpdfWriter final : public Writer
{
public:
    QpdfWriter()
    {
        m_out.setSuppressWarnings(true);
        m_out.emptyPDF();
    }

    void addPicture(const Jpeg &jpeg, QSizeF size, int quarterTurns, const void *shareKey) override
    {
        QPDFObjectHandle image;
        if (const auto it = m_images.find(shareKey); shareKey && it != m_images.end())
            image = it->second;
        else
            image = makeImage(jpeg);
        if (shareKey)
            m_images[shareKey] = image;
        auto resources = QPDFObjectHandle::newDictionary();
        auto xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/Im0", image);
        resources.replaceKey("/XObject", xobjects);
        const std::string draw = "q " + numberOf(size.width()) + " 0 0 " + numberOf(size.height()) +
                                 " 0 0 cm /Im0 Do Q\n";
        auto page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", rectOf(size));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&m_out, draw));
        const int turns = ((quarterTurns % 4) + 4) % 4;
        if (turns != 0)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90 * turns));
        m_out.addPage(m_out.makeIndirectObject(page), false);
    }

    void addCopy(const Tree &source, int index, int rotation) override
    {
        // Every tree is this part's own.
        QPDFObjectHandle page =
            m_out.copyForeignObject(static_cast<const QpdfTree &>(source).page(index));
        // The same page twice (or turned two ways) needs a page object of its own each time.
        if (!m_used.insert(page.getObjGen()).second)
            page = m_out.makeIndirectObject(page.shallowCopy());
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90 * rotation));
        m_out.addPage(page, false);
    }

    [[nodiscard]] QByteArray write() override
    {
        QPDFWriter writer(m_out);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return {reinterpret_cast<const char *>(buffer->getBuffer()),
                static_cast<qsizetype>(buffer->getSize())};
    }

private:
    QPDFObjectHandle makeImage(const Jpeg &jpeg)
    {
        auto image = QPDFObjectHandle::newStream(&m_out);
        image.replaceStreamData(jpeg.bytes.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                                QPDFObjectHandle::newNull());
        QPDFObjectHandle dict = image.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(jpeg.width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(jpeg.height));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        dict.replaceKey("/ColorSpace",
                        QPDFObjectHandle::newName(jpeg.components == 1   ? "/DeviceGray"
                                                  : jpeg.components == 4 ? "/DeviceCMYK"
                                                                         : "/DeviceRGB"));
        return image;
    }

    QPDF m_out;
    std::set<QPDFObjGen> m_used;
    std::map<const void *, QPDFObjectHandle> m_images;
};

// Installed as the part's library is loaded, or before main where the part is linked in.
[[maybe_unused]] const bool g_installed = [] {
    install(Part{
        .open = [](const QString &path, const QString &password) -> std::unique_ptr<Tree> {
            return std::make_unique<QpdfTree>(path, password);
        },
        .writer = []() -> std::unique_ptr<Writer> { return std::make_unique<QpdfWriter>(); },
    });
    return true;
}();

} // namespace
} // namespace velto::editor::pagetree
