#pragma once
// A real HTTP server on 127.0.0.1 at an ephemeral port, for tests of form posts. It records
// each request's raw body and answers with the status the test chose; with `hang` set it
// holds the request until the server is stopped, like a server that never answers.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

namespace testing_support {

class FormServer {
public:
    FormServer() {
        server_.Post("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            bodies_.push_back(req.body);
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            changed_.notify_all();
            if (hang_) changed_.wait(lock, [this] { return stopping_; });
            res.status = status_;
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens once bound; connections wait in its backlog until the loop runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FormServer() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/feedback"; }
    int Port() const { return port_; }

    void SetStatus(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    void SetHang(bool hang) {
        std::lock_guard lock(mutex_);
        hang_ = hang;
    }
    std::vector<std::string> Bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    std::vector<std::string> ContentTypes() const {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

    // Splits an urlencoded body into its fields, in order, decoded.
    static std::vector<std::pair<std::string, std::string>> Fields(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> out;
        size_t start = 0;
        while (start <= body.size() && !body.empty()) {
            size_t amp = body.find('&', start);
            std::string part = body.substr(start, amp == std::string::npos ? std::string::npos
                                                                             : amp - start);
            size_t eq = part.find('=');
            out.emplace_back(httplib::detail::decode_url(part.substr(0, eq), true),
                             eq == std::string::npos
                                 ? std::string()
                                 : httplib::detail::decode_url(part.substr(eq + 1), true));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        return out;
    }

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
    int status_ = 200;
    bool hang_ = false;
    bool stopping_ = false;
};

}  // namespace testing_support
