/*
 * Holds small stateless helpers for the administration views: filtering a project list by name,
 * reading loosely typed JSON numbers and building the image source of a photo. The QML singleton
 * keeps no data of its own and forwards its calls: the search to visibleProjects, the note rule to
 * ReviewTabState and key handling to core::UiKit.
 */
#include "features/absensi/manage/manage_kit.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/manage/review_tab_state.h"
#include "widgets/ui_kit.h"

#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi::manage {

QVariantList visibleProjects(const QVariantList &projects, const QString &search)
{
    const QString needle = search.toLower();
    QVariantList visible;
    for (const QVariant &project : projects) {
        const QVariant name = project.toMap().value(u"nama_proyek"_s);
        const QString text = name.isNull() ? QString() : name.toString();
        // An empty search is contained in any text, so it keeps the whole list, nameless projects
        // included.
        if (text.toLower().contains(needle))
            visible.append(project);
    }
    return visible;
}

qint64 intOf(const core::Json &value)
{
    if (value.is_number()) {
        const double number = value.get<double>();
        // Casting NaN or an infinity to an integer is undefined, so those give 0; 7.9 gives 7 and
        // -7.9 gives -7.
        return std::isfinite(number) ? static_cast<qint64>(std::trunc(number)) : 0;
    }
    if (value.is_string()) {
        bool ok = false;
        // The whole text has to be an integer: " 12 " reads as 12, "12.5" gives 0.
        const qint64 number =
            QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    return 0;
}

QString managePhoto(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    // Encoding keeps a "&" or "#" in the file name from cutting the query value short.
    const QString address = absensiApi().url(u"/absensi/manage/photo"_s) + u"?file="_s +
                            QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    return core::AuthImageProvider::sourceFor(address);
}

ManageKit::ManageKit(QObject *parent) : QObject(parent) {}

QVariantList ManageKit::pickerRows(const QVariantList &projects, const QString &search) const
{
    return visibleProjects(projects, search);
}

bool ManageKit::noteAccepted(const QString &decision, const QString &note) const
{
    return ReviewTabState::noteAccepted(decision, note);
}

void ManageKit::pressFromKeys(QObject *button, QObject *event) const
{
    core::UiKit::pressFromKeys(button, event);
}

} // namespace velto::absensi::manage
