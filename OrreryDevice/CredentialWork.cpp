#include "OrreryDevice/CredentialWork.h"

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
    {
        const std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    QMetaObject::invokeMethod(worker_, [this] { drain(); }, Qt::QueuedConnection);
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
    }
    running_ = false;
}

}  // namespace OrreryDevice
