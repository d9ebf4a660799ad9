/*
 * Turns entries into Markdown files on disk. exportAllToMarkdown reads every journal and entry,
 * sorts both by creation time then id, names a folder per journal and a file per entry through
 * safeFileName, and writes each file from markdownFileOf. markdownFileOf puts YAML front matter
 * and a title heading above markdownOf, which splits the rich-text document into lines, groups
 * consecutive lines of one block kind and renders each group with the inline helpers. A folder or
 * file that cannot be made throws Error, leaving the files already written in place.
 */
#include "services/markdown_export.h"

#include "core/richtext/delta_attributes.h"
#include "core/richtext/delta_document.h"
#include "core/richtext/entry_content.h"
#include "core/storage/json_codec.h"
#include "core/storage/storage_service.h"
#include "models/entry_mood.h"
#include "models/journal.h"
#include "services/entry_cache.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <vector>

namespace penwick {

namespace {

using richtext::DeltaOp;

// Names are cut to this many code units before trailing dots and spaces are stripped; a " (n)"
// suffix for a duplicate is added after the cut, so it can go past the limit.
constexpr qsizetype kMaxNameLength = 80;

// One line of the document: its pieces and the attributes of the "\n" that ends it.
struct Line {
    std::vector<DeltaOp> pieces;
    ValueMap attributes;
};

// Each "\n" ends a line and gives it the attributes of the op that held it; text before it in the
// same op becomes a piece with those attributes too, and embeds join the current line. Example:
// ops "Hi" then "\n" with {header: 1} give one line, piece "Hi", attributes {header: 1}.
std::vector<Line> linesOf(const richtext::DeltaDocument& document)
{
    // Starts with one open line, so a document with no ops keeps none after the final pop.
    std::vector<Line> lines(1);
    for (const DeltaOp& op : document.ops()) {
        if (op.isEmbed()) {
            lines.back().pieces.push_back(op);
            continue;
        }
        const QString& text = op.insert.toText();
        qsizetype start = 0;
        // The <= lets text ending in "\n" finish cleanly: start then equals the size, no newline
        // is found and no empty piece is added.
        while (start <= text.size()) {
            const qsizetype newline = text.indexOf(QLatin1Char('\n'), start);
            const qsizetype end = newline < 0 ? text.size() : newline;
            if (end > start)
                lines.back().pieces.push_back({Value(text.mid(start, end - start)), op.attributes});
            if (newline < 0)
                break;
            lines.back().attributes = op.attributes;
            lines.emplace_back();
            start = newline + 1;
        }
    }
    if (lines.back().pieces.empty())
        lines.pop_back();  // nothing follows the document's last "\n"
    return lines;
}

// Counts as set unless missing, null or Bool false; an empty string or an integer 0 still counts.
bool has(const ValueMap& attributes, const char* key)
{
    const Value* value = attributes.find(QLatin1String(key));
    return value && !value->isNull() && !(value->type() == Value::Type::Bool && !value->toBool());
}

QString textOf(const ValueMap& attributes, const char* key)
{
    const Value value = attributes.value(QLatin1String(key));
    return value.isText() ? value.toText() : QString();
}

// Puts a backslash before each character of the list, the backslash included, so "a_b" becomes
// "a\_b".
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (QStringLiteral("\\`*_[]~<>").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Escapes what would start a block at the beginning of a line: "#", ">", "-", "+", "1.".
QString escapedLineStart(const QString& line)
{
    if (line.isEmpty())
        return line;
    if (QStringLiteral("#>-+").contains(line[0]))
        return QLatin1Char('\\') + line;
    // Digits count only when "." or ")" follows them: "1. Go" becomes "1\. Go", while "12 eggs"
    // stays as it is.
    qsizetype digits = 0;
    while (digits < line.size() && line[digits].isDigit())
        ++digits;
    if (digits > 0 && digits < line.size() && (line[digits] == QLatin1Char('.') || line[digits] == QLatin1Char(')')))
        return line.left(digits) + QLatin1Char('\\') + line.mid(digits);
    return line;
}

// The fence grows one backtick at a time until text no longer contains it, so it outruns every
// backtick run: "a``b" gets "```". A space pads text that starts or ends with a backtick so it
// does not join the fence.
QString codeSpan(const QString& text)
{
    QString fence = QStringLiteral("`");
    while (text.contains(fence))
        fence += QLatin1Char('`');
    const bool pad = text.startsWith(QLatin1Char('`')) || text.endsWith(QLatin1Char('`'));
    return fence + (pad ? QStringLiteral(" ") : QString()) + text + (pad ? QStringLiteral(" ") : QString()) + fence;
}

// An address with a space, parenthesis or angle bracket goes inside <...>, with < and >
// percent-encoded so they cannot close it: "a b" becomes "<a b>".
QString destination(const QString& address)
{
    if (address.contains(QLatin1Char(' ')) || address.contains(QLatin1Char('(')) || address.contains(QLatin1Char(')'))
        || address.contains(QLatin1Char('<')) || address.contains(QLatin1Char('>'))) {
        QString inner = address;
        inner.replace(QLatin1Char('<'), QStringLiteral("%3C")).replace(QLatin1Char('>'), QStringLiteral("%3E"));
        return QLatin1Char('<') + inner + QLatin1Char('>');
    }
    return address;
}

// Wraps text in a marker, keeping the spaces at either end outside it, where Markdown needs them.
QString wrapped(const QString& text, const QString& marker)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    qsizetype end = text.size();
    while (end > start && text[end - 1].isSpace())
        --end;
    // Example: "  hi " with "**" gives "  **hi** ". Text that is all spaces has nothing to mark
    // and comes back unchanged.
    if (start == end)
        return text;
    return text.left(start) + marker + text.mid(start, end - start) + marker + text.mid(end);
}

// An image embed becomes an image link; any other embed becomes an escaped "[kind]", named by its
// map's first key or "embed" when the map is empty. Text is a code span or escaped, then wrapped
// in strike, italic and bold (outermost), with a link around the lot: bold italic "hi" gives
// "***hi***".
QString inlineMarkdown(const DeltaOp& piece)
{
    if (piece.isEmbed()) {
        const ValueMap& embed = piece.insert.toMap();
        const Value image = embed.value(QStringLiteral("image"));
        if (image.isText())
            return QStringLiteral("![image](%1)").arg(destination(image.toText()));
        const QString kind = embed.isEmpty() ? QStringLiteral("embed") : embed.at(0).first.toText();
        return QStringLiteral("\\[%1\\]").arg(escaped(kind));
    }
    const QString& text = piece.insert.toText();
    const ValueMap& attributes = piece.attributes;
    QString out = has(attributes, richtext::kCode) ? codeSpan(text) : escaped(text);
    if (has(attributes, richtext::kStrike))
        out = wrapped(out, QStringLiteral("~~"));
    if (has(attributes, richtext::kItalic))
        out = wrapped(out, QStringLiteral("*"));
    if (has(attributes, richtext::kBold))
        out = wrapped(out, QStringLiteral("**"));
    const QString link = textOf(attributes, richtext::kLink);
    if (!link.isEmpty())
        out = QStringLiteral("[%1](%2)").arg(out, destination(link));
    return out;
}

QString lineText(const Line& line)
{
    QString out;
    for (const DeltaOp& piece : line.pieces)
        out += inlineMarkdown(piece);
    return out;
}

// Embeds dropped and nothing escaped, because code blocks print backslashes as they stand.
QString rawText(const Line& line)
{
    QString out;
    for (const DeltaOp& piece : line.pieces)
        out += piece.isEmbed() ? QString() : piece.insert.toText();
    return out;
}

enum class BlockKind { Paragraph, List, Quote, Code };

// When a line carries several, code wins over list and list over quote; header lines stay
// paragraphs.
BlockKind kindOf(const Line& line)
{
    if (has(line.attributes, richtext::kCodeBlock))
        return BlockKind::Code;
    if (has(line.attributes, richtext::kList))
        return BlockKind::List;
    if (has(line.attributes, richtext::kBlockquote))
        return BlockKind::Quote;
    return BlockKind::Paragraph;
}

// A non-integer indent counts as 0; integers are clamped to 0..kMaxIndent.
int indentOf(const Line& line)
{
    const Value indent = line.attributes.value(QLatin1String(richtext::kIndent));
    return indent.type() == Value::Type::Integer ? int(std::clamp<qint64>(indent.toInteger(), 0, richtext::kMaxIndent)) : 0;
}

// A JSON string literal, quotes and escapes included, which YAML reads as a double-quoted scalar,
// so a title with a colon or quote stays one value.
QString yamlText(const QString& text) { return QString::fromUtf8(json::serialize(Value(text))); }

} // namespace

// Blocks are joined by a blank line and the result ends with a newline; with no block at all the
// result is empty, which markdownFileOf uses to leave out the body.
QString markdownOf(const richtext::DeltaDocument& document)
{
    const std::vector<Line> lines = linesOf(document);
    QStringList blocks;
    for (std::size_t i = 0; i < lines.size();) {
        const BlockKind kind = kindOf(lines[i]);
        std::size_t end = i + 1;
        // A paragraph is always one line; other kinds take every following line of the same kind,
        // and code lines must also share the code-block value, so two languages side by side make
        // two fenced blocks.
        if (kind != BlockKind::Paragraph) {
            while (end < lines.size() && kindOf(lines[end]) == kind
                   && (kind != BlockKind::Code
                       || lines[end].attributes.value(QLatin1String(richtext::kCodeBlock))
                              == lines[i].attributes.value(QLatin1String(richtext::kCodeBlock))))
                ++end;
        }
        QStringList out;
        switch (kind) {
        case BlockKind::Paragraph: {
            const Line& line = lines[i];
            const Value header = line.attributes.value(QLatin1String(richtext::kHeader));
            const QString text = lineText(line);
            // Header levels are clamped to kMaxHeader. A blank plain line makes no block, so runs
            // of empty lines collapse into the single blank line between blocks.
            if (header.type() == Value::Type::Integer && header.toInteger() >= 1)
                out.append(QString(int(std::min<qint64>(header.toInteger(), richtext::kMaxHeader)), QLatin1Char('#'))
                           + QLatin1Char(' ') + text);
            else if (!text.trimmed().isEmpty())
                out.append(escapedLineStart(text));
            break;
        }
        case BlockKind::List: {
            std::map<int, int> numbers;  // by indent: the next number of an ordered list
            for (std::size_t j = i; j < end; ++j) {
                const int indent = indentOf(lines[j]);
                // Example: ordered lines at indents 0, 1, 0, 1 are numbered 1, 1, 2, 1, since the
                // third line drops the indent-1 counter.
                for (auto it = numbers.upper_bound(indent); it != numbers.end();)
                    it = numbers.erase(it);  // a shallower line ends the deeper lists
                const QString list = textOf(lines[j].attributes, richtext::kList);
                QString marker = QStringLiteral("- ");
                if (list == QLatin1String(richtext::kListOrdered))
                    marker = QStringLiteral("%1. ").arg(++numbers[indent]);
                else {
                    // A bullet or check line also resets the counter at its own indent, so a later
                    // ordered line there restarts at 1.
                    numbers.erase(indent);
                    if (list == QLatin1String(richtext::kListChecked))
                        marker = QStringLiteral("- [x] ");
                    else if (list == QLatin1String(richtext::kListUnchecked))
                        marker = QStringLiteral("- [ ] ");
                }
                // Four spaces per indent level nest an item under the one above.
                out.append(QString(indent * 4, QLatin1Char(' ')) + marker + lineText(lines[j]));
            }
            break;
        }
        case BlockKind::Quote:
            // A bare ">" between quoted lines keeps each one its own paragraph inside a single
            // quote: "> a", ">", "> b".
            for (std::size_t j = i; j < end; ++j)
                out.append((j > i ? QStringLiteral(">\n> ") : QStringLiteral("> ")) + escapedLineStart(lineText(lines[j])));
            break;
        case BlockKind::Code: {
            QString fence = QStringLiteral("```");
            QStringList code;
            for (std::size_t j = i; j < end; ++j)
                code.append(rawText(lines[j]));
            // As in codeSpan, the fence lengthens until the joined code no longer contains it, so
            // no code line can close the block early.
            while (code.join(QLatin1Char('\n')).contains(fence))
                fence += QLatin1Char('`');
            // The code-block value, when it is text, becomes the info string after the opening
            // fence; any other value leaves it empty.
            out.append(fence + textOf(lines[i].attributes, richtext::kCodeBlock));
            out += code;
            out.append(fence);
            break;
        }
        }
        if (!out.isEmpty())
            blocks.append(out.join(QLatin1Char('\n')));
        i = end;
    }
    return blocks.isEmpty() ? QString() : blocks.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

// The front matter holds the quoted title, the creation time in ISO 8601, tags as an inline list
// only when there are any, and the mood name only when one is set; the title repeats as an escaped
// level-one heading, and the body follows after a blank line.
QString markdownFileOf(const JournalEntry& entry)
{
    QStringList tags;
    for (const QString& tag : entry.tags())
        tags.append(yamlText(tag));
    QString out = QStringLiteral("---\ntitle: %1\ndate: %2\n").arg(yamlText(entry.title()), entry.createdAt().toIso8601());
    if (!entry.tags().isEmpty())
        out += QStringLiteral("tags: [%1]\n").arg(tags.join(QStringLiteral(", ")));
    if (entry.mood())
        out += QStringLiteral("mood: %1\n").arg(entryMoodName(*entry.mood()));
    out += QStringLiteral("---\n\n# %1\n").arg(escaped(entry.title()));
    const QString body = markdownOf(richtext::parseContent(entry.content()));
    if (!body.isEmpty())
        out += QLatin1Char('\n') + body;
    return out;
}

// Control characters and the listed characters become "-", whitespace collapses, and leading dots
// and spaces go, then the name is cut and trailing dots and spaces go; an empty result becomes
// "Untitled". Names compare case-folded, so after "Notes" a "notes" becomes "notes (2)", then "
// (3)" and so on; the chosen name joins taken.
QString safeFileName(const QString& text, QSet<QString>& taken)
{
    QString name;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            name += QLatin1Char('-');
        else
            name += c;
    }
    name = name.simplified();
    while (!name.isEmpty() && (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' '))))
        name.remove(0, 1);
    if (name.size() > kMaxNameLength)
        name.truncate(kMaxNameLength);
    while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    QString candidate = name;
    for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    taken.insert(candidate.toCaseFolded());
    return candidate;
}

