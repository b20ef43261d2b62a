#include "widgets/plain_tool_tips.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcToolTips, "velto.tooltips", QtInfoMsg)

} // namespace

bool usePlainToolTips(QQmlEngine &engine)
{
    // Any item reaches the shared tool tip through the attached ToolTip.toolTip, which creates it
    // in the application's style on first use; it lives as long as the engine.
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nItem {}\n"_ba, QUrl());
    const std::unique_ptr<QObject> probe(component.create());
    if (!probe) {
        qCWarning(lcToolTips).noquote() << "no tool tip probe:" << component.errorString();
        return false;
    }
    QQmlExpression expression(qmlContext(probe.get()), probe.get(),
                              u"ToolTip.toolTip.contentItem"_s);
    QObject *label = qvariant_cast<QObject *>(expression.evaluate());
    if (!label || !label->setProperty("textFormat", int(Qt::PlainText))) {
        qCWarning(lcToolTips) << "the shared tool tip has no label with a text format";
        return false;
    }
    // The shared tool tip closes once the control it names is hidden: a control in a panel that
    // closes, or on a page another page covers, gets no hover leave, so its tool tip stayed on
    // screen over whatever came next ("Emoji, GIF & stiker" over the open panel).
    QQmlComponent watch(&engine);
    watch.setData("import QtQuick\nimport QtQuick.Controls\nItem {\n"
                  "    readonly property Item owner: ToolTip.toolTip.parent\n"
                  "    readonly property bool ownerShown: owner !== null && owner.visible\n"
                  "    onOwnerShownChanged: if (!ownerShown) ToolTip.toolTip.close()\n"
                  "}\n"_ba,
                  QUrl());
    QObject *watcher = watch.create();
    if (!watcher) {
        qCWarning(lcToolTips).noquote() << "no tool tip watch:" << watch.errorString();
        return false;
    }
    watcher->setParent(&engine);
    return true;
}

} // namespace velto::core
