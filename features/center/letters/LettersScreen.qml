import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// "Persuratan & TTE": letters to sign, dispositions, outgoing, incoming and all letters, with
// the "Buat surat" choice. Opened as "LetterCreateScreen" it starts with that choice.
Item {
    id: root

    required property var route
    readonly property string tabKey: root.route && root.route.args && root.route.args.tab !== undefined ? String(root.route.args.tab) : ""
    readonly property bool startWithCreate: root.route && root.route.screen === "LetterCreateScreen"

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Persuratan & TTE"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: screen

            // The tab whose letter is open, reloaded when the user comes back.
            property string openedFrom
            property bool refreshOnReturn: false

            function openLetter(id: string, from: string) {
                screen.openedFrom = from;
                pages.push(Qt.resolvedUrl("LetterDetailScreen.qml"), {
                    "route": {
                        "args": {
                            "id": id
                        }
                    }
                });
            }
            function openCreate() {
                createSheet.rows = LettersUi.createChoices().map(choice => Object.assign({ // qmllint disable
                        "color": LettersUi.tone(choice.tone)
                    }, choice));
                createSheet.open();
            }
            function startCreate(kind: string) {
                const composer = kind !== "out" && kind !== "in" ? pages.push(Qt.resolvedUrl("LetterFromAssetsScreen.qml"), {
                    "route": {}
                }) : pages.push(Qt.resolvedUrl(kind === "in" ? "IncomingLetterScreen.qml" : "LetterComposeScreen.qml"), {
                    "letter": null
                });
                // Back from the creation, saved or not, every tab is loaded again.
                screen.refreshOnReturn = true;
                composer.saved.connect(letter => {
                    if (letter && letter.id)
                        Qt.callLater(() => screen.openLetter(String(letter.id), ""));
                });
            }

            color: VeltoColors.paper
            Component.onCompleted: {
                // After the page's own entrance, so that the sheet is not closed by it.
                if (root.startWithCreate) // qmllint disable unqualified
                    Qt.callLater(screen.openCreate);
            }

            LettersScreenState {
                id: letters

                objectName: "lettersState"
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
                onDepthChanged: {
                    if (pages.depth !== 1)
                        return;
                    if (screen.refreshOnReturn) {
                        screen.refreshOnReturn = false;
                        letters.refreshAll();
                    } else if (screen.openedFrom.length > 0) {
                        letters.returnedTo(screen.openedFrom);
                    }
                    screen.openedFrom = "";
                }
            }
            LettersMain {
                id: main

                state: letters
                // Read again when the tabs change: the permissions that give them may arrive
                // after the page opens.
                initialTab: letters.tabs.length > 0 ? letters.tabIndexOf(root.tabKey) : 0 // qmllint disable unqualified
                onOpened: (id, from) => screen.openLetter(id, from)
                onCreateRequested: screen.openCreate()
                onBackRequested: {
                    if (root.StackView.view && root.StackView.view.depth > 1) // qmllint disable unqualified
                        root.StackView.view.pop();
                    else
                        CenterUi.back();
                }
                onSignRequested: letter => {
                    screen.openedFrom = "sign";
                    pages.push(Qt.resolvedUrl("SignLetterScreen.qml"), {
                        "letter": letter,
                        "base": "/letters"
                    });
                }
                onRejectRequested: letter => reject.start(letter, "/letters")
                onSettingsRequested: {
                    screen.refreshOnReturn = true;
                    pages.push(CenterUi.viewFor("LetterSettingsScreen"), {
                        "route": {}
                    });
                }
                onVerifyRequested: pages.push(CenterUi.viewFor("LetterVerifyScreen"), {
                    "route": {}
                })
            }
            RejectFlow {
                id: reject

                onDone: ok => {
                    if (ok)
                        letters.returnedTo("sign");
                }
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ActionSheet {
                id: createSheet

                objectName: "createSheet"
                parent: Overlay.overlay
                title: "Buat surat"
                onFinished: value => {
                    if (value !== undefined)
                        screen.startCreate(value);
                }
            }
            ToastHost {
                id: toasts

                anchors.fill: parent
            }
        }
    }
}
