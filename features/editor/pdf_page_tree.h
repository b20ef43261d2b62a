#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velto::editor::pagetree {

// The page-tree library (it knows a PDF file's pages' own rotation and boxes, copies pages into
// new documents and writes them) brings a dozen libraries into the process, its TLS library and
// what that needs among them; no screen before sign-in uses it. Its code is a part of its own, a
// library the application loads (data/libvelto_pdf_pages.so) the first time a PDF file is opened
// or composed, not at start. Programs that link the application's code as one library have it
// linked in and installed before main.

// What the library says of one page: its own rotation in quarter turns 0..3 and the lower-left
// corner of its visible box, where the character boxes' user space has its origin.
struct PageFrame
{
    int rotation = 0;
    QPointF origin;
};

// A PDF file's page tree, read once.
class Tree
{
public:
    virtual ~Tree() = default;
    [[nodiscard]] virtual const std::vector<PageFrame> &frames() const = 0;
};

// A JPEG's frame as a picture object needs it.
struct Jpeg
{
    QByteArray bytes;
    int width = 0;
    int height = 0;
    int components = 3;
};

// A new document, page by page.
class Writer
{
public:
    virtual ~Writer() = default;
    // A page of size points showing the JPEG over its whole area, turned by quarterTurns; the
    // pages of one shareKey (not null) show one picture object.
    virtual void addPicture(const Jpeg &jpeg, QSizeF size, int quarterTurns,
                            const void *shareKey) = 0;
    // The source's page as it is, only its rotation attribute set to rotation quarter turns.
    virtual void addCopy(const Tree &source, int index, int rotation) = 0;
    [[nodiscard]] virtual QByteArray write() = 0;
};

// What the part makes. Both throw a std::exception when the library fails.
struct Part
{
    // Reads the file's page tree (the pages carry what they inherit, to be copied on their own).
    std::function<std::unique_ptr<Tree>(const QString &path, const QString &password)> open;
    std::function<std::unique_ptr<Writer>()> writer;
};

// The part, loaded on the first call; nullptr when it cannot be loaded (said once in the log).
[[nodiscard]] const Part *part();
// Called by the part as it is loaded.
void install(Part part);

} // namespace velto::editor::pagetree
