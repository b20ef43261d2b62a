#pragma once

#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace velto::test {

// The QML faults that fail a test: a TypeError or ReferenceError, an unknown property, a failed
// binding, a component that could not be created. The rules, with the few harmless messages let
// through, are tests/support/qml_errors.txt, which the walks read as well.

// Whether a message from this category (and file) is one of the QML engine's or of QML code.
[[nodiscard]] bool isQmlMessage(const QMessageLogContext &context, const QString &message);
// Whether message matches a "fail" rule and no "allow" rule.
[[nodiscard]] bool isQmlFault(const QString &message);
// Whether message matches an "allow" rule: harmless, let through by every check.
[[nodiscard]] bool isHarmlessQmlMessage(const QString &message);

// Installs, once per process, the message handler that fails the running test on every QML fault
// printed while it runs, naming the message with its QML file and line; the handler installed
// before it keeps printing. False (with the reason on standard error) when the rules cannot be
// read, so that a test program never runs without them.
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
