import QtQuick
import Velto.Chat

// Opens the story viewer and the composer over the window for a strip or the stories page;
// visited() follows every return, so that the caller reloads.
Item {
    id: root

    required property StatusStripState strip

    // The viewer or the composer has closed.
    signal visited

    // The viewer on the strip's groups for that bubble; its "add" result opens the composer.
    function openViewer(bubbleIndex) {
        const viewer = viewerComponent.createObject(root);
        viewer.finished.connect(result => {
                viewer.destroy();
                root.visited();
                if (result === "add")
                    root.createStory(false);
            });
        viewer.openFor(root.strip, bubbleIndex);
    }
    function createStory(text) {
        const composer = composerComponent.createObject(root);
        composer.finished.connect(published => {
                composer.destroy();
                if (published)
                    root.strip.announcePublished();
                root.visited();
            });
        composer.openWith(text, "", "");
    }

    Component {
        id: viewerComponent

        StoryViewer {
        }
    }
    Component {
        id: composerComponent

        StoryComposer {
        }
    }
}
