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
//
//   velto-find --serve <bus address file> <port file>
//
// Answers the same lookups for as long as the walk runs, from one process (Server below).
#include "tests/program/atspi_tree.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QFile>
#include <QRandomGenerator>
#include <QRect>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/prctl.h>

#include <csignal>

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
    // First each element's state, then only of those that show their name (and with --clear
    // their role): over half of a window's elements are hidden (pages behind the current one,
    // closed menus), and every question costs the program time. Each batch is asked at once: a
    // round trip for the level, not one for each question. A popup's element is a child of its
    // window's overlay, which the tree leaves out: the roles are asked only near the top of each
    // window.
    constexpr std::size_t kDialogDepth = 4;
    const bool askRoles =
        options.clear && !elements.empty() && elements.front().order.size() <= kDialogDepth;
    const auto states = tree.callAll(
        elements, [](const Node &node) { return method(node, atspi::kAccessible, u"GetState"_s); });
    std::vector<atspi::Placed> shown;
    std::vector<const std::optional<QVariant> *> shownStates;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!atspi::hasStates(states[i], {atspi::kStateShowing, atspi::kStateVisible}))
            continue;
        shown.push_back(elements[i]);
        shownStates.push_back(&states[i]);
    }
    const std::size_t asked = askRoles ? 2 : 1;
    std::vector<QDBusMessage> questions;
    questions.reserve(shown.size() * asked);
    for (const atspi::Placed &element : shown) {
        questions.push_back(method(element.node, "org.freedesktop.DBus.Properties", u"Get"_s,
                                   {QString::fromLatin1(atspi::kAccessible), u"Name"_s}));
        if (askRoles)
            questions.push_back(method(element.node, atspi::kAccessible, u"GetRole"_s));
    }
    const auto answers = tree.callMessages(questions);
    // GetRole's number for a dialog, the role of every popup, drawer and dialog.
    constexpr uint kRoleDialog = 16;
    std::vector<atspi::Placed> matches;
    std::vector<QString> texts;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto &state = *shownStates[i];
        const auto &name = answers[i * asked];
        if (askRoles) {
            const auto &role = answers[i * asked + 1];
            if (role && role->toUInt() == kRoleDialog)
                dialogs.push_back(shown[i].order);
        }
        const QString text =
            name ? name->value<QDBusVariant>().variant().toString().trimmed() : QString();
        if ((options.contains ? text.contains(options.name) : text == options.name) &&
            (!options.focused || atspi::hasStates(state, {atspi::kStateFocused}))) {
            matches.push_back(shown[i]);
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
                         "[--below <y>] [--role <role>] [--name] [--focused] [--clear]\n"
                         "       velto-find --serve <bus address file> <port file>\n");
    return 2;
}

// The options of a lookup: args[0] is the name, the rest velto-find's options.
std::optional<Options> parseOptions(const QStringList &args)
{
    if (args.isEmpty())
        return std::nullopt;
    Options options;
    options.name = args.at(0);
    for (qsizetype i = 1; i < args.size(); ++i) {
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
            return std::nullopt;
        }
    }
    return options;
}

// What a lookup answers: the exit status and the line it prints (none without a match).
struct Answer
{
    int status = 1;
    QString line;
};

