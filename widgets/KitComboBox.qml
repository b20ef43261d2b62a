pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core

// The Qt 6.4 linter resolves neither the controls' items with ids nor their focus policy.
// qmllint disable

// The kit's drop-down: a rounded field with the chosen entry and a chevron, opening a panel of
// the kit's menu rows under it. It takes the same model, textRole, valueRole and signals as the
// toolkit's combo box, and is at least as wide as its widest entry so that no entry is cut. A
// label stands on the box's top edge, as a filled kit field's name does, and names the box to a
// screen reader; a glyph stands in front of the chosen entry.
ComboBox {
    id: root

    property string label
    property string glyph
    readonly property real labelRoom: root.label.length > 0 ? Math.ceil(caption.floatHeight / 2) : 0

    // The field's and the panel's colours: the theme's, or a dark page's own (the studio).
    property color fill: VeltoColors.surface
    property color panel: VeltoColors.surface2
    property color ink: VeltoColors.text
    property color quiet: VeltoColors.muted
    property color line: VeltoColors.line
    property color hoverFill: Theme.hover

    // The widest entry's text: the box is never narrower, so no entry is cut when chosen.
    property real widestText: 0

    function measure() {
        let widest = 0;
        for (let i = 0; i < root.count; ++i) {
            metrics.text = root.textAt(i);
            widest = Math.max(widest, metrics.advanceWidth);
        }
        root.widestText = Math.ceil(widest);
    }

    implicitHeight: 44 + root.labelRoom
    topInset: root.labelRoom
    topPadding: root.labelRoom
    bottomPadding: 0
    bottomInset: 0
    implicitWidth: root.leftPadding + root.rightPadding + Math.max(root.widestText, root.contentItem.implicitWidth)
    onCountChanged: root.measure()
    onModelChanged: root.measure()
    onFontChanged: root.measure()
    Component.onCompleted: root.measure()
    leftPadding: Theme.spaceM + (root.glyph.length > 0 ? Theme.sizeIcon + Theme.spaceS : 0)
    rightPadding: Theme.spaceM + Theme.sizeIcon + Theme.spaceXs
    font: Theme.bodyMedium
    Accessible.name: root.label.length > 0 ? root.label : root.displayText

    background: Rectangle {
        radius: Theme.radiusControl
        color: root.hovered ? Qt.tint(root.fill, root.hoverFill) : root.fill
        border.width: root.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
        border.color: root.activeFocus ? Theme.accent : root.line
    }
    contentItem: Label {
        text: root.displayText
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: root.enabled ? root.ink : root.quiet
        font: root.font
    }
    TextMetrics {
        id: metrics

        font: root.font
    }

    KitIcon {
        visible: root.glyph.length > 0
        x: Theme.spaceM
        y: root.topInset + (root.height - root.topInset - height) / 2
        glyph: root.glyph
        size: Theme.sizeIcon
        tone: root.quiet
        Accessible.ignored: true
    }
    // The label interrupts the edge it stands on.
    Rectangle {
        visible: caption.visible
        x: caption.x - Theme.spaceXs
        y: root.topInset
        width: caption.width + 2 * Theme.spaceXs
        height: root.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
        color: root.fill
    }
    KitFieldLabel {
        id: caption

        visible: root.label.length > 0
        x: Theme.spaceM
        width: Math.min(implicitWidth, root.width - 2 * Theme.spaceM)
        text: root.label
        floating: true
        floatY: root.labelRoom - height / 2
    }

    indicator: KitIcon {
        x: root.width - width - Theme.spaceM
        y: root.topInset + (root.height - root.topInset - height) / 2
        glyph: root.popup.visible ? "expand_less" : "expand_more"
        size: Theme.sizeIcon
        tone: root.quiet
    }
    delegate: ItemDelegate {
        id: entry

        required property int index

        objectName: "kitComboEntry_" + entry.index
        // The box's own reading of the entry: a list of plain objects names no roles, so
        // model[textRole] would be empty there.
        text: root.textAt(entry.index)
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 40
        highlighted: root.highlightedIndex === entry.index
        hoverEnabled: true
        Accessible.role: Accessible.ListItem
        Accessible.name: label.text

        background: Rectangle {
            radius: Theme.radiusTiny
            color: entry.highlighted || entry.hovered ? root.hoverFill : Theme.transparent
        }
        contentItem: Label {
            id: label

            text: entry.text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: root.currentIndex === entry.index ? Theme.accent : root.ink
            font: root.currentIndex === entry.index ? Theme.labelMedium : Theme.bodyMedium
        }
    }
    popup: Popup {
        y: root.height + Theme.spaceXxs
        width: root.width
        // Never past the window's foot: the entries scroll inside.
        height: Math.min(list.contentHeight + topPadding + bottomPadding, 320)
        padding: Theme.spaceXs
        margins: Theme.spaceS

        background: Rectangle {
            radius: Theme.radiusNote
            color: root.panel
            border.color: root.line
            border.width: Theme.sizeHairline
        }
        contentItem: ListView {
            id: list

            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
        }
    }
}
