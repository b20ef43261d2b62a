pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Ubah profil": the free fields, the photo, the locked identity and job data, the linked
// sign-in channels and the password.
Rectangle {
    id: root

    signal closeRequested

    // Back: edited fields ask before they are dropped.
    function leave() {
        guard.tryLeave(() => root.closeRequested());
    }

    objectName: "profileEditScreen"
    color: VeltoColors.paper
    Keys.onEscapePressed: root.leave()

    // Every way out asks while a field holds changes: the back arrow, Escape, the sidebar.
    LeaveGuard {
        id: guard

        active: editor.dirty && !editor.saving
        question: leaveDialog
        onAsked: leaveDialog.ask()
    }
    ConfirmDialog {
        id: leaveDialog

        // Its texts are set when it opens: a dialog that waits with a title and a wrapped
        // message loops over its own height.
        function ask() {
            leaveDialog.title = "Buang perubahan?";
            leaveDialog.message = "Perubahan pada profil ini belum disimpan.";
            leaveDialog.open();
        }

        objectName: "profileLeaveDialog"
        cancelLabel: "Lanjut menyunting"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: yes => {
            if (yes)
                guard.proceed();
            else
                guard.cancel();
        }
    }

    ProfileEditScreenState {
        id: editor

        objectName: "profileEditState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }

    Component.onCompleted: editor.load()

    AvatarChange {
        id: photoChange

        onPhotoReady: jpeg => editor.usePhoto(jpeg)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ProfileAppBar {
            Layout.fillWidth: true
            title: "Ubah profil"
            actionLabel: editor.loaded ? "Simpan" : ""
            busy: editor.saving
            onBack: root.leave()
            onAction: editor.save()
        }
        ErrorNote {
            objectName: "profileEditError"
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            visible: editor.error.length > 0
            error: editor.error
            canRetry: true
            onRetry: editor.load()
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            visible: editor.error.length === 0 && !editor.loaded
            rowCount: 4
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: editor.error.length > 0 || !editor.loaded
        }
        // Pulled down past its top, the form loads the document again.
        Flickable {
            id: scroller

            objectName: "profileEditScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: editor.error.length === 0 && editor.loaded
            contentHeight: form.implicitHeight + Theme.spaceXl
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            PullToRefresh {
                parent: scroller.parent
                target: scroller
                running: editor.loading
                onTriggered: editor.load()
            }

            ProfileEditForm {
                id: form

                width: Math.min(scroller.width, Theme.sizeSheetWidth + 2 * Theme.spaceL)
                x: (scroller.width - width) / 2
                editor: editor
                onPhotoRequested: photoChange.start()
            }
        }
    }
}
