/*
 * Export builds a document from the pool's and prompts' stored maps and serializes it as indented
 * JSON. Import takes that text, pasted or read by readPoolDocumentFile, through size caps and JSON
 * parsing into readDocument. readDocument checks the shape and the limits, then rebuilds the pool
 * and each prompt with fresh ids and reset usage. Parse errors and record errors both leave as
 * PoolImportError. savePoolDocument writes an export through QSaveFile under a name no existing
 * file has.
 */
#include "services/pool_exchange.h"

#include "core/id/uuid.h"
#include "core/storage/json_codec.h"
#include "models/record_reading.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace penwick {
namespace {

QString sizeLimitText()
{
    return QStringLiteral("the document is larger than %1 MB").arg(kMaxPoolDocumentBytes / (1024 * 1024));
}

// Two size checks. Counting UTF-16 units rejects an oversized text cheaply; the UTF-8 length
// catches the rest, e.g. 30 million "é" characters are 60 MB in UTF-8.
Value parseDocument(const QString& text)
{
    // Every UTF-16 unit takes at least one byte in UTF-8, so a longer text is too large unread.
    if (text.size() > kMaxPoolDocumentBytes)
        throw PoolImportError(sizeLimitText());
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > kMaxPoolDocumentBytes)
        throw PoolImportError(sizeLimitText());
    try {
        return json::parse(utf8);
    } catch (const json::JsonError& error) {
        throw PoolImportError(error.message());
    }
}

ImportedPool readDocument(const Value& document, const Clock& clock)
{
    if (!document.isMap())
        throw PoolImportError(QStringLiteral("the document is not a JSON object"));
    const ValueMap& root = document.toMap();
    const Value poolValue = root.value(QStringLiteral("pool"));
    if (!poolValue.isMap())
        throw PoolImportError(QStringLiteral("the document has no \"pool\" object"));
    const Value promptsValue = root.value(QStringLiteral("prompts"));
    // Either list type of Value passes here; each element is checked below.
    if (promptsValue.type() != Value::Type::List && promptsValue.type() != Value::Type::TextList)
        throw PoolImportError(QStringLiteral("the document has no \"prompts\" list"));
    const ValueList promptValues = promptsValue.toList();
    // The count is checked before any prompt is built. Numbers are formatted in US English, so the
    // message reads e.g. "12,000" on any system.
    if (promptValues.size() > PromptPool::kMaxPrompts) {
        throw PoolImportError(QStringLiteral("the pool has %1 prompts; a pool holds at most %2")
                                  .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(promptValues.size()),
                                       QLocale(QLocale::English, QLocale::UnitedStates).toString(PromptPool::kMaxPrompts)));
    }

    // One timestamp serves both createdAt and modifiedAt. The pool map's other fields are read as
    // written by PromptPool::fromJson.
    const QString now = clock.now().toIso8601();
    ValueMap poolMap = poolValue.toMap();
    poolMap.insert(QStringLiteral("id"), newUuid());
    poolMap.insert(QStringLiteral("createdAt"), now);
    poolMap.insert(QStringLiteral("modifiedAt"), now);
    ImportedPool imported{PromptPool::fromJson(poolMap), {}};

    imported.prompts.reserve(promptValues.size());
    // Prompts are numbered from 1 in messages. The usage fields are overwritten before fromJson,
    // and the text length is checked after it has been read.
    for (qsizetype i = 0; i < promptValues.size(); ++i) {
        const Value& element = promptValues[i];
        if (!element.isMap())
            throw PoolImportError(QStringLiteral("prompt %1 is not a JSON object").arg(i + 1));
        ValueMap promptMap = element.toMap();
        promptMap.insert(QStringLiteral("id"), newUuid());
        promptMap.insert(QStringLiteral("poolId"), imported.pool.id());
        promptMap.insert(QStringLiteral("used"), false);
        promptMap.insert(QStringLiteral("lastUsedAt"), Value());
        promptMap.insert(QStringLiteral("useCount"), 0);
        JournalPrompt prompt = JournalPrompt::fromJson(promptMap);
        if (prompt.text().size() > JournalPrompt::kMaxTextLength) {
            throw PoolImportError(QStringLiteral("prompt %1 is longer than %2 characters")
                                      .arg(i + 1)
                                      .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(JournalPrompt::kMaxTextLength)));
        }
        imported.prompts.append(std::move(prompt));
    }
    return imported;
}

} // namespace

QString poolDocument(const PromptPool& pool, const QList<JournalPrompt>& prompts)
{
    ValueList promptMaps;
    promptMaps.reserve(prompts.size());
    for (const JournalPrompt& prompt : prompts)
        promptMaps.append(prompt.toJson());
    const ValueMap document{{QStringLiteral("pool"), pool.toJson()}, {QStringLiteral("prompts"), promptMaps}};
    return QString::fromUtf8(json::serialize(document, json::Indent::TwoSpaces));
}

ImportedPool readPoolDocument(const QString& text, const Clock& clock)
{
    const Value document = parseDocument(text);
    // Only readDocument's RecordError needs converting; parseDocument already throws
    // PoolImportError, outside this try.
    try {
        return readDocument(document, clock);
    } catch (const RecordError& error) {
        throw PoolImportError(error.message());
    }
}

QString savePoolDocument(const QString& directory, const QString& poolName, const QString& document)
{
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    // Path separators, reserved characters and control characters become "_", then the ends are
    // trimmed. So "a/b: c" gives "a_b_ c", and an empty or dot-led stem gains "pool", e.g. ".x"
    // becomes "pool.x".
    QString stem = QString(poolName).replace(unsafe, QStringLiteral("_")).trimmed();
    if (stem.isEmpty() || stem.startsWith(QLatin1Char('.')))
        stem.prepend(QStringLiteral("pool"));
    const QDir dir(directory);
    QString path = dir.filePath(stem + QStringLiteral(".json"));
    // Numbering starts at 2: with "Daily.json" and "Daily (2).json" both present, the result is
    // "Daily (3).json".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).json").arg(stem).arg(n));

    // QSaveFile writes to a temporary file that commit puts in place. On a short write, commit is
    // never called and the target is not created.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
    const QByteArray bytes = document.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
    return path;
}

QString readPoolDocumentFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PoolImportError(QStringLiteral("cannot open \"%1\": %2").arg(path, file.errorString()));
    if (file.size() > kMaxPoolDocumentBytes)
        throw PoolImportError(sizeLimitText());
    // Reading at most one byte over the limit catches a file that grew after the size check,
    // without reading all of it.
    const QByteArray bytes = file.read(kMaxPoolDocumentBytes + 1);
    if (bytes.size() > kMaxPoolDocumentBytes)
        throw PoolImportError(sizeLimitText());
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError())
        throw PoolImportError(QStringLiteral("\"%1\" is not UTF-8 text").arg(QFileInfo(path).fileName()));
    return text;
}

} // namespace penwick
