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
    // screen over whatever came next ("Emoji, GIF & stiker" over the open panel). It also closes
    // once a popup, sheet or dialog (or its dimming) opens over the control or the tip: one opened
    // from the keyboard or by a shortcut leaves the pointer where it was, still "hovering" the
    // control under it. A layer counts as over the control when it is stacked above the layer the
    // control itself stands in (the window, or its own popup).
    QQmlComponent watch(&engine);
    watch.setData(R"(import QtQuick
import QtQuick.Controls
Item {
    id: watch
    readonly property QtObject tip: ToolTip.toolTip
    readonly property Item owner: tip.parent
    readonly property bool ownerShown: owner !== null && owner.visible
    onOwnerShownChanged: if (!ownerShown) tip.close()
    readonly property Item overlay: owner !== null ? owner.Overlay.overlay : null

    function meets(item, box) {
        return item.x < box.x + box.width && box.x < item.x + item.width
            && item.y < box.y + box.height && box.y < item.y + item.height;
    }
    function covered() {
        if (!tip.visible || owner === null || overlay === null)
            return false;
        const layers = overlay.children;
        const tipLayer = tip.contentItem !== null ? tip.contentItem.parent : null;
        let own = -1;
        for (let i = 0; i < layers.length && own < 0; ++i) {
            for (let item = owner; item !== null; item = item.parent) {
                if (item === layers[i]) {
                    own = i;
                    break;
                }
            }
        }
        const control = owner.mapToItem(overlay, 0, 0, owner.width, owner.height);
        const shown = tipLayer !== null
            ? Qt.rect(tipLayer.x, tipLayer.y, tipLayer.width, tipLayer.height) : control;
        for (let i = 0; i < layers.length; ++i) {
            const layer = layers[i];
            // A layer on its way out (a closing sheet's item) can stand as null in the list.
            if (layer === null || i === own || layer === tipLayer || !layer.visible)
                continue;
            if (own >= 0 && !(layer.z > layers[own].z || (layer.z === layers[own].z && i > own)))
                continue;
            if (meets(layer, control) || meets(layer, shown))
                return true;
        }
        return false;
    }
    function check() {
        if (covered())
            tip.close();
    }
    Connections {
        target: watch.overlay
        function onChildrenChanged() {
            watch.check();
            // A popup and its dimming take their place and size as it opens: look again once
            // they have.
            Qt.callLater(watch.check);
        }
    }
    Connections {
        target: watch.tip
        function onOpened() { watch.check(); }
    }
}
)"_ba,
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
