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

    objectName: "profileEditScreen"
    color: VeltoColors.paper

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
            onBack: root.closeRequested()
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
        ScrollView {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: editor.error.length === 0 && editor.loaded
            contentWidth: availableWidth

            ProfileEditForm {
                width: Math.min(scroller.availableWidth, Theme.sizeSheetWidth + 2 * Theme.spaceL)
                x: (scroller.availableWidth - width) / 2
                editor: editor
                onPhotoRequested: photoChange.start()
            }
        }
    }
}
