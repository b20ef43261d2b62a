#include "pdfcheck/picture_page.h"

#include "pdfcheck/mapped_file.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QList>

#include <cmath>
#include <cstring>
#include <vector>

namespace velto::pdfcheck {

struct PicturePages::Pages
{
    std::vector<QPDFObjectHandle> pages;
};

namespace {

// A picture page's content is a handful of operators; anything longer is drawn by the library.
constexpr std::size_t kMaxContentBytes = 256;
constexpr double kSlack = 0.5;

bool near(double a, double b)
{
    return std::abs(a - b) <= kSlack;
}

// The page's content streams, decoded, when they are short.
std::optional<QByteArray> shortContent(QPDFObjectHandle contents)
{
    std::vector<QPDFObjectHandle> streams;
    if (contents.isStream())
        streams.push_back(contents);
    else if (contents.isArray() && contents.getArrayNItems() <= 4)
        streams = contents.getArrayAsVector();
    else
        return std::nullopt;
    QByteArray all;
    for (QPDFObjectHandle stream : streams) {
        if (!stream.isStream())
            return std::nullopt;
        // Decoded only when its encoded form is small: a short picture page's content is.
        QPDFObjectHandle length = stream.getDict().getKey("/Length");
        if (!length.isInteger() || length.getIntValue() > static_cast<long long>(kMaxContentBytes))
            return std::nullopt;
        const auto data = stream.getStreamData(qpdf_dl_generalized);
        if (data->getSize() > kMaxContentBytes || all.size() > qsizetype(kMaxContentBytes))
            return std::nullopt;
        all += QByteArray(reinterpret_cast<const char *>(data->getBuffer()),
                          static_cast<qsizetype>(data->getSize()));
        all += '\n';
    }
    return all;
}

// Whether the name is the only filter of the stream.
bool onlyFilter(QPDFObjectHandle dict, const char *name)
{
    QPDFObjectHandle filter = dict.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    return filter.isNameAndEquals(name);
}

} // namespace

PicturePages::PicturePages(const std::string &path, const std::string &password, int pageCount)
{
    // Beyond the program's page bound the page tree is not walked here.
    if (pageCount <= 0 || pageCount > 2000)
        return;
    try {
        auto file = std::make_unique<MappedFile>(path);
        // A picture page's picture is a stream, whose dictionary is never packed into an object
        // stream: a file that never names the JPEG filter has none (a name spelt with escapes
        // or kept elsewhere only leaves its pages to the library), and its tree is not read.
        if (file->data() && !memmem(file->data(), file->size(), "DCTDecode", 9))
            return;
        auto pdf = std::make_unique<QPDF>();
        pdf->setSuppressWarnings(true);
        if (file->data())
            pdf->processMemoryFile(path.c_str(), file->data(), file->size(), password.c_str());
        else
            pdf->processFile(path.c_str(), password.c_str());
        auto pages = std::make_unique<Pages>();
        pages->pages = pdf->getAllPages();
        // Both libraries must see the same pages.
        if (static_cast<int>(pages->pages.size()) != pageCount)
            return;
        m_file = std::move(file);
        m_pdf = std::move(pdf);
        m_pages = std::move(pages);
    } catch (const std::exception &) {
    }
}

PicturePages::~PicturePages() = default;

QByteArray PicturePages::jpegOf(int index) const
{
    if (!m_pages || index < 0 || index >= static_cast<int>(m_pages->pages.size()))
        return {};
    try {
        QPDFPageObjectHelper page(m_pages->pages[static_cast<std::size_t>(index)]);
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger() && rotate.getIntValue() % 360 != 0)
            return {};
        if (!rotate.isNull() && !rotate.isInteger())
            return {};
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (!annots.isNull() && !(annots.isArray() && annots.getArrayNItems() == 0))
            return {};
        QPDFObjectHandle media = page.getMediaBox();
        QPDFObjectHandle crop = page.getCropBox();
        if (!media.isRectangle() || (crop.isRectangle() && crop.unparse() != media.unparse()))
            return {};
        const auto box = media.getArrayAsRectangle();

        const auto content = shortContent(page.getObjectHandle().getKey("/Contents"));
        if (!content)
            return {};
        QList<QByteArray> tokens = content->simplified().split(' ');
        if (tokens.size() == 11 && tokens.first() == "q" && tokens.last() == "Q")
            tokens = tokens.mid(1, 9);
        if (tokens.size() != 9 || tokens[6] != "cm" || tokens[8] != "Do" ||
            !tokens[7].startsWith('/'))
            return {};
        double m[6];
        for (int i = 0; i < 6; ++i) {
            bool ok = false;
            m[i] = tokens[i].toDouble(&ok);
            if (!ok)
                return {};
        }
        // The unit square laid over the whole box, upright.
        if (m[1] != 0 || m[2] != 0 || !near(m[0], box.urx - box.llx) ||
            !near(m[3], box.ury - box.lly) || !near(m[4], box.llx) || !near(m[5], box.lly))
            return {};

        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        if (!resources.isDictionary())
            return {};
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary())
            return {};
        QPDFObjectHandle image = xobjects.getKey(tokens[7].toStdString());
        if (!image.isStream())
            return {};
        QPDFObjectHandle dict = image.getDict();
        QPDFObjectHandle bits = dict.getKey("/BitsPerComponent");
        QPDFObjectHandle space = dict.getKey("/ColorSpace");
        if (!dict.getKey("/Subtype").isNameAndEquals("/Image") || !onlyFilter(dict, "/DCTDecode") ||
            !bits.isInteger() || bits.getIntValue() != 8 ||
            !(space.isNameAndEquals("/DeviceRGB") || space.isNameAndEquals("/DeviceGray")))
            return {};
        for (const char *key : {"/SMask", "/Mask", "/Decode", "/DecodeParms", "/ImageMask",
                                "/Alternates", "/OC", "/SMaskInData"}) {
            if (dict.hasKey(key))
                return {};
        }
        const auto raw = image.getRawStreamData();
        return {reinterpret_cast<const char *>(raw->getBuffer()),
                static_cast<qsizetype>(raw->getSize())};
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace velto::pdfcheck
