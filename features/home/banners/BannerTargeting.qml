import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Home
import Velto.Home.Banners
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The editor's "Tampilan & sasaran" section: colour theme, audience, target roles and projects.
ColumnLayout {
    id: root

    required property BannerEditorState editor

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Tampilan & sasaran"
    }
    Label {
        text: "Warna (tanpa gambar)"
        textFormat: Text.PlainText
        font: Theme.caption
        color: VeltoColors.muted
    }
    Row {
        spacing: Theme.spaceM

        Repeater {
            model: root.editor.themes

            delegate: AbstractButton {
                id: swatch

                required property var modelData
                readonly property bool chosen: root.editor.theme === swatch.modelData.key

                objectName: "swatch_" + swatch.modelData.key
                implicitWidth: 40
                implicitHeight: 40
                ToolTip.visible: swatch.hovered
                ToolTip.text: swatch.modelData.label
                Accessible.name: swatch.modelData.label
                Accessible.checked: swatch.chosen
                hoverEnabled: true
                onClicked: root.editor.theme = swatch.modelData.key

                background: Item {
                    SoftShadow {
                        anchors.fill: parent
                        radius: width / 2
                        shadow: VeltoTheme.soft()
                    }
                    DiagonalGradient {
                        anchors.fill: parent
                        radius: width / 2
                        startColor: swatch.modelData.gradientStart
                        endColor: swatch.modelData.gradientEnd
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: Theme.transparent
                        border.width: 3
                        border.color: swatch.chosen ? Theme.accent : VeltoColors.surface
                    }
                }
                contentItem: KitIcon {
                    visible: swatch.chosen
                    glyph: Theme.iconCheck
                    size: Theme.sizeIconSmall
                    tone: Theme.bannerInk
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
    Label {
        text: "Audiens"
        textFormat: Text.PlainText
        font: Theme.caption
        color: VeltoColors.muted
    }
    // A single choice: one pill split into segments, the chosen one filled.
    Rectangle {
        implicitWidth: segments.implicitWidth + 2 * segments.x
        implicitHeight: Theme.sizeChip
        radius: Theme.radiusPill
        color: VeltoColors.surface
        border.width: 1
        border.color: VeltoColors.line

        Row {
            id: segments

            x: 3
            anchors.verticalCenter: parent.verticalCenter

            Repeater {
                model: [{
                        "key": "all",
                        "label": "Semua"
                    }, {
                        "key": "internal",
                        "label": "Internal"
                    }, {
                        "key": "project",
                        "label": "Tenaga projek"
                    }]

                delegate: AbstractButton {
                    id: segment

                    required property var modelData
                    readonly property bool chosen: root.editor.audience === segment.modelData.key

                    objectName: "audience_" + segment.modelData.key
                    text: segment.modelData.label
                    implicitHeight: Theme.sizeChip - 6
                    implicitWidth: segmentLabel.implicitWidth + 2 * Theme.spaceM
                    hoverEnabled: true
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: segment.modelData.label
                    Accessible.checked: segment.chosen
                    onClicked: root.editor.audience = segment.modelData.key

                    background: Rectangle {
                        radius: Theme.radiusPill
                        color: segment.chosen ? HomeMetrics.chipSelectedFill : (segment.hovered ? Theme.hover : Theme.transparent)
                    }
                    contentItem: Label {
                        id: segmentLabel

                        text: segment.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.chip
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: segment.chosen ? HomeMetrics.chipSelectedInk : VeltoColors.text
                    }
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Peran sasaran (opsional — kosong = semua dalam audiens)"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.caption
        color: VeltoColors.muted
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spaceXs

        Repeater {
            model: root.editor.roleTags

            delegate: AppsChip {
                required property var modelData

                objectName: "role_" + modelData.tag
                label: modelData.label
                glyph: selected ? Theme.iconCheck : ""
                selected: root.editor.roles.indexOf(modelData.tag) >= 0
                onClicked: root.editor.toggleRole(modelData.tag)
            }
        }
    }
    KitTextField {
        objectName: "bannerProjects"
        Layout.fillWidth: true
        label: "Projek (opsional, pisahkan koma)"
        text: root.editor.projects
        onTextEdited: root.editor.projects = text
    }
    Label {
        Layout.fillWidth: true
        text: "Dicocokkan dengan projek Diradiv / departemen pengguna"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
}
