/*
 * Turns a binary data file into JSON text and back, through an object graph in memory. Run picks
 * the direction from the arguments; both directions load their input through the same size-limited
 * reader. Each stage runs only if the one before it succeeded, and a failure prints one message
 * and gives status 1. Results go to the output stream or file, messages to the error stream, so
 * shown JSON can be redirected cleanly.
 */
#include "tools/tessaro-save/SaveTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace tessaro_save {
namespace {

namespace nrbf = engine::nrbf;

// 64 * 1,048,576 = 67,108,864 bytes; a file of exactly this size is still accepted.
constexpr std::size_t kMaxFile = 64u << 20;

// The whole file, read in pieces and refused as soon as it passes kMaxFile bytes: a device or a
// pipe has no size to check beforehand (/dev/zero never ends).
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::ostream& err) {
    std::error_code ec;
    // Some platforms let a stream open a directory and fail only on reading, so this case gets its
    // own message first.
    if (std::filesystem::is_directory(path, ec)) {
        err << "tessaro-save: " << path << " is a directory, not a file\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "tessaro-save: cannot open " << path << "\n";
        return false;
    }
    bytes.clear();
    char chunk[1 << 16];
    // The last read usually comes up short and sets the fail bit, yet gcount still tells how much
    // arrived: 70,000 bytes come as 65,536 and then 4,464, after which the loop ends.
    while (in) {
        in.read(chunk, sizeof chunk);
        std::size_t got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > kMaxFile) {
            err << "tessaro-save: " << path << " is larger than " << kMaxFile << " bytes\n";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // End of file sets the eof and fail bits as well, so only the bad bit tells a real read error.
    if (in.bad()) {
        err << "tessaro-save: cannot read " << path << "\n";
        return false;
    }
    return true;
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes, err))
        return 1;
    std::string error;
    std::size_t consumed = 0;
    auto graph = nrbf::NrbfReader::Read(bytes, &error, &consumed);
    if (!graph) {
        err << "tessaro-save: " << path << " is not a readable data file: " << error << "\n";
        return 1;
    }
    auto json = nrbf::NrbfJson::ToJson(*graph, &error);
    if (!json) {
        err << "tessaro-save: " << path << ": " << error << "\n";
        return 1;
    }
    // Text that is not UTF-8 (only a damaged file has such) is shown with replacement characters.
    out << json->dump(2, ' ', false, nrbf::Json::error_handler_t::replace) << "\n";
    // Trailing bytes do not fail the command: the JSON is already printed and the status stays 0.
    if (consumed < bytes.size())
        err << "tessaro-save: " << (bytes.size() - consumed)
            << " bytes after the end record were ignored\n";
    return 0;
}

int Write(const std::string& jsonPath, const std::string& outPath, std::ostream& err) {
    std::vector<std::uint8_t> text;
    if (!ReadFile(jsonPath, text, err))
        return 1;
    const std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
    // Depth is measured on the raw text, so input nested too deeply is refused before a tree is
    // built from it.
    if (nrbf::NrbfJson::NestingDepth(view) > nrbf::NrbfJson::kMaxDepth) {
        err << "tessaro-save: " << jsonPath << " nests objects or arrays more than "
            << nrbf::NrbfJson::kMaxDepth << " deep\n";
        return 1;
    }
    // With exceptions turned off, bad syntax yields a discarded value, tested next.
    nrbf::Json json = nrbf::Json::parse(view, nullptr, false);
    if (json.is_discarded()) {
        err << "tessaro-save: " << jsonPath << " is not JSON\n";
        return 1;
    }
    std::string error;
    auto graph = nrbf::NrbfJson::FromJson(json, &error);
    if (!graph) {
        err << "tessaro-save: " << jsonPath << ": " << error << "\n";
        return 1;
    }
    auto bytes = nrbf::NrbfWriter::Write(*graph, &error);
    // An empty result is how a failed conversion shows here.
    if (bytes.empty()) {
        err << "tessaro-save: " << jsonPath << ": " << error << "\n";
        return 1;
    }
    // Opening truncates the target, so it waits until the whole conversion has succeeded; bad JSON
    // leaves an existing file untouched.
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (!out.flush()) {
        err << "tessaro-save: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "show")
        return Show(args[1], out, err);
    if (args.size() == 3 && args[0] == "write")
        return Write(args[1], args[2], err);
    err << "usage: tessaro-save show FILE\n"
           "       tessaro-save write JSON OUTFILE\n";
    return 2;
}

}  // namespace tessaro_save
