import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The PDF of a letter or a personal document with the hash strip and "Bagikan".
Rectangle {
    id: root

    property string letterId
    property string title
    property bool preview: false
    property int version: 0
    property string expectedSha256
    property string base: "/letters"
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var hashStrip: pdf.strip

    color: LettersUi.tone("viewerGround")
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
    LetterPdfBar {
        id: bar

        width: parent.width
        title: root.title
        subtitle: pdf.subtitle
        onBack: root.StackView.view.pop()

        IconToolButton {
            visible: pdf.phase === "ready"
            glyph: Theme.iconShare
            tone: Theme.textOnDark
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
    ArcSpinner {
        anchors.centerIn: parent
        visible: pdf.phase === "loading"
        tone: Theme.textOnDark
        Accessible.name: "Mengunduh dokumen"
    }
    Rectangle {
        id: strip

        objectName: "hashStrip"
        visible: root.hashStrip.show === true
        anchors.top: bar.bottom
        width: parent.width
        height: visible ? stripRow.implicitHeight + 2 * Theme.spaceS : 0
        color: root.hashStrip.outcome === "mismatch" ? VeltoColors.badSoft : LettersUi.tone("viewerBar")

        Row {
            id: stripRow

            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: root.hashStrip.outcome === "mismatch" ? "gpp_bad" : "verified_user"
                tone: root.hashStrip.outcome === "mismatch" ? VeltoColors.bad : Theme.successOnDark
            }
            Label {
                id: hashText

                objectName: "hashText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.hashStrip.text ?? ""
                textFormat: Text.PlainText
                font: Theme.tabular(Theme.caption)
                color: root.hashStrip.outcome === "mismatch" ? VeltoColors.bad : Theme.textOnDarkMuted

                function copyHash() {
                    LettersUi.copyText(root.hashStrip.sha256);
                    VeltoOneAppState.showToast("SHA-256 disalin");
                }
                // A long press copies the whole hash; at a desk the right button does the same.
                TapHandler {
                    onLongPressed: hashText.copyHash()
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton // qmllint disable property type
                    onTapped: hashText.copyHash()
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: root.hashStrip.size ?? ""
                textFormat: Text.PlainText
                font: Theme.tabular(Theme.caption)
                color: root.hashStrip.outcome === "mismatch" ? VeltoColors.text : Theme.textOnDarkMuted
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
