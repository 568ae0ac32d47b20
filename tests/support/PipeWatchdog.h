#pragma once
// Opens the other end of a named pipe once `after` has passed and again until stopped: whatever
// then waits on the pipe to open it for reading goes on and reads its end, so that a test fails
// instead of hanging. Fired() tells whether anything had the pipe open by then.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class PipeWatchdog {
public:
    PipeWatchdog(QByteArray path, std::chrono::milliseconds after)
        : thread_([this, path, after] {
              std::unique_lock lock(mutex_);
              if (stopped_.wait_for(lock, after, [this] { return done_; })) return;
              do {
                  const int end = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                  if (end >= 0) {
                      fired_ = true;
                      ::close(end);
                  }
              } while (!stopped_.wait_for(lock, std::chrono::milliseconds(100),
                                          [this] { return done_; }));
          }) {}
    ~PipeWatchdog() { Stop(); }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        stopped_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    bool Fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;  // last: it uses the members above
};
