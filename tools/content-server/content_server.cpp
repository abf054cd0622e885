#include "tools/content-server/content_server.hpp"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "tools/content-server/body_budget.hpp"
#include "tools/content-server/data_folder.hpp"
#include "tools/content-server/event_batch.hpp"
#include "tools/content-server/event_store.hpp"
#include "tools/content-server/fault_access.hpp"
#include "tools/content-server/file_answer.hpp"
#include "tools/content-server/form_fields.hpp"
#include "tools/content-server/request_target.hpp"
#include "tools/content-server/wake_timer.hpp"

namespace content_server {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kPlainText = "text/plain; charset=utf-8";
constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr std::size_t kHugeChunk = 64 * 1024;
// Connections are spread over these event loops; a request's own work (opening a file, one
// SQLite transaction) is short, so a few loops keep every connection answered.
constexpr unsigned kEventLoops = 4;
// A connection that sends or takes nothing for this long is closed, so clients that hold
// connections without using them give their places back.
constexpr unsigned kIdleSeconds = 30;

// What a request is answered with, before it becomes a response of the HTTP library.
struct Reply {
  int status = 200;
  std::string contentType = kPlainText;
  std::string body;
  std::optional<OpenFile> file;   // set: the body is this file, sent from disk
  bool garbled = false;           // with `file`: its first half, then kGarbageTail
  std::string location;           // sent as Location when set
  std::string retryAfter;         // sent as Retry-After when set
  std::int64_t fillerBytes = -1;  // >= 0: that many filler bytes, no declared length
  bool bodyThenClose = false;     // the body with no declared length, then the connection closes
};

Reply Text(int status, std::string text) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(text);
  return reply;
}

// What one request has sent so far, kept between the library's calls for that request. It
// is made when the request line arrives, so it knows the target as the client sent it.
struct Exchange {
  Exchange(std::string target, BodyBudget& budget) : rawTarget(std::move(target)), held(budget) {}

  std::string rawTarget;       // the request line's target, escapes and query included
  std::string path;            // rawTarget's path, decoded (DecodedPath)
  bool begun = false;          // the headers have been looked at
  std::string body;            // what has arrived of the body
  BodyBudget::Share held;      // the body's bytes, counted against the server's bound
  bool waited = false;         // a slow fault has already held it
  bool answered = false;       // the wait is over and the request was answered
  bool formEventPost = false;  // an event post with a form body, held by a slow fault
};

// Bytes sent without a declared length: `left` bytes of filler, or, with `body`, that body.
struct Filler {
  std::int64_t left = 0;
  const std::atomic<bool>* stopping = nullptr;
  std::string body;
};

ssize_t WriteFiller(void* cls, std::uint64_t position, char* buffer, std::size_t most) {
  auto& filler = *static_cast<Filler*>(cls);
  if (*filler.stopping) return MHD_CONTENT_READER_END_WITH_ERROR;
  if (filler.left <= 0) return MHD_CONTENT_READER_END_OF_STREAM;
  const auto n = static_cast<std::size_t>(
      std::min<std::int64_t>(filler.left, static_cast<std::int64_t>(std::min(most, kHugeChunk))));
  if (filler.body.empty())
    std::memset(buffer, 'x', n);
  else
    std::memcpy(buffer, filler.body.data() + position, n);
  filler.left -= static_cast<std::int64_t>(n);
  return static_cast<ssize_t>(n);
}

void FreeFiller(void* cls) { delete static_cast<Filler*>(cls); }

bool IsLoopback(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    sockaddr_in in{};
    std::memcpy(&in, address, sizeof(in));
    // The address arrives in network order; once converted, its first number is the top byte, and
    // the whole 127 block is loopback.
    return (ntohl(in.sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    sockaddr_in6 in6{};
    std::memcpy(&in6, address, sizeof(in6));
    const auto* bytes = in6.sin6_addr.s6_addr;
    // An IPv4 client can show up as an IPv6 address with the IPv4 one in its last four bytes, so
    // byte 12 is the first number of that address.
    return IN6_IS_ADDR_LOOPBACK(&in6.sin6_addr) ||
           (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr) && bytes[12] == 127);
  }
  return false;
}

// "8388608 bytes (8 MiB)".
std::string BytesText(std::size_t bytes) {
  return std::to_string(bytes) + " bytes (" + std::to_string(bytes / (1024 * 1024)) + " MiB)";
}

// A missing header comes back as empty text, so callers need no null check.
std::string Header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? value : "";
}

