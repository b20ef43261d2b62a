import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so it reaches this file's objects by id.
// qmllint disable unqualified

// "Pengaturan TTE" as a page of its own: opened from the letters screen or the Center hub, with
// its own stack for the signature pad and the screens it leads to.
Item {
    id: root

    // The opener's location; this screen reads nothing from it.
    property var route: ({})

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Pengaturan TTE"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: StackView {
            id: pages

            initialItem: LetterSettingsPage {
                stack: pages
                onBackRequested: {
                    if (root.StackView.view && root.StackView.view.depth > 1)
                        root.StackView.view.pop();
                    else
                        CenterUi.back();
                }
                onOpenRequested: screen => pages.push(CenterUi.viewFor(screen), {
                            "route": {}
                        })
            }
        }
    }
}
