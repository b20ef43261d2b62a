import QtQuick
import Velto.Assessment

// qmllint disable

// The runner's question before leaving: the quiet action leaves, the filled one keeps the person
// in the test.
AsmDialog {
    id: leaveBox

    required property TestRunnerState runner
    // The screen's leave guard: a back request it holds waits for this answer.
    required property QtObject guard

    objectName: "runnerLeaveDialog"
    title: "Keluar dari tes?"
    quietLabel: "Keluar"
    filledLabel: "Lanjut mengerjakan"
    onAboutToShow: leaveBox.message = leaveBox.runner.leaveText()
    onAnswered: confirmed => {
        if (!confirmed && leaveBox.quietChosen)
            leaveBox.runner.leave();
        else if (leaveBox.guard.pending)
            leaveBox.guard.cancel();
    }
}
