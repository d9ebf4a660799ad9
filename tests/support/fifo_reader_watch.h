#pragma once
// FifoReaderWatch: tells whether anyone opened a FIFO for reading while it watched, and frees
// such a reader at once, so a test of code that must never wait on a FIFO fails instead of
// hanging when it does.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace penwick {

// Contract: makes the FIFO at path. A thread keeps trying to open its writing end without
// waiting, which succeeds only while a reader holds it open or waits in open(); each success
// is counted and the end closed again, so that reader sees the end of the data and goes on.
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(const QString& path) : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        watcher_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    readers_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~FifoReaderWatch() { stop(); }
    FifoReaderWatch(const FifoReaderWatch&) = delete;
    FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;

    bool made() const { return made_; }
    bool readerSeen() const { return readers_; }

    void stop()
    {
        stop_ = true;
        if (watcher_.joinable())
            watcher_.join();
    }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> readers_{false};
    std::thread watcher_;
};

} // namespace penwick
