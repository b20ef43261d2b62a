import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The delegates are components that repeaters create; a bound component cannot be created by
// them, so they reach the page's state by id.
// qmllint disable unqualified

// One HR employee: the profile with contact tiles and the employment and personal cards, and,
// with a pay right, the compensation tab; the menu "Lainnya" edits, changes the photo, deletes.
Rectangle {
    id: root

    property string employeeId
    property var initialRecord: ({})
    property int tab: 0

    signal closed

    color: VeltoColors.paper

    EmployeeProfileState {
        id: profile

        objectName: "employeeProfileState"
        initialRecord: root.initialRecord
        employeeId: root.employeeId
        onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onClosed: root.closed()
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

            objectName: "employeeBar"
            width: parent.width
            title: profile.title
            canGoBack: true
            onBack: root.closed()

            ExportAction {
                visible: profile.phase === "ready" && profile.canExport
                path: profile.exportPath
                formats: ["pdf"]
                baseName: profile.exportBase
            }
            KitToolButton {
                objectName: "employeeMenu"
                visible: profile.phase === "ready" && profile.menu.length > 0
                ToolTip.text: "Lainnya"
                ToolTip.visible: hovered
                Accessible.name: "Lainnya"
                onClicked: menuSheet.open()

                contentItem: KitIcon {
                    glyph: "more_vert"
                }
            }
        }
        KitTabBar {
            id: tabs

            objectName: "employeeTabs"
            visible: profile.phase === "ready" && profile.canComp
            anchors.top: bar.bottom
            width: parent.width
            currentIndex: root.tab
            onCurrentIndexChanged: root.tab = tabs.currentIndex

            Repeater {
                model: ["Profil", "Kompensasi"]

                delegate: KitTabButton {
                    id: tabButton

                    required property string modelData

                    width: tabs.width / 2
                    text: tabButton.modelData
                    Accessible.name: tabButton.text
                }
            }
        }
        Item {
            anchors.top: tabs.visible ? tabs.bottom : bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            SkeletonList {
                visible: profile.phase === "loading"
                anchors.fill: parent
                rowCount: 3
            }
            CenterErrorView {
                visible: profile.phase === "failed"
                anchors.fill: parent
                failure: profile.failure
                canRetry: true
                onRetry: profile.load()
            }
            Flickable {
                id: scroller

                objectName: "employeeProfile"
                visible: profile.phase === "ready" && root.tab === 0
                anchors.fill: parent
                contentHeight: column.implicitHeight + 2 * Theme.spaceL
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                onDragEnded: {
                    if (scroller.contentY < -Theme.spaceXl)
                        profile.load();
                }

                ColumnLayout {
                    id: column

                    x: Theme.spaceL
                    y: Theme.spaceL
                    width: scroller.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    AvatarCircle {
                        Layout.alignment: Qt.AlignHCenter // qmllint disable
                        size: 92
                        source: (profile.head.avatar ?? "").length > 0 ? AuthImage.source(profile.head.avatar) : "" // qmllint disable
                        initials: profile.head.initials ?? "?" // qmllint disable
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: profile.head.name ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.heading
                        color: VeltoColors.text
                    }
                    Label {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: profile.head.role ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                    }
                    StatusPill {
                        Layout.alignment: Qt.AlignHCenter // qmllint disable
                        status: profile.head.status ?? "" // qmllint disable
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        Layout.alignment: Qt.AlignHCenter // qmllint disable
                        spacing: Theme.spaceS

                        Repeater {
                            model: profile.contacts

                            delegate: QuickAction {
                                required property var modelData

                                objectName: "contact_" + modelData.kind
                                width: 78
                                glyph: modelData.glyph
                                label: modelData.label
                                tone: VeltoColors.info
                                onClicked: profile.contact(modelData.kind) // qmllint disable
                            }
                        }
                    }
                    CardSection {
                        Layout.fillWidth: true
                        title: "Kepegawaian"

                        Repeater {
                            model: profile.workRows

                            delegate: InfoRow {
                                required property var modelData

                                width: parent.width
                                label: modelData.label
                                value: modelData.value
                                copyable: modelData.copyable
                            }
                        }
                    }
                    CardSection {
                        Layout.fillWidth: true
                        title: "Pribadi"

                        Repeater {
                            model: profile.personalRows

                            delegate: InfoRow {
                                required property var modelData

                                width: parent.width
                                label: modelData.label
                                value: modelData.value
                                copyable: modelData.copyable
                            }
                        }
                    }
                }
            }
            Loader {
                anchors.fill: parent
                active: profile.phase === "ready" && profile.canComp && root.tab === 1

                sourceComponent: CompensationView {
                    employeeId: root.employeeId // qmllint disable
                    onFormRequested: form => pages.push(formPage.createObject(null, {
                                    "form": form
                                }))
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                }
            }
        }
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                pages.pop(); // qmllint disable
                shownForm.destroy();
            }
        }
    }
    ActionSheet {
        id: menuSheet

        objectName: "employeeMenuSheet"
        parent: Overlay.overlay
        title: "Lainnya"
        rows: profile.menu
        onFinished: value => {
            if (value === "edit")
                profile.edit();
            else if (value === "avatar")
                photoSheet.open();
            else if (value === "delete")
                confirm.open();
        }
    }
    ActionSheet {
        id: photoSheet

        parent: Overlay.overlay
        title: "Foto profil"
        rows: [{
                "id": "camera",
                "label": "Ambil foto",
                "icon": "photo_camera"
            }, {
                "id": "gallery",
                "label": "Dari galeri",
                "icon": "photo_library"
            }]
        onFinished: value => {
            if (value === "camera" || value === "gallery")
                profile.changePhoto(value);
        }
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Hapus karyawan?"
        message: (profile.head.name ?? "") + " akan dihapus dari direktori." // qmllint disable
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                profile.remove();
        }
    }
    ToastHost {
        id: toasts
    }
}
