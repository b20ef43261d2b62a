import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// "Edit formulir": the canvas saved as it changes, the status line, the preview, settings and
// menu, and the bottom bar with publishing and sharing.
Rectangle {
    id: root

    required property string formId

    signal openRequested(string location)
    signal replaceRequested(string location)
    signal backRequested

    objectName: "formBuilderScreen"
    color: VeltoColors.paper

    FormBuilderState {
        id: builderState

        formId: root.formId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onQuestionDeleted: undoToast.show()
        onShareRequested: (isPublic, title, link) => shareSheet.show(isPublic, title, link)
        onSettingsRequested: subPage.sourceComponent = settingsPage
        onOpenRequested: location => root.openRequested(location)
        onReplaceRequested: location => root.replaceRequested(location)
        onCloseRequested: root.backRequested()
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Edit formulir"
        subtitle: builderState.statusText
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "builderRetrySave"
            visible: builderState.loaded && builderState.saveState === "failed"
            glyph: Theme.iconRetry
            tooltip: "Coba simpan lagi"
            onClicked: builderState.saveNow()
        }
        IconToolButton {
            objectName: "builderPreview"
            visible: builderState.loaded
            glyph: "visibility"
            tooltip: "Pratinjau"
            onClicked: subPage.sourceComponent = previewPage
        }
        IconToolButton {
            objectName: "builderSettings"
            visible: builderState.loaded
            glyph: "tune"
            tooltip: "Pengaturan"
            onClicked: builderState.openSettings()
        }
        IconToolButton {
            id: menuButton

            objectName: "builderMenu"
            visible: builderState.loaded
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: menu.popupUnder(menuButton)
        }
    }
    SkeletonList {
        anchors.top: bar.bottom
        width: parent.width
        visible: !builderState.loaded && builderState.loadError === ""
        rowCount: 4
    }
    ErrorState {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !builderState.loaded && builderState.loadError !== ""
        error: builderState.loadError
        canRetry: true
        onRetry: builderState.retry()
    }
    BuilderCanvas {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        visible: builderState.loaded
        builder: builderState
        onAddQuestion: section => {
            typePicker.section = section;
            typePicker.open();
        }
    }
    Rectangle {
        id: bottomBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: builderState.loaded ? bottomRow.implicitHeight + 2 * Theme.spaceM : 0
        visible: builderState.loaded
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.line
        }
        RowLayout {
            id: bottomRow

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceL
            anchors.rightMargin: Theme.spaceL
            spacing: Theme.spaceM

            Pill {
                objectName: "builderPill"
                text: builderState.bottom.pill ? builderState.bottom.pill.text : ""
                tone: builderState.bottom.pill ? builderState.bottom.pill.tone : 0
            }
            Label {
                objectName: "builderBottomLine"
                Layout.fillWidth: true
                text: builderState.bottom.line ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            KitButton {
                objectName: "builderPublish"
                text: builderState.bottom.draft ? (builderState.publishing ? "Menerbitkan…" : "Terbitkan") : "Bagikan"
                glyph: builderState.bottom.draft ? "rocket_launch" : Theme.iconShare
                enabled: !builderState.publishing
                fill: FormsLook.accent
                ink: FormsLook.white
                onClicked: builderState.bottom.draft ? builderState.publish() : builderState.share()
            }
        }
    }
    KitMenu {
        id: menu

        parent: Overlay.overlay
        objectName: "builderMenuPanel"
        entries: builderState.menuEntries
        onFinished: value => {
            if (value === "delete")
                deleteDialog.open();
            else if (value !== undefined)
                builderState.menu(value);
        }
    }
    ConfirmDialog {
        id: deleteDialog

        parent: Overlay.overlay
        title: "Hapus formulir?"
        message: {
            const entries = builderState.menuEntries;
            for (let i = 0; i < entries.length; ++i)
                if (entries[i].action === "delete")
                    return entries[i].message;
            return "";
        }
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes)
                builderState.deleteConfirmed();
        }
    }
    TypePickerSheet {
        id: typePicker

        property int section: 0

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                builderState.addQuestion(typePicker.section, value);
        }
    }
    FormShareSheet {
        id: shareSheet

        parent: Overlay.overlay
    }
    Rectangle {
        id: undoToast

        function show() {
            undoToast.visible = true;
            undoTimer.restart();
        }

        objectName: "undoToast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bottomBar.top
        anchors.bottomMargin: Theme.spaceL
        visible: false
        width: undoRow.implicitWidth + 2 * Theme.spaceL
        height: Theme.sizeTap
        radius: Theme.radiusControl
        color: Theme.snackBar
        z: 5

        Timer {
            id: undoTimer

            interval: 6000
            onTriggered: undoToast.visible = false
        }
        RowLayout {
            id: undoRow

            anchors.centerIn: parent
            spacing: Theme.spaceL

            Label {
                text: "Pertanyaan dihapus"
                font: Theme.snack
                color: Theme.snackText
            }
            TextLinkButton {
                objectName: "undoDelete"
                text: "Urungkan"
                ink: Theme.snackAction
                onClicked: {
                    undoToast.visible = false;
                    builderState.undoDelete();
                }
            }
        }
    }
    // Escape and the desktop's back close the preview or the settings first, as their back
    // arrow does, before the builder itself is left.
    BackLayer {
        active: subPage.sourceComponent !== null
        onRequested: subPage.sourceComponent = null
    }
    Loader {
        id: subPage

        anchors.fill: parent
        z: 10
    }
    Component {
        id: previewPage

        FormFillScreen {
            previewJson: builderState.previewJson()
            onBackRequested: subPage.sourceComponent = null
            onDoneRequested: subPage.sourceComponent = null
        }
    }
    Component {
        id: settingsPage

        FormSettingsScreen {
            builder: builderState
            onCloseRequested: subPage.sourceComponent = null
        }
    }
}
