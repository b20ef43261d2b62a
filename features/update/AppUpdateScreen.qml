import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Update

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// "Pembaruan aplikasi": the installed version, the beta channel, the manual check and the offer
// the check found.
Rectangle {
    id: root

    objectName: "appUpdateScreen"
    color: VeltoColors.paper
    Component.onCompleted: screen.check()

    AppUpdateScreenState {
        id: screen
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pembaruan aplikasi"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            id: holder

            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceL

                HeroCard {
                    Layout.fillWidth: true

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        KitIcon {
                            glyph: "smartphone"
                            tone: Theme.textOnDark
                            size: 32
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: "Velto Duz"
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.textOnDark
                                font: Theme.headlineSmall
                            }
                            Label {
                                objectName: "updateInstalledVersion"
                                Layout.fillWidth: true
                                text: screen.versionLine
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: Theme.textOnDarkMuted
                                font: Theme.bodyMedium
                            }
                        }
                    }
                }
                SoftCard {
                    Layout.fillWidth: true

                    Column {
                        width: parent.width

                        MenuRow {
                            objectName: "updateBetaRow"
                            width: parent.width
                            glyph: "science"
                            tone: VeltoColors.info
                            title: "Kanal beta"
                            subtitle: "Terima versi uji coba lebih awal"
                            tappable: true
                            onActivated: screen.setBeta(!screen.beta)
                            trailing: Component {
                                KitSwitch {
                                    objectName: "updateBetaSwitch"
                                    checked: screen.beta
                                    Accessible.name: "Kanal beta"
                                    onToggled: screen.setBeta(checked)
                                }
                            }
                        }
                        MenuRow {
                            objectName: "updateCheckRow"
                            width: parent.width
                            glyph: "refresh"
                            tone: Theme.accent
                            title: screen.checking ? "Memeriksa…" : "Periksa pembaruan"
                            tappable: !screen.checking
                            last: true
                            onActivated: screen.check()
                        }
                    }
                }
                Skeleton {
                    visible: screen.checking && !screen.reached
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56
                }
                EmptyNote {
                    objectName: "updateUnreachable"
                    visible: screen.answered && !screen.reached && !screen.checking
                    Layout.fillWidth: true
                    glyph: "cloud_off"
                    title: "Tidak dapat memeriksa"
                    message: "Periksa koneksi lalu coba lagi."
                    actionControl: Component {
                        KitButton {
                            text: "Coba lagi"
                            enabled: !screen.checking
                            onClicked: screen.check()
                        }
                    }
                }
                EmptyNote {
                    objectName: "updateLatest"
                    visible: screen.answered && screen.reached && !screen.update
                    Layout.fillWidth: true
                    glyph: "verified"
                    title: "Aplikasi sudah versi terbaru"
                    message: "Anda akan diberi tahu saat versi baru terbit."
                }
                SoftCard {
                    visible: screen.update
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            Label {
                                objectName: "updateOfferTitle"
                                Layout.fillWidth: true
                                text: screen.offerTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.text
                                font: Theme.titleMediumBold
                            }
                            Pill {
                                text: screen.mandatory ? "Wajib" : screen.sizeText
                                tone: screen.mandatory ? UiKit.Bad : UiKit.Info
                            }
                        }
                        Loader {
                            Layout.fillWidth: true
                            active: screen.update
                            // A new offer gets a new panel that rejoins its own job.
                            sourceComponent: Component {
                                UpdatePanel {
                                    info: screen.info
                                    embedded: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