// The declared Content-Length, nothing when there is none (a chunked body).
std::optional<std::uint64_t> DeclaredLength(MHD_Connection* connection) {
  const std::string text = Header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return length;
}

}  // namespace

struct ContentServer::Impl {
  explicit Impl(const ServerOptions& options)
      : requestedPort(options.port),
        faultToken(options.faultToken),
        data(options.data),
        store(options.database, EventStore::Mode::ReadWrite),
        bodies(kMostBodyBytesHeld) {
    for (const RouteFault& f : options.faults) faults.Set(f.route, f.fault);
  }

  ~Impl() {
    // Closes the socket if Bind opened it but Run did not hand it over; after the handover
    // listenFd is -1.
    if (listenFd >= 0) ::close(listenFd);
  }

  int requestedPort;
  std::string faultToken;  // given to `access` once the port is known; never logged
  std::optional<FaultAccess> access;
  DataFolder data;
  EventStore store;
  FaultTable faults;
  BodyBudget bodies;
  WakeTimer timer;
  int listenFd = -1;  // ours until the event loops take it
  std::string serverUrl;
  std::atomic<bool> stopping{false};
  std::mutex stopMutex;
  std::condition_variable stopRequested;

  // The library's decoded URL ends at the first NUL a client sent as %00, so the target is
  // kept as it came and decoded here (DecodedPath).
  static void* OnRequestLine(void* cls, const char* target, MHD_Connection*) {
    return new Exchange(target ? target : "", static_cast<Impl*>(cls)->bodies);
  }

