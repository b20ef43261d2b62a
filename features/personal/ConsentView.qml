pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists from C++.
// qmllint disable

// The privacy notice: no personal data tab opens before the server reports it accepted.
Item {
    id: root

    required property PersonalDataState state
    property bool agreed: false

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.bottomMargin: actions.height
        contentHeight: content.implicitHeight + Theme.spaceXxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: content

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            HeroCard {
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: Theme.radiusSmall
                        color: VeltoColors.tint(VeltoTheme.lightInk, 0.14)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: Theme.iconShield
                            tone: VeltoTheme.lightInk
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: "Data Anda, aman & tercatat"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.titleMediumBold
                            color: VeltoTheme.lightInk
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Baca pemberitahuan privasi sebelum mengisi data pribadi."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: Theme.textOnDarkMuted
                        }
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Pemberitahuan privasi"
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
                    // it first lays them out can keep one it destroyed and crash.
                    Column {
                        Layout.fillWidth: true
                        visible: bullets.count > 0
                        spacing: Theme.spaceS

                        Repeater {
                            id: bullets

                            model: root.state.consentText

                            RowLayout {
                                id: bullet

                                required property string modelData

                                width: parent ? parent.width : 0
                                spacing: Theme.spaceS

                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: Theme.spaceXs
                                    width: 6
                                    height: 6
                                    radius: 3
                                    color: VeltoColors.kraft
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: bullet.modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.bodyMedium
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                    Label {
                        text: "Versi " + root.state.consentVersion
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
            KitCheckRow {
                objectName: "consentAgree"
                Layout.fillWidth: true
                checked: root.agreed
                text: "Saya telah membaca dan menyetujui pemrosesan data pribadi saya untuk keperluan kepegawaian."
                Accessible.name: "Saya menyetujui pemrosesan data pribadi"
                onToggled: root.agreed = checked
            }
        }
    }
    BottomActionBar {
        id: actions

        anchors.bottom: parent.bottom
        width: parent.width

        AccentButton {
            objectName: "consentAccept"
            width: parent.width
            text: "Setuju & lanjutkan"
            glyph: Theme.iconCheck
            enabled: root.agreed && !root.state.consentBusy
            busy: root.state.consentBusy
            onClicked: root.state.accept()
        }
    }
}
