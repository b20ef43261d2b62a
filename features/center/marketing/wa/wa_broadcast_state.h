#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velto::center {
class CenterApi;
}

namespace velto::center::wa {

// The frame of the WhatsApp console: the tabs the user's permissions show, in order.
// Not final: QML derives from the types it creates.
class WaBroadcastState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{key, label}]: every user has "Status", "Template" and "Log"; managers all six.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    explicit WaBroadcastState(QObject *parent = nullptr);
    WaBroadcastState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList tabs() const { return m_tabs; }

private:
    QVariantList m_tabs;
};

} // namespace velto::center::wa
