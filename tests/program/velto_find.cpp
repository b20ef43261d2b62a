// velto-find: finds an element of a running program's window by what a person reads on it, through
// the accessibility tree the program publishes (AT-SPI on the program's session bus), and prints
// where it is on the screen, so that a walk clicks on the element wherever data has moved it.
//
//   velto-find <session bus address> <name> [--contains] [--last] [--below <y>] [--role <role>]
//              [--name] [--focused] [--clear]
//
// Prints "x y w h" (screen coordinates) of the first showing element, in the tree's order, whose
// accessible name is <name> (a button's or a label's text, unless the view names it otherwise),
// or that contains it with --contains; --last takes the last one instead, --below only those whose
// top is below <y>, --role only those of that AT-SPI role ("push button", "label", ...). With
// --name it prints the element's whole name instead (what a count in it says); --focused takes only
// an element that has the keyboard focus (a field ready for typing). With --clear it prints nothing
// and exits with 3 while a popup stands over the element, so that a click on it would be taken by
// that popup: a dialog of the same window shows that the element is not inside and that stands
// above the one it is in (any showing dialog, for an element of a page). A modal popup answered a
// moment ago still shows while it fades out, and until it has gone its overlay takes every press.
// Exits with 1 when none shows, 2 when the tree cannot be read.
#include "tests/program/atspi_tree.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace atspi = velto::test::atspi;

struct Options
{
    QString name;
    bool contains = false;
    bool last = false;
    std::optional<int> below;
    QString role;
    bool printName = false;
    bool focused = false;
    bool clear = false;
};

struct Found
{
    QRect rect;
    QString name;
    std::vector<int> order;
};

// Keeps the elements that show (nothing inside a hidden element shows either) and adds those
// whose name matches to found, and with --clear the places of the showing dialogs to dialogs.
std::vector<atspi::Placed> judge(atspi::Tree &tree, const std::vector<atspi::Placed> &elements,
                                 const Options &options, std::vector<Found> &found,
                                 std::vector<std::vector<int>> &dialogs)
{
    using atspi::method;
    using atspi::Node;
    // Each element's state and name (and with --clear its role) asked together: a round trip
    // for the level, not one for each question. A popup's element is a child of its window's
    // overlay, which the tree leaves out: the roles are asked only near the top of each window,
    // since every question costs the program time.
    constexpr std::size_t kDialogDepth = 4;
    const bool askRoles =
        options.clear && !elements.empty() && elements.front().order.size() <= kDialogDepth;
    const std::size_t asked = askRoles ? 3 : 2;
    std::vector<QDBusMessage> questions;
    questions.reserve(elements.size() * asked);
    for (const atspi::Placed &element : elements) {
        questions.push_back(method(element.node, atspi::kAccessible, u"GetState"_s));
        questions.push_back(method(element.node, "org.freedesktop.DBus.Properties", u"Get"_s,
                                   {QString::fromLatin1(atspi::kAccessible), u"Name"_s}));
        if (askRoles)
            questions.push_back(method(element.node, atspi::kAccessible, u"GetRole"_s));
    }
    const auto answers = tree.callMessages(questions);
    // GetRole's number for a dialog, the role of every popup, drawer and dialog.
    constexpr uint kRoleDialog = 16;
    std::vector<atspi::Placed> shown;
    std::vector<atspi::Placed> matches;
    std::vector<QString> texts;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto &state = answers[i * asked];
        const auto &name = answers[i * asked + 1];
        if (!atspi::hasStates(state, {atspi::kStateShowing, atspi::kStateVisible}))
            continue;
        shown.push_back(elements[i]);
        if (askRoles) {
            const auto &role = answers[i * asked + 2];
            if (role && role->toUInt() == kRoleDialog)
                dialogs.push_back(elements[i].order);
        }
        const QString text =
            name ? name->value<QDBusVariant>().variant().toString().trimmed() : QString();
        if ((options.contains ? text.contains(options.name) : text == options.name) &&
            (!options.focused || atspi::hasStates(state, {atspi::kStateFocused}))) {
            matches.push_back(elements[i]);
            texts.push_back(text);
        }
    }
    if (matches.empty())
        return shown;
    std::vector<std::optional<QVariant>> roles(matches.size());
    if (!options.role.isEmpty())
        roles = tree.callAll(matches, [](const Node &node) {
            return method(node, atspi::kAccessible, u"GetRoleName"_s);
        });
    const auto extents = tree.callAll(matches, [](const Node &node) {
        return method(node, "org.a11y.atspi.Component", u"GetExtents"_s, {QVariant::fromValue(0u)});
    });
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (!options.role.isEmpty() && (!roles[i] || roles[i]->toString() != options.role))
            continue;
        const auto rect = atspi::rectOf(extents[i]);
        if (rect && rect->width() > 0 && rect->height() > 0 &&
            (!options.below || rect->top() > *options.below))
            found.push_back({*rect, texts[i], matches[i].order});
    }
    return shown;
}

