pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The shell's five branches side by side: only the chosen one shows, and each keeps its own page
// stack while the user switches. The shell's frame (bottom bar, sidebar) wraps this.
StackLayout {
    id: root

    required property SafeGoRouter router

    objectName: "shellBranches"
    currentIndex: root.router.currentBranch

    Repeater {
        model: root.router.branchCount

        delegate: RouterStack {
            id: branch

            required property int index

            objectName: "branch" + index
            router: root.router
            stackIndex: index

            // Tells the shell whether pages or popups lie above this branch's first page.
            ShellBranchObserver {
                branch: branch.index
                pageCount: branch.depth
                scope: branch
                overlay: branch.Overlay.overlay
            }
        }
    }
}
