pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the controls' items with ids nor their focus policy.
// qmllint disable

// The program's desktop menu: a compact panel of entries opened at the pointer (a right click)
// or under a button, kept inside the window and scrolling when it is taller than the window.
// entries are {glyph, label, subtitle?, danger?, enabled?, visible?, action}, or {divider: true}
// for a hairline between groups of entries; finished carries the chosen entry's action once the
// menu has closed (undefined when dismissed). Content given to the menu (a row of reactions)
// stands above the entries.
Popup {
    id: root

    property var entries: []
    default property alias header: head.data
    property var result: undefined
    // The point the menu was asked for, in the window's coordinates.
    property point anchorPoint

    signal finished(var value)

    // Opens with the menu's corner at the scene point (x, y), flipped to the left or above where
    // the window has no room on that side.
    function popupAt(x: real, y: real) {
        root.anchorPoint = Qt.point(x, y);
        root.open();
    }
    // Opens under item (a menu button), its right edges aligned with the button's.
    function popupUnder(item: Item) {
        const corner = item.mapToItem(null, item.width, item.height);
        root.anchorPoint = Qt.point(corner.x - root.width, corner.y);
        root.open();
    }
    // Closes the menu with value.
    function closeWith(value: var) {
        root.result = value;
        root.close();
    }
    function place() {
        const bounds = root.parent;
        if (!bounds)
            return;
        const origin = UiKit.menuOrigin(root.anchorPoint, Qt.size(root.width, root.height), Qt.size(bounds.width, bounds.height), Theme.spaceS);
        root.x = origin.x;
        root.y = origin.y;
    }

    parent: Overlay.overlay
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Theme.spaceXs
    // As wide as the widest shown entry (or the content above them), at least 200, at most a
    // sheet's width and never wider than the window: an entry is cut only where the window is
    // too narrow for it.
    property real widest: 0
    readonly property TextMetrics titleMetrics: TextMetrics {
        font: Theme.bodyMedium
    }
    readonly property TextMetrics subtitleMetrics: TextMetrics {
        font: Theme.captionRegular
    }
    // Measured from the entries themselves, whenever they change and when the menu opens.
    function measure() {
        let widest = 0;
        for (const entry of root.entries) {
            if (!(entry.visible ?? true))
                continue;
            root.titleMetrics.text = entry.label ?? "";
            root.subtitleMetrics.text = entry.subtitle ?? "";
            widest = Math.max(widest, root.titleMetrics.advanceWidth, root.subtitleMetrics.advanceWidth);
        }
        root.widest = Math.ceil(widest) + 1 + Theme.spaceM + 20 + Theme.spaceM + Theme.spaceL;
    }
    onEntriesChanged: root.measure()
    Component.onCompleted: root.measure()
    width: Math.max(200, Math.min(Theme.sizeSheetWidth, (root.parent ? root.parent.width : Theme.sizeSheetWidth) - 2 * Theme.spaceS, Math.max(root.widest, head.implicitWidth) + root.leftPadding + root.rightPadding))
    // Never taller than the window: the entries scroll inside.
    height: Math.min(column.implicitHeight + root.topPadding + root.bottomPadding, (root.parent ? root.parent.height : 600) - 2 * Theme.spaceS)
    onAboutToShow: {
        root.measure();
        root.result = undefined;
        root.place();
    }
    onHeightChanged: if (root.visible)
        root.place()
    onOpened: {
        const first = rows.itemAt(0);
        if (first && !first.divider)
            first.forceActiveFocus(Qt.PopupFocusReason);
    }
    onClosed: root.finished(root.result)

    background: Rectangle {
        radius: Theme.radiusNote
        color: VeltoColors.surface2
        border.color: VeltoColors.line
        border.width: Theme.sizeHairline

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -4
            anchors.leftMargin: -1
            anchors.rightMargin: -1
            radius: parent.radius + 2
            color: Theme.shadowFloating
        }
    }
    contentItem: Flickable {
        objectName: "kitMenuScroll"
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        Column {
            id: column

            width: parent.width

            Column {
                id: head

                width: parent.width
            }
            Repeater {
                id: rows

                model: root.entries

                ItemDelegate {
                    id: entry

                    required property var modelData
                    required property int index
                    readonly property bool divider: entry.modelData.divider ?? false
                    readonly property bool usable: !entry.divider && (entry.modelData.enabled ?? true)
                    readonly property color tone: entry.modelData.danger ? VeltoColors.bad : VeltoColors.text

                    objectName: "kitMenu_" + (entry.modelData.action ?? entry.index)
                    width: column.width
                    visible: entry.modelData.visible ?? true
                    height: entry.visible ? implicitHeight : 0
                    implicitHeight: entry.divider ? 2 * Theme.spaceXs + Theme.sizeHairline : Math.max(40, label.implicitHeight + 2 * Theme.spaceS)
                    padding: 0
                    verticalPadding: 0
                    hoverEnabled: !entry.divider
                    enabled: !entry.divider
                    opacity: entry.usable || entry.divider ? 1 : Theme.disabledOpacity
                    focusPolicy: entry.divider ? Qt.NoFocus : Qt.StrongFocus
                    Accessible.role: entry.divider ? Accessible.Separator : Accessible.MenuItem
                    Accessible.name: entry.modelData.label ?? ""
                    Keys.onDownPressed: root.step(entry.index, 1)
                    Keys.onUpPressed: root.step(entry.index, -1)
                    // Return and Enter choose an entry as Space does.
                    Keys.onReturnPressed: if (entry.usable)
                        root.closeWith(entry.modelData.action)
                    Keys.onEnterPressed: if (entry.usable)
                        root.closeWith(entry.modelData.action)
                    onClicked: if (entry.usable)
                        root.closeWith(entry.modelData.action)

                    background: Rectangle {
                        radius: Theme.radiusTiny
                        color: entry.pressed ? Theme.pressed : (entry.hovered || entry.visualFocus ? Theme.hover : Theme.transparent)
                    }
                    contentItem: Item {
                        Rectangle {
                            visible: entry.divider
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: Theme.sizeHairline
                            color: VeltoColors.lineSoft
                        }
                        KitIcon {
                            x: Theme.spaceM
                            anchors.verticalCenter: parent.verticalCenter
                            visible: (entry.modelData.glyph ?? "").length > 0
                            glyph: entry.modelData.glyph ?? ""
                            size: 20
                            tone: entry.modelData.danger ? VeltoColors.bad : VeltoColors.muted
                        }
                        Column {
                            id: label

                            x: Theme.spaceM + 20 + Theme.spaceM
                            width: parent.width - x - Theme.spaceL
                            anchors.verticalCenter: parent.verticalCenter

                            Label {
                                id: title

                                width: parent.width
                                text: entry.modelData.label ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: entry.tone
                                font: Theme.bodyMedium
                            }
                            Label {
                                id: subtitle

                                width: parent.width
                                visible: text.length > 0
                                text: entry.modelData.subtitle ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: VeltoColors.muted
                                font: Theme.captionRegular
                            }
                        }
                    }
                }
            }
        }
    }

    // Moves the keyboard focus to the next shown entry in direction (1 down, -1 up), wrapping.
    function step(from: int, direction: int) {
        for (let i = 1; i <= rows.count; ++i) {
            const next = rows.itemAt((from + direction * i + rows.count) % rows.count);
            if (next && next.visible && !next.divider) {
                next.forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }
}
