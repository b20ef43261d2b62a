import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Office

// The project list and then, for a project with open tasks, the task list; picked carries
// {projectId, projectName, taskId, taskTitle}.
Item {
    id: root

    signal picked(var result)
    signal failed(string message)

    function start(currentProjectId: string) {
        picker.start(currentProjectId);
    }

    ProjectTaskPicker {
        id: picker

        onProjectList: rows => {
            projects.rows = rows;
            projects.open();
        }
        onTaskList: rows => {
            tasks.rows = rows;
            tasks.open();
        }
        onPicked: result => root.picked(result)
        onFailed: message => root.failed(message)
    }
    ActionSheet {
        id: projects

        objectName: "projectSheet"
        parent: Overlay.overlay
        title: "Projek"
        onFinished: value => picker.chooseProject(value)
    }
    ActionSheet {
        id: tasks

        objectName: "taskSheet"
        parent: Overlay.overlay
        title: "Tugas (opsional)"
        onFinished: value => picker.chooseTask(value === undefined ? null : value)
    }
}
