#include "OrreryDevice/CredentialWork.h"

#include <QEventLoop>

#include <future>

namespace OrreryDevice {

CredentialWork::CredentialWork() {
    thread_.setObjectName(threadName);
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.start();
}

CredentialWork::~CredentialWork() {
    worker_->deleteLater();
    thread_.quit();
    thread_.wait();
}

CredentialWork& CredentialWork::shared() {
    // Never destroyed: a block may still run while the process exits.
    static auto* const queue = new CredentialWork;
    return *queue;
}

void CredentialWork::submit(std::function<void()> block) {
    unfinished_.fetch_add(1, std::memory_order_acq_rel);
    {
        const std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    QMetaObject::invokeMethod(worker_, [this] { drain(); }, Qt::QueuedConnection);
}

void CredentialWork::runOnQueue(const std::function<void()>& block) {
    if (QThread::currentThread() == &thread_) {
        block();
        return;
    }
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    // Delivered only by the loop below: the way back lives on this thread.
    QObject home;
    // The block's last touch of this frame, so that it is not left before the block is done with it.
    std::promise<void> ran;
    std::future<void> ranFuture = ran.get_future();
    submit([&] {
        try {
            block();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &home,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
        ran.set_value();
    });
    // A thread that is quitting (the application told to exit while the block runs) has every
    // loop return at once without handling events, the way back included: it waits for the
    // block without them.
    while (!done) {
        if (loop.exec() < 0) break;
    }
    ranFuture.wait();
    if (error) std::rethrow_exception(error);
}

void CredentialWork::drain() {
    // A block may wait in a local event loop (a keyring job does), which delivers the next
    // block's wake-up: that one returns here at once, and this loop runs the block after
    // the current one has finished, so blocks never overlap and keep their order.
    if (running_) return;
    running_ = true;
    while (true) {
        std::function<void()> block;
        {
            const std::lock_guard lock(mutex_);
            if (blocks_.empty()) break;
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        block();
        unfinished_.fetch_sub(1, std::memory_order_acq_rel);
    }
    running_ = false;
}

}  // namespace OrreryDevice
