import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The pages under "/documents/mine": the list, and one document when the location names it.
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string initialId: LettersUi.myDocumentIdOf(String(root.route.location ?? ""))

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.initialId.length > 0 ? "Dokumen" : "Dokumen saya"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: Item {
            id: host

            function open(id: string) {
                pages.push(detail, {
                    "documentId": id
                });
            }

            Component.onCompleted: {
                if (root.initialId.length > 0)
                    host.open(root.initialId);
            }

            StackView {
                id: pages

                anchors.fill: parent
                initialItem: list
                onDepthChanged: {
                    if (pages.depth === 1)
                        list.refresh();
                }
            }
            MyDocumentsScreen {
                id: list

                onOpenRequested: id => host.open(id)
                onSignatureRequested: pages.push(CenterUi.viewFor("MySignatureScreen"), {
                    "route": {}
                })
            }
            Component {
                id: detail

                MyDocumentDetailScreen {
                    id: page

                    onPdfRequested: (id, title, sha) => pages.push(Qt.resolvedUrl("LetterPdfScreen.qml"), {
                            "letterId": id,
                            "title": title,
                            "expectedSha256": sha,
                            "base": "/me/documents"
                        })
                    onSignRequested: record => {
                        const signing = pages.push(Qt.resolvedUrl("SignLetterScreen.qml"), {
                            "letter": record,
                            "base": "/me/documents"
                        });
                        signing.finished.connect(ok => {
                            if (ok)
                                page.signed();
                        });
                    }
                    onRejectRequested: record => {
                        reject.target = page;
                        reject.start(record, "/me/documents");
                    }
                }
            }
            RejectFlow {
                id: reject

                property var target: null

                onDone: ok => {
                    if (ok && reject.target)
                        reject.target.reload();
                }
                onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
            }
        }
    }
}
