import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Tanda tangan & PIN": the default signature and the signing PIN of the personal documents.
Rectangle {
    id: root

    // The opener's location; this page reads nothing from it.
    property var route: ({})
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: profile.failure

    color: VeltoColors.paper
    Component.onCompleted: profile.reload()

    SignatureProfileState {
        id: profile

        objectName: "signatureProfileState"
        base: "/me/documents"
    }
    SignatureProfileFlow {
        id: flow

        profile: profile
        stack: root.StackView.view
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Tanda tangan & PIN"
        // Always pushed over the documents list.
        canGoBack: true
        onBack: {
            if (root.StackView.view)
                root.StackView.view.pop();
        }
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
        contentHeight: cards.implicitHeight + Theme.spaceS + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            running: profile.loading
            onTriggered: profile.reload()
        }
        SignatureCards {
            id: cards

            objectName: "mySignatureCards"
            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            profile: profile
            onDrawRequested: flow.draw()
            onPinRequested: flow.setPin()
        }
    }
}
