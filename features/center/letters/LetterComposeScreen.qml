pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Surat keluar baru" / "Ubah surat keluar": the outgoing letter's form, saved as a draft.
Rectangle {
    id: root

    property var letter: null

    // The letter was saved: the opener shows or reloads it.
    signal saved(var letter)

    color: VeltoColors.paper
    Component.onCompleted: compose.letter = root.letter ?? {}

    LetterComposeState {
        id: compose

        objectName: "composeState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onSaved: letter => {
            root.saved(letter);
            root.StackView.view.pop();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: compose.editing ? "Ubah surat keluar" : "Surat keluar baru"
        canGoBack: true
        onBack: root.StackView.view.pop()
    }
    SkeletonList {
        visible: compose.phase === "loading"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: compose.phase === "error"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: compose.failure
        canRetry: true
        onRetry: compose.retryLoad()
    }
    Flickable {
        id: flick

        visible: compose.phase === "form"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: form.implicitHeight + 2 * Theme.spaceL
        clip: true

        LetterComposeForm {
            id: form

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            compose: compose
        }
    }
    BottomActionBar {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            objectName: "composeSave"
            width: parent.width
            text: compose.editing ? "Simpan perubahan" : "Simpan sebagai draf"
            busy: compose.saving
            hasAction: compose.phase !== "loading" && !compose.saving
            onClicked: {
                form.commitTexts();
                compose.save();
            }
        }
    }
}
