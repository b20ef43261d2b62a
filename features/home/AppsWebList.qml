pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The account's web applications, opened in the browser.
ColumnLayout {
    id: root

    required property var rows

    spacing: Theme.spaceS

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        KitIcon {
            glyph: "public"
            size: Theme.sizeIconSmall
            tone: VeltoColors.ink3
        }
        Label {
            Layout.fillWidth: true
            text: "Aplikasi web"
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Label {
            text: "dibuka di browser"
            textFormat: Text.PlainText
            font: Theme.labelMedium
            color: VeltoColors.muted
        }
    }
    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.rows

                KitItemDelegate {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "web_" + row.modelData.key
                    width: parent.width
                    padding: Theme.spaceM
                    Accessible.name: row.modelData.label
                    onClicked: FeatureKit.openFeature(row.modelData.key)

                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        FeatureGlyph {
                            tile: row.modelData
                            size: HomeMetrics.webGlyph
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.titleSmall
                                color: VeltoColors.text
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: text.length > 0
                                Layout.fillWidth: true
                                text: row.modelData.description
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                                elide: Text.ElideRight
                            }
                        }
                        Pill {
                            visible: row.modelData.admin
                            text: "Admin"
                            tone: UiKit.Kraft
                        }
                        KitIcon {
                            glyph: Theme.iconOpenExternal
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.faint
                        }
                    }
                    Rectangle {
                        visible: row.index < root.rows.length - 1
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: VeltoColors.lineSoft
                    }
                }
            }
        }
    }
}
