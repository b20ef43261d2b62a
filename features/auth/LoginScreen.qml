import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Widgets

// The screen of a signed-out user, always dark: the brand, the heading and the form card in one
// centred column; only the mark and a spinner while the session is restored.
Rectangle {
    id: root

    // The router's description of this page (unused: the screen takes no arguments).
    property var route: ({})

    objectName: "loginScreen"
    color: Theme.nearBlack

    LoginScreenState {
        id: loginState

        objectName: "loginState"
        availableWidth: root.width
        onActionStarted: root.forceActiveFocus()
        onToast: message => toasts.show(message, false, "", null)
    }

    // Decorative circles near the top right and the left edge. They reach past the screen's
    // edges, and in the centred column of a wide window would otherwise draw over the page
    // around it.
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            x: root.width - width * 0.6
            y: -height * 0.3
            width: Theme.sizeDecorLarge
            height: width
            radius: width / 2
            color: Theme.darkDecor
        }
        Rectangle {
            x: -width * 0.5
            y: root.height * 0.35
            width: Theme.sizeDecorSmall
            height: width
            radius: width / 2
            color: Theme.darkDecor
        }
    }

    Column {
        objectName: "loginLoading"
        anchors.centerIn: parent
        spacing: Theme.spaceL
        visible: loginState.loading
        Accessible.role: Accessible.StaticText
        Accessible.name: "Memuat sesi…"

        VeltoMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: Theme.sizeMark
            tone: Theme.textOnDark
        }
        // Made only while the session is restored, and gone with it: nothing is left turning
        // on the render thread behind the form.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: loginState.loading

            // The splash's spinner: the screen's first frame draws nothing the splash did not.
            sourceComponent: ArcSpinner {
                width: Theme.sizeSpinner
                height: Theme.sizeSpinner
                tone: Theme.accent
                backdrop: Theme.nearBlack
                running: true
            }
        }
    }

    Flickable {
        id: scroller

        objectName: "loginScroller"
        anchors.fill: parent
        visible: !loginState.loading
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.spaceXxl
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: root.forceActiveFocus()

        // The column scrolls just far enough to show the whole card with its margin under it,
        // keeping the card's top in sight: the card grows by the code field after "Kirim kode",
        // and on a short window its last button would otherwise stand against the window's edge.
        function keepCardInSight() {
            const top = column.y + card.y;
            const wanted = top + card.height + Theme.spaceXxl - scroller.height;
            const end = Math.max(0, scroller.contentHeight - scroller.height);
            scroller.contentY = Math.max(scroller.contentY, Math.min(wanted, end, Math.max(0, top - Theme.spaceXxl)));
        }

        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height + 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: column

            objectName: "loginColumn"
            x: loginState.sideMargin
            y: Theme.spaceXxl
            width: loginState.columnWidth
            spacing: Theme.spaceL

            RowLayout {
                spacing: Theme.spaceS + Theme.spaceXxs
                Accessible.role: Accessible.StaticText
                Accessible.name: "VELTO Duz"

                VeltoMark {
                    size: Theme.sizeMarkSmall
                    tone: Theme.textOnDark
                }
                Label {
                    text: "VELTO"
                    color: Theme.textOnDark
                    font: Theme.brand
                    Accessible.ignored: true
                }
                Rectangle {
                    implicitWidth: Theme.sizeHairline
                    implicitHeight: Theme.sizeIconTiny
                    color: Theme.darkHairline
                }
                Label {
                    text: "Duz"
                    color: Theme.textOnDarkMuted
                    font: Theme.titleMedium
                    Accessible.ignored: true
                }
            }

            FadeSlideIn {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS

                Column {
                    width: parent.width
                    objectName: "loginHeading"
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Masuk ke ekosistem VELTO"

                    Label {
                        width: parent.width
                        text: "Masuk ke"
                        color: Theme.textOnDark
                        font: Theme.heading
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                    Label {
                        width: parent.width
                        text: "ekosistem VELTO"
                        color: Theme.serifGold
                        font: Theme.serifHeading
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                text: "Satu akun VELTO ID untuk absensi, pesan, meeting, dan arsip."
                color: Theme.textOnDarkMuted
                font: Theme.bodyMedium
                wrapMode: Text.WordWrap
            }

            FadeSlideIn {
                id: card

                property real lastHeight: 0

                Layout.fillWidth: true
                delay: Theme.motionEntranceDelay
                onHeightChanged: {
                    const grew = card.lastHeight > 0 && card.height > card.lastHeight;
                    card.lastHeight = card.height;
                    if (grew)
                        Qt.callLater(scroller.keepCardInSight);
                }

                LoginForm {
                    width: parent.width
                    screenState: loginState
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitIcon {
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    glyph: Theme.iconShield
                    size: Theme.sizeIconTiny
                    tone: Theme.textOnDarkFaint
                }
                Label {
                    Layout.fillWidth: true
                    text: "Hanya akun yang terdaftar di VELTO ID. Belum punya akun? Hubungi admin/HR projek Anda."
                    color: Theme.textOnDarkFaint
                    wrapMode: Text.WordWrap
                    font: Theme.bodySmall
                }
            }
        }
    }

    WaLoginSheet {
        panel: loginState.waPanel
        parent: root
        onDismissed: loginState.closeWaSheet()
    }

    ToastHost {
        id: toasts

        objectName: "loginToasts"
    }
}
