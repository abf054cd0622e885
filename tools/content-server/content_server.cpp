#include "tools/content-server/content_server.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "tools/content-server/connection_drop.hpp"
#include "tools/content-server/data_folder.hpp"
#include "tools/content-server/event_batch.hpp"
#include "tools/content-server/event_store.hpp"

namespace content_server {
namespace {

using httplib::Request;
using httplib::Response;

constexpr const char* kHost = "127.0.0.1";
constexpr std::size_t kLargestPost = std::size_t{8} * 1024 * 1024;
constexpr std::size_t kHugeChunk = 64 * 1024;

bool IsLoopback(const std::string& address) {
  return address.starts_with("127.") || address == "::1" || address == "::ffff:127.0.0.1";
}

// "version", "log" or the path's first segment.
std::string RouteOf(const std::string& path) {
  if (path == "/q.php") return "log";
  const std::size_t start = path.find_first_not_of('/');
  if (start == std::string::npos) return "";
  return path.substr(start, path.find('/', start) - start);
}

void Answer(Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

struct ContentServer::Impl {
  explicit Impl(const ServerOptions& options)
      : requestedPort(options.port),
        data(options.data),
        store(options.database, EventStore::Mode::ReadWrite) {
    for (const RouteFault& f : options.faults) faults.Set(f.route, f.fault);
  }

  int requestedPort;
  DataFolder data;
  EventStore store;
  FaultTable faults;
  httplib::Server http;
  std::string serverUrl;
  std::atomic<bool> stopping{false};

  void Pause(std::int64_t milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stopping && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Answers as `answer` would, unless the route has a fault.
  template <typename AnswerFn>
  void Respond(const std::string& route, const Request& req, Response& res, AnswerFn answer) {
    const auto fault = faults.For(route);
    if (!fault) {
      answer(res);
      return;
    }
    switch (fault->kind) {
      case FaultKind::Slow:
        Pause(fault->number);
        answer(res);
        return;
      case FaultKind::Status:
        Answer(res, static_cast<int>(fault->number),
               "fault on " + route + ": status " + std::to_string(fault->number) + "\n");
        return;
      case FaultKind::Drop:
        if (!DropConnection(req.local_port, req.remote_port)) {
          std::cerr << "content-server: could not find the connection to drop\n";
        }
        res.status = 500;
        return;
      case FaultKind::Garbage: {
        answer(res);
        std::string broken = res.body.substr(0, res.body.size() / 2);
        broken += std::string_view("\xff\xfe\0<garbage>\x1b}{", 15);
        res.status = 200;
        res.body = std::move(broken);
        return;
      }
      case FaultKind::Redirect: res.set_redirect(fault->text, 302); return;
      case FaultKind::Huge: {
        auto left = std::make_shared<std::int64_t>(fault->number);
        res.status = 200;
        res.set_chunked_content_provider(
            "application/octet-stream", [this, left](std::size_t, httplib::DataSink& sink) {
              if (stopping) return false;
              if (*left <= 0) {
                sink.done();
                return true;
              }
              const auto n = static_cast<std::size_t>(
                  std::min<std::int64_t>(*left, static_cast<std::int64_t>(kHugeChunk)));
              const std::string filler(n, 'x');
              *left -= static_cast<std::int64_t>(n);
              return sink.write(filler.data(), filler.size());
            });
        return;
      }
      case FaultKind::Clear: answer(res); return;
    }
  }

  void ServeFile(const std::string& path, Response& res) {
    const auto file = data.Find(path);
    if (!file) {
      Answer(res, 404, "not found\n");
      return;
    }
    res.status = 200;
    res.set_content(data.Read(*file, serverUrl), file->contentType.c_str());
  }

  void TakeEvents(const Request& req, Response& res) {
    if (!req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
      std::cerr << "content-server: event post without a form content type refused\n";
      Answer(res, 415, "expected application/x-www-form-urlencoded\n");
      return;
    }
    std::string why;
    const auto batch = ParseEventBatch(req.body, why);
    if (!batch) {
      std::cerr << "content-server: event post refused: " << why << "\n";
      Answer(res, 400, why + "\n");
      return;
    }
    try {
      store.Store(*batch);
    } catch (const std::exception& e) {
      std::cerr << "content-server: " << e.what() << "\n";
      Answer(res, 500, "the events could not be stored\n");
      return;
    }
    Answer(res, 200, "stored " + std::to_string(batch->events.size()) + " events\n");
  }

  void SetFault(const Request& req, Response& res) {
    if (!IsLoopback(req.remote_addr)) {
      Answer(res, 403, "faults are set from this machine only\n");
      return;
    }
    const std::string route = req.get_param_value("route");
    std::string why;
    const auto fault =
        IsRouteName(route) ? ParseFault(req.get_param_value("kind"), why) : std::nullopt;
    if (!fault) {
      if (why.empty()) why = "not a route name: \"" + route + "\"";
      Answer(res, 400, why + "\n");
      return;
    }
    faults.Set(route, *fault);
    std::cerr << "content-server: fault " << route << "=" << Describe(*fault) << "\n";
    Answer(res, 200, route + "=" + Describe(*fault) + "\n");
  }

  void ListFaults(const Request& req, Response& res) {
    if (!IsLoopback(req.remote_addr)) {
      Answer(res, 403, "faults are read from this machine only\n");
      return;
    }
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [route, fault] : faults.All()) list[route] = Describe(fault);
    res.set_content(list.dump() + "\n", "application/json");
  }

  void Routes() {
    http.set_payload_max_length(kLargestPost);
    // Small answers go out at once instead of waiting for the client's acknowledgement
    // (about 40 ms a request on a kept-open connection otherwise).
    http.set_tcp_nodelay(true);
    http.set_logger([](const Request& req, const Response& res) {
      std::cerr << "content-server: " << req.method << " " << req.path << " " << res.status << "\n";
    });
    http.Post("/_admin/fault", [this](const Request& req, Response& res) { SetFault(req, res); });
    http.Get("/_admin/fault", [this](const Request& req, Response& res) { ListFaults(req, res); });
    http.Post("/q.php", [this](const Request& req, Response& res) {
      Respond("log", req, res, [&](Response& r) { TakeEvents(req, r); });
    });
    // The production path of the version files; the test path is the plain one.
    http.Get(R"(/app(/version/.*))", [this](const Request& req, Response& res) {
      const std::string path = req.matches[1];
      Respond("version", req, res, [&](Response& r) { ServeFile(path, r); });
    });
    http.Get(R"(/.*)", [this](const Request& req, Response& res) {
      Respond(RouteOf(req.path), req, res, [&](Response& r) { ServeFile(req.path, r); });
    });
  }
};

ContentServer::ContentServer(const ServerOptions& options)
    : impl_(std::make_unique<Impl>(options)) {
  impl_->Routes();
}

ContentServer::~ContentServer() = default;

int ContentServer::Bind() {
  Impl& s = *impl_;
  int port = s.requestedPort;
  if (port == 0) {
    port = s.http.bind_to_any_port(kHost);
  } else if (!s.http.bind_to_port(kHost, port)) {
    port = -1;
  }
  if (port <= 0) {
    throw std::runtime_error("cannot listen on " + std::string(kHost) + ":" +
                             std::to_string(s.requestedPort));
  }
  s.serverUrl = "http://" + std::string(kHost) + ":" + std::to_string(port);
  return port;
}

void ContentServer::Run() { impl_->http.listen_after_bind(); }

void ContentServer::Stop() {
  impl_->stopping = true;
  impl_->http.stop();
}

}  // namespace content_server
