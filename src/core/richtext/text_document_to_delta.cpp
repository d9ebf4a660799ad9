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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            auto found = formats.constFind(fragment.charFormatIndex());
            if (found == formats.constEnd()) {
                const QTextCharFormat format = fragment.charFormat();
                FragmentFormat read{canonicalAttributes(inlineAttributesOf(format)), isEmbedFormat(format), {}};
                if (read.isEmbed)
                    read.embed = embedOf(format);
                found = formats.insert(fragment.charFormatIndex(), read);
            }
            const QString text = fragment.text();
            if (!found->isEmbed || found->embed.isEmpty()) {
                builder.insertText(text, found->attributes);
                continue;
            }
            for (QChar c : text) {
                if (c == QChar::ObjectReplacementCharacter)
                    builder.insertEmbed(found->embed, found->attributes);
                else
                    builder.insertText(QString(c), found->attributes);
            }
        }
        const int lineFormat = block.blockFormatIndex();
        auto line = lines.constFind(lineFormat);
        if (line == lines.constEnd())
            line = lines.insert(lineFormat, lineAttributesOf(block));
        builder.insertText(QStringLiteral("\n"), *line);
    }
    return builder.finish();
}

} // namespace penwick::richtext
