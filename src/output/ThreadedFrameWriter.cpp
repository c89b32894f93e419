/*
 * Runs a wrapped frame writer on a worker thread, fed through a bounded queue that one mutex
 * guards. Write copies each frame into a recycled buffer and queues it. Run pops the jobs, writes
 * them with the lock released and puts their buffers on the spare list. Stop sets ending_ or
 * aborting_, wakes both sides and joins the worker; Finish and Abort are built on it. Only the
 * first writer error is kept in error_.
 */
#include "output/ThreadedFrameWriter.h"

#include <algorithm>

namespace vortan {

ThreadedFrameWriter::ThreadedFrameWriter(std::unique_ptr<FrameWriter> writer, int depth)
    : writer_(std::move(writer)), depth_(static_cast<std::size_t>(std::max(1, depth))) {
    worker_ = std::thread([this] { Run(); });
}

ThreadedFrameWriter::~ThreadedFrameWriter() { Abort(); }

void ThreadedFrameWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return aborting_ || ending_ || !jobs_.empty(); });
        if (aborting_) break;
        // The wait returned without aborting_ and with no jobs, so ending_ is set and the queue is
        // drained; only now may the wrapped writer finish the file.
        if (jobs_.empty()) {
            // ending: every frame is written
            lock.unlock();
            const bool ok = writer_->Finish();
            lock.lock();
            if (!ok && !failed_) {
                failed_ = true;
                error_ = writer_->Error();
            }
            finished_ = ok;
            break;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        // After a failure the remaining jobs are popped without being written, so their buffers
        // still come back and a waiting producer is released.
        const bool ok = failed_ || writer_->Write(job.frame.View(), job.count);
        lock.lock();
        if (!ok && !failed_) {
            failed_ = true;
            error_ = writer_->Error();
        }
        spare_.push_back(std::move(job.frame));
        room_.notify_all();
    }
    room_.notify_all();
}

bool ThreadedFrameWriter::Write(const FramePixels& frame, int count) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return failed_ || aborting_ || ending_ || jobs_.size() < depth_; });
    if (failed_ || aborting_ || ending_) return false;
    Job job;
    if (!spare_.empty()) {
        job.frame = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    job.frame.Assign(frame);
    job.count = count;
    lock.lock();
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
}

void ThreadedFrameWriter::Stop(bool finish) {
    {
        std::lock_guard lock(mutex_);
        if (finish) {
            ending_ = true;
        } else {
            aborting_ = true;
            jobs_.clear();
        }
    }
    wake_.notify_all();
    room_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool ThreadedFrameWriter::Finish() {
    Stop(true);
    std::lock_guard lock(mutex_);
    if (!finished_ && !failed_) {
        failed_ = true;
        error_ = "the recording was stopped";
    }
    return finished_;
}

void ThreadedFrameWriter::Abort() {
    const bool running = worker_.joinable();
    Stop(false);
    if (running && !finished_) writer_->Abort();
}

std::string ThreadedFrameWriter::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace vortan
