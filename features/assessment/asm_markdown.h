#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velto::assessment {

// One item of a Markdown list; nesting is carried by indent alone.
struct MdListItem
{
    int indent = 0;
    bool ordered = false;
    // "•" for a bullet, the source number and "." for an ordered item.
    QString marker;
    QString text;
};

// One run of inline text with its formatting.
struct MdSpan
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool code = false;
    // The tapped target of a link; empty for plain text.
    QString link;
    friend bool operator==(const MdSpan &, const MdSpan &) = default;
};

// One block of learning-material Markdown, or one row of it as a view shows it (see md::rows).
struct MdBlock
{
    // Item is a row only: one item of a list.
    enum class Kind { Heading, Para, Code, Rule, Quote, List, Table, Item };
    Kind kind = Kind::Para;
    int level = 0;
    // Heading and paragraph text ("\n" at hard breaks), or the code verbatim.
    QString text;
    std::vector<MdBlock> children;
    QList<MdListItem> items;
    QStringList header;
    // "left", "center" or "right" per separator cell.
    QStringList aligns;
    QList<QStringList> rows;
    // A piece of a long text: its spans, scanned once where the text was parsed, whether the
    // block goes on in the next row, and whether this row goes on from the one before.
    QList<MdSpan> spans;
    bool scanned = false;
    bool joinsNext = false;
    bool continues = false;
    // Rows only. An item: its list item, with its shown marker, and whether it ends its list.
    MdListItem item;
    bool lastItem = false;
    // How many quotes the row stands in, and how many of them begin at it and end after it.
    int quote = 0;
    int quoteOpens = 0;
    int quoteCloses = 0;
    // The first row of the text or of a quote (no space above a heading there).
    bool first = false;
    // A table cut to its bounds.
    bool cut = false;
};

// The block parser and inline scanner of the material's own small Markdown: exactly the
// constructs below are recognised and anything else stays literal text; parsing never fails.
namespace md {
[[nodiscard]] std::vector<MdBlock> parse(const QString &source);
[[nodiscard]] QStringList cells(const QString &line);
[[nodiscard]] QList<MdSpan> inlineSpans(const QString &text);
// Quotes nest at most this deep; a deeper marker is text.
inline constexpr int kMaxQuoteDepth = 4;
// The blocks as the rows a view shows one by one, none larger than about pieceChars: each list
// item is a row, a quote's blocks are rows that say they stand in it, every text (paragraph,
// heading, item) longer than pieceChars is cut into pieces of at most that many characters (at
// a line break or space where one is near) scanned already, code into pieces of lines, and a
// table is cut to the bounds of core/ui/text_pieces.h with a note row after it. A view lays out
// one row at a time, so no single text holds the window however long the material is.
[[nodiscard]] std::vector<MdBlock> rows(std::vector<MdBlock> blocks, qsizetype pieceChars = 1024);
[[nodiscard]] QString unescape(const QString &text);
// The shown numbers of a list's items: one counter per indent; bullets "•", deeper ones "◦".
[[nodiscard]] QStringList shownMarkers(const QList<MdListItem> &items);
} // namespace md

class AsmMarkdownDoc;

// The top-level blocks of an AsmMarkdownDoc as list rows (role "modelData", the block's map). A
// block's rich text is made when a view first asks for its row, so a long text shown in a list
// costs only the blocks in view.
// Not final: the QML type registration derives from it.
class AsmMarkdownRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AsmMarkdownDoc")
public:
    explicit AsmMarkdownRows(AsmMarkdownDoc &doc) : m_doc(doc) {}

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    friend class AsmMarkdownDoc;
    AsmMarkdownDoc &m_doc;
};

// A Markdown text as the blocks its view draws: each block a map with "kind" ("heading",
// "para", "code", "rule", "quote", "list", "table") and its rich text already made from escaped
// spans, so no outside text is ever read as markup. The text is parsed once; a block's rich text
// is made when it is first read and again only after the size or a colour changed.
class AsmMarkdownDoc : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double fontSize MEMBER m_fontSize WRITE setFontSize NOTIFY styleChanged)
    // Link ink, inline code ink and inline code ground.
    Q_PROPERTY(QColor linkColor MEMBER m_link WRITE setLinkColor NOTIFY styleChanged)
    Q_PROPERTY(QColor codeInk MEMBER m_codeInk WRITE setCodeInk NOTIFY styleChanged)
    Q_PROPERTY(QColor codeGround MEMBER m_codeGround WRITE setCodeGround NOTIFY styleChanged)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY blocksChanged)
    // The same blocks as list rows, each made when a view shows it (long texts).
    Q_PROPERTY(velto::assessment::AsmMarkdownRows *rows READ rows CONSTANT)
public:
    explicit AsmMarkdownDoc(QObject *parent = nullptr);

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    void setFontSize(double size);
    void setLinkColor(const QColor &c);
    void setCodeInk(const QColor &c);
    void setCodeGround(const QColor &c);
    [[nodiscard]] QVariantList blocks() const;
    [[nodiscard]] AsmMarkdownRows *rows() { return &m_rows; }
    // The map of top-level block i, made on first use.
    [[nodiscard]] const QVariant &blockAt(qsizetype i) const;
    [[nodiscard]] qsizetype blockCount() const { return qsizetype(m_blocks.size()); }

    // The rich text of one inline text at size px.
    [[nodiscard]] QString html(const QString &text, double size) const;
    [[nodiscard]] QString html(const QList<MdSpan> &spans, double size) const;
    // The family name of the bundled monospace face (added once: at the program's start, or at
    // first use in a process without it).
    [[nodiscard]] static QString monoFamily();
    // A tapped link nobody took: web and mail links open outside, anything else does nothing.
    Q_INVOKABLE static bool openOutside(const QString &target);

Q_SIGNALS:
    void sourceChanged();
    void styleChanged();
    void blocksChanged();

private:
    // The style changed: every block is made again when next read.
    void restyle();
    [[nodiscard]] QVariantMap renderBlock(const MdBlock &row) const;

    void setBlocks(std::vector<MdBlock> blocks);

    // Below this many characters a material is parsed at once; a longer one on the worker pool.
    static constexpr qsizetype kParseInPlace = 64 * 1024;

    QString m_source;
    quint64 m_generation = 0;
    int m_parsing = 0;
    std::vector<MdBlock> m_blocks;
    // The made maps by block; invalid until read.
    mutable std::vector<QVariant> m_made;
    AsmMarkdownRows m_rows{*this};
    double m_fontSize = 15.5;
    QColor m_link{0xC2, 0x33, 0x0D};
    QColor m_codeInk{0x85, 0x60, 0x2F};
    QColor m_codeGround{0xF3, 0xE8, 0xD8};
};

} // namespace velto::assessment