MarkdownExportOutcome exportAllToMarkdown(const StorageService& storage, const QString& folder)
{
    QList<Journal> journals;
    // Journal values that are not maps are skipped.
    for (const StoreKey& key : storage.journalsBox().keys()) {
        const Value value = storage.journalsBox().get(key);
        if (value.isMap())
            journals.append(Journal::fromJson(value.toMap()));
    }
    QList<JournalEntry> entries = sharedEntryCache(storage.entriesBox())->all(storage.entriesBox());
    // Sorting by creation time, then id, fixes which of two same-titled entries keeps the bare
    // name and which gets " (2)".
    std::stable_sort(entries.begin(), entries.end(), [](const JournalEntry& a, const JournalEntry& b) {
        return a.createdAt() < b.createdAt() || (a.createdAt() == b.createdAt() && a.id() < b.id());
    });
    // Sorted likewise, so the oldest journal claims a shared folder name.
    std::stable_sort(journals.begin(), journals.end(), [](const Journal& a, const Journal& b) {
        return a.createdAt() < b.createdAt() || (a.createdAt() == b.createdAt() && a.id() < b.id());
    });

    MarkdownExportOutcome outcome;
    outcome.folder = folder;
    QSet<QString> takenFolders;
    QHash<QString, QString> folderOfJournal;
    for (const Journal& journal : journals)
        folderOfJournal.insert(journal.id(), safeFileName(journal.title(), takenFolders));
    QHash<QString, QSet<QString>> takenFiles;  // by folder
    QSet<QString> madeFolders;
    for (const JournalEntry& entry : entries) {
        QString sub = folderOfJournal.value(entry.journalId());
        // An empty name comes only from a journal id with no journal, since safeFileName never
        // returns one; each such id gets its own folder, "Unfiled", then "Unfiled (2)", placed
        // after any journal already named so.
        if (sub.isEmpty()) {
            sub = safeFileName(QStringLiteral("Unfiled"), takenFolders);
            folderOfJournal.insert(entry.journalId(), sub);
        }
        const QString dir = QDir(folder).filePath(sub);
        // Each folder is made once, for its first entry, so journals without entries make no
        // folder and journalFolders counts only folders that received files.
        if (!madeFolders.contains(dir)) {
            if (!QDir().mkpath(dir))
                throw Error(QStringLiteral("Could not create the folder \"%1\".").arg(dir));
            madeFolders.insert(dir);
        }
        // Names are deduplicated per folder, so one title can appear unchanged in two journals'
        // folders.
        QSet<QString>& taken = takenFiles[dir];
        const QString path = QDir(dir).filePath(safeFileName(entry.title(), taken) + QStringLiteral(".md"));
        // QSaveFile replaces path only on commit; a failed open, write or commit throws with the
        // path and reason, and earlier files stay written.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(markdownFileOf(entry).toUtf8()) < 0 || !file.commit())
            throw Error(QStringLiteral("Could not write \"%1\": %2").arg(path, file.errorString()));
        ++outcome.entriesWritten;
    }
    outcome.journalFolders = madeFolders.size();
    return outcome;
}

QString exportSummary(const MarkdownExportOutcome& outcome)
{
    // Singular only for exactly one entry; 0 reads "0 entries".
    const QString count = outcome.entriesWritten == 1 ? QStringLiteral("1 entry")
                                                      : QStringLiteral("%1 entries").arg(outcome.entriesWritten);
    return QStringLiteral("Exported %1 to %2").arg(count, outcome.folder);
}

} // namespace penwick
