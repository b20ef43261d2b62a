/*
 * Builds web, phone, chat and mail links from free text, giving an empty QUrl when the text does
 * not qualify, so callers need only test isEmpty(). Both number links first reduce their input to
 * its digits.
 */
#include "features/careers/applicant_links.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

QString linkDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Compares with ASCII digits, as QChar::isDigit() would also accept those of other
        // scripts.
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

} // namespace

QUrl portfolioUrl(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        return {};
    return url;
}

QUrl telUrl(const QString &number)
{
    const QString digits = linkDigits(number);
    if (digits.isEmpty())
        return {};
    // "+62 812-3456" becomes "tel:+628123456"; a plus further inside the text is dropped.
    return QUrl(u"tel:"_s + (number.trimmed().startsWith(u'+') ? u"+"_s : QString()) + digits);
}

QUrl whatsappUrl(const QString &number)
{
    QString digits = linkDigits(number);
    if (digits.isEmpty())
        return {};
    // A local number ("0812…") is written with the country code, as the chat link expects.
    if (digits.startsWith(u'0'))
        digits = u"62"_s + digits.mid(1);
    return QUrl(u"https://wa.me/"_s + digits);
}

QUrl mailtoUrl(const QString &email)
{
    const QString address = email.trimmed();
    // One such character refuses the whole address; nothing is stripped or escaped.
    for (const QChar c : {u'?', u'&', u'\r', u'\n', u',', u';', u'%'}) {
        if (address.contains(c))
            return {};
    }
    if (!address.contains(u'@') || address.contains(u' '))
        return {};
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(address);
    return url;
}

} // namespace velto::careers
