// velto-screens: what the screen walk needs to know about the program, read from outside it.
//
//   velto-screens tree <session bus address>
//       every element of the program's window that shows, in the tree's order, one a line:
//       <role>\t<x> <y> <w> <h>\t<name>   (screen coordinates; the name may be empty)
//   velto-screens state <session bus address>
//       the same elements with what a press can change, for the crawl:
//       <role>\t<x> <y> <w> <h>\t<name>\t<states>\t<actions>\t<value>
//       the states as letters (E enabled, C checked, S selected, X expanded, I indeterminate,
//       K checkable, F focused), the actions the element offers (comma-separated), and its current
//       value (a slider's, a progress bar's) or text (a field's), cut to 80 characters; each
//       element cut to the elements it lies in, and left out when its middle lies outside them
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
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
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
    QString states = {};
    QString actions = {};
    QString value = {};
};

// The names of the actions an element offers (GetActions: name, description, key binding).
QString actionNames(const QVariant &value)
{
    QStringList out;
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name;
        QString description;
        QString keys;
        argument.beginStructure();
        argument >> name >> description >> keys;
        argument.endStructure();
        out.append(name);
    }
    argument.endArray();
    return out.join(u',');
}

// The state letters of an AT-SPI state set.
QString stateLetters(const std::optional<QVariant> &value)
{
    QString out;
    const std::pair<int, QChar> letters[] = {
        {atspi::kStateEnabled, u'E'},       {atspi::kStateChecked, u'C'},
        {atspi::kStateSelected, u'S'},      {atspi::kStateExpanded, u'X'},
        {atspi::kStateIndeterminate, u'I'}, {atspi::kStateCheckable, u'K'},
        {atspi::kStateFocused, u'F'}};
    for (const auto &[state, letter] : letters) {
        // Enabled counts only with sensitive: a disabled control of Qt's is both or neither.
        const bool has = state == atspi::kStateEnabled
                             ? atspi::hasStates(value, {state, atspi::kStateSensitive})
                             : atspi::hasStates(value, {state});
        if (has)
            out += letter;
    }
    return out;
}

// Roles whose text or value a press can change, and which answer for it.
bool hasText(const QString &role)
{
    return role == u"entry"_s || role == u"text"_s || role == u"password text"_s ||
           role == u"spin button"_s || role == u"editbar"_s;
}
bool hasValue(const QString &role)
{
    return role == u"slider"_s || role == u"progress bar"_s || role == u"spin button"_s ||
           role == u"dial"_s || role == u"level bar"_s;
}

