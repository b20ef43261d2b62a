/*
 * Answers the editor settings for one stored file and serves the script that plays the document
 * server's part. demoDriveOfficeConfig derives type, mode and addresses from the file record, the
 * signed-in user and the request, and keeps no state. The documentServerUrl it sends and the
 * script route in installDemoDriveOffice share one path, apart from the leading /v1, so they must
 * be changed together.
 */
#include "tools/demo_backend/demo_drive_store.h"

#include "tests/support/fake_backend.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

// A stand-in for the document server's browser editor: the same entry point, mounting a plain
// view of the document and firing the editor's events in order.
constexpr char kDemoDocEditorScript[] = R"JS(
window.DocsAPI = {
  DocEditor: function (id, config) {
    var ev = config.events || {};
    var el = document.getElementById(id);
    var doc = config.document || {};
    var edit = config.editorConfig && config.editorConfig.mode === 'edit';
    el.style.fontFamily = 'sans-serif';
    el.style.boxSizing = 'border-box';
    el.style.padding = '32px';
    var page = document.createElement('div');
    page.style.cssText = 'max-width:720px;margin:0 auto;background:#fff;color:#242424;' +
      'padding:40px;border-radius:8px;box-shadow:0 2px 10px rgba(0,0,0,.08)';
    var h = document.createElement('h2');
    h.textContent = doc.title || 'Dokumen';
    var p = document.createElement('p');
    p.textContent = (edit ? 'Server dokumen demo: mode edit.' : 'Server dokumen demo: mode baca.');
    page.appendChild(h);
    page.appendChild(p);
    // A plain-text document shows its own lines, as the real server's text view does.
    if (typeof config.demoText === 'string') {
      var body = document.createElement('pre');
      body.style.cssText = 'white-space:pre-wrap;font:15px/1.6 sans-serif;margin:16px 0 0';
      body.textContent = config.demoText;
      page.appendChild(body);
    }
    el.appendChild(page);
    setTimeout(function () { if (ev.onAppReady) ev.onAppReady(); }, 50);
    setTimeout(function () { if (ev.onDocumentReady) ev.onDocumentReady(); }, 300);
  }
};
)JS";

std::string officeText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void demoDriveOfficeConfig(const Json &file, const DriveStore &store,
                           const test::RecordedRequest &req, test::Responder r)
{
    const std::string name = officeText(file, "name");
    // The addresses below are built on the host the client itself named, so they lead back to this
    // backend on whatever port it was reached.
    const std::string host = req.header("host").toStdString();
    // True for an admin as well, who thereby gets edit mode on files of others.
    const bool own = officeText(file, "ownerId") == officeText(store.me, "id") ||
                     officeText(store.me, "role") == "admin";
    // For "Laporan.XLSX" this gives "xlsx". Without a dot, find_last_of returns npos, and npos + 1
    // wraps to 0, so the whole name in lower case is taken and the type below becomes "word".
    const std::string ext =
        QString::fromStdString(name.substr(name.find_last_of('.') + 1)).toLower().toStdString();
    // The key joins id and updatedAt, so a changed file gets a new key and is not taken for the
    // earlier document. The type tests match only the start of the extension, so xls, xlsx and
    // xlsm all become "cell".
    Json config = {
        {"document",
         {{"fileType", ext},
          {"key", officeText(file, "id") + "-" + officeText(file, "updatedAt")},
          {"title", name},
          {"url",
           "http://" + host + "/v1/drive/api/files/" + officeText(file, "id") + "/download"}}},
        {"documentType",
         ext.rfind("xls", 0) == 0 ? "cell" : (ext.rfind("ppt", 0) == 0 ? "slide" : "word")},
        {"editorConfig", {{"mode", own ? "edit" : "view"}, {"lang", "id"}}},
        {"type", "desktop"}};
    // The stand-in editor has no document to fetch: a text file's lines come with its settings.
    if (ext == "txt" || ext == "csv")
        config["demoText"] =
            QString::fromUtf8(store.bytes.value(QString::fromStdString(officeText(file, "id"))))
                .toStdString();
    r.json(200, {{"documentServerUrl", "http://" + host + "/v1/drive/api/docserver"},
                 {"config", config}});
}

void installDemoDriveOffice(test::FakeBackend &backend)
{
    backend.on("GET", u"/drive/api/docserver/web-apps/apps/api/documents/api.js"_s,
               [](const auto &, test::Responder r) {
                   r.text(200, QByteArray(kDemoDocEditorScript),
                          "application/javascript; charset=utf-8");
               });
}

} // namespace velto::demo
