import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// The pages under "/scan": the camera in the mode the location asks for ("mode=ktp" or
// "mode=buku"), then the review; "/scan/qr" is the code scanner; "/scan/review?pages=<ticket>"
// the review of pages prepared elsewhere (the camera when the ticket holds none).
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/scan")
    readonly property bool qr: root.location.split("?")[0].replace(/\/+$/, "") === "/scan/qr"
    readonly property string parkedTicket: ScanRoutes.ticketOf(root.location)
    // The review waiting for pages from a camera it opened, and whether they replace its page.
    property var askingReview: null
    property bool retaking: false

    function leave() {
        if (pages.depth > 1)
            pages.pop();
        else if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }
    function openReview(camera: var) {
        const review = pages.replace(null, reviewPage);
        review.receive(camera, false);
    }
    function openCamera(retake: bool, review: var) {
        root.askingReview = review;
        root.retaking = retake;
        pages.push(cameraPage, {
                "returnPages": true
            });
    }

    StackView {
        id: pages

        anchors.fill: parent
        Component.onCompleted: {
            if (root.qr) {
                pages.push(qrPage);
                return;
            }
            if (root.parkedTicket.length > 0 && pages.push(reviewPage).receiveParked(root.parkedTicket))
                return;
            pages.clear(StackView.Immediate);
            pages.push(cameraPage, {
                    "startMode": ScanRoutes.modeOf(root.location)
                });
        }
    }
    Component {
        id: cameraPage

        ScanCameraScreen {
            id: cameraScreen

            onBackRequested: root.leave()
            onQrRequested: pages.push(qrPage)
            onFinished: camera => {
                if (cameraScreen.returnPages) {
                    if (root.askingReview)
                        root.askingReview.receive(camera, root.retaking);
                    root.askingReview = null;
                    pages.pop();
                } else {
                    root.openReview(camera);
                }
            }
        }
    }
    Component {
        id: reviewPage

        ScanReviewScreen {
            id: reviewScreen

            onBackRequested: root.leave()
            onCameraRequested: retake => root.openCamera(retake, reviewScreen)
        }
    }
    Component {
        id: qrPage

        ScanQrScreen {
            onBackRequested: root.leave()
        }
    }
}
