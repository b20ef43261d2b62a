/*
 * Every call reads its environment variable anew and falls back to a built-in value, so nothing is
 * cached between calls.
 */
#include "features/idcard/idcard_settings.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard::IdCardSettings {
namespace {

QString idcardSetting(const char *name, const QString &fallback)
{
    // Trimming comes before the test, so a variable holding only spaces counts as not set and
    // yields the fallback. Spaces around a real value are dropped as well.
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString verifyHost()
{
    return idcardSetting("VELTO_IDCARD_HOST", u"id.veltoduz.internal"_s);
}

QString companyName()
{
    return idcardSetting("VELTO_COMPANY_NAME", u"PT Velto Duz Indonesia"_s);
}

QString companyAddress()
{
    return idcardSetting("VELTO_COMPANY_ADDRESS",
                         u"Jl. Jenderal Sudirman Kav. 52, Senayan, Jakarta Selatan 12190"_s);
}

QString companyPhone()
{
    return idcardSetting("VELTO_COMPANY_PHONE", u"+62 21 5000 1234"_s);
}

QString companyEmail()
{
    return idcardSetting("VELTO_COMPANY_EMAIL", u"hr@veltoduz.internal"_s);
}

QString companyWebsite()
{
    return idcardSetting("VELTO_COMPANY_WEBSITE", u"veltoduz.internal"_s);
}

} // namespace velto::idcard::IdCardSettings
