// The feedback receiver under load, on loopback only: 50 senders post the game's form at once,
// each 200 messages (10,000 in all), and every message is stored in a fresh SQLite file.
//
// BM_Receiver/<senders>/<keep-alive>: keep-alive 1 sends each sender's messages over one
//   connection; 0 opens a new connection for every message, as separate devices do.
//   Counters:
//     stored_per_s       messages answered "stored" per second of wall clock
//     p50_ms, p99_ms, max_ms   time from sending a message to its answer
//     per_commit         messages written by one transaction on average
//     lost               messages answered "stored" that are not in the file (must be 0)
//     failed             messages not answered 200 (must be 0)

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "tools/feedback-receiver/FeedbackReceiver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPerSender = 200;

httplib::Params Form(int sender, int i) {
    return {{"lang", "EN"},
            {"rate", "4"},
            {"comment", "The board at level 37 took three tries; the hints were good. " +
                            std::to_string(i)},
            {"ticketid", "bench-" + std::to_string(sender) + "-" + std::to_string(i)},
            {"os", "Android 14"},
            {"model", "Pixel 8"},
            {"package", "com.tessaro.puzzles"},
            {"version", "1.0.0"}};
}

void BM_Receiver(benchmark::State& state) {
    const int senders = static_cast<int>(state.range(0));
    const bool keepAlive = state.range(1) != 0;
    for (auto _ : state) {
        const fs::path file = fs::temp_directory_path() /
                              ("tessaro-feedback-bench-" + std::to_string(::getpid()) + ".sqlite");
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(file.string() + suffix);
        std::string error;
        auto store = feedback::Store::Open(file, error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The receiver's line a message would measure the terminal.
        std::fflush(stderr);
        const int savedStderr = ::dup(2);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        auto server = std::make_unique<feedback::Server>(*store);
        const int port = server->Bind("127.0.0.1", 0);
        server->Start();

        std::mutex mutex;
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(senders * kPerSender));
        std::atomic<int> failed{0}, ok{0};
        std::vector<std::thread> threads;
        const auto t0 = Clock::now();
        for (int s = 0; s < senders; ++s)
            threads.emplace_back([&, s] {
                std::vector<double> mine;
                auto connect = [&] {
                    auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
                    c->set_keep_alive(keepAlive);
                    c->set_tcp_nodelay(true);  // as libcurl, the game's client, does
                    return c;
                };
                auto client = connect();
                for (int i = 0; i < kPerSender; ++i) {
                    if (!keepAlive && i > 0)
                        client = connect();
                    const auto a = Clock::now();
                    auto r = client->Post("/feedback", Form(s, i));
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - a).count());
                    if (r && r->status == 200)
                        ++ok;
                    else
                        ++failed;
                }
                std::lock_guard lock(mutex);
                ms.insert(ms.end(), mine.begin(), mine.end());
            });
        for (std::thread& t : threads)
            t.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        server.reset();
        ::dup2(savedStderr, 2);
        ::close(savedStderr);
        ::close(devNull);
        const auto totals = store->Totals();
        const long long inFile = static_cast<long long>(store->All().size());
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(file.string() + suffix);

        std::sort(ms.begin(), ms.end());
        state.SetIterationTime(seconds);
        state.counters["stored_per_s"] = ok.load() / seconds;
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["max_ms"] = ms.back();
        state.counters["per_commit"] =
            totals.commits ? static_cast<double>(totals.stored) / static_cast<double>(totals.commits)
                           : 0.0;
        state.counters["lost"] = static_cast<double>(std::max(0LL, ok.load() - inFile));
        state.counters["failed"] = failed.load();
    }
}
BENCHMARK(BM_Receiver)
    ->Args({50, 1})
    ->Args({50, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
