pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// The kit's segmented control: one bordered bar of equal segments, exactly one chosen, filled
// with the primary colour and without a check mark. Choosing a segment reports its value.
Rectangle {
    id: root

    // [{value, label, glyph? (or icon), enabled?}] in display order; a segment with enabled false
    // is drawn faint and cannot be chosen.
    property var options: []
    property var value

    signal selected(var value)

    implicitWidth: segments.implicitWidth + 2
    implicitHeight: 44
    radius: height / 2
    color: VeltoColors.surface
    border.width: 1
    border.color: VeltoColors.line
    Accessible.role: Accessible.PageTabList

    RowLayout {
        id: segments

        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Repeater {
            model: root.options

            AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool chosen: root.value === segment.modelData.value
                readonly property string glyph: segment.modelData.glyph ?? segment.modelData.icon ?? ""
                readonly property color ink: segment.chosen ? Theme.textOnPrimary : segment.enabled ? VeltoColors.text : VeltoColors.faint

                objectName: "segment_" + segment.modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                enabled: segment.modelData.enabled ?? true
                leftPadding: Theme.spaceM
                rightPadding: Theme.spaceM
                text: segment.modelData.label
                font: Theme.chip
                focusPolicy: Qt.StrongFocus // qmllint disable
                Accessible.role: Accessible.PageTab
                Accessible.name: segment.text
                Accessible.checkable: true
                Accessible.checked: segment.chosen
                Accessible.selected: segment.chosen
                onClicked: root.selected(segment.modelData.value)

                background: Item {
                    Rectangle {
                        anchors.fill: parent
                        radius: root.radius - 1
                        visible: segment.chosen || segment.hovered
                        color: segment.chosen ? Theme.primary : VeltoColors.paper2
                    }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: VeltoColors.line
                    }
                }
                contentItem: Item {
                    implicitWidth: children[0].implicitWidth
                    implicitHeight: children[0].implicitHeight

                    Row {
                        anchors.centerIn: parent
                        spacing: Theme.spaceXsS

                        KitIcon {
                            visible: segment.glyph.length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: segment.glyph
                            size: 18
                            tone: segment.ink
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.text
                            textFormat: Text.PlainText
                            font: segment.font
                            color: segment.ink
                        }
                    }
                }
            }
        }
    }
}
