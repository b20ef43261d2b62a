#pragma once

// Reading the accessibility tree a running program publishes (AT-SPI on the accessibility bus of
// the program's session bus), for the tools that look at the program's window from outside it:
// velto-find and velto-screens. Each tool decides for itself which elements it keeps and what it
// asks of them.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QRect>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace velto::test::atspi {

inline constexpr auto kAccessible = "org.a11y.atspi.Accessible";
// States of the AT-SPI state set.
inline constexpr int kStateChecked = 4;
inline constexpr int kStateEnabled = 8;
inline constexpr int kStateExpanded = 10;
inline constexpr int kStateFocused = 12;
inline constexpr int kStateSelected = 23;
inline constexpr int kStateSensitive = 24;
inline constexpr int kStateIndeterminate = 32;
inline constexpr int kStateCheckable = 41;
inline constexpr int kStateShowing = 25;
inline constexpr int kStateVisible = 30;
// A subtree deeper than this is not a window's.
inline constexpr int kMaxDepth = 64;

struct Node
{
    QString service;
    QString path;
};

// An element and where it stands in the tree: the index of it and of each ancestor among its
// siblings.
struct Placed
{
    Node node;
    std::vector<int> order;
};

// The root above every application's tree.
inline Node registryRoot()
{
    return {QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/accessible/root")};
}

inline QDBusMessage method(const Node &node, const char *interface, const QString &name,
                           const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path,
                                                          QString::fromLatin1(interface), name);
    message.setArguments(arguments);
    return message;
}

inline std::vector<Node> childrenOf(const QVariant &value)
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
inline bool hasStates(const std::optional<QVariant> &value, std::initializer_list<int> states)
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

inline std::optional<QRect> rectOf(const std::optional<QVariant> &value)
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

// What was gathered level by level, put back in the tree's order.
template <typename Item>
void sortInTreeOrder(std::vector<Item> &items)
{
    std::sort(items.begin(), items.end(),
              [](const Item &a, const Item &b) { return a.order < b.order; });
}

// The accessibility bus of the session bus at sessionAddress; tool names the tool in what it
// says on stderr when there is none. A process that connects again, to a bus that came after,
// gives each connection a name of its own (suffix): Qt hands back the connection already made
// under a name.
inline std::optional<QDBusConnection> connectToAccessibilityBus(const QString &sessionAddress,
                                                                const char *tool,
                                                                const QString &suffix = {})
{
    const QDBusConnection session =
        QDBusConnection::connectToBus(sessionAddress, QStringLiteral("session") + suffix);
    if (!session.isConnected()) {
        std::fprintf(stderr, "%s: no session bus at %s\n", tool, qPrintable(sessionAddress));
        return std::nullopt;
    }
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusMessage address = session.call(ask, QDBus::Block, 5000);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
        std::fprintf(stderr, "%s: no accessibility bus\n", tool);
        return std::nullopt;
    }
    QDBusConnection a11y = QDBusConnection::connectToBus(
        address.arguments().constFirst().toString(), QStringLiteral("a11y") + suffix);
    if (!a11y.isConnected()) {
        std::fprintf(stderr, "%s: the accessibility bus takes no connection\n", tool);
        return std::nullopt;
    }
    return a11y;
}

// The tree is read a level at a time: every question about a level's elements is sent before the
// first answer is read, so a reading costs a round trip per level, not several per element (on a
// loaded machine each round trip waits for both processes to be scheduled).
class Tree
{
public:
    explicit Tree(QDBusConnection bus) : m_bus(std::move(bus)) {}

    bool connected() const { return m_bus.isConnected(); }

    // Goes down from root a level at a time, handing each level's elements to keep, which
    // returns those whose children are read next (nothing inside a hidden element shows either).
    template <typename Keep>
    void walk(const Node &root, Keep keep)
    {
        std::vector<Placed> level{{root, {}}};
        for (int depth = 0; depth <= kMaxDepth && !level.empty(); ++depth) {
            std::vector<Placed> next;
            const auto lists = callAll(level, [](const Node &node) {
                return method(node, kAccessible, QStringLiteral("GetChildren"));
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
            // An application's root is no window element: only its descendants are kept or not.
            if (depth > 0)
                next = keep(next);
            level = std::move(next);
        }
    }

    // The first value of each answer, asked of all the elements at once (in batches, under the
    // bus's limit of waiting answers).
    template <typename Make>
    std::vector<std::optional<QVariant>> callAll(const std::vector<Placed> &elements, Make make)
    {
        std::vector<QDBusMessage> messages;
        messages.reserve(elements.size());
        for (const Placed &element : elements)
            messages.push_back(make(element.node));
        return callMessages(messages);
    }

    // The first value of each answer to messages, all sent before the first answer is read (in
    // batches, under the bus's limit of waiting answers): several questions about each element of
    // a level cost one round trip, not one each.
    std::vector<std::optional<QVariant>> callMessages(const std::vector<QDBusMessage> &messages)
    {
        constexpr std::size_t kBatch = 200;
        std::vector<std::optional<QVariant>> out(messages.size());
        for (std::size_t start = 0; start < messages.size(); start += kBatch) {
            const std::size_t end = std::min(messages.size(), start + kBatch);
            std::vector<QDBusPendingCall> calls;
            calls.reserve(end - start);
            for (std::size_t i = start; i < end; ++i)
                calls.push_back(m_bus.asyncCall(messages[i], 5000));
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

private:
    QDBusConnection m_bus;
};

} // namespace velto::test::atspi
