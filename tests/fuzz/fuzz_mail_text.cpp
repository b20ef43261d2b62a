// A mail's text as the mail view cleans it, and address lists as the composer reads them.
#include "features/mail/mail_text.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)velto::mail::sanitizeMailText(text);
    (void)velto::mail::mailAddressList(text);
    (void)velto::mail::hasDraftPlaceholder(text);
    return 0;
}
