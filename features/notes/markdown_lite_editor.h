#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <utility>

class QSyntaxHighlighter;
class QTextDocument;

namespace velto::notes {

class MarkdownLiteHighlighter;

// A body text after an editing rule: the new text and its selection (start == end: a cursor).
struct MdEdit
{
    QString text;
    int start = 0;
    int end = 0;
    friend bool operator==(const MdEdit &, const MdEdit &) = default;
};

// The bounds [start, end) of the line that holds offset base (UTF-16 units), without its "\n".
[[nodiscard]] std::pair<int, int> lineRange(const QString &text, int base);
// Toggles the line mark prefix ("# ", "- ", "- [ ] ") on the line of the cursor at base.
[[nodiscard]] MdEdit togglePrefix(const QString &text, int base, const QString &prefix);
// Wraps the selection in "**" pairs, or unwraps it; "****" with the cursor inside for none.
// Nothing for a selection below 0.
[[nodiscard]] std::optional<MdEdit> toggleBold(const QString &text, int start, int end);
// After a change from before to text with the cursor at base: when a line break was just typed
// after a list item, the next item's mark (or the end of the list for an empty item).
[[nodiscard]] std::optional<MdEdit> continueList(const QString &before, const QString &text,
                                                 int base);
// The plain text a note is shared as: checkboxes and bullets as symbols, headings in capitals,
// no bold marks, the trimmed title and body apart by an empty line.
[[nodiscard]] QString plainText(const QString &title, const QString &body);

// Styles document as the note body is drawn while it is edited; the highlighter belongs to the
// document.
QSyntaxHighlighter *attachHighlighter(QTextDocument *document);

// The editing rules of the note body's small markdown for its text area: toolbar actions, list
// continuation, and the faint marks and bold runs drawn while typing.
class MarkdownLiteEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The text area's document, styled while it is edited.
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)

public:
    explicit MarkdownLiteEditor(QObject *parent = nullptr);
    ~MarkdownLiteEditor() override;

    [[nodiscard]] QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);

    // A toolbar action ("Checklist", "Butir", "Tebal", "Judul bagian") on text with its
    // selection; a selection below 0 acts at the end. {text, start, end}.
    Q_INVOKABLE static QVariantMap format(const QString &action, const QString &text, int start,
                                          int end);
    // continueList() for QML: {text, start, end}, or empty when nothing changes.
    Q_INVOKABLE static QVariantMap continued(const QString &before, const QString &text,
                                             int cursor);

Q_SIGNALS:
    void documentChanged();

private:
    QPointer<QQuickTextDocument> m_document;
    QPointer<QSyntaxHighlighter> m_highlighter;
};

} // namespace velto::notes
