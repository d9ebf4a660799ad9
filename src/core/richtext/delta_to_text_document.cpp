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
                pieces_.push_back({&op, {}});
                continue;
            }
            const QString& text = op.insert.toText();
            qsizetype start = 0;
            for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0;
                 start = end + 1, end = text.indexOf(QLatin1Char('\n'), start)) {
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
        const LineLook look = lineLookOf(lineAttributes);
        QTextBlockFormat blockFormat = blockFormatFor(lineAttributes);
        const ListGrouping::Group group = grouping_.next(listLineOf(lineAttributes));
        if (group.id >= 0 && !group.isNew)
            blockFormat.setObjectIndex(lists_.value(group.id)->objectIndex());
        const QTextCharFormat lineCharFormat = charFormatFor({}, nullptr, look);
        if (firstLine_) {
            cursor_.setBlockFormat(blockFormat);
            cursor_.setBlockCharFormat(lineCharFormat);
            firstLine_ = false;
        } else {
            cursor_.insertBlock(blockFormat, lineCharFormat);
        }
        if (group.isNew)
            lists_.insert(group.id, cursor_.createList(listFormatFor(listLineOf(lineAttributes).kind,
                                                                     listLineOf(lineAttributes).indent)));
        for (const Piece& piece : pieces_) {
            if (piece.op->isEmbed())
                cursor_.insertText(QString(QChar::ObjectReplacementCharacter),
                                   charFormatFor(piece.op->attributes, &piece.op->insert.toMap(), look));
            else
                cursor_.insertText(piece.text, formatFor(piece.op->attributes, look));
        }
        pieces_.clear();
    }

    // Neighbouring pieces mostly share their formats: keep the last one made.
    const QTextCharFormat& formatFor(const ValueMap& attributes, const LineLook& look)
    {
        if (!lastFormatValid_ || !(lastAttributes_ == attributes) || !(lastLook_ == look)) {
            lastFormat_ = charFormatFor(attributes, nullptr, look);
            lastAttributes_ = attributes;
            lastLook_ = look;
            lastFormatValid_ = true;
        }
        return lastFormat_;
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    std::vector<Piece> pieces_;
    ListGrouping grouping_;
    QHash<int, QTextList*> lists_;
    bool firstLine_ = true;
    bool lastFormatValid_ = false;
    ValueMap lastAttributes_;
    LineLook lastLook_;
    QTextCharFormat lastFormat_;
};

} // namespace

void loadDelta(QTextDocument& document, const DeltaDocument& delta)
{
    EmbedRenderer::install(document);
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        QTextCursor batch(&document);
        batch.beginEditBlock();
        Loader(document).load(delta);
        batch.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

} // namespace penwick::richtext
