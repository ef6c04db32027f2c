// A small HTTP/1.1 server for tests, inside the test process and on 127.0.0.1 only:
// canned answers by path (status, body, extra headers, a delay before the headers,
// or a body that ends when the connection closes), one thread per connection,
// hit counts per path. It stops promptly when destroyed.
//
//   fw::testing::TestServer server;
//   server.Set("/pic.png", TestServer::Answer(200, pngBytes));
//   downloader.Get(server.Url("/pic.png"), ...);
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fw::testing {

class TestServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    bool sendLength = true;  // false: the body ends when the connection closes
    int delayMs = 0;         // before the headers
    std::string headers;     // extra header lines, each ending in \r\n
  };
  static Route Answer(int status, std::string body, bool sendLength = true, int delayMs = 0,
                      std::string headers = "") {
    Route r;
    r.status = status;
    r.body = std::move(body);
    r.sendLength = sendLength;
    r.delayMs = delayMs;
    r.headers = std::move(headers);
    return r;
  }

  TestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0)
      throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~TestServer() {
    stop_ = true;
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    ::close(listen_);
  }

  void Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      handlers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Waits in small steps so the server stops promptly.
  bool Sleep(int ms) {
    for (int waited = 0; waited < ms && !stop_; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !stop_;
  }

  void Serve(int fd) {
    std::string request;
    char buf[4096];
    while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Route route = Answer(404, "not here");
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
      if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    if (Sleep(route.delayMs)) {
      std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " Canned\r\n" + route.headers;
      if (route.sendLength) answer += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
      answer += "Connection: close\r\n\r\n" + route.body;
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    ::close(fd);
  }

  int listen_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> handlers_;  // acceptor thread only, until joined
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

}  // namespace fw::testing
