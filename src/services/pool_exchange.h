#pragma once
// The pool exchange document: one prompt pool and its prompts as JSON text, which the user
// copies out of Penwick and pastes (or opens from a file) to add the pool again, here or on
// another machine. Imported text is untrusted: it is read whole and checked before anything
// is added.

#include "core/error.h"
#include "core/time/clock.h"
#include "models/journal_prompt.h"
#include "models/prompt_pool.h"

#include <QList>
#include <QString>

namespace penwick {

// A document that cannot be imported; the message says why, for the "Import failed: " bar.
class PoolImportError : public Error {
public:
    using Error::Error;
};

// A pool read from a document, with fresh ids, ready to be added.
struct ImportedPool {
    PromptPool pool;
    QList<JournalPrompt> prompts;
};

// The largest document read, in UTF-8 bytes.
inline constexpr qint64 kMaxPoolDocumentBytes = 50LL * 1024 * 1024;

// {"pool": the pool's stored map, "prompts": the prompts' stored maps, usage included}, keys in
// stored order, indented by two spaces per level.
QString poolDocument(const PromptPool& pool, const QList<JournalPrompt>& prompts);

// Reads a document: the pool with a new id, created and modified now, everything else as
// written; each prompt with a new id, the new pool's id and its usage reset (unused, never
// used, count 0), its text, category, weight, cooldown and creation time as written.
// Throws PoolImportError for text that is not such a document (not JSON, over
// kMaxPoolDocumentBytes or nested too deep, no "pool" object or "prompts" list, a record
// that does not read, a prompt text over JournalPrompt::kMaxTextLength, more than
// PromptPool::kMaxPrompts prompts).
ImportedPool readPoolDocument(const QString& text, const Clock& clock);

// Saves document into directory as poolName + ".json" (characters a file name cannot hold
// become "_"), never over an existing file: the next free "name (2).json", "name (3).json"...
// Returns the path written. Throws Error when the file cannot be written; nothing is left half
// written.
QString savePoolDocument(const QString& directory, const QString& poolName, const QString& document);

// The text of the document file at path, for the import dialog. Throws PoolImportError when it
// cannot be read, is over kMaxPoolDocumentBytes or is not UTF-8 text.
QString readPoolDocumentFile(const QString& path);

} // namespace penwick
