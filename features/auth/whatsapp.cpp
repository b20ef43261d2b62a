#include "features/auth/whatsapp.h"

#include "core/platform/launcher.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::auth {

QString formatWaNumber(const QString &number)
{
    if (number.size() < 10)
        return u"+"_s + number;
    return u"+"_s + number.left(2) + u' ' + number.mid(2, 3) + u'-' + number.mid(5, 4) + u'-' +
           number.mid(9);
}

QCoro::Task<bool> launchWhatsApp(QString link)
{
    const QUrl url(link, QUrl::StrictMode);
    // The link comes from the server: only addresses that can open WhatsApp are handed to the
    // system, so that a bad answer cannot start an arbitrary handler.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() ||
        (scheme != u"https"_s && scheme != u"http"_s && scheme != u"whatsapp"_s))
        co_return false;
    try {
        co_return core::Launcher::instance().openUrl(url);
    } catch (...) {
        co_return false;
    }
}

} // namespace velto::auth
