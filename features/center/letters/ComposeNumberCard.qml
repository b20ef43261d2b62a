import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The number the letter has, or the one the next letter of its type would get.
HeroCard {
    id: root

    required property var number

    RowLayout {
        width: parent.width

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                text: root.number.caption
                textFormat: Text.PlainText
                font: Theme.groupLabel
                color: Theme.textOnDarkMuted
            }
            // The spinner and the number cross-fade into each other (at once under reduced
            // motion: the theme's duration is then zero).
            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(shown.implicitHeight, Theme.sizeSpinnerSmall)

                BusyIndicator {
                    opacity: root.number.busy === true ? 1 : 0
                    visible: opacity > 0
                    running: visible
                    width: Theme.sizeSpinnerSmall
                    height: Theme.sizeSpinnerSmall
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: "Memuat nomor"

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Theme.motionFast
                        }
                    }
                }
                Label {
                    id: shown

                    objectName: "numberPreview"
                    opacity: root.number.busy === true ? 0 : 1
                    visible: opacity > 0
                    width: parent.width
                    text: root.number.text
                    textFormat: Text.PlainText
                    font: Theme.tabular(Theme.codeLarge)
                    color: Theme.textOnDark
                    wrapMode: Text.WrapAnywhere

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Theme.motionFast
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.number.note
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.textOnDarkMuted
                wrapMode: Text.Wrap
            }
        }
        CenterIcon {
            Layout.alignment: Qt.AlignTop // qmllint disable
            name: "sell"
            size: Theme.sizeIcon
            tone: Theme.textOnDarkMuted
        }
    }
}
