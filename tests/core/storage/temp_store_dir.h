/*
 * Helpers shared by the store tests: each fixture instance gets its own temporary directory, which
 * is removed with the fixture, and names inside it are built with the same ".store" naming the
 * tests expect. The free functions build raw frame bytes by hand so tests can write files the
 * store never wrote.
 */
#pragma once
// Test fixtures for the store engine: a private directory per test, file helpers, and a
// capture of the console lines the engine prints.

#include "core/storage/frame_format.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick::testing {

class StoreDirTest : public ::testing::Test {
protected:
    QString dir() const { return tmp_.path(); }
    QString dataPath(const QString& name) const { return tmp_.path() + QLatin1Char('/') + name + QStringLiteral(".store"); }
    // Appending 'c' gives "<name>.storec" beside the data file.
    QString compactionPath(const QString& name) const { return dataPath(name) + QLatin1Char('c'); }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // A missing or unreadable file reads as empty, the same as an empty file.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // These ASSERTs return only from this helper; a caller must check HasFatalFailure to stop.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

private:
    QTemporaryDir tmp_;
};

// Collects every Qt message while alive.
class ConsoleCapture {
public:
    // The static active() pointer lets the plain-function handler reach this object, so only one
    // capture should be alive at a time.
    ConsoleCapture() { previous_ = qInstallMessageHandler(&ConsoleCapture::handle); active() = this; }
    ~ConsoleCapture() { qInstallMessageHandler(previous_); active() = nullptr; }
    const QStringList& lines() const { return lines_; }

private:
    static ConsoleCapture*& active() { static ConsoleCapture* c = nullptr; return c; }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // Every message type is kept, and the context is ignored.
        if (active())
            active()->lines_.append(message);
    }
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

// Builds a frame by hand: length, text key, raw value bytes (empty for a deletion), CRC-32.
inline QByteArray handFrame(const QByteArray& key, const QByteArray& value)
{
    QByteArray frame;
    // The length counts its own four bytes, the two header bytes and the CRC: key "ab" with a
    // 3-byte value gives 4+2+2+3+4 = 15.
    const quint32 length = quint32(4 + 2 + key.size() + value.size() + 4);
    for (int i = 0; i < 4; ++i)
        frame.append(char((length >> (8 * i)) & 0xFF));
    frame.append(char(1));
    frame.append(char(key.size()));
    frame.append(key);
    frame.append(value);
    // The CRC covers every byte before it, length included.
    const quint32 crc = frameformat::crc32(frame.constData(), std::size_t(frame.size()));
    for (int i = 0; i < 4; ++i)
        frame.append(char((crc >> (8 * i)) & 0xFF));
    return frame;
}

inline QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

inline QByteArray le64(double d)
{
    QByteArray b(8, 0);
    // The double's bytes are copied as they lie in memory, so the order is the host's.
    std::memcpy(b.data(), &d, 8);
    return b;
}

} // namespace penwick::testing