  static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url,
                              const char* method, const char*, const char* upload,
                              std::size_t* uploadSize, void** state) {
    auto& self = *static_cast<Impl*>(cls);
    if (!*state) {  // the library makes the request line known first; it always has
      std::cerr << "content-server: " << method << " " << url << " came without its target\n";
      return MHD_NO;
    }
    auto& exchange = *static_cast<Exchange*>(*state);
    if (!exchange.begun) {
      exchange.begun = true;
      return self.Begin(connection, method, exchange);
    }
    if (*uploadSize > 0) {
      const MHD_Result taken = self.TakeBody(method, upload, *uploadSize, exchange);
      *uploadSize = 0;
      return taken;
    }
    return self.Handle(connection, method, exchange);
  }

  // Runs when the library is done with a request, answered or not, and is where its Exchange is
  // freed.
  static void OnCompleted(void* cls, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    auto* exchange = static_cast<Exchange*>(*state);
    // A client that gave up during a slow answer had sent its whole post: the events are
    // taken all the same, as a real collector that was slow to answer would have.
    if (exchange && exchange->formEventPost && !exchange->answered)
      static_cast<Impl*>(cls)->TakeAbandonedEvents(*exchange);
    delete exchange;
    *state = nullptr;
  }

  // The headers are in: a request refused for its target or its declared size is answered
  // now, before any of its body is read.
  MHD_Result Begin(MHD_Connection* connection, const char* method, Exchange& exchange) {
    auto path = DecodedPath(exchange.rawTarget);
    if (!path) {
      // The target as sent, escapes and all: the decoded one may hold anything.
      const std::string sent = exchange.rawTarget.substr(0, exchange.rawTarget.find('?'));
      std::cerr << "content-server: " << method << " " << sent << " refused: " << path.error
                << "\n";
      return Send(connection, method, sent.c_str(),
                  Text(400, "bad request path: " + path.error + "\n"));
    }
    exchange.path = std::move(*path.value);
    const char* url = exchange.path.c_str();
    const auto declared = DeclaredLength(connection);
    if (!declared || *declared == 0) return MHD_YES;
    if (*declared > kLargestRequestBody) {
      const std::string why = "a body of " + std::to_string(*declared) +
                              " bytes is over the limit of " + BytesText(kLargestRequestBody);
      std::cerr << "content-server: " << method << " " << url << " refused: " << why << "\n";
      return Send(connection, method, url, Text(413, "the request is refused: " + why + "\n"));
    }
    if (!exchange.held.GrowTo(static_cast<std::size_t>(*declared))) {
      std::cerr << "content-server: " << method << " " << url
                << " refused: " << BytesText(bodies.most())
                << " of request bodies are held already\n";
      Reply busy = Text(503, "the server holds as many request bodies as it takes at once (" +
                                 BytesText(bodies.most()) + "); try again shortly\n");
      busy.retryAfter = "1";
      return Send(connection, method, url, std::move(busy));
    }
    exchange.body.reserve(static_cast<std::size_t>(*declared));
    return MHD_YES;
  }

  // A piece of the body. A body without a declared length that grows past a limit cannot
  // be answered mid-way (the library answers only before or after a body): its connection
  // is closed at once, and the log says why.
  MHD_Result TakeBody(const char* method, const char* upload, std::size_t size,
                      Exchange& exchange) {
    const std::size_t total = exchange.body.size() + size;
    std::string why;
    if (total > kLargestRequestBody) {
      why = "a body of more than " + std::to_string(kLargestRequestBody) +
            " bytes is over the limit of " + BytesText(kLargestRequestBody);
    } else if (!exchange.held.GrowTo(total)) {
      why = BytesText(bodies.most()) + " of request bodies are held already";
    }
    if (!why.empty()) {
      std::cerr << "content-server: " << method << " " << exchange.path << " refused: " << why
                << "; the connection is closed\n";
      std::string().swap(exchange.body);
      return MHD_NO;
    }
    exchange.body.append(upload, size);
    return MHD_YES;
  }

  MHD_Result Handle(MHD_Connection* connection, const char* method, Exchange& exchange) {
    const char* url = exchange.path.c_str();
    const RequestTarget target = TargetOf(method, exchange.path);
    switch (target.kind) {
      case RequestTarget::Kind::SetFault:
        return Send(connection, method, url, SetFault(connection, exchange));
      case RequestTarget::Kind::ListFaults:
        return Send(connection, method, url, ListFaults(connection));
      case RequestTarget::Kind::NotFound:
        return Send(connection, method, url, Text(404, "not found\n"));
      case RequestTarget::Kind::File:
      case RequestTarget::Kind::Events: break;
    }
    const auto fault = faults.For(target.route);
    if (fault && fault->kind == FaultKind::Slow && !exchange.waited && !stopping) {
      // The connection is left alone until the timer wakes it; the library then calls
      // OnRequest for it again, and it is answered as usual.
      exchange.waited = true;
      exchange.formEventPost =
          target.kind == RequestTarget::Kind::Events &&
          Header(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with(kFormType);
      MHD_suspend_connection(connection);
      timer.At(WakeTimer::Clock::now() + std::chrono::milliseconds(fault->number),
               [connection] { MHD_resume_connection(connection); });
      return MHD_YES;
    }
    exchange.answered = true;
    if (fault && fault->kind == FaultKind::Drop) {
      std::cerr << "content-server: " << method << " " << url << " dropped\n";
      return MHD_NO;  // the library closes the connection without an answer
    }
    auto answer = [&] {
      return target.kind == RequestTarget::Kind::Events ? TakeEvents(connection, exchange)
                                                        : ServeFile(target.filePath);
    };
    return Send(connection, method, url,
                fault ? WithFault(*fault, target.route, answer) : answer());
  }

  template <typename AnswerFn>
  Reply WithFault(const Fault& fault, const std::string& route, AnswerFn answer) {
    switch (fault.kind) {
      case FaultKind::Status:
        return Text(static_cast<int>(fault.number),
                    "fault on " + route + ": status " + std::to_string(fault.number) + "\n");
      case FaultKind::Garbage: {
        Reply reply = answer();
        if (reply.file) {
          reply.garbled = true;
        } else {
          reply.body.resize(reply.body.size() / 2);
          reply.body += kGarbageTail;
        }
        reply.status = 200;
        return reply;
      }
      case FaultKind::Redirect: {
        Reply reply = Text(302, "");
        reply.location = fault.text;
        return reply;
      }
      case FaultKind::Huge: {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.fillerBytes = fault.number;
        return reply;
      }
      case FaultKind::Endless: {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.fillerBytes = std::numeric_limits<std::int64_t>::max();
        return reply;
      }
      case FaultKind::Short: {
        Reply reply = answer();
        // A file sent from disk is read as far as the cut: the fault's body is in memory.
        if (reply.file) {
          reply.body = reply.file->ReadStart(static_cast<std::size_t>(fault.number));
          reply.file.reset();
        }
        if (reply.body.size() > static_cast<std::size_t>(fault.number))
          reply.body.resize(static_cast<std::size_t>(fault.number));
        reply.status = 200;
        reply.bodyThenClose = true;
        return reply;
      }
      case FaultKind::Empty: {
        Reply reply = answer();
        reply.file.reset();
        reply.body.clear();
        reply.status = 200;
        return reply;
      }
      case FaultKind::Slow:  // already waited
      case FaultKind::Drop:  // handled before
      case FaultKind::Clear: return answer();
    }
    return answer();
  }

  MHD_Result Send(MHD_Connection* connection, const char* method, const char* url, Reply reply) {
    MHD_Response* response = nullptr;
    if (reply.fillerBytes >= 0) {
      response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, kHugeChunk, &WriteFiller,
                                                   new Filler{reply.fillerBytes, &stopping, ""},
                                                   &FreeFiller);
    } else if (reply.bodyThenClose) {
      const auto size = static_cast<std::int64_t>(reply.body.size());
      response =
          MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, kHugeChunk, &WriteFiller,
                                            new Filler{size, &stopping, reply.body}, &FreeFiller);
      // Without a length or chunks, the closed connection is what ends the body.
      if (response)
        MHD_set_response_options(response, MHD_RF_HTTP_1_0_COMPATIBLE_STRICT, MHD_RO_END);
    } else if (reply.file) {
      response = reply.garbled ? reply.file->TakeIntoGarbledAnswer() : reply.file->TakeIntoAnswer();
    } else {
      response = MHD_create_response_from_buffer(
          reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
    }
    if (!response) {
      std::cerr << "content-server: no memory to answer " << method << " " << url << "\n";
      return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    if (!reply.location.empty()) {
      MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, reply.location.c_str());
    }
    if (!reply.retryAfter.empty()) {
      MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, reply.retryAfter.c_str());
    }
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    std::cerr << "content-server: " << method << " " << url << " " << reply.status
              << (queued == MHD_YES ? "" : " (could not be sent)") << "\n";
    return queued;
  }

  Reply ServeFile(const std::string& path) {
    const auto file = data.Find(path);
    if (!file) return Text(404, "not found\n");
    auto opened = OpenFile::Open(file->path);
    if (!opened) {
      std::cerr << "content-server: " << file->path.string() << " cannot be read: " << opened.error
                << "\n";
      return Text(404, "not found\n");
    }
    Reply reply;
    reply.contentType = file->contentType;
    if (IsRewritten(*file, opened.value->size())) {
      reply.body = data.Read(*file, serverUrl);
      return reply;
    }
    if (file->path.extension() == ".json") {
      std::cerr << "content-server: " << path << " is over " << BytesText(kLargestRewrittenFile)
                << " and sent as it is, {server} not replaced\n";
    }
    reply.file = std::move(*opened.value);
    return reply;
  }

  Reply TakeEvents(MHD_Connection* connection, const Exchange& exchange) {
    // Matched by prefix, so a charset after the type is accepted. A missing header is refused like
    // a wrong one.
    if (!Header(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with(kFormType)) {
      std::cerr << "content-server: event post without a form content type refused\n";
      return Text(415, "expected application/x-www-form-urlencoded\n");
    }
    return StoreEventPost(exchange.body);
  }

  // There is nobody left to answer, so the reply serves just for the log; failures have been
  // logged by StoreEventPost already.
  void TakeAbandonedEvents(const Exchange& exchange) {
    const Reply reply = StoreEventPost(exchange.body);
    if (reply.status == 200)
      std::cerr << "content-server: event post taken after its client left: " << reply.body;
  }

  // Reads a form body's events and stores them; the answer says how it went.
  Reply StoreEventPost(const std::string& body) {
    const auto parsed = ParseEventBatch(body);
    if (!parsed) {
      std::cerr << "content-server: event post refused: " << parsed.error << "\n";
      return Text(400, parsed.error + "\n");
    }
    const EventBatch& batch = *parsed.value;
    // A failure in the store becomes a 500 here, since an exception must not travel up through the
    // library's C code.
    try {
      store.Store(batch);
    } catch (const std::exception& e) {
      std::cerr << "content-server: " << e.what() << "\n";
      return Text(500, "the events could not be stored\n");
    }
    return Text(200, "stored " + std::to_string(batch.events.size()) + " events\n");
  }

  static bool FromThisMachine(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    // If the library cannot tell the client's address, the client counts as remote.
    return info && IsLoopback(info->client_addr);
  }

  // Why the request may not use the fault endpoint, nothing when it may.
  std::optional<Reply> FaultRefusal(MHD_Connection* connection, const char* method) const {
    const std::string token = Header(connection, kFaultTokenHeader);
    const std::string origin = Header(connection, MHD_HTTP_HEADER_ORIGIN);
    const std::string referer = Header(connection, MHD_HTTP_HEADER_REFERER);
    const std::string contentType = Header(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
    const std::string userAgent = Header(connection, MHD_HTTP_HEADER_USER_AGENT);
    const auto why = access->Refusal(
        {FromThisMachine(connection), token, origin, referer, contentType, userAgent});
    if (!why) return std::nullopt;
    std::cerr << "content-server: " << method << " /_admin/fault refused: " << *why << "\n";
    return Text(403, *why + "\n");
  }

  // A field of the form body, else of the query string.
  static std::string Parameter(MHD_Connection* connection, const FormFields& form,
                               const char* name) {
    if (auto value = FieldValue(form, name)) return *value;
    const char* query = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, name);
    return query ? query : "";
  }

  Reply SetFault(MHD_Connection* connection, const Exchange& exchange) {
    if (auto refused = FaultRefusal(connection, "POST")) return std::move(*refused);
    const FormFields form = Header(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with(kFormType)
                                ? ParseFormFields(exchange.body)
                                : FormFields{};
    const std::string route = Parameter(connection, form, "route");
    if (!IsRouteName(route)) return Text(400, "not a route name: \"" + route + "\"\n");
    const auto parsed = ParseFault(Parameter(connection, form, "kind"));
    if (!parsed) return Text(400, parsed.error + "\n");
    const Fault& fault = *parsed.value;
    faults.Set(route, fault);
    std::cerr << "content-server: fault " << route << "=" << Describe(fault) << "\n";
    return Text(200, route + "=" + Describe(fault) + "\n");
  }

  Reply ListFaults(MHD_Connection* connection) {
    if (auto refused = FaultRefusal(connection, "GET")) return std::move(*refused);
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [route, fault] : faults.All()) list[route] = Describe(fault);
    Reply reply = Text(200, list.dump() + "\n");
    reply.contentType = "application/json";
    return reply;
  }
};

