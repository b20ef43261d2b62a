import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The PDF of a letter or a personal document with the hash strip and "Bagikan".
Rectangle {
    id: root

    property string letterId
    property string title
    property bool preview: false
    property int version: 0
    property string expectedSha256
    property string base: "/letters"

    color: Theme.deepInk
    Component.onCompleted: pdf.reload()

    LetterPdfState {
        id: pdf

        objectName: "pdfState"
        letterId: root.letterId
        title: root.title
        preview: root.preview
        version: root.version
        expectedSha256: root.expectedSha256
        base: root.base
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: root.title
        subtitle: pdf.subtitle
        canGoBack: true
        onBack: root.StackView.view.pop()

        RoundIconButton {
            visible: pdf.phase === "ready"
            glyph: Theme.iconShare
            fill: Theme.transparent
            tooltip: "Bagikan"
            Accessible.name: "Bagikan"
            onClicked: pdf.share()
        }
    }
    CenterErrorView {
        visible: pdf.phase === "error"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: pdf.failure
        canRetry: true
        onRetry: pdf.reload()
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: pdf.phase === "loading"
        visible: running
        Accessible.name: "Mengunduh dokumen"
    }
    Rectangle {
        id: strip

        objectName: "hashStrip"
        visible: pdf.strip.show === true
        anchors.top: bar.bottom
        width: parent.width
        height: visible ? stripRow.implicitHeight + 2 * Theme.spaceS : 0
        color: pdf.strip.outcome === "mismatch" ? VeltoColors.badSoft : Theme.nearBlack

        Row {
            id: stripRow

            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: pdf.strip.outcome === "mismatch" ? "gpp_bad" : "verified_user"
                tone: pdf.strip.outcome === "mismatch" ? VeltoColors.bad : Theme.successOnDark
            }
            Label {
                objectName: "hashText"
                anchors.verticalCenter: parent.verticalCenter
                text: pdf.strip.text ?? ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: pdf.strip.outcome === "mismatch" ? VeltoColors.bad : Theme.textOnDarkMuted

                TapHandler {
                    onLongPressed: {
                        LettersUi.copyText(pdf.strip.sha256);
                        VeltoOneAppState.showToast("SHA-256 disalin");
                    }
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: pdf.strip.size ?? ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: pdf.strip.outcome === "mismatch" ? VeltoColors.text : Theme.textOnDarkMuted
            }
        }
    }
    Loader {
        anchors.top: strip.visible ? strip.bottom : bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: pdf.phase === "ready"
        sourceComponent: LetterPdfView {
            path: pdf.path
        }
    }
}
