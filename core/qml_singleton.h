#pragma once

#include <QJSEngine>
#include <QQmlEngine>

namespace velto::core {

// The one way a process-wide C++ singleton reaches QML: QML gets the instance itself and must
// never take ownership of it. Use in a QML_SINGLETON class as
//   static T *create(QQmlEngine *, QJSEngine *) { return core::qmlSingleton<T>(); }
template <typename T>
T *qmlSingleton()
{
    T *object = &T::instance();
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace velto::core
