import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The card at the top of the share screen: summary and size, picture strip, other files, text.
SoftCard {
    id: root

    required property var preview

    innerPadding: Theme.spaceL

    Column {
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        Row {
            width: parent.width

            Label {
                width: parent.width - sizeLabel.width
                text: root.preview.summary ?? ""
                textFormat: Text.PlainText
                font: Theme.titleMedium
                elide: Text.ElideRight
                color: VeltoColors.text
            }
            Label {
                id: sizeLabel

                text: root.preview.size ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
        }
        ListView {
            width: parent.width
            height: Theme.spaceXxxxl * 2.6
            visible: (root.preview.images ?? []).length > 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            model: root.preview.images ?? []

            delegate: Item {
                required property string modelData
                required property int index

                width: Theme.spaceXxxxl * 2.6
                height: width

                Rectangle {
                    anchors.fill: parent
                    visible: picture.status === Image.Error
                    radius: Theme.spaceML
                    color: VeltoColors.surface2

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "broken_image"
                        tone: VeltoColors.ink3
                    }
                }
                Image {
                    id: picture

                    anchors.fill: parent
                    source: parent.modelData
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: width * 2
                    // A clip is square: the picture takes its round corners from the kit's mask
                    // (the software scene graph has no shaders and draws it square).
                    layer.enabled: picture.status === Image.Ready && GraphicsInfo.api !== GraphicsInfo.Software
                    layer.effect: ShaderEffect {
                        readonly property size size: Qt.size(picture.width, picture.height)
                        readonly property real radius: Theme.spaceML

                        fragmentShader: "qrc:/velto/widgets/shaders/rounded_mask.frag.qsb"
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    visible: parent.index === 7 && (root.preview.moreImages ?? 0) > 0
                    radius: Theme.spaceML
                    color: Theme.fade(Theme.cropBackground, 0.54)

                    Label {
                        anchors.centerIn: parent
                        text: "+" + (root.preview.moreImages ?? 0)
                        textFormat: Text.PlainText
                        font: Theme.sans(20, Font.ExtraBold, 0)
                        color: Theme.textOnPrimary
                    }
                }
            }
        }
        Repeater {
            model: root.preview.files ?? []

            Row {
                id: fileRow

                required property var modelData

                width: parent.width
                spacing: Theme.spaceM

                Rectangle {
                    width: Theme.spaceXxxxl
                    height: Theme.spaceXxxxl
                    radius: Theme.spaceS
                    color: Qt.alpha(VeltoColors[parent.modelData.color] ?? VeltoColors.muted, 0.12)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: parent.parent.modelData.icon
                        tone: VeltoColors[parent.parent.modelData.color] ?? VeltoColors.muted
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: fileRow.width - Theme.spaceXxxxl - fileRow.spacing

                    // A long name is cut, never wider than the card.
                    Label {
                        width: parent.width
                        text: parent.parent.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        elide: Text.ElideMiddle
                        color: VeltoColors.text
                    }
                    Label {
                        text: parent.parent.modelData.line
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                    }
                }
            }
        }
        Label {
            visible: text.length > 0
            text: root.preview.moreFiles ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        Row {
            width: parent.width
            visible: (root.preview.text ?? "").length > 0
            spacing: Theme.spaceM

            Rectangle {
                width: 3
                height: textColumn.implicitHeight
                color: VeltoColors.kraft
            }
            Column {
                id: textColumn

                width: parent.width - Theme.spaceL

                Label {
                    width: parent.width
                    visible: text.length > 0
                    text: root.preview.subject ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                }
                Label {
                    width: parent.width
                    text: root.preview.text ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium
                    wrapMode: Text.Wrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                    color: VeltoColors.text
                }
                Repeater {
                    model: root.preview.hosts ?? []

                    Row {
                        required property string modelData

                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: "link"
                            size: Theme.spaceL
                            tone: VeltoColors.info
                        }
                        Label {
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.info
                        }
                    }
                }
            }
        }
    }
}
