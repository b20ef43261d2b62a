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
    QList<QRegularExpression> fail;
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
        if (line.startsWith(u"fail "_s)) {
            list = &rules.fail;
            pattern = line.mid(5);
        } else if (line.startsWith(u"allow "_s)) {
            list = &rules.allow;
            pattern = line.mid(6);
        } else if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        QRegularExpression rule(pattern);
        if (!list || pattern.isEmpty() || !rule.isValid()) {
            rules.problem = path + u':' + QString::number(number) + u": not a rule: "_s + line;
            return rules;
        }
        list->append(rule);
    }
    if (rules.fail.isEmpty())
        rules.problem = path + u": no \"fail\" rule"_s;
    return rules;
}

const Rules &rules()
{
    static const Rules read = readRules();
    return read;
}

bool matchesAny(const QList<QRegularExpression> &list, const QString &message)
{
    return std::any_of(list.begin(), list.end(), [&](const QRegularExpression &rule) {
        return rule.match(message).hasMatch();
    });
}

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
    if (!isQmlMessage(context, message) || !isQmlFault(message) || isExpected(message))
        return;
    if (const auto place = placeOf(context, message))
        ADD_FAILURE_AT(place->file.constData(), place->line)
            << "QML error: " << message.toStdString();
    else
        ADD_FAILURE() << "QML error: " << message.toStdString();
}

} // namespace

bool isQmlMessage(const QMessageLogContext &context, const QString &message)
{
    const QByteArrayView category = context.category ? context.category : "";
    // velto.test.qml: the engine warnings the smoke harness prints itself.
    if (category == "qml" || category == "js" || category.startsWith("qt.qml") ||
        category.startsWith("qt.quick") || category == "velto.test.qml")
        return true;
    // The engine reports some failures in the default category, prefixed by the file's URL.
    return category == "default" &&
           (message.startsWith("qrc:"_L1) || message.startsWith("file:"_L1) ||
            message.contains("QQmlApplicationEngine"_L1) || message.contains("QQmlComponent"_L1));
}

bool isQmlFault(const QString &message)
{
    return matchesAny(rules().fail, message) && !isHarmlessQmlMessage(message);
}

bool isHarmlessQmlMessage(const QString &message)
{
    return matchesAny(rules().allow, message);
}

bool installQmlFaultCheck()
{
    if (!rules().problem.isEmpty()) {
        std::fprintf(stderr, "the QML fault rules cannot be read: %s\n",
                     qPrintable(rules().problem));
        return false;
    }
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
    for (const QString &text : m_texts)
        g_expected.removeOne(text);
}

} // namespace velto::test
