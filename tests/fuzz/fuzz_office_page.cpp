// The office editor's page built from the document server's configuration and address, both
// outside input: nothing in them may end the page's script or widen its content policy.
#include "core/json_parse.h"
#include "features/drive/office_viewer.h"
#include "tests/fuzz/fuzz_target.h"

#include <QColor>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

qsizetype countOf(const QString &page, const QString &what)
{
    return page.count(what, Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The address is the first line, the configuration the rest.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype cut = bytes.indexOf('\n');
    const QString server = QString::fromUtf8(cut < 0 ? bytes : bytes.first(cut));
    const velto::core::Json config =
        velto::core::parseJson(cut < 0 ? QByteArrayView() : bytes.sliced(cut + 1));
    if (config.is_discarded())
        return 0;
    const QString page =
        velto::drive::officePageHtml(config, server, QColor(0xfa, 0xfa, 0xf7), u"var a=1;"_s);
    // The page's own markup, once each, whatever the input holds.
    if (countOf(page, u"</script"_s) != 1 || countOf(page, u"<script"_s) != 1 ||
        countOf(page, u"<!--"_s) != 0 || countOf(page, u"<meta http-equiv"_s) != 1)
        std::abort();
    // The policy is one attribute: no quote of the input closes it.
    const qsizetype policy = page.indexOf(u"content=\""_s);
    const qsizetype policyEnd = page.indexOf(u'"', policy + 9);
    if (policy < 0 || policyEnd < 0 || page.indexOf(u'>', policy) < policyEnd)
        std::abort();
    (void)velto::drive::scriptSafeJson(config);
    return 0;
}
