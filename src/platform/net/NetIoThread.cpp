/*
 * Starts the io thread once io_ and work_ exist; work_ keeps run() from returning while idle,
 * until the destructor stops and joins.
 */
#ifndef __EMSCRIPTEN__
#include "platform/net/NetIoThread.hpp"

namespace rs {

NetIoThread& NetIoThread::instance() {
    static NetIoThread thread;
    return thread;
}

NetIoThread::NetIoThread() : work_(io_.get_executor()), thread_([this] { io_.run(); }) {}

NetIoThread::~NetIoThread() {
    work_.reset();
    io_.stop();
    thread_.join();
}

}  // namespace rs
#endif
