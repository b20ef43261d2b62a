import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The page of "Pengaturan TTE": the letters' signature profile, the stamp library and the
// administration the user's rights open.
Rectangle {
    id: root

    required property var stack
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: profile.failure

    signal backRequested
    signal openRequested(string screen)

    color: VeltoColors.paper
    Component.onCompleted: profile.reload()

    LetterSettingsState {
        id: rights
    }
    SignatureProfileState {
        id: profile

        objectName: "letterProfileState"
        base: "/letters"
        active: rights.canSign
    }
    SignatureProfileFlow {
        id: flow

        profile: profile
        stack: root.stack
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pengaturan TTE"
        canGoBack: true
        onBack: root.backRequested()
    }
    SkeletonList {
        visible: profile.loading && !profile.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: !profile.loading && !profile.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: profile.failure
        canRetry: true
        onRetry: profile.reload()
    }
    Flickable {
        id: flick

        visible: profile.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceS + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            running: profile.loading
            onTriggered: profile.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            SignatureHeader {
                visible: rights.canSign
                Layout.fillWidth: true
                name: rights.userName
                profile: profile
            }
            SignatureCards {
                objectName: "letterSignatureCards"
                visible: rights.canSign
                Layout.fillWidth: true
                profile: profile
                redrawLabel: "Gambar ulang tanda tangan"
                pinText: "PIN 6 digit dipakai untuk mengonfirmasi setiap tanda tangan atau penolakan. Tanpa PIN, konfirmasi memakai kata sandi akun Velto Center."
                pinFootnote: "5 kali salah berturut-turut akan mengunci konfirmasi sementara."
                showHash: true
                frameHeight: Theme.sizeThumb * 0.8
                onDrawRequested: flow.draw()
                onPinRequested: flow.setPin()
            }
            SectionHeader {
                visible: rights.showStamps
                Layout.fillWidth: true
                title: "Cap perusahaan"
                padTop: Theme.spaceS
            }
            SoftCard {
                visible: rights.showStamps
                Layout.fillWidth: true

                MenuRow {
                    objectName: "stampLibraryRow"
                    width: parent.width
                    glyph: "approval"
                    tone: VeltoColors.accentCenter
                    title: "Pustaka cap"
                    subtitle: rights.stampLine
                    tappable: true
                    last: true
                    onActivated: root.openRequested("StampLibraryScreen")
                }
            }
            SectionHeader {
                visible: rights.adminRows.length > 0
                Layout.fillWidth: true
                title: "Administrasi"
                padTop: Theme.spaceS
            }
            SoftCard {
                visible: rights.adminRows.length > 0
                Layout.fillWidth: true

                Column {
                    width: parent.width

                    Repeater {
                        model: rights.adminRows

                        MenuRow {
                            required property var modelData
                            required property int index

                            width: parent.width
                            glyph: modelData.icon
                            tone: VeltoColors.info
                            title: modelData.title
                            subtitle: modelData.subtitle
                            tappable: true
                            last: index === rights.adminRows.length - 1 // qmllint disable
                            onActivated: root.openRequested(modelData.screen) // qmllint disable
                        }
                    }
                }
            }
            EmptyNote {
                objectName: "settingsNothing"
                visible: rights.nothing
                Layout.fillWidth: true
                glyph: Theme.iconLock
                title: "Tidak ada pengaturan"
                message: "Peran Anda belum mencakup tanda tangan elektronik."
            }
        }
    }
}
