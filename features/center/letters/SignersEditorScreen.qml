import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The signers of a draft, changed and saved on their own.
Rectangle {
    id: root

    property var letter: ({})

    // The signers were saved.
    signal saved

    color: VeltoColors.paper
    Component.onCompleted: editor.letter = root.letter

    SignersEditorState {
        id: editor

        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onSaved: {
            root.saved();
            root.StackView.view.pop();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Penanda tangan"
        canGoBack: true
        onBack: root.StackView.view.pop()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true

        Column {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            SignersBlock {
                width: parent.width
                signers: editor.signers
            }
            Label {
                width: parent.width
                text: "Posisi tanda tangan pada PDF diatur otomatis di bagian bawah surat. Atur posisi manual dari versi web bila diperlukan."
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
    }
    BottomActionBar {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            width: parent.width
            text: "Simpan"
            busy: editor.saving
            hasAction: !editor.saving
            onClicked: editor.save()
        }
    }
}
