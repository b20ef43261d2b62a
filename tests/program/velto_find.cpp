// velto-find: finds an element of a running program's window by what a person reads on it, through
// the accessibility tree the program publishes (AT-SPI on the program's session bus), and prints
// where it is on the screen, so that a walk clicks on the element wherever data has moved it.
//
//   velto-find <session bus address> <name> [--contains] [--last] [--below <y>] [--role <role>]
//              [--name] [--focused]
//
// Prints "x y w h" (screen coordinates) of the first showing element, in the tree's order, whose
// accessible name is <name> (a button's or a label's text, unless the view names it otherwise),
// or that contains it with --contains; --last takes the last one instead, --below only those whose
// top is below <y>, --role only those of that AT-SPI role ("push button", "label", ...). With
// --name it prints the element's whole name instead (what a count in it says); --focused takes only
// an element that has the keyboard focus (a field ready for typing). Exits with 1 when
// none shows, 2 when the tree cannot be read.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kAccessible = "org.a11y.atspi.Accessible";
// States of the AT-SPI state set.
constexpr int kStateFocused = 12;
constexpr int kStateShowing = 25;
constexpr int kStateVisible = 30;
// A subtree deeper than this is not a window's.
constexpr int kMaxDepth = 64;

struct Node
{
    QString service;
    QString path;
};

struct Options
{
    QString name;
    bool contains = false;
    bool last = false;
    std::optional<int> below;
    QString role;
    bool printName = false;
    bool focused = false;
};

struct Found
{
    QRect rect;
    QString name;
    std::vector<int> order;
};

// The tree is read a level at a time: every question about a level's elements is sent before the
// first answer is read, so a search costs a round trip per level, not several per element (on a
// loaded machine each round trip waits for both processes to be scheduled).
class Tree
{
public:
    explicit Tree(QDBusConnection bus) : m_bus(std::move(bus)) {}

    // Every element showing below root whose name matches, in the tree's order.
    std::vector<Found> search(const Node &root, const Options &options)
    {
        std::vector<Found> found;
        std::vector<Placed> level{{root, {}}};
        for (int depth = 0; depth <= kMaxDepth && !level.empty(); ++depth) {
            std::vector<Placed> next;
            const auto lists = callAll(level, [](const Node &node) {
                return method(node, kAccessible, u"GetChildren"_s);
            });
            for (std::size_t i = 0; i < level.size(); ++i) {
                if (!lists[i])
                    continue;
                int index = 0;
                for (const Node &child : childrenOf(*lists[i])) {
                    std::vector<int> order = level[i].order;
                    order.push_back(index++);
                    next.push_back({child, std::move(order)});
                }
            }
            // An application's root is no window element: only its descendants are judged.
            if (depth > 0)
                next = judge(next, options, found);
            level = std::move(next);
        }
        std::sort(found.begin(), found.end(),
                  [](const Found &a, const Found &b) { return a.order < b.order; });
        return found;
    }

private:
    // An element and where it stands in the tree: the index of it and of each ancestor among
    // its siblings.
    struct Placed
    {
        Node node;
        std::vector<int> order;
    };

