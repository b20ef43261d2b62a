pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// "Profil pegawai": the employee's own attendance profile, with "Ubah" to edit it.
Rectangle {
    id: root

    required property StackView stack

    signal back
    // A save went through: what shows the profile elsewhere loads again.
    signal saved

    color: VeltoColors.paper

    ProfileScreenState {
        id: profile

        objectName: "profileState"

        onSaved: root.saved()
    }
    BigAppBar {
        id: bar

        objectName: "profileBar"
        width: parent.width
        title: "Profil pegawai"
        canGoBack: true
        onBack: root.back()

        KitButton {
            objectName: "profileEdit"
            visible: profile.loaded
            glyph: Theme.iconEdit
            text: "Ubah"
            onClicked: root.stack.push(editPage, {
                    "editor": profile.edit()
                })
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.height + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: profile.reload()
        }

        ContentWidth {
            id: content

            x: Theme.spaceL
            y: Theme.spaceXs
            width: flick.width - 2 * Theme.spaceL
            height: profile.loaded ? view.implicitHeight : placeholder.implicitHeight
            maximumWidth: 720

            Item {
                width: parent.width
                height: parent.height

                Column {
                    id: placeholder

                    visible: !profile.loaded
                    width: parent.width
                    padding: Theme.spaceL

                    SkeletonList {
                        visible: profile.error.length === 0
                        width: parent.width - 2 * Theme.spaceL
                        rowCount: 4
                    }
                    ErrorNote {
                        objectName: "profileError"
                        visible: profile.error.length > 0
                        width: parent.width - 2 * Theme.spaceL
                        error: profile.error
                        canRetry: true
                        onRetry: profile.reload()
                    }
                }
                EmployeeProfileView {
                    id: view

                    visible: profile.loaded
                    width: parent.width
                    view: profile.view
                }
            }
        }
    }
    Component {
        id: editPage

        ProfileEditScreen {
            onClosed: root.stack.pop()
        }
    }
}
