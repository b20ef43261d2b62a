#pragma once

#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace velto::test {

// Every warning and error of the QML engine or of our QML code fails a test, except the few
// harmless ones that tests/support/qml_errors.txt allows with their reason; the walks read the
// same list.

// A message as a walk's log has it: "<category>: <message>", the rules being written against it.
[[nodiscard]] QString qmlLogLine(const QMessageLogContext &context, const QString &message);
// Whether a log line is a message of QML: of its categories, its engine, or naming a QML file.
[[nodiscard]] bool isQmlMessage(const QString &line);
// Whether a log line is a QML message that no "allow" rule lets through: a fault.
[[nodiscard]] bool isQmlFault(const QString &line);
// Whether a log line matches an "allow" rule: harmless, let through by every check.
[[nodiscard]] bool isHarmlessQmlMessage(const QString &line);

// Installs, once per process, the message handler that fails the running test on every QML fault
// (a warning or worse) printed while it runs, naming the message with its QML file and line; the
// handler installed before it keeps printing. False (with the reason on standard error) when the
// rules cannot be read, so that a test program never runs without them.
bool installQmlFaultCheck();

// A test that provokes a QML fault on purpose (a view that fails to build, to show the error
// view) names a text of each fault it expects: while the guard lives, a fault that contains one of
// these texts does not fail the test.
class ExpectedQmlFaults final
{
public:
    explicit ExpectedQmlFaults(QStringList texts);
    ~ExpectedQmlFaults();
    ExpectedQmlFaults(const ExpectedQmlFaults &) = delete;
    ExpectedQmlFaults &operator=(const ExpectedQmlFaults &) = delete;

private:
    QStringList m_texts;
};

} // namespace velto::test