// Keeps the elements that show (nothing inside a hidden element shows either) and adds each to
// out with its role, place and name.
std::vector<atspi::Placed> keepShowing(atspi::Tree &tree,
                                       const std::vector<atspi::Placed> &elements,
                                       std::vector<Element> &out, bool full)
{
    using atspi::method;
    using atspi::Node;
    const auto states = tree.callAll(
        elements, [](const Node &node) { return method(node, atspi::kAccessible, u"GetState"_s); });
    std::vector<atspi::Placed> shown;
    // The states of what shows, in the order of shown (the others' are of no use).
    std::vector<std::optional<QVariant>> shownStates;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (atspi::hasStates(states[i], {atspi::kStateShowing, atspi::kStateVisible})) {
            shown.push_back(elements[i]);
            shownStates.push_back(states[i]);
        }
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
    // For the crawl: the states of what shows, how many actions it offers, and the text or value
    // of the roles that have one, asked in one more round trip for the whole level.
    std::vector<QDBusMessage> more;
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> actionsOf(shown.size(), kNone);
    std::vector<std::size_t> textOf(shown.size(), kNone);
    std::vector<std::size_t> valueOf(shown.size(), kNone);
    if (full) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QString role = roles[i] ? roles[i]->toString() : QString();
            actionsOf[i] = more.size();
            more.push_back(method(shown[i].node, "org.a11y.atspi.Action", u"GetActions"_s));
            if (hasText(role)) {
                textOf[i] = more.size();
                more.push_back(method(shown[i].node, "org.a11y.atspi.Text", u"GetText"_s,
                                      {QVariant::fromValue(0), QVariant::fromValue(-1)}));
            }
            if (hasValue(role)) {
                valueOf[i] = more.size();
                more.push_back(method(shown[i].node, "org.freedesktop.DBus.Properties", u"Get"_s,
                                      {u"org.a11y.atspi.Value"_s, u"CurrentValue"_s}));
            }
        }
    }
    const auto answers = tree.callMessages(more);
    const auto answer = [&](std::size_t at) { return at == kNone ? std::nullopt : answers[at]; };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect rect = atspi::rectOf(extents[i]).value_or(QRect());
        if (rect.width() <= 0 || rect.height() <= 0)
            continue;
        QString name = names[i] ? names[i]->value<QDBusVariant>().variant().toString() : QString();
        // One line an element: a name's own breaks and tabs would split it.
        name = name.simplified();
        Element element{roles[i] ? roles[i]->toString() : QString(), rect, name, shown[i].order};
        if (full) {
            element.states = stateLetters(shownStates[i]);
            if (const auto actions = answer(actionsOf[i]))
                element.actions = actionNames(*actions);
            if (const auto text = answer(textOf[i]))
                element.value = text->toString();
            if (const auto value = answer(valueOf[i]))
                element.value = value->value<QDBusVariant>().variant().toString();
            element.value = element.value.simplified().left(80);
        }
        out.push_back(std::move(element));
    }
    return shown;
}

// A part of the page that scrolls on its own (a list, a strip of tiles) clips what it holds, and
// the tree still places what it scrolled out of sight where that stands, outside the part: a
// click there lands beside it. Each element is cut to the places of the elements it lies in, and
// one whose middle falls outside them does not show.
std::vector<Element> cutToAncestors(std::vector<Element> showing)
{
    std::map<std::vector<int>, QRect> placeOf;
    for (const Element &e : showing)
        placeOf.emplace(e.order, e.rect);
    std::vector<Element> out;
    out.reserve(showing.size());
    for (Element &e : showing) {
        QRect visible = e.rect;
        std::vector<int> up = e.order;
        while (up.size() > 1 && !visible.isEmpty()) {
            up.pop_back();
            if (const auto it = placeOf.find(up); it != placeOf.end())
                visible &= it->second;
        }
        if (!visible.contains(e.rect.center()))
            continue;
        e.rect = visible;
        out.push_back(std::move(e));
    }
    return out;
}

int printTree(const QString &busAddress, bool full)
{
    const auto a11y = atspi::connectToAccessibilityBus(busAddress, "velto-screens");
    if (!a11y)
        return 2;
    atspi::Tree tree(*a11y);
    std::vector<Element> showing;
    tree.walk(atspi::registryRoot(), [&](const std::vector<atspi::Placed> &level) {
        return keepShowing(tree, level, showing, full);
    });
    atspi::sortInTreeOrder(showing);
    if (full)
        showing = cutToAncestors(std::move(showing));
    for (const Element &e : showing) {
        std::printf("%s\t%d %d %d %d\t%s", qPrintable(e.role), e.rect.x(), e.rect.y(),
                    e.rect.width(), e.rect.height(), qPrintable(e.name));
        if (full)
            std::printf("\t%s\t%s\t%s", qPrintable(e.states), qPrintable(e.actions),
                        qPrintable(e.value));
        std::printf("\n");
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
        return printTree(args.at(2), false);
    if (args.size() == 3 && args.at(1) == u"state"_s)
        return printTree(args.at(2), true);
    if (args.size() == 3 && args.at(1) == u"routes"_s)
        return printRoutes(args.at(2));
    std::fprintf(stderr, "usage: velto-screens tree|state <session bus address>\n"
                         "       velto-screens routes <routes.json>\n");
    return 2;
}
