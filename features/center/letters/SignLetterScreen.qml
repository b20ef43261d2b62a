import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// Signing a letter or a personal document: the PDF and its hash check, the signature, the
// stamp, the consent, then the PIN or password.
Rectangle {
    id: root

    property var letter: ({})
    property string base: "/letters"
    property bool closedWith: false

    // The screen closes: true after a signature (or a letter no longer to sign).
    signal finished(bool ok)

    function close(ok: bool) {
        root.closedWith = ok;
        root.finished(ok);
        root.StackView.view.pop();
    }

    color: VeltoColors.paper
    Component.onCompleted: {
        sign.base = root.base;
        sign.letter = root.letter;
    }

    SignLetterState {
        id: sign

        objectName: "signState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onReauthRequested: sheet => reauth.show(sheet)
        onSucceeded: message => {
            success.message = message;
            success.open();
        }
        onFailed: (message, offerReload, closeAfter) => {
            failure.message = message;
            failure.offerReload = offerReload;
            failure.closeAfter = closeAfter;
            failure.open();
        }
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: main
    }
    Item {
        id: main

        BigAppBar {
            id: bar

            width: parent.width
            title: sign.title
            subtitle: sign.subtitle
            canGoBack: true
            onBack: root.close(false)

            RoundIconButton {
                glyph: Theme.iconRetry
                fill: Theme.transparent
                tooltip: "Muat ulang"
                Accessible.name: "Muat ulang"
                onClicked: sign.reload()
            }
        }
        Column {
            visible: sign.phase === "loading"
            anchors.centerIn: parent
            spacing: Theme.spaceM

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.visible
            }
            Label {
                text: "Mengunduh dokumen & menghitung hash…"
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
        }
        CenterErrorView {
            visible: sign.phase === "error"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.spaceL
            failure: sign.failure
            canRetry: true
            onRetry: sign.reload()
        }
        Flickable {
            id: flick

            visible: sign.phase === "ready"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: signBar.top
            contentHeight: content.implicitHeight + 2 * Theme.spaceL
            clip: true

            SignLetterContent {
                id: content

                x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
                y: Theme.spaceS
                width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                state: sign
                previewHeight: root.height * 0.42
                onDrawRequested: {
                    const pad = pages.push(Qt.resolvedUrl("SignaturePadScreen.qml"), {
                        "title": "Tanda tangan Anda"
                    });
                    pad.drawn.connect(png => sign.setDrawing(png));
                }
                onPlaceRequested: {
                    const page = pages.push(Qt.resolvedUrl("StampPlacementScreen.qml"), {
                        "args": sign.placementArgs()
                    });
                    page.placed.connect(placement => sign.setPlacement(placement));
                }
            }
        }
        BottomActionBar {
            id: signBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: sign.phase === "ready"

            AccentButton {
                objectName: "signNowButton"
                width: parent.width
                text: "Tanda tangani sekarang"
                glyph: CenterUi.glyph("draw")
                enabled: sign.hash.state !== "mismatch" // qmllint disable
                onClicked: sign.sign()
            }
        }
    }
    ReauthSheet {
        id: reauth

        parent: Overlay.overlay
    }
    SignResultDialog {
        id: success

        objectName: "signSuccess"
        good: true
        title: "Berhasil ditandatangani"
        onDismissed: root.close(true)
    }
    SignResultDialog {
        id: failure

        property bool closeAfter: false

        objectName: "signFailure"
        good: false
        title: "Belum berhasil"
        onReloadRequested: sign.reload()
        onDismissed: {
            if (failure.closeAfter)
                root.close(true);
        }
    }
}
