#pragma once
// Backend header of the native connection: included only by this folder's .cpp files.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <thread>

namespace rs {

// The one background thread on which every native connection of the process does its
// network work, however many are open: a bot test or a load benchmark opens hundreds.
// Started on first use, stopped when the process exits.
class NetIoThread {
public:
    static NetIoThread& instance();
    boost::asio::io_context& context() { return io_; }
    ~NetIoThread();

private:
    NetIoThread();
    boost::asio::io_context io_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::thread thread_;
};

}  // namespace rs
