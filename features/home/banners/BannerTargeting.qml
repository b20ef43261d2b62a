import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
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

                background: Rectangle {
                    radius: width / 2
                    border.width: 3
                    border.color: swatch.chosen ? Theme.accent : VeltoColors.surface
                    gradient: Gradient {
                        orientation: Gradient.Horizontal

                        GradientStop {
                            position: 0
                            color: swatch.modelData.gradientStart
                        }
                        GradientStop {
                            position: 1
                            color: swatch.modelData.gradientEnd
                        }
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
    Row {
        spacing: Theme.spaceXs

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

            delegate: Button {
                required property var modelData

                objectName: "audience_" + modelData.key
                text: modelData.label
                checkable: true
                checked: root.editor.audience === modelData.key
                highlighted: checked
                flat: !checked
                font: Theme.chip
                onClicked: root.editor.audience = modelData.key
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

            delegate: Button {
                required property var modelData

                text: modelData.label
                checkable: true
                checked: root.editor.roles.indexOf(modelData.tag) >= 0
                highlighted: checked
                flat: !checked
                font: Theme.chip
                onClicked: root.editor.toggleRole(modelData.tag)
            }
        }
    }
    TextField {
        objectName: "bannerProjects"
        Layout.fillWidth: true
        placeholderText: "Projek (opsional, pisahkan koma)"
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
