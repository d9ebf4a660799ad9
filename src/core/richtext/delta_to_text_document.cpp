/*
 * Builds a QTextDocument from a canonical Delta document in one pass. Loader walks the operations
 * and splits text at each "\n". It holds the pieces of the current line until the "\n" that ends
 * it, since only that "\n" carries the line's block and list formats. endLine then opens the
 * block, joins or starts a QTextList, and inserts the pieces with character formats that depend on
 * the line's look. loadDelta runs the load so it leaves no undo history and an unmodified
 * document, then installs the embed renderer.
 */
#include "core/richtext/delta_to_text_document.h"

#include "core/richtext/embed_renderer.h"
#include "core/richtext/list_grouping.h"
#include "core/richtext/text_formats.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace penwick::richtext {

namespace {

// One piece of a line waiting for the "\n" that says how the line is formatted.
struct Piece {
    // Points into the DeltaDocument being loaded; a piece lives only until the next endLine, while
    // load still holds that document.
    const DeltaOp* op;
    QString text;  // empty for an embed
};

class Loader {
public:
    explicit Loader(QTextDocument& document) : document_(document), cursor_(&document) {}

    void load(const DeltaDocument& delta)
    {
        for (const DeltaOp& op : delta.ops()) {
            if (op.isEmbed()) {
                // An embed never holds "\n", so it always belongs to the line still open.
                pieces_.push_back({&op, {}});
                continue;
            }
            const QString& text = op.insert.toText();
            qsizetype start = 0;
            // Text "ab\ncd\n": end 2 gives piece "ab" and ends a line; start 3, end 5 gives "cd"
            // and ends a line; start 6 equals the size, so nothing is left. Every "\n" of one
            // operation ends its line with that operation's attributes.
            for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0;
                 start = end + 1, end = text.indexOf(QLatin1Char('\n'), start)) {
                // A "\n" right after another, or at the start of the text, adds no piece from this
                // operation before its line ends.
                if (end > start)
                    pieces_.push_back({&op, text.mid(start, end - start)});
                endLine(op.attributes);
            }
            if (start < text.size())
                pieces_.push_back({&op, text.mid(start)});
        }
        // A canonical document ends with "\n", so no piece is left over.
    }

private:
    void endLine(const ValueMap& lineAttributes)
    {
        const LineFormats& line = lineFormatsFor(lineAttributes);
        QTextBlockFormat blockFormat = line.block;
        // A negative id is treated here as no list; a group that is not new joins the list made
        // earlier through its object index.
        const ListGrouping::Group group = grouping_.next(line.list);
        if (group.id >= 0 && !group.isNew)
            blockFormat.setObjectIndex(lists_.value(group.id)->objectIndex());
        // A cleared document already has one empty block, so the first line formats that block
        // instead of inserting another, which would leave an empty line on top.
        if (firstLine_) {
            cursor_.setBlockFormat(blockFormat);
            cursor_.setBlockCharFormat(line.chars);
            firstLine_ = false;
        } else {
            cursor_.insertBlock(blockFormat, line.chars);
        }
        // createList makes the block just inserted the list's first item; later lines of the group
        // join it by object index.
        if (group.isNew)
            lists_.insert(group.id, cursor_.createList(listFormatFor(line.list.kind, line.list.indent)));
        // Pieces go in after the block exists, so they land in the new line; an embed becomes
        // U+FFFC formatted from its attributes and embed map.
        for (const Piece& piece : pieces_) {
            if (piece.op->isEmbed())
                cursor_.insertText(QString(QChar::ObjectReplacementCharacter),
                                   charFormatFor(piece.op->attributes, &piece.op->insert.toMap(), line.look));
            else
                cursor_.insertText(piece.text, formatFor(piece.op->attributes, line.look));
        }
        pieces_.clear();
    }

    // The formats of a line, made once for each set of line attributes in the document.
    struct LineFormats {
        ValueMap attributes;
        LineLook look;
        ListLine list;
        QTextBlockFormat block;
        QTextCharFormat chars;
    };
    // Linear search over at most kCacheSize entries; when full the cache is emptied, not trimmed.
    // A returned reference is valid only until the next call, which may clear or grow the vector.
    const LineFormats& lineFormatsFor(const ValueMap& attributes)
    {
        for (const LineFormats& known : lineFormats_)
            if (known.attributes == attributes)
                return known;
        if (lineFormats_.size() >= kCacheSize)
            lineFormats_.clear();
        const LineLook look = lineLookOf(attributes);
        // chars is the line's look with no character attributes; it becomes the block's char
        // format.
        lineFormats_.push_back(
            {attributes, look, listLineOf(attributes), blockFormatFor(attributes), charFormatFor({}, nullptr, look)});
        return lineFormats_.back();
    }

    // Text formats repeat (plain, bold, a link...): each is made once.
    struct TextFormat {
        ValueMap attributes;
        LineLook look;
        QTextCharFormat format;
    };
    const QTextCharFormat& formatFor(const ValueMap& attributes, const LineLook& look)
    {
        // Equal attributes on a different line look give a different format, so both are compared.
        for (const TextFormat& known : textFormats_)
            if (known.look == look && known.attributes == attributes)
                return known.format;
        if (textFormats_.size() >= kCacheSize)
            textFormats_.clear();
        textFormats_.push_back({attributes, look, charFormatFor(attributes, nullptr, look)});
        return textFormats_.back().format;
    }

    // Bounds the linear searches above; a document with more distinct formats rebuilds them after
    // each clear.
    static constexpr std::size_t kCacheSize = 32;

    QTextDocument& document_;
    QTextCursor cursor_;
    std::vector<Piece> pieces_;
    ListGrouping grouping_;
    QHash<int, QTextList*> lists_;
    bool firstLine_ = true;
    std::vector<LineFormats> lineFormats_;
    std::vector<TextFormat> textFormats_;
};

} // namespace

void loadDelta(QTextDocument& document, const DeltaDocument& delta)
{
    // With undo off, clear and the inserts leave no history; the earlier setting is restored
    // afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        // One edit block groups the whole load; the loader's own cursor edits inside it.
        QTextCursor batch(&document);
        batch.beginEditBlock();
        Loader(document).load(delta);
        batch.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    // Loaded content counts as unmodified, whatever the clear and inserts did to the flag.
    document.setModified(false);
    // After the content: a layout present while loading would lay out every insertion.
    EmbedRenderer::install(document);
}

} // namespace penwick::richtext