    static QDBusMessage method(const Node &node, const char *interface, const QString &name,
                               const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path,
                                                              QString::fromLatin1(interface), name);
        message.setArguments(arguments);
        return message;
    }

    // The first value of each answer, asked of all the elements at once (in batches, under the
    // bus's limit of waiting answers).
    template <typename Make>
    std::vector<std::optional<QVariant>> callAll(const std::vector<Placed> &elements, Make make)
    {
        constexpr std::size_t kBatch = 200;
        std::vector<std::optional<QVariant>> out(elements.size());
        for (std::size_t start = 0; start < elements.size(); start += kBatch) {
            const std::size_t end = std::min(elements.size(), start + kBatch);
            std::vector<QDBusPendingCall> calls;
            calls.reserve(end - start);
            for (std::size_t i = start; i < end; ++i)
                calls.push_back(m_bus.asyncCall(make(elements[i].node), 5000));
            for (std::size_t i = start; i < end; ++i) {
                QDBusPendingCall &call = calls[i - start];
                call.waitForFinished();
                const QDBusMessage reply = call.reply();
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                    out[i] = reply.arguments().constFirst();
            }
        }
        return out;
    }

    static std::vector<Node> childrenOf(const QVariant &value)
    {
        std::vector<Node> out;
        const auto argument = value.value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            QString service;
            QDBusObjectPath path;
            argument.beginStructure();
            argument >> service >> path;
            argument.endStructure();
            out.push_back({service, path.path()});
        }
        argument.endArray();
        return out;
    }

    // Whether the state set has every state of the list.
    static bool hasStates(const std::optional<QVariant> &value, std::initializer_list<int> states)
    {
        if (!value)
            return false;
        std::vector<quint32> words;
        const auto argument = value->value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            quint32 word = 0;
            argument >> word;
            words.push_back(word);
        }
        argument.endArray();
        const auto has = [&](int state) {
            const auto index = static_cast<std::size_t>(state / 32);
            return index < words.size() && (words[index] & (1u << (state % 32))) != 0;
        };
        return std::all_of(states.begin(), states.end(), has);
    }

    static std::optional<QRect> rectOf(const std::optional<QVariant> &value)
    {
        if (!value)
            return std::nullopt;
        const auto argument = value->value<QDBusArgument>();
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        argument.beginStructure();
        argument >> x >> y >> w >> h;
        argument.endStructure();
        return QRect(x, y, w, h);
    }

    // Keeps the elements that show (nothing inside a hidden element shows either) and adds those
    // whose name matches to found.
    std::vector<Placed> judge(const std::vector<Placed> &elements, const Options &options,
                              std::vector<Found> &found)
    {
        const auto states = callAll(
            elements, [](const Node &node) { return method(node, kAccessible, u"GetState"_s); });
        const auto names = callAll(elements, [](const Node &node) {
            return method(node, "org.freedesktop.DBus.Properties", u"Get"_s,
                          {QString::fromLatin1(kAccessible), u"Name"_s});
        });
        std::vector<Placed> shown;
        std::vector<Placed> matches;
        std::vector<QString> texts;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (!hasStates(states[i], {kStateShowing, kStateVisible}))
                continue;
            shown.push_back(elements[i]);
            const QString text =
                names[i] ? names[i]->value<QDBusVariant>().variant().toString().trimmed()
                         : QString();
            if ((options.contains ? text.contains(options.name) : text == options.name) &&
                (!options.focused || hasStates(states[i], {kStateFocused}))) {
                matches.push_back(elements[i]);
                texts.push_back(text);
            }
        }
        if (matches.empty())
            return shown;
        std::vector<std::optional<QVariant>> roles(matches.size());
        if (!options.role.isEmpty())
            roles = callAll(matches, [](const Node &node) {
                return method(node, kAccessible, u"GetRoleName"_s);
            });
        const auto extents = callAll(matches, [](const Node &node) {
            return method(node, "org.a11y.atspi.Component", u"GetExtents"_s,
                          {QVariant::fromValue(0u)});
        });
        for (std::size_t i = 0; i < matches.size(); ++i) {
            if (!options.role.isEmpty() && (!roles[i] || roles[i]->toString() != options.role))
                continue;
            const auto rect = rectOf(extents[i]);
            if (rect && rect->width() > 0 && rect->height() > 0 &&
                (!options.below || rect->top() > *options.below))
                found.push_back({*rect, texts[i], matches[i].order});
        }
        return shown;
    }

    QDBusConnection m_bus;
};

int usage()
{
    std::fprintf(stderr, "usage: velto-find <session bus address> <name> [--contains] [--last] "
                         "[--below <y>] [--role <role>] [--name] [--focused]\n");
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
        } else if (args.at(i) == u"--role"_s && i + 1 < args.size()) {
            options.role = args.at(++i);
        } else {
            return usage();
        }
    }

    const QDBusConnection session = QDBusConnection::connectToBus(args.at(1), u"session"_s);
    if (!session.isConnected()) {
        std::fprintf(stderr, "velto-find: no session bus at %s\n", qPrintable(args.at(1)));
        return 2;
    }
    const QDBusMessage ask = QDBusMessage::createMethodCall(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s,
                                                            u"org.a11y.Bus"_s, u"GetAddress"_s);
    const QDBusMessage address = session.call(ask, QDBus::Block, 5000);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
        std::fprintf(stderr, "velto-find: no accessibility bus\n");
        return 2;
    }
    const QDBusConnection a11y =
        QDBusConnection::connectToBus(address.arguments().constFirst().toString(), u"a11y"_s);
    if (!a11y.isConnected()) {
        std::fprintf(stderr, "velto-find: the accessibility bus takes no connection\n");
        return 2;
    }
    Tree tree(a11y);
    const std::vector<Found> found =
        tree.search({u"org.a11y.atspi.Registry"_s, u"/org/a11y/atspi/accessible/root"_s}, options);
    if (found.empty())
        return 1;
    const Found &hit = options.last ? found.back() : found.front();
    if (options.printName) {
        std::printf("%s\n", qPrintable(hit.name));
        return 0;
    }
    const QRect &rect = hit.rect;
    std::printf("%d %d %d %d\n", rect.x(), rect.y(), rect.width(), rect.height());
    return 0;
}
