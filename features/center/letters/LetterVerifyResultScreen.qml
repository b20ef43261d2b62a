import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader reaches the objects of this file by id, which the
// linter cannot follow without bound components.
// qmllint disable unqualified

// What the public verification service says about a code or a PDF file, and the comparison of a
// file the user holds with the verified letter.
Rectangle {
    id: root

    property var route
    readonly property var args: root.route && root.route.args ? root.route.args : ({})
    readonly property var view: result.verification
    readonly property var checkView: result.check

    function leave() {
        if (root.StackView.view && root.StackView.view.depth > 1)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    color: VeltoColors.paper
    Component.onCompleted: result.load()

    LetterVerifyResultState {
        id: result

        objectName: "verifyResultState"
        code: String(root.args.code ?? "")
        filePath: String(root.args.file ?? "")
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Hasil verifikasi"
        canGoBack: true
        onBack: root.leave()

        RoundIconButton {
            visible: result.valid
            glyph: Theme.iconShare
            fill: Theme.transparent
            tooltip: "Bagikan tautan verifikasi"
            Accessible.name: "Bagikan tautan verifikasi"
            onClicked: result.share()
        }
    }
    SkeletonList {
        visible: result.loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    Flickable {
        id: flick

        visible: !result.loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: compareBar.visible ? compareBar.top : parent.bottom
        contentHeight: body.implicitHeight + Theme.spaceS + Theme.spaceXxxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: result.load()
        }
        Column {
            id: body

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceML

            ErrorNote {
                objectName: "verifyError"
                visible: result.error.length > 0
                width: parent.width
                error: result.error
                canRetry: true
                onRetry: result.load()
            }
            VerifyCheckCard {
                visible: result.hasCheck
                width: parent.width
                check: root.checkView
            }
            BusyIndicator {
                visible: result.checking
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                Accessible.name: "Memeriksa berkas"
            }
            Loader {
                active: result.hasVerification && result.valid
                visible: active
                width: parent.width
                sourceComponent: VerifyResultSections {
                    view: root.view
                }
            }
            Item {
                visible: result.hasVerification && !result.valid
                width: parent.width
                height: Theme.spaceS
            }
            EmptyNote {
                objectName: "verifyUnverified"
                visible: result.hasVerification && !result.valid
                width: parent.width
                glyph: "gpp_bad"
                title: "Dokumen tidak terverifikasi"
                message: root.view.unverifiedText ?? ""
                actionControl: Component {
                    KitButton {
                        text: "Pindai lagi"
                        onClicked: root.leave()
                    }
                }
            }
            EmptyNote {
                objectName: "verifyNotFound"
                visible: result.notFound
                width: parent.width
                glyph: "search_off"
                title: "Tidak ditemukan"
                message: "Berkas ini tidak cocok dengan dokumen VELTO mana pun."
            }
        }
    }
    Rectangle {
        id: compareBar

        visible: result.valid
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: compare.implicitHeight + Theme.spaceS + Theme.spaceM
        color: VeltoColors.paper

        KitButton {
            id: compare

            objectName: "verifyCompare"
            x: Math.max(Theme.spaceL, (parent.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            enabled: !result.checking
            glyph: "checklist"
            text: "Cocokkan dengan berkas PDF saya"
            onClicked: result.pickPdf()
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