ContentServer::ContentServer(const ServerOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}

// Defined here, where Impl is complete, because the unique_ptr needs the whole type to delete it.
ContentServer::~ContentServer() = default;

int ContentServer::Bind() {
  Impl& s = *impl_;
  const auto fail = [&s](const std::string& why) {
    if (s.listenFd >= 0) ::close(s.listenFd);
    s.listenFd = -1;
    throw std::runtime_error("cannot listen on " + std::string(kHost) + ":" +
                             std::to_string(s.requestedPort) + ": " + why);
  };
  s.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s.listenFd < 0) fail(std::strerror(errno));
  const int yes = 1;
  ::setsockopt(s.listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(s.requestedPort));
  ::inet_pton(AF_INET, kHost, &address.sin_addr);
  if (::bind(s.listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(s.listenFd, SOMAXCONN) != 0) {
    fail(std::strerror(errno));
  }
  socklen_t length = sizeof(address);
  if (::getsockname(s.listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    fail(std::strerror(errno));
  }
  const int port = ntohs(address.sin_port);
  s.serverUrl = "http://" + std::string(kHost) + ":" + std::to_string(port);
  s.access.emplace(s.faultToken, port);
  return port;
}

void ContentServer::Run() {
  Impl& s = *impl_;
  if (s.listenFd < 0) throw std::runtime_error("Run() before Bind()");
  const unsigned flags =
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
  MHD_Daemon* daemon = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &Impl::OnRequest, &s, MHD_OPTION_LISTEN_SOCKET, s.listenFd,
      MHD_OPTION_THREAD_POOL_SIZE, kEventLoops, MHD_OPTION_CONNECTION_LIMIT, kMostConnections,
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, kMostConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT,
      kIdleSeconds, MHD_OPTION_URI_LOG_CALLBACK, &Impl::OnRequestLine, &s,
      MHD_OPTION_NOTIFY_COMPLETED, &Impl::OnCompleted, &s, MHD_OPTION_END);
  if (!daemon) throw std::runtime_error("the server's event loops did not start");
  s.listenFd = -1;  // the library closes it when it stops
  {
    std::unique_lock lock(s.stopMutex);
    s.stopRequested.wait(lock, [&s] { return s.stopping.load(); });
  }
  // Requests held by a slow fault are answered (at once, as the server is stopping) before
  // the connections close.
  s.timer.FireAll();
  MHD_stop_daemon(daemon);
}

void ContentServer::Stop() {
  {
    std::scoped_lock lock(impl_->stopMutex);
    // Set under the mutex so that it cannot slip in between Run's test of the flag and its going
    // to sleep, which would lose the wake-up.
    impl_->stopping = true;
  }
  impl_->stopRequested.notify_all();
}

}  // namespace content_server
