// tessaro-feedback-receiver: receives the game's feedback form and stores each message in a
// SQLite file.
//
//   tessaro-feedback-receiver --db feedback.sqlite [--host 127.0.0.1] [--port 8080]
//
// The game posts to http://HOST:PORT/feedback; build it with
// -DTESSARO_FEEDBACK_URL=http://HOST:PORT/feedback (see README.md).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/feedback-receiver/FeedbackReceiver.h"

namespace {
// A signal handler gets no context argument, so it finds the server here. It is null except while
// main serves.
feedback::Server* g_server = nullptr;
void OnSignal(int) {
    if (g_server)
        g_server->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::string db, host = "127.0.0.1";
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option without a value, as the last argument, fails the i + 1 test and ends in the
        // usage message.
        if (a == "--db" && i + 1 < argc)
            db = argv[++i];
        else if (a == "--host" && i + 1 < argc)
            host = argv[++i];
        else if (a == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: tessaro-feedback-receiver --db FILE [--host ADDR] [--port N]\n");
            return 2;
        }
    }
    // Port 0 is allowed and lets the system choose a free port.
    if (db.empty() || port < 0 || port > 65535) {
        std::fprintf(stderr, "usage: tessaro-feedback-receiver --db FILE [--host ADDR] [--port N]\n");
        return 2;
    }
    std::string error;
    // The store is created before the server and so destroyed after it, which the server's
    // reference needs.
    auto store = feedback::Store::Open(db, error);
    if (!store) {
        std::fprintf(stderr, "tessaro-feedback-receiver: cannot open %s: %s\n", db.c_str(),
                     error.c_str());
        return 1;
    }
    feedback::Server server(*store);
    int bound = server.Bind(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "tessaro-feedback-receiver: cannot listen on %s:%d\n", host.c_str(),
                     port);
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Prints the port really bound, which differs from the requested one when that was 0.
    std::printf("listening on http://%s:%d/feedback, storing in %s\n", host.c_str(), bound,
                db.c_str());
    // Run blocks, so without the flush this line could stay in the buffer when stdout is a pipe or
    // file.
    std::fflush(stdout);
    server.Run();
    // Cleared before server goes out of scope, so a late signal does not reach a destroyed object.
    g_server = nullptr;
    return 0;
}
