import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Sign
import Velto.Widgets

// qmllint disable

// Signing a PDF inside the Center session gate: the flow, the letter's signing screen when it is
// the user's turn, then the result in place of the flow.
Item {
    id: root

    property var source: ({})
    property string toolId: "sign"
    property bool annotateFirst: false
    property string title: "Tanda tangani PDF"

    signal backRequested

    objectName: "signPdfPage"

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.title
    }
    StackView {
        id: pages

        anchors.fill: parent
        visible: gate.ready
    }
    Connections {
        target: gate

        function onReadyChanged() {
            if (gate.ready && pages.depth === 0)
                pages.push(flowPage);
        }
    }
    Component.onCompleted: {
        if (gate.ready)
            pages.push(flowPage);
    }

    Component {
        id: flowPage

        SignPdfScreen {
            id: flow

            source: root.source
            title: root.title
            onBackRequested: root.backRequested()
            onSigningRequested: letter => {
                const signing = pages.push(Qt.resolvedUrl("qrc:/qt/qml/Velto/Center/Letters/SignLetterScreen.qml"), {
                        "letter": letter
                    });
                let answered = false;
                signing.finished.connect(ok => {
                        answered = true;
                        flow.answerSigning(ok);
                    });
                signing.StackView.removed.connect(() => {
                        if (!answered)
                            flow.answerSigning(false);
                    });
            }
            onFinished: (letter, source, signedNow) => pages.replace(null, resultPage, {
                    "letter": letter,
                    "source": source,
                    "signedNow": signedNow
                })
        }
    }
    Component {
        id: resultPage

        SignResultScreen {
            onBackRequested: root.backRequested()
        }
    }
}
