#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace velto::test {

// Ids no double holds exactly (2^53 + 1, + 3): a road that loses the server's record on its way
// through QML sends a neighbour's id instead.
inline constexpr long long kBigId = 9007199254740993LL;
inline constexpr long long kBigId2 = 9007199254740995LL;
inline QString bigId()
{
    return QString::number(kBigId);
}

// What a value C++ handed to QML is when QML hands it back: the engine holds it as JavaScript
// values (every number a double) and turns it into variants again, as a property binding, a
// page's arguments or an invokable's argument do.
inline QVariant throughQml(const QVariant &value)
{
    QJSEngine engine;
    return engine.toScriptValue(value).toVariant();
}

// Runs script in a JavaScript engine in which `state` is object and `record` is the value as
// QML holds it, the way a screen sets a property or calls an invokable with a record it was
// handed ("state.letter = record", "state.open(record)").
inline void handFromQml(QObject &object, const QVariant &record, const QString &script)
{
    QJSEngine engine;
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("state"), engine.newQObject(&object));
    engine.globalObject().setProperty(QStringLiteral("record"), engine.toScriptValue(record));
    const QJSValue result = engine.evaluate(script);
    EXPECT_FALSE(result.isError()) << result.toString().toStdString();
}

} // namespace velto::test
