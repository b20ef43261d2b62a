// velto-screens: what the screen walk needs to know about the program, read from outside it.
//
//   velto-screens tree <session bus address>
//       every element of the program's window that shows, in the tree's order, one a line:
//       <role>\t<x> <y> <w> <h>\t<name>   (screen coordinates; the name may be empty)
//   velto-screens routes <routes.json>
//       every row of the route table, one a line: <path>\t<kind>\t<screen>, the kind being
//       "page", "group" (a feature's route group, whose view decides its sub-paths) or
//       "redirect"
//
// The tree is read as velto-find reads it: a level at a time, every question about a level's
// elements sent before the first answer is read. Exits with 2 when the tree or the table cannot
// be read.
#include "tests/program/atspi_tree.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace atspi = velto::test::atspi;

struct Element
{
    QString role;
    QRect rect;
    QString name;
    std::vector<int> order;
};

// Keeps the elements that show (nothing inside a hidden element shows either) and adds each to
// out with its role, place and name.
std::vector<atspi::Placed> keepShowing(atspi::Tree &tree,
                                       const std::vector<atspi::Placed> &elements,
                                       std::vector<Element> &out)
{
    using atspi::method;
    using atspi::Node;
    const auto states = tree.callAll(
        elements, [](const Node &node) { return method(node, atspi::kAccessible, u"GetState"_s); });
    std::vector<atspi::Placed> shown;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (atspi::hasStates(states[i], {atspi::kStateShowing, atspi::kStateVisible}))
            shown.push_back(elements[i]);
    }
    const auto names = tree.callAll(shown, [](const Node &node) {
        return method(node, "org.freedesktop.DBus.Properties", u"Get"_s,
                      {QString::fromLatin1(atspi::kAccessible), u"Name"_s});
    });
    const auto roles = tree.callAll(
        shown, [](const Node &node) { return method(node, atspi::kAccessible, u"GetRoleName"_s); });
    const auto extents = tree.callAll(shown, [](const Node &node) {
        return method(node, "org.a11y.atspi.Component", u"GetExtents"_s, {QVariant::fromValue(0u)});
    });
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect rect = atspi::rectOf(extents[i]).value_or(QRect());
        if (rect.width() <= 0 || rect.height() <= 0)
            continue;
        QString name = names[i] ? names[i]->value<QDBusVariant>().variant().toString() : QString();
        // One line an element: a name's own breaks and tabs would split it.
        name = name.simplified();
        out.push_back({roles[i] ? roles[i]->toString() : QString(), rect, name, shown[i].order});
    }
    return shown;
}

int printTree(const QString &busAddress)
{
    const auto a11y = atspi::connectToAccessibilityBus(busAddress, "velto-screens");
    if (!a11y)
        return 2;
    atspi::Tree tree(*a11y);
    std::vector<Element> showing;
    tree.walk(atspi::registryRoot(), [&](const std::vector<atspi::Placed> &level) {
        return keepShowing(tree, level, showing);
    });
    atspi::sortInTreeOrder(showing);
    for (const Element &e : showing) {
        std::printf("%s\t%d %d %d %d\t%s\n", qPrintable(e.role), e.rect.x(), e.rect.y(),
                    e.rect.width(), e.rect.height(), qPrintable(e.name));
    }
    return 0;
}

int printRoutes(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velto-screens: cannot read %s\n", qPrintable(file));
        return 2;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        std::fprintf(stderr, "velto-screens: %s is no route table\n", qPrintable(file));
        return 2;
    }
    for (const QJsonValue &value : document.object().value(u"routes"_s).toArray()) {
        const QJsonObject row = value.toObject();
        const QString kind = row.contains(u"redirect"_s)           ? u"redirect"_s
                             : row.value(u"group"_s).toBool(false) ? u"group"_s
                                                                   : u"page"_s;
        std::printf("%s\t%s\t%s\n", qPrintable(row.value(u"path"_s).toString()), qPrintable(kind),
                    qPrintable(row.value(u"screen"_s).toString()));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"tree"_s)
        return printTree(args.at(2));
    if (args.size() == 3 && args.at(1) == u"routes"_s)
        return printRoutes(args.at(2));
    std::fprintf(stderr, "usage: velto-screens tree <session bus address>\n"
                         "       velto-screens routes <routes.json>\n");
    return 2;
}
