/*
 * Turns a location under /forms into a screen name and one parameter, and builds links to such
 * locations. The parser and the link builders are static and keep no state, so they work without
 * the singleton object. The link shapes must match the branches in target(), or a built link would
 * open as unknown.
 */
#include "features/forms/forms_routes.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "features/forms/forms_api.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::forms {

void install()
{
    core::RouteTable::registerView(u"formsRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Forms/FormsRoutes.qml"_s));
}

FormsRoutes &FormsRoutes::instance()
{
    static FormsRoutes routes;
    return routes;
}

FormsRoutes *FormsRoutes::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<FormsRoutes>();
}

QVariantMap FormsRoutes::target(const QString &location)
{
    const QUrl url(location);
    // Splitting comes before decoding so that an encoded slash stays inside its segment:
    // /forms/a%2Fb/edit gives three parts and the param a/b. Empty parts are dropped, so a
    // trailing slash changes nothing.
    const QStringList parts = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    const auto decoded = [&](int i) { return QUrl::fromPercentEncoding(parts[i].toUtf8()); };
    QString screen = u"unknown"_s;
    QString param;
    if (!parts.isEmpty() && parts[0] == u"forms") {
        if (parts.size() == 1) {
            screen = u"home"_s;
        } else if (parts.size() == 2 && parts[1] == u"new") {
            screen = u"new"_s;
        } else if (parts.size() == 3 && parts[1] == u"fill") {
            // Tested before edit and responses, so /forms/fill/edit is the fill page of slug edit.
            screen = u"fill"_s;
            param = decoded(2);
        } else if (parts.size() == 3 && parts[2] == u"edit") {
            screen = u"edit"_s;
            param = decoded(1);
        } else if (parts.size() == 3 && parts[2] == u"responses") {
            screen = u"responses"_s;
            param = decoded(1);
        }
    }
    return {{u"screen"_s, screen}, {u"param"_s, param}};
}

QString FormsRoutes::fillLocation(const QString &slug)
{
    return u"/forms/fill/"_s + FormsApi::segment(slug);
}

QString FormsRoutes::editLocation(const QString &id)
{
    return u"/forms/"_s + FormsApi::segment(id) + u"/edit"_s;
}

QString FormsRoutes::responsesLocation(const QString &id)
{
    return u"/forms/"_s + FormsApi::segment(id) + u"/responses"_s;
}

} // namespace velto::forms

#include "moc_forms_routes.cpp"