Answer look(atspi::Tree &tree, const Options &options)
{
    std::vector<std::vector<int>> dialogs;
    const std::vector<Found> found = search(tree, atspi::registryRoot(), options, dialogs);
    if (found.empty())
        return {1, {}};
    const Found &hit = options.last ? found.back() : found.front();
    if (options.clear && coveredByDialog(hit.order, dialogs))
        return {3, {}};
    if (options.printName)
        return {0, hit.name};
    const QRect &rect = hit.rect;
    return {0, u"%1 %2 %3 %4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())};
}

// The lookups of a whole walk in one process. Started for each lookup, the tool loaded its
// libraries and made its two bus connections every time, a few hundred times a walk, and the
// walks of a small machine wait for the processor. Listens on a port of 127.0.0.1 and writes
// "<port> <token>" to the port file; a request is one line, the token and then velto-find's
// arguments after the bus address, each behind a 0x1f (a request without the token gets no
// answer). The answer is the exit status on a line and then the printed line, its line breaks
// sent as 0x1e. The bus address is read from the bus file for every request: a walk that starts
// the program again gets a new session bus. Ends with its parent, the walk's shell.
class Server
{
public:
    explicit Server(QString busFile) : m_busFile(std::move(busFile)) {}

    int run(const QString &portFile)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (!m_server.listen(QHostAddress::LocalHost, 0)) {
            std::fprintf(stderr, "velto-find: cannot listen on 127.0.0.1\n");
            return 2;
        }
        const QByteArray token = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                                 QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        QSaveFile out(portFile);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QByteArray::number(m_server.serverPort()) + ' ' + token + '\n') < 0 ||
            !out.commit()) {
            std::fprintf(stderr, "velto-find: cannot write %s\n", qPrintable(portFile));
            return 2;
        }
        m_token = QString::fromLatin1(token);
        for (;;) {
            m_server.waitForNewConnection(-1);
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                answer(*socket);
                delete socket;
            }
        }
    }

private:
    void answer(QTcpSocket &socket)
    {
        QByteArray request;
        while (!request.contains('\n') && request.size() < kMaxRequest) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kWait))
                return;
            request += socket.readAll();
        }
        const qsizetype end = request.indexOf('\n');
        if (end < 0)
            return;
        QStringList fields = QString::fromUtf8(request.left(end)).split(QChar(0x1f));
        if (fields.takeFirst() != m_token)
            return;
        Answer reply{2, {}};
        if (const auto options = parseOptions(fields)) {
            reply = lookUp(*options);
        } else {
            usage();
        }
        reply.line.replace(QChar(u'\n'), QChar(0x1e));
        socket.write(QByteArray::number(reply.status) + '\n' + reply.line.toUtf8() + '\n');
        socket.waitForBytesWritten(kWait);
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(kWait);
    }

    // A lookup on the bus the file names now; a tree that cannot be read is read once more on a
    // new connection (the bus behind the old one may have gone with the program).
    Answer lookUp(const Options &options)
    {
        QFile file(m_busFile);
        const QString address = file.open(QIODevice::ReadOnly)
                                    ? QString::fromUtf8(file.readLine()).trimmed()
                                    : QString();
        if (address.isEmpty())
            return {2, {}};
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!m_tree || address != m_address || attempt > 0) {
                connect(address);
                if (!m_tree)
                    return {2, {}};
            }
            Answer reply = look(*m_tree, options);
            if (reply.status != 1 || m_tree->connected())
                return reply;
        }
        return {1, {}};
    }

    void connect(const QString &address)
    {
        m_tree.reset();
        if (m_connections > 0) {
            const QString old = QString::number(m_connections);
            QDBusConnection::disconnectFromBus(u"a11y"_s + old);
            QDBusConnection::disconnectFromBus(u"session"_s + old);
        }
        const QString suffix = QString::number(++m_connections);
        if (const auto a11y = atspi::connectToAccessibilityBus(address, "velto-find", suffix))
            m_tree.emplace(*a11y);
        m_address = address;
    }

    static constexpr int kWait = 5000;
    static constexpr qsizetype kMaxRequest = 64 * 1024;
    QTcpServer m_server;
    QString m_busFile;
    QString m_token;
    QString m_address;
    int m_connections = 0;
    std::optional<atspi::Tree> m_tree;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == u"--serve"_s)
        return Server(args.at(2)).run(args.at(3));
    if (args.size() < 3)
        return usage();
    const auto options = parseOptions(args.mid(2));
    if (!options)
        return usage();

    const auto a11y = atspi::connectToAccessibilityBus(args.at(1), "velto-find");
    if (!a11y)
        return 2;
    atspi::Tree tree(*a11y);
    const Answer answer = look(tree, *options);
    if (!answer.line.isEmpty())
        std::printf("%s\n", qPrintable(answer.line));
    return answer.status;
}