// Every element showing below root whose name matches, in the tree's order, and with --clear the
// places of the dialogs that show.
std::vector<Found> search(atspi::Tree &tree, const atspi::Node &root, const Options &options,
                          std::vector<std::vector<int>> &dialogs)
{
    std::vector<Found> found;
    tree.walk(root, [&](const std::vector<atspi::Placed> &level) {
        return judge(tree, level, options, found, dialogs);
    });
    atspi::sortInTreeOrder(found);
    return found;
}

bool startsWith(const std::vector<int> &order, const std::vector<int> &prefix)
{
    return prefix.size() <= order.size() && std::equal(prefix.begin(), prefix.end(), order.begin());
}

// Whether one of the dialogs stands over the element at order. Only the dialogs of its own window
// count (the registry's children are the programs, theirs the windows). The innermost dialog the
// element is in is the one it is clicked in; a dialog put in the window's overlay after that one
// stands above it (a prompt opened from a sheet), one put there before stands beneath it.
bool coveredByDialog(const std::vector<int> &order, const std::vector<std::vector<int>> &dialogs)
{
    constexpr std::size_t kWindowDepth = 2;
    if (order.size() <= kWindowDepth)
        return false;
    const std::vector<int> window(order.begin(), order.begin() + kWindowDepth);
    const std::vector<int> *inside = nullptr;
    for (const auto &dialog : dialogs)
        if (startsWith(order, dialog) && (!inside || dialog.size() > inside->size()))
            inside = &dialog;
    return std::any_of(dialogs.begin(), dialogs.end(), [&](const std::vector<int> &dialog) {
        if (!startsWith(dialog, window) || startsWith(order, dialog))
            return false;
        if (!inside)
            return true;
        return !startsWith(dialog, *inside) && dialog > *inside;
    });
}

int usage()
{
    std::fprintf(stderr, "usage: velto-find <session bus address> <name> [--contains] [--last] "
                         "[--below <y>] [--role <role>] [--name] [--focused] [--clear]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return usage();
    Options options;
    options.name = args.at(2);
    for (qsizetype i = 3; i < args.size(); ++i) {
        if (args.at(i) == u"--contains"_s) {
            options.contains = true;
        } else if (args.at(i) == u"--last"_s) {
            options.last = true;
        } else if (args.at(i) == u"--below"_s && i + 1 < args.size()) {
            options.below = args.at(++i).toInt();
        } else if (args.at(i) == u"--name"_s) {
            options.printName = true;
        } else if (args.at(i) == u"--focused"_s) {
            options.focused = true;
        } else if (args.at(i) == u"--clear"_s) {
            options.clear = true;
        } else if (args.at(i) == u"--role"_s && i + 1 < args.size()) {
            options.role = args.at(++i);
        } else {
            return usage();
        }
    }

    const auto a11y = atspi::connectToAccessibilityBus(args.at(1), "velto-find");
    if (!a11y)
        return 2;
    atspi::Tree tree(*a11y);
    std::vector<std::vector<int>> dialogs;
    const std::vector<Found> found = search(tree, atspi::registryRoot(), options, dialogs);
    if (found.empty())
        return 1;
    const Found &hit = options.last ? found.back() : found.front();
    if (options.clear && coveredByDialog(hit.order, dialogs))
        return 3;
    if (options.printName) {
        std::printf("%s\n", qPrintable(hit.name));
        return 0;
    }
    const QRect &rect = hit.rect;
    std::printf("%d %d %d %d\n", rect.x(), rect.y(), rect.width(), rect.height());
    return 0;
}
