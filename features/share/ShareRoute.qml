import QtQuick
import QtQuick.Controls
import Velto.Chat
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Drive
import Velto.Share
import Velto.Widgets

// qmllint disable

// The page at "/share?id=<id>": the share screen, with the pages its targets open above it.
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/share")

    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }
    // The story composer over the window; a published story is confirmed here. It takes the
    // focus, so that Escape closes the composer instead of going back past the share screen.
    function openStory(path: string, text: string) {
        const composer = storyComposer.createObject(root, {
                "focus": true
            });
        composer.finished.connect(published => {
                composer.destroy();
                if (published)
                    VeltoOneAppState.showToast("Status dibagikan", false);
            });
        composer.openWith(false, path, text);
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: ShareTargetScreen {
            location: root.location
            onCloseRequested: root.leave()
            onUnavailable: label => pages.push(unavailablePage, {
                        "route": root.route
                    })
            onStoryRequested: (path, text) => root.openStory(path, text)
            onDriveAiRequested: files => pages.push(driveAiPage, {
                        "files": files
                    })
            onReimburse: paths => pages.push(reimbursePage, {
                    "files": paths
                })
        }
    }
    Component {
        id: reimbursePage

        // The claim form with the shared files as its receipts, once the Center session is there.
        Item {
            id: claim

            property var files: []

            CenterSessionGate {
                id: gate

                anchors.fill: parent
                title: "Reimburse"
            }
            Loader {
                anchors.fill: parent
                active: gate.ready
                sourceComponent: ReimbursementFormView {
                    files: claim.files
                    onClosed: result => pages.pop()
                }
            }
        }
    }
    Component {
        id: unavailablePage

        FeatureUnavailablePage {
            function leave() {
                pages.pop();
            }
        }
    }
    Component {
        id: storyComposer

        StoryComposer {
        }
    }
    Component {
        id: driveAiPage

        DriveAiScreen {
            onClosed: pages.pop()
            onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
            onOpenFile: file => VeltoOneAppState.router.push("/drive?file=" + encodeURIComponent(String(file.id ?? "")))
            onGenerate: pages.push(driveGeneratePage)
        }
    }
    Component {
        id: driveGeneratePage

        DriveGenerateScreen {
            onClosed: pages.pop()
            onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
            onOpenFile: file => VeltoOneAppState.router.push("/drive?file=" + encodeURIComponent(String(file.id ?? "")))
        }
    }
}
