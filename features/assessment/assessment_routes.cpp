/*
 * Connects assessment locations to the QML view that shows them. install() registers that view
 * with the route table under a fixed name, and AsmRoutes::target() splits a location into a screen
 * name, its parameter and the track. target() works from its argument alone, so it needs no
 * earlier call.
 */
#include "features/assessment/assessment_routes.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

void install()
{
    core::RouteTable::registerView(u"assessmentRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Assessment/AssessmentRoutes.qml"_s));
}

AsmRoutes &AsmRoutes::instance()
{
    static AsmRoutes routes;
    return routes;
}

AsmRoutes *AsmRoutes::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<AsmRoutes>();
}

QVariantMap AsmRoutes::target(const QString &location)
{
    const QUrl url(location);
    // The path is split while still encoded, so an encoded slash stays inside its segment:
    // "/assessment/test/a%2Fb" has three parts, and decoding afterwards gives the parameter "a/b".
    // Empty parts are dropped, so a trailing slash changes nothing.
    const QStringList parts = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    const QString track = QUrlQuery(url).queryItemValue(u"track"_s, QUrl::FullyDecoded);
    const auto decoded = [&](int i) { return QUrl::fromPercentEncoding(parts[i].toUtf8()); };
    QString screen = u"unknown"_s;
    QString param;
    if (parts.size() == 1 && parts[0] == u"assessment") {
        screen = u"hub"_s;
    } else if (parts.size() == 2 && parts[1] == u"history") {
        screen = u"history"_s;
    } else if (parts.size() >= 2 && parts[1] == u"materi" && parts.size() <= 3) {
        screen = u"materi"_s;
        param = parts.size() == 3 ? decoded(2) : QString();
    } else if (parts.size() == 3) {
        static const QStringList kinds{u"test"_s, u"attempt"_s, u"result"_s, u"certificate"_s};
        // A three-part path of another kind keeps the screen "unknown" and an empty parameter.
        if (kinds.contains(parts[1])) {
            screen = parts[1];
            param = decoded(2);
        }
    }
    return {{u"screen"_s, screen}, {u"param"_s, param}, {u"track"_s, track}};
}

} // namespace velto::assessment

#include "moc_assessment_routes.cpp"
