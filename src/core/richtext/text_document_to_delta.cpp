#include "core/richtext/text_document_to_delta.h"

#include "core/richtext/delta_attributes.h"
#include "core/richtext/text_formats.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace penwick::richtext {

namespace {

struct FragmentFormat {
    ValueMap attributes;
    bool isEmbed = false;
    ValueMap embed;
};

} // namespace

DeltaDocument deltaFromTextDocument(const QTextDocument& document)
{
    DeltaBuilder builder;
    QHash<int, FragmentFormat> formats;  // by the document's format index
    QHash<int, ValueMap> lines;          // by block format index, which includes the list
    // The document's characters in one piece, indexed by position: fragments are read as views
    // of it rather than copied out one by one.
    const QString raw = document.toRawText();
    const QStringView all(raw);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's fragments follow one another from its start: their positions are summed
        // here, as asking each for its own walks the document's fragment tree every time.
        int position = block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = position;
            position += fragment.length();
            auto found = formats.constFind(fragment.charFormatIndex());
            if (found == formats.constEnd()) {
                const QTextCharFormat format = fragment.charFormat();
                FragmentFormat read{canonicalAttributes(inlineAttributesOf(format)), isEmbedFormat(format), {}};
                if (read.isEmbed)
                    read.embed = embedOf(format);
                found = formats.insert(fragment.charFormatIndex(), read);
            }
            const QStringView text = all.sliced(start, fragment.length());
            if (!found->isEmbed || found->embed.isEmpty()) {
                builder.insertText(text, found->attributes);
                continue;
            }
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == QChar::ObjectReplacementCharacter)
                    builder.insertEmbed(found->embed, found->attributes);
                else
                    builder.insertText(text.sliced(i, 1), found->attributes);
            }
        }
        const int lineFormat = block.blockFormatIndex();
        auto line = lines.constFind(lineFormat);
        if (line == lines.constEnd())
            line = lines.insert(lineFormat, lineAttributesOf(block));
        builder.insertText(u"\n", *line);
    }
    return builder.finish();
}

} // namespace penwick::richtext
