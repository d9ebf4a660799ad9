#include "core/richtext/delta_document.h"

#include "core/richtext/delta_attributes.h"
#include "core/storage/json_codec.h"

namespace penwick::richtext {

namespace {

const QString kInsertKey = QStringLiteral("insert");
const QString kAttributesKey = QStringLiteral("attributes");

// Line breaks of other kinds become "\n"; characters QTextDocument reserves for frames go.
QString normalizedText(const QString& text)
{
    bool clean = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\r') {
            out.append(QLatin1Char('\n'));
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (u == 0x2029) {
            out.append(QLatin1Char('\n'));
        } else if (u != 0xFDD0 && u != 0xFDD1) {
            out.append(text[i]);
        }
    }
    return out;
}

} // namespace

DeltaDocument::DeltaDocument() { ops_.push_back({QStringLiteral("\n"), {}}); }

DeltaDocument DeltaDocument::fromOps(const ValueList& ops)
{
    DeltaBuilder builder;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const Value& op = ops[i];
        if (!op.isMap())
            throw DeltaError(QStringLiteral("Operation %1 of the document is not an object.").arg(i + 1));
        const ValueMap& map = op.toMap();
        const Value* insert = map.find(kInsertKey);
        if (!insert)
            throw DeltaError(QStringLiteral("Operation %1 of the document inserts nothing.").arg(i + 1));
        ValueMap attributes;
        if (const Value* given = map.find(kAttributesKey); given && !given->isNull()) {
            if (!given->isMap())
                throw DeltaError(QStringLiteral("The attributes of operation %1 are not an object.").arg(i + 1));
            attributes = canonicalAttributes(given->toMap());
        }
        if (insert->isText()) {
            builder.insertText(normalizedText(insert->toText()), attributes);
        } else if (insert->isMap() && !insert->toMap().isEmpty() && insert->toMap().hasOnlyTextKeys()) {
            builder.insertEmbed(insert->toMap(), attributes);
        } else {
            throw DeltaError(QStringLiteral("Operation %1 inserts neither text nor an embedded object.").arg(i + 1));
        }
    }
    return builder.finish();
}

Value DeltaDocument::toValue() const
{
    ValueList list;
    list.reserve(qsizetype(ops_.size()));
    for (const DeltaOp& op : ops_) {
        ValueMap map;
        map.insert(kInsertKey, op.insert);
        if (!op.attributes.isEmpty())
            map.insert(kAttributesKey, op.attributes);
        list.append(map);
    }
    return list;
}

QByteArray DeltaDocument::toJson() const { return json::serialize(toValue()); }

QString DeltaDocument::plainText() const
{
    QString out;
    for (const DeltaOp& op : ops_) {
        if (op.isEmbed())
            out.append(QChar(QChar::ObjectReplacementCharacter));
        else
            out.append(op.insert.toText());
    }
    return out;
}

void DeltaBuilder::insertText(const QString& text, const ValueMap& attributes)
{
    if (text.isEmpty())
        return;
    if (!pendingText_.isEmpty() && pendingAttributes_ == attributes) {
        pendingText_.append(text);
        return;
    }
    flushText();
    pendingText_ = text;
    pendingAttributes_ = attributes;
}

void DeltaBuilder::insertEmbed(const ValueMap& embed, const ValueMap& attributes)
{
    flushText();
    ops_.push_back({embed, attributes});
}

void DeltaBuilder::flushText()
{
    if (pendingText_.isEmpty())
        return;
    ops_.push_back({std::move(pendingText_), std::move(pendingAttributes_)});
    pendingText_ = QString();
    pendingAttributes_ = ValueMap();
}

DeltaDocument DeltaBuilder::finish()
{
    if (pendingText_.isEmpty() || !pendingText_.endsWith(QLatin1Char('\n')))
        insertText(QStringLiteral("\n"), {});
    flushText();
    DeltaDocument document;
    document.ops_ = std::move(ops_);
    ops_.clear();
    return document;
}

} // namespace penwick::richtext
