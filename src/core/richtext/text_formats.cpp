/*
 * Translates between Delta attributes and Qt text formats. Inline attributes and embeds are kept
 * as JSON in custom char format properties, and applyLook derives the visible font, colours and
 * size from them and the line look. Line attributes map onto block format properties, and unknown
 * ones are kept as JSON extras. Lists map onto QTextLists whose kind and indentation listFormatFor
 * writes and listKindOf and listLineOf read back. Reading goes by the stored JSON and block
 * properties, not by the visible font.
 */
#include "core/richtext/text_formats.h"

#include "core/richtext/delta_attributes.h"
#include "core/storage/json_codec.h"

#include <QColor>
#include <QFont>
#include <QTextList>

namespace penwick::richtext {

namespace {

QString jsonText(const Value& value) { return QString::fromUtf8(json::serialize(value)); }

ValueMap mapFromJsonProperty(const QTextFormat& format, int property)
{
    // A missing property, unparsable JSON and JSON that is no map all give an empty map, so such a
    // format reads as having no attributes.
    const QVariant stored = format.property(property);
    if (!stored.isValid())
        return {};
    try {
        const Value value = json::parse(stored.toString());
        return value.isMap() ? value.toMap() : ValueMap{};
    } catch (const json::JsonError&) {
        return {};
    }
}

bool applies(const ValueMap& attributes, const char* key, Value* value = nullptr)
{
    // A key counts only when it is present with a value isApplicableValue accepts, and only then
    // is value written.
    const Value* found = attributes.find(QLatin1String(key));
    if (!found || !isApplicableValue(QLatin1String(key), *found))
        return false;
    if (value)
        *value = *found;
    return true;
}

// A grey that reads on light and dark backgrounds alike, behind code.
QColor codeShade() { return QColor(128, 128, 128, 40); }

void applyLook(QTextCharFormat& format, const ValueMap& attributes, const LineLook& look)
{
    Value value;
    // An applying bold attribute wins; otherwise headings of levels 1 and 2 are bold and deeper
    // ones demibold.
    if (applies(attributes, kBold))
        format.setFontWeight(QFont::Bold);
    else if (look.headingLevel == 1 || look.headingLevel == 2)
        format.setFontWeight(QFont::Bold);
    else if (look.headingLevel >= 3)
        format.setFontWeight(QFont::DemiBold);
    if (applies(attributes, kItalic))
        format.setFontItalic(true);
    if (applies(attributes, kUnderline))
        format.setFontUnderline(true);
    if (applies(attributes, kStrike))
        format.setFontStrikeOut(true);
    const bool inlineCode = applies(attributes, kCode);
    // Inline code and code-block lines both get a fixed-pitch monospace family.
    if (inlineCode || look.code) {
        format.setFontFamilies({QStringLiteral("monospace")});
        format.setFontFixedPitch(true);
    }
    if (applies(attributes, kColor, &value)) {
        // A colour string QColor cannot parse sets no foreground.
        const QColor color = QColor::fromString(value.toText());
        if (color.isValid())
            format.setForeground(color);
    }
    if (applies(attributes, kBackground, &value)) {
        const QColor color = QColor::fromString(value.toText());
        if (color.isValid())
            format.setBackground(color);
    } else if (inlineCode) {
        format.setBackground(codeShade());
    }
    double points = 0;
    if (applies(attributes, kSize, &value))
        points = pointSizeForSize(value.toText());
    // Without an explicit size, a heading takes its size from kHeadingPointSizes, and levels 3 and
    // up share the third entry: level 5 reads index min(5, 3) - 1 = 2.
    if (points <= 0 && look.headingLevel > 0)
        points = kHeadingPointSizes[std::min(look.headingLevel, 3) - 1];
    if (points > 0)
        format.setFontPointSize(points);
    if (applies(attributes, kLink, &value)) {
        format.setAnchor(true);
        format.setAnchorHref(value.toText());
        // A link is underlined even when no underline attribute applies.
        format.setFontUnderline(true);
    }
}

} // namespace

double pointSizeForSize(const QString& size)
{
    if (size == QLatin1String("small"))
        return 12;
    if (size == QLatin1String("large"))
        return 20;
    if (size == QLatin1String("huge"))
        return 30;
    // "14", "14pt" or "14px": the leading number, read as points.
    qsizetype end = 0;
    // Only the leading run of digits and dots is kept: "14px" gives "14", read as 14 points.
    while (end < size.size() && (size[end].isDigit() || size[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double points = size.left(end).toDouble(&ok);
    // A number that does not parse ("1.2.3") or lies outside 1 to 400 gives 0, which applyLook
    // treats as no size.
    return ok && points >= 1 && points <= 400 ? points : 0;
}

LineLook lineLookOf(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    LineLook look;
    const int level = format.headingLevel();
    // Levels outside 1 to kMaxHeader count as no heading.
    look.headingLevel = level >= 1 && level <= kMaxHeader ? level : 0;
    look.code = format.hasProperty(CodeBlockProperty);
    return look;
}

LineLook lineLookOf(const ValueMap& lineAttributes)
{
    LineLook look;
    Value value;
    if (applies(lineAttributes, kHeader, &value))
        look.headingLevel = int(value.toInteger());
    look.code = applies(lineAttributes, kCodeBlock);
    return look;
}

QTextCharFormat charFormatFor(const ValueMap& attributes, const ValueMap* embed, const LineLook& look)
{
    QTextCharFormat format;
    if (embed) {
        // The object type makes the character an object that isEmbedFormat recognizes, and the
        // embed map rides along as JSON.
        format.setObjectType(kEmbedObjectType);
        format.setProperty(EmbedProperty, jsonText(*embed));
    }
    // Empty attributes store no property, and inlineAttributesOf reads an empty map either way.
    if (!attributes.isEmpty())
        format.setProperty(InlineAttributesProperty, jsonText(attributes));
    // The look is applied to a fresh format, so nothing of any earlier format survives beyond what
    // the arguments carry.
    applyLook(format, attributes, look);
    return format;
}

ValueMap inlineAttributesOf(const QTextCharFormat& format)
{
    return mapFromJsonProperty(format, InlineAttributesProperty);
}

QTextCharFormat withAttributes(const QTextCharFormat& format, const ValueMap& attributes, const LineLook& look)
{
    if (isEmbedFormat(format)) {
        const ValueMap embed = embedOf(format);
        // An embed stays an embed while its attributes and look change.
        return charFormatFor(attributes, &embed, look);
    }
    return charFormatFor(attributes, nullptr, look);
}

bool isEmbedFormat(const QTextFormat& format)
{
    // Qt image objects count too, so images pasted from elsewhere are saved as image embeds.
    return format.objectType() == kEmbedObjectType || format.objectType() == QTextFormat::ImageObject;
}

ValueMap embedOf(const QTextFormat& format)
{
    if (format.objectType() == QTextFormat::ImageObject)  // an image pasted from elsewhere
        return ValueMap{{QStringLiteral("image"), format.toImageFormat().name()}};
    return mapFromJsonProperty(format, EmbedProperty);
}

ListLine listLineOf(const ValueMap& lineAttributes)
{
    ListLine line;
    Value value;
    // Any applicable list value other than ordered and bullet makes a checklist line, and only the
    // checked value sets checked.
    if (applies(lineAttributes, kList, &value)) {
        const QString& text = value.toText();
        if (text == QLatin1String(kListOrdered))
            line.kind = ListKind::Ordered;
        else if (text == QLatin1String(kListBullet))
            line.kind = ListKind::Bullet;
        else
            line.kind = ListKind::Check;
        line.checked = text == QLatin1String(kListChecked);
    }
    if (applies(lineAttributes, kIndent, &value))
        line.indent = int(value.toInteger());
    return line;
}

ListLine listLineOf(const QTextBlock& block)
{
    ListLine line;
    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    if (!list) {
        // A line outside any list keeps its indent in the block format.
        line.indent = std::max(0, format.indent());
        return line;
    }
    const auto marker = format.marker();
    // A check marker makes a checklist line, whatever the list's own kind.
    line.kind = marker != QTextBlockFormat::MarkerType::NoMarker ? ListKind::Check : listKindOf(list->format());
    line.checked = marker == QTextBlockFormat::MarkerType::Checked;
    // The list's indent is stored one higher (listFormatFor). A list made for indent 2 has indent
    // 3, so a block with indent 0 reads 3 - 1 + 0 = 2. A foreign list of indent 0 would give -1,
    // which is clamped to 0.
    line.indent = std::max(0, list->format().indent() - 1 + format.indent());
    return line;
}

ValueMap lineAttributesOf(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    // Starts from the extras blockFormatFor saved, then inserts the known attributes read from the
    // format itself.
    ValueMap out = mapFromJsonProperty(format, LineExtrasProperty);
    const int level = format.headingLevel();
    if (level >= 1 && level <= kMaxHeader)
        out.insert(kHeader, level);
    const ListLine list = listLineOf(block);
    switch (list.kind) {
    case ListKind::Ordered: out.insert(kList, kListOrdered); break;
    case ListKind::Bullet: out.insert(kList, kListBullet); break;
    case ListKind::Check: out.insert(kList, list.checked ? kListChecked : kListUnchecked); break;
    case ListKind::None: break;
    }
    if (format.hasProperty(CodeBlockProperty)) {
        const QVariant code = format.property(CodeBlockProperty);
        // A string is the code block's language; any other stored value reads as true.
        out.insert(kCodeBlock, code.typeId() == QMetaType::QString ? Value(code.toString()) : Value(true));
    }
    if (format.boolProperty(BlockquoteProperty))
        out.insert(kBlockquote, true);
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        // Only center, right and justify are written; left or no horizontal alignment adds
        // nothing.
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            out.insert(kAlign, "center");
        else if (alignment & Qt::AlignRight)
            out.insert(kAlign, "right");
        else if (alignment & Qt::AlignJustify)
            out.insert(kAlign, "justify");
    }
    if (list.indent > 0)
        out.insert(kIndent, std::min(list.indent, kMaxIndent));
    return canonicalAttributes(out);
}

QTextBlockFormat blockFormatFor(const ValueMap& lineAttributes, QTextBlockFormat base)
{
    // Every property this function manages is cleared first, so an old heading, marker or shade
    // does not linger. Other properties are kept, among them the object index that ties the block
    // to its QTextList.
    for (int property : {int(QTextFormat::HeadingLevel), int(QTextFormat::BlockAlignment), int(QTextFormat::BlockIndent),
                         int(QTextFormat::BlockMarker), int(QTextFormat::BlockLeftMargin),
                         int(QTextFormat::BlockQuoteLevel), int(QTextFormat::BackgroundBrush), int(CodeBlockProperty),
                         int(BlockquoteProperty), int(LineExtrasProperty)})
        base.clearProperty(property);
    // Every line gets 160 % proportional line height.
    base.setLineHeight(160, QTextBlockFormat::ProportionalHeight);

    ValueMap extras;
    bool isList = false;
    for (const ValueMap::Pair& pair : lineAttributes) {
        const QString key = pair.first.toText();
        const Value& value = pair.second;
        // Keys that are no line attribute, or whose value does not apply, are kept as they are in
        // JSON extras for lineAttributesOf to return.
        if (!isLineAttribute(key) || !isApplicableValue(key, value)) {
            extras.insert(pair.first, value);
        } else if (key == QLatin1String(kHeader)) {
            base.setHeadingLevel(int(value.toInteger()));
        } else if (key == QLatin1String(kList)) {
            // Ordered and bullet set nothing on the block, since their kind lives on the
            // QTextList; only checklist values set a marker.
            isList = true;
            if (value.toText() == QLatin1String(kListChecked))
                base.setMarker(QTextBlockFormat::MarkerType::Checked);
            else if (value.toText() == QLatin1String(kListUnchecked))
                base.setMarker(QTextBlockFormat::MarkerType::Unchecked);
        } else if (key == QLatin1String(kCodeBlock)) {
            base.setProperty(CodeBlockProperty, value.isText() ? QVariant(value.toText()) : QVariant(true));
            // The code shade goes on the block, behind the whole line, besides the monospace font
            // applyLook gives its characters.
            base.setBackground(codeShade());
        } else if (key == QLatin1String(kBlockquote)) {
            base.setProperty(BlockquoteProperty, true);
            base.setProperty(QTextFormat::BlockQuoteLevel, 1);
            base.setLeftMargin(16);
        } else if (key == QLatin1String(kAlign)) {
            const QString& text = value.toText();
            // Any value other than center or right becomes justify.
            base.setAlignment(text == QLatin1String("center") ? Qt::AlignHCenter
                              : text == QLatin1String("right") ? Qt::AlignRight
                                                               : Qt::AlignJustify);
        } else if (key == QLatin1String(kIndent)) {
            base.setIndent(int(value.toInteger()));
        }
    }
    // List lines keep block indent 0 because their nesting is the list's own indent, to which
    // listLineOf adds the block indent.
    if (isList)
        base.setIndent(0);
    if (!extras.isEmpty())
        base.setProperty(LineExtrasProperty, jsonText(extras));
    return base;
}

QTextListFormat listFormatFor(ListKind kind, int indent)
{
    QTextListFormat format;
    switch (kind) {
    case ListKind::Ordered:
        format.setStyle(QTextListFormat::ListDecimal);
        format.setProperty(ListKindProperty, QStringLiteral("ordered"));
        break;
    case ListKind::Check:
        // Checklists use the disc style; the checked or unchecked marker of each block shows its
        // state.
        format.setStyle(QTextListFormat::ListDisc);
        format.setProperty(ListKindProperty, QStringLiteral("check"));
        break;
    default: {
        static const QTextListFormat::Style bullets[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                         QTextListFormat::ListSquare};
        // Bullet style cycles with nesting: indent 4 gives 4 % 3 = 1, a circle.
        format.setStyle(bullets[indent % 3]);
        format.setProperty(ListKindProperty, QStringLiteral("bullet"));
        break;
    }
    }
    // Stored one higher than the line's indent, as fits and listLineOf expect: level 0 becomes 1.
    format.setIndent(indent + 1);
    return format;
}

ListKind listKindOf(const QTextListFormat& format)
{
    // The kind property written by listFormatFor decides first. Lists without it, such as pasted
    // ones, are judged by style: numbering styles are ordered and any other style is a bullet.
    const QString kind = format.stringProperty(ListKindProperty);
    if (kind == QLatin1String("ordered"))
        return ListKind::Ordered;
    if (kind == QLatin1String("check"))
        return ListKind::Check;
    if (kind == QLatin1String("bullet"))
        return ListKind::Bullet;
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return ListKind::Ordered;
    default:
        return ListKind::Bullet;
    }
}

} // namespace penwick::richtext
