// velto-find: finds an element of a running program's window by what a person reads on it, through
// the accessibility tree the program publishes (AT-SPI on the program's session bus), and prints
// where it is on the screen, so that a walk clicks on the element wherever data has moved it.
//
//   velto-find <session bus address> <name> [--contains] [--last] [--below <y>] [--role <role>]
//              [--name]
//
// Prints "x y w h" (screen coordinates) of the first showing element, in the tree's order, whose
// accessible name is <name> (a button's or a label's text, unless the view names it otherwise),
// or that contains it with --contains; --last takes the last one instead, --below only those whose
// top is below <y>, --role only those of that AT-SPI role ("push button", "label", ...). With
// --name it prints the element's whole name instead (what a count in it says). Exits with 1 when
// none shows, 2 when the tree cannot be read.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRect>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kAccessible = "org.a11y.atspi.Accessible";
// States of the AT-SPI state set.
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
};

struct Found
{
    QRect rect;
    QString name;
};

class Tree
{
public:
    explicit Tree(QDBusConnection bus) : m_bus(std::move(bus)) {}

    std::optional<QVariant> call(const Node &node, const char *interface, const QString &method,
                                 const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            node.service, node.path, QString::fromLatin1(interface), method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().constFirst();
    }

    std::vector<Node> children(const Node &node)
    {
        std::vector<Node> out;
        const auto value = call(node, kAccessible, u"GetChildren"_s);
        if (!value)
            return out;
        const auto argument = value->value<QDBusArgument>();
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

    QString name(const Node &node)
    {
        const auto value = call(node, "org.freedesktop.DBus.Properties", u"Get"_s,
                                {QString::fromLatin1(kAccessible), u"Name"_s});
        return value ? value->value<QDBusVariant>().variant().toString() : QString();
    }

    bool showing(const Node &node)
    {
        const auto value = call(node, kAccessible, u"GetState"_s);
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
        return has(kStateShowing) && has(kStateVisible);
    }

    QString role(const Node &node)
    {
        const auto value = call(node, kAccessible, u"GetRoleName"_s);
        return value ? value->toString() : QString();
    }

    std::optional<QRect> extents(const Node &node)
    {
        const auto value =
            call(node, "org.a11y.atspi.Component", u"GetExtents"_s, {QVariant::fromValue(0u)});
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

    void search(const Node &node, const Options &options, int depth, std::vector<Found> &found)
    {
        if (depth > kMaxDepth)
            return;
        for (const Node &child : children(node)) {
            // An application's root is no window element: only its descendants are judged.
            if (depth > 0 && !showing(child))
                continue; // nothing inside a hidden element shows either
            if (depth > 0) {
                const QString text = name(child).trimmed();
                const bool match =
                    options.contains ? text.contains(options.name) : text == options.name;
                if (match && (options.role.isEmpty() || role(child) == options.role)) {
                    const auto rect = extents(child);
                    if (rect && rect->width() > 0 && rect->height() > 0 &&
                        (!options.below || rect->top() > *options.below))
                        found.push_back({*rect, text});
                }
            }
            search(child, options, depth + 1, found);
        }
    }

private:
    QDBusConnection m_bus;
};

int usage()
{
    std::fprintf(stderr, "usage: velto-find <session bus address> <name> [--contains] [--last] "
                         "[--below <y>] [--role <role>] [--name]\n");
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
    std::vector<Found> found;
    tree.search({u"org.a11y.atspi.Registry"_s, u"/org/a11y/atspi/accessible/root"_s}, options, 0,
                found);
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
