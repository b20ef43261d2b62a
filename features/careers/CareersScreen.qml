import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable unqualified

// The recruitment workspace under "/careers": the home with its tabs, and the pages opened from
// it (an applicant, a filtered pipeline, a CV) on a stack of its own.
Item {
    id: root

    required property var route

    function openJob(id: string, title: string) {
        pages.push(jobPage, {
                "jobId": id,
                "title": title
            });
    }
    function openPipeline(jobId: string, title: string, stage: string) {
        pages.push(pipelinePage, {
                "jobId": jobId,
                "title": title,
                "stage": stage
            });
    }

    function openApplicant(id: string, name: string) {
        pages.push(applicantPage, {
                "applicantId": id,
                "name": name
            });
    }

    StackView {
        id: pages

        property int lastDepth: 1

        anchors.fill: parent
        initialItem: home
        // A page that closes leaves the one below it to load again.
        onDepthChanged: {
            const back = pages.depth < pages.lastDepth;
            pages.lastDepth = pages.depth;
            if (!back)
                return;
            if (pages.depth === 1)
                home.refresh();
            else {
                // The page now on top, not the one still sliding away.
                const top = pages.get(pages.depth - 1, StackView.DontLoad);
                if (top && top.reload)
                    top.reload();
            }
        }
    }
    CareersHome {
        id: home

        onBackRequested: VeltoOneAppState.router.pop()
        onApplicantRequested: (id, name) => root.openApplicant(id, name)
        onPipelineRequested: (title, stage) => root.openPipeline("", title, stage)
        onJobRequested: (id, title) => root.openJob(id, title)
        onNewJobRequested: pages.push(editorPage, {
                "openSaved": true
            })
    }
    Component {
        id: studioPage

        PosterStudioScreen {
            onBackRequested: pages.pop()
            onFinished: attached => pages.pop()
        }
    }
    Component {
        id: editorPage

        JobEditorScreen {
            id: editor

            // A new posting saved from the home opens its page.
            property bool openSaved: false

            onFinished: jobId => {
                const open = editor.openSaved && jobId !== "";
                pages.pop();
                if (open)
                    root.openJob(jobId, "");
            }
        }
    }
    Component {
        id: jobPage

        JobAdminScreen {
            onBackRequested: pages.pop()
            onApplicantRequested: (id, name) => root.openApplicant(id, name)
            onPipelineRequested: (jobId, title, stage) => root.openPipeline(jobId, title, stage)
            onReplaceRequested: id => pages.replace(jobPage, {
                        "jobId": id
                    })
            onEditRequested: job => pages.push(editorPage, {
                        "record": job
                    })
            onStudioRequested: (job, canManage) => pages.push(studioPage, {
                        "job": job,
                        "canManage": canManage
                    })
        }
    }
    Component {
        id: applicantPage

        ApplicantScreen {
            onBackRequested: pages.pop()
            onApplicantRequested: id => root.openApplicant(id, "")
            onCvRequested: (id, name) => pages.push(cvPage, {
                        "applicantId": id,
                        "name": name
                    })
        }
    }
    Component {
        id: pipelinePage

        PipelineScreen {
            onBackRequested: pages.pop()
            onApplicantRequested: (id, name) => root.openApplicant(id, name)
        }
    }
    Component {
        id: cvPage

        CvViewerScreen {
            onBackRequested: pages.pop()
        }
    }
}
