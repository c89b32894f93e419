#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "output/FrameWriter.h"

namespace vortan {

// Hands the frames to another writer that runs on a thread of its own, so that the
// next picture is drawn while this one is encoded. Write copies the frame and returns
// at once unless `depth` frames are already waiting; then it waits for room, so a
// slow encoder holds the drawing back instead of filling the memory.
class ThreadedFrameWriter final : public FrameWriter {
public:
    explicit ThreadedFrameWriter(std::unique_ptr<FrameWriter> writer, int depth = 4);
    // Aborts a recording that was not finished.
    ~ThreadedFrameWriter() override;
    ThreadedFrameWriter(const ThreadedFrameWriter&) = delete;
    ThreadedFrameWriter& operator=(const ThreadedFrameWriter&) = delete;

    bool Write(const FramePixels& frame, int count) override;
    // Waits until every frame is written and the file is finished.
    bool Finish() override;
    // Drops the frames still waiting and aborts the writer.
    void Abort() override;
    std::string Error() const override;

private:
    struct Job {
        FrameBuffer frame;
        int count = 0;
    };
    void Run();
    void Stop(bool finish);

    std::unique_ptr<FrameWriter> writer_;
    std::size_t depth_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the worker: a job or the end
    std::condition_variable room_;     // the producer: room in the queue
    std::deque<Job> jobs_;
    std::vector<FrameBuffer> spare_;   // buffers of written frames, used again
    bool ending_ = false;
    bool aborting_ = false;
    bool failed_ = false;
    bool finished_ = false;
    std::string error_;
    std::thread worker_;
};

}  // namespace vortan
