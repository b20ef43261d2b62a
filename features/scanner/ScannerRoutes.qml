import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// The pages under "/scan": the review of a new scan.
Item {
    id: root

    required property var route

    function leave() {
        if (pages.depth > 1)
            pages.pop();
        else if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: review
    }
    ScanReviewScreen {
        id: review

        onBackRequested: root.leave()
    }
}
