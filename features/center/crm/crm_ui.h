#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace velto::center::crm {

// What the CRM's cards reach from QML.
class CrmUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CrmUi *create(QQmlEngine *, QJSEngine *);

    // Opens a call, chat, mail or web address through the system's handler.
    Q_INVOKABLE static void openLink(const QString &link);

private:
    using QObject::QObject;
};

} // namespace velto::center::crm
