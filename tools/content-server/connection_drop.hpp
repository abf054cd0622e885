#pragma once
// Closing one client's connection from inside a request handler, which the HTTP library
// has no call for: the connection is found among the process's sockets by its two ports.
namespace content_server {

// Shuts the socket down both ways so the client sees the connection close without an
// answer. False when no such connection is open.
bool DropConnection(int localPort, int remotePort);

}  // namespace content_server
