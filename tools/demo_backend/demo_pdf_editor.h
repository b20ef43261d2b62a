#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's page and annotation operations of the PDF service: "overlay" draws the editor's
// marks (lines, boxes, notes and texts) onto the uploaded base PDF, and "organize" builds the
// asked page groups from the uploaded PDFs, one PDF or a ZIP of them. Setting
// VELTO_DEMO_OVERLAY_FAIL makes "overlay" fail, to show the editor's local fallback.
void installDemoPdfEditor(test::FakeBackend &backend);

} // namespace velto::demo
