#pragma once
// Markdown export: every entry as a Markdown file, one folder per journal, so the user's
// writing can be read and kept without Penwick.

#include "core/error.h"
#include "models/entry.h"

#include <QSet>
#include <QString>

namespace penwick {

class StorageService;

namespace richtext {
class DeltaDocument;
}

// The rich text as Markdown: headings, bold, italic, strike, inline code, links, bulleted,
// numbered and check lists (nested by indent), quotes, fenced code blocks, images as links to
// their files. Underline, colours, sizes and alignment have no Markdown and are dropped, their
// text kept. Characters Markdown would read as formatting are escaped. Blocks are separated by
// a blank line; the lines of one list, quote or code block stay together.
QString markdownOf(const richtext::DeltaDocument& document);

// One entry's file: a front-matter block (title, date, tags and mood when set), the title as
// a heading, then markdownOf its content.
QString markdownFileOf(const JournalEntry& entry);

// A file or folder name made from text: no path separators or characters other systems refuse,
// no leading or trailing dots and spaces, at most 80 characters, "Untitled" when nothing is left;
// " (2)", " (3)"... added when taken already holds it (compared without case). The name is added
// to taken.
QString safeFileName(const QString& text, QSet<QString>& taken);

// Writes every entry of the stores into folder (created when missing): one subfolder per
// journal named after it, one "<title>.md" per entry in order of creation; entries whose
// journal is gone go into "Unfiled". Files of the same name are replaced. Throws penwick::Error
// naming the file that could not be written, or the record that could not be read.
struct MarkdownExportOutcome {
    qsizetype entriesWritten = 0;
    qsizetype journalFolders = 0;
    QString folder;
};
MarkdownExportOutcome exportAllToMarkdown(const StorageService& storage, const QString& folder);

// What the settings view says afterwards: "Exported 12 entries to FOLDER" ("1 entry").
QString exportSummary(const MarkdownExportOutcome& outcome);

} // namespace penwick
