/*
 * Turns QML faults printed during a test into failures of that test. Patterns read from a rules
 * file decide which log lines come from QML and which of those are harmless. The installed handler
 * first passes a message on to the earlier handler, then drops debug and info messages, harmless
 * lines and texts that a living ExpectedQmlFaults names, and reports the rest.
 * installQmlFaultCheck() has to succeed before any of this takes effect.
 */
#include "tests/support/qml_errors.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::test {
namespace {

struct Rules
{
    QList<QRegularExpression> qml;
    QList<QRegularExpression> allow;
    QString problem; // why the rules could not be read; empty when they were
};

Rules readRules()
{
    Rules rules;
    const QString path = QStringLiteral(VELTO_SOURCE_DIR "/tests/support/qml_errors.txt");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        rules.problem = path + u": "_s + file.errorString();
        return rules;
    }
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        ++number;
        QList<QRegularExpression> *list = nullptr;
        QString pattern;
        if (line.startsWith(u"qml "_s)) {
            list = &rules.qml;
            pattern = line.mid(4);
        } else if (line.startsWith(u"allow "_s)) {
            list = &rules.allow;
            pattern = line.mid(6);
        } else if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        QRegularExpression rule(pattern);
        // Reading stops at the first bad line, numbered from 1 with blank and comment lines
        // counted. An empty pattern is refused because it would match every message.
        if (!list || pattern.isEmpty() || !rule.isValid()) {
            rules.problem = path + u':' + QString::number(number) + u": not a rule: "_s + line;
            return rules;
        }
        list->append(rule);
    }
    // Without a "qml" rule no line would count as a QML message, and the check would pass
    // everything.
    if (rules.qml.isEmpty())
        rules.problem = path + u": no \"qml\" rule"_s;
    return rules;
}

const Rules &rules()
{
    // Read once, at first use; later changes to the file are not seen by this process.
    static const Rules read = readRules();
    return read;
}

bool matchesAny(const QList<QRegularExpression> &list, const QString &message)
{
    // The patterns are searched for anywhere in the line, so a rule that must match at the start
    // needs its own anchor.
    return std::any_of(list.begin(), list.end(), [&](const QRegularExpression &rule) {
        return rule.match(message).hasMatch();
    });
}

// Guards g_expected, because Qt calls the message handler on whichever thread logs.
QMutex g_expectedMutex;
QStringList g_expected; // the texts of every ExpectedQmlFaults alive
QtMessageHandler g_previous = nullptr;

bool isExpected(const QString &message)
{
    const QMutexLocker lock(&g_expectedMutex);
    return std::any_of(g_expected.begin(), g_expected.end(),
                       [&](const QString &text) { return message.contains(text); });
}

struct Place
{
    QByteArray file;
    int line = 0;
};

// The QML file and line a fault names: the engine writes them before its message
// ("qrc:/qt/qml/Velto/X.qml:12:5: TypeError: ..."); console messages carry them in the context.
std::optional<Place> placeOf(const QMessageLogContext &context, const QString &message)
{
    // For the example above this captures "qrc:/qt/qml/Velto/X.qml" and 12; the column is optional
    // and dropped.
    static const QRegularExpression leading(u"^((?:qrc|file|https?):[^ ]*?):(\\d+)(?::\\d+)?: "_s);
    if (const auto match = leading.match(message); match.hasMatch())
        return Place{match.captured(1).toUtf8(), match.captured(2).toInt()};
    if (context.file && context.line > 0)
        return Place{QByteArray(context.file), context.line};
    return std::nullopt;
}

void checkMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Printed first, so that the failure stands after the line it is about.
    if (g_previous)
        g_previous(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The rules see the line with its category in front, while expected texts are compared with
    // the bare message.
    if (!isQmlFault(qmlLogLine(context, message)) || isExpected(message))
        return;
    if (const auto place = placeOf(context, message))
        ADD_FAILURE_AT(place->file.constData(), place->line)
            << "QML error: " << message.toStdString();
    else
        ADD_FAILURE() << "QML error: " << message.toStdString();
}

} // namespace

QString qmlLogLine(const QMessageLogContext &context, const QString &message)
{
    return QLatin1StringView(context.category ? context.category : "default") + u": "_s + message;
}

bool isQmlMessage(const QString &line)
{
    return matchesAny(rules().qml, line);
}

bool isQmlFault(const QString &line)
{
    // An "allow" rule wins over a "qml" rule when both match the line.
    return isQmlMessage(line) && !isHarmlessQmlMessage(line);
}

bool isHarmlessQmlMessage(const QString &line)
{
    return matchesAny(rules().allow, line);
}

bool installQmlFaultCheck()
{
    // This also makes the first read of the rules happen before the handler is in place, not
    // inside it.
    if (!rules().problem.isEmpty()) {
        std::fprintf(stderr, "the QML fault rules cannot be read: %s\n",
                     qPrintable(rules().problem));
        return false;
    }
    // The static keeps a second call from installing again: g_previous would then be checkMessage
    // itself, which would call itself without end.
    static const bool installed = [] {
        g_previous = qInstallMessageHandler(checkMessage);
        return true;
    }();
    return installed;
}

ExpectedQmlFaults::ExpectedQmlFaults(QStringList texts) : m_texts(std::move(texts))
{
    const QMutexLocker lock(&g_expectedMutex);
    g_expected.append(m_texts);
}

ExpectedQmlFaults::~ExpectedQmlFaults()
{
    const QMutexLocker lock(&g_expectedMutex);
    // One copy is removed per text, so when two living guards name the same text, the other's copy
    // stays in force.
    for (const QString &text : m_texts)
        g_expected.removeOne(text);
}

} // namespace velto::test
