import QtQuick
import QtQuick.Controls
import Velto.Core

// A StackView that mirrors one of the router's stacks (the root stack or a shell branch).
StackView {
    id: root

    required property SafeGoRouter router
    // SafeGoRouter.rootStack or a branch index.
    required property int stackIndex
    // The shell's file, made when the root stack holds it: named by address, so that a stack
    // that starts signed out (the login screen) is made without compiling the shell.
    property url shellSource

    // Keeps the first keep pages and puts added on top; without animate nothing moves.
    function sync(keep: int, added: var, animate: bool) {
        const operation = animate ? StackView.PushTransition : StackView.Immediate;
        // A page with the same page key (one split area) stays and takes the new route in place,
        // so that its master keeps its state.
        const reused = added.length > 0 && added[0].pageKey ? root.get(keep) as RoutePage : null;
        if (reused && reused.route.pageKey === added[0].pageKey) {
            if (root.depth > keep + 1)
                root.pop(reused, StackView.Immediate);
            reused.route = added[0];
            keep += 1;
            added = added.slice(1);
        }
        if (keep === 0)
            root.clear(StackView.Immediate);
        else if (root.depth > keep) {
            const back = added.length === 0;
            // The view going away can still start what moves back with it (a photo flying home).
            if (back && root.currentItem)
                (root.currentItem as RoutePage)?.leaveBack();
            root.pop(root.get(keep - 1), back ? StackView.PopTransition : StackView.Immediate);
        }
        for (const page of added)
            root.push(page.shell ? root.shellSource : pageComponent, page.shell ? {
                    "router": root.router
                } : {
                    "route": page,
                    "router": root.router
                }, operation);
    }

    function follow(stack: int, keep: int, added: var, animate: bool) {
        if (stack === root.stackIndex)
            root.sync(keep, added, animate);
    }

    Component.onCompleted: {
        root.sync(0, root.router.pages(root.stackIndex), false);
        root.router.stackChanged.connect(root.follow);
    }
    Component.onDestruction: root.router.stackChanged.disconnect(root.follow)

    Component {
        id: pageComponent

        RoutePage {
        }
    }
}
