import QtQuick
import Velto.Core
import Velto.Widgets

// The page of the router's shell: the shown branch with its pages and, while the window has no
// sidebar and a branch root shows, the bottom bar over the content's lower edge.
Item {
    id: root

    required property SafeGoRouter router
    // The shell's rules (items, whether the bar shows, the inset it takes).
    readonly property AppShellState shell: shellState

    // A back request from the window: true when the shell took it (it went to the home
    // branch); otherwise the caller handles it as usual.
    function handleBack(): bool {
        return shellState.handleBack();
    }

    objectName: "appShell"

    AppShellState {
        id: shellState

        router: root.router
    }
    ShellBranches {
        id: branches

        // The content runs on under the bar; pages leave ShellInsets.bottom free at their end.
        anchors.fill: parent
        router: root.router
    }
    ShellScrollWatch {
        target: branches
    }
    NavBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: shellState.barShown
        shell: shellState
        currentBranch: root.router.currentBranch
    }
}
