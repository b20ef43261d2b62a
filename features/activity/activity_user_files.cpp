#include "features/activity/activity_user_files.h"

#include "core/app_paths.h"
#include "core/auth/auth_controller.h"

#include <QCryptographicHash>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity::ActivityUserFiles {
namespace {

// The account id as a fixed-length tag: it cannot leave the folder whatever it holds.
QString userTag()
{
    const auto &me = core::AuthController::instance().me();
    if (!me || me->user.sub.isEmpty())
        return u"anon"_s;
    return QString::fromLatin1(
        QCryptographicHash::hash(me->user.sub.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace

QString folder(const QString &name)
{
    return QDir(core::AppPaths::dataDir()).filePath(u"users/"_s + userTag() + u'/' + name);
}

QString key(const char *base)
{
    return QString::fromLatin1(base) + u':' + userTag();
}

} // namespace velto::activity::ActivityUserFiles
