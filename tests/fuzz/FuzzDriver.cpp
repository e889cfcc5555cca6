// The fuzz driver for compilers without libFuzzer. It links with one target
// (LLVMFuzzerTestOneInput) and either replays inputs or mutates them:
//
//   fuzz_T INPUT...                         every file (or file of a folder) once
//   fuzz_T --mutate [--runs N] [--seconds S] [--seed K] [--crash-dir D] INPUT...
//
// Mutation starts from the given inputs and applies byte edits, splices and
// JSON-aware edits (a random node replaced by an edge value: huge numbers,
// limits of integer types, wrong types). An input that kills the target (a
// broken property aborts, a sanitizer report, a signal) is written to the
// crash folder before the process dies, so it can be kept as a regression.
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Under the sanitizers a report ends the process without a signal; their
// death callback keeps the input then.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define GUMBRAWL_FUZZ_HAS_SANITIZER_API 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
namespace fs = std::filesystem;

// The input being run, for the dying process to write out.
const std::string* gCurrent = nullptr;
char gCrashPath[4096] = {};

void WriteCurrentInput() {
    if (!gCurrent || !gCrashPath[0]) return;
    const int fd = ::open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < gCurrent->size()) {
        const ssize_t n = ::write(fd, gCurrent->data() + done, gCurrent->size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    static const char note[] = "fuzz: the breaking input is kept in ";
    [[maybe_unused]] ssize_t a = ::write(2, note, sizeof note - 1);
    [[maybe_unused]] ssize_t b = ::write(2, gCrashPath, std::strlen(gCrashPath));
    [[maybe_unused]] ssize_t c = ::write(2, "\n", 1);
}

void OnFatalSignal(int sig) {
    WriteCurrentInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::vector<fs::path> CollectInputs(const std::vector<std::string>& args) {
    std::vector<fs::path> inputs;
    for (const auto& a : args) {
        std::error_code ec;
        if (fs::is_directory(a, ec)) {
            for (const auto& e : fs::directory_iterator(a))
                if (e.is_regular_file() && e.path().filename().string().front() != '.') inputs.push_back(e.path());
        } else if (fs::is_regular_file(a, ec)) {
            inputs.push_back(a);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(const std::string& input) {
    gCurrent = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    gCurrent = nullptr;
}

// Values that sit at the edges the readers must handle.
const std::vector<std::string> kTokens = {
    "1e999",
    "-1e999",
    "1e39",
    "-1e39",
    "1e308",
    "4.9e-324",
    "-0",
    "0",
    "0.5",
    "-1",
    "1",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "18446744073709551615",
    "18446744073709551616",
    "99999999999999999999999",
    "9007199254740993",
    "null",
    "true",
    "false",
    "\"\"",
    "\"x\"",
    "\"\\u0000\"",
    "\"\\ud800\"",
    "[]",
    "{}",
    "[[[[[[[[",
    "]]]]",
    "{\"\":",
    ",",
    ":",
    "\"",
    "NaN",
};

class Mutator {
public:
    explicit Mutator(uint32_t seed) : _rng(seed) {}

    std::string Mutate(const std::vector<std::string>& pool) {
        std::string s = pool[Pick(pool.size())];
        const size_t edits = 1 + Pick(4);
        for (size_t i = 0; i < edits; ++i) s = Pick(2) == 0 ? EditJson(s) : EditBytes(s, pool);
        if (s.size() > 64 * 1024) s.resize(64 * 1024);
        return s;
    }

private:
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(_rng); }
    const std::string& Token() { return kTokens[Pick(kTokens.size())]; }

    std::string EditBytes(std::string s, const std::vector<std::string>& pool) {
        const size_t at = Pick(s.size() + 1);
        switch (Pick(6)) {
            case 0:  // flip a bit
                if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1u << Pick(8));
                break;
            case 1:  // insert an edge value
                s.insert(at, Token());
                break;
            case 2:  // delete a run
                if (!s.empty()) s.erase(Pick(s.size()), 1 + Pick(16));
                break;
            case 3:  // duplicate a run
                if (!s.empty()) {
                    const size_t from = Pick(s.size());
                    s.insert(at, s.substr(from, 1 + Pick(32)));
                }
                break;
            case 4: {  // splice with another input
                const std::string& other = pool[Pick(pool.size())];
                s = s.substr(0, at) + other.substr(std::min(other.size(), Pick(other.size() + 1)));
                break;
            }
            default: {  // replace a number literal with an edge value
                std::vector<size_t> starts;
                for (size_t i = 0; i < s.size(); ++i)
                    if ((s[i] >= '0' && s[i] <= '9') && (i == 0 || !(s[i - 1] >= '0' && s[i - 1] <= '9')))
                        starts.push_back(i);
                if (starts.empty()) break;
                const size_t b = starts[Pick(starts.size())];
                size_t e = b;
                while (e < s.size() && std::strchr("0123456789.eE+-", s[e])) ++e;
                s.replace(b, e - b, Token());
            }
        }
        return s;
    }

    // Parses the text and replaces, removes or duplicates one node; text that
    // is no JSON is left alone.
    std::string EditJson(const std::string& s) {
        nlohmann::json doc = nlohmann::json::parse(s, nullptr, false);
        if (doc.is_discarded()) return s;
        std::vector<nlohmann::json*> nodes;
        Collect(doc, nodes);
        nlohmann::json* node = nodes[Pick(nodes.size())];
        switch (Pick(4)) {
            case 0: *node = nlohmann::json::parse(Token(), nullptr, false); break;
            case 1:
                if (node->is_array() && !node->empty()) node->erase(Pick(node->size()));
                else if (node->is_object() && !node->empty())
                    node->erase(std::next(node->begin(), static_cast<long>(Pick(node->size()))).key());
                else *node = nlohmann::json::array();
                break;
            case 2:
                if (node->is_array() && !node->empty()) node->push_back((*node)[Pick(node->size())]);
                else *node = nlohmann::json::array({*node});
                break;
            default:
                if (node->is_number()) *node = node->get<double>() * (Pick(2) ? -1.0 : 1e6);
                else if (node->is_string()) *node = node->get<std::string>() + node->get<std::string>();
                else *node = nlohmann::json::object();
        }
        // Out-of-range edits come through as text: dump keeps what the parser kept.
        std::string text = doc.dump();
        if (Pick(4) == 0) {
            const size_t at = text.find("null");
            if (at != std::string::npos) text.replace(at, 4, Token());
        }
        return text;
    }

    static void Collect(nlohmann::json& j, std::vector<nlohmann::json*>& out) {
        out.push_back(&j);
        if (j.is_structured())
            for (auto& child : j) Collect(child, out);
    }

    std::mt19937 _rng;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: fuzz_TARGET [--mutate] [--runs N] [--seconds S] [--seed K] [--crash-dir D] INPUT...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    bool mutate = false;
    long runs = -1;
    double seconds = -1;
    uint32_t seed = 1;
    std::string crashDir = ".";
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (a == "--mutate") mutate = true;
        else if (a == "--runs") runs = std::stol(value());
        else if (a == "--seconds") seconds = std::stod(value());
        else if (a == "--seed") seed = static_cast<uint32_t>(std::stoul(value()));
        else if (a == "--crash-dir") crashDir = value();
        else if (a.rfind("--", 0) == 0) Usage();
        else args.push_back(a);
    }
    const auto inputs = CollectInputs(args);
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz: no inputs found\n");
        return 1;
    }
    const std::string target = fs::path(argv[0]).filename().string();
    std::snprintf(gCrashPath, sizeof gCrashPath, "%s/crash-%s-seed%u", crashDir.c_str(), target.c_str(), seed);
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnFatalSignal);
#ifdef GUMBRAWL_FUZZ_HAS_SANITIZER_API
    __sanitizer_set_death_callback(WriteCurrentInput);
#endif

    std::vector<std::string> pool;
    for (const auto& path : inputs) {
        pool.push_back(ReadFile(path));
        Run(pool.back());
    }
    if (!mutate) {
        std::printf("replayed %zu inputs\n", inputs.size());
        return 0;
    }
    if (runs < 0 && seconds < 0) runs = 10000;
    Mutator mutator(seed);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long done = 0;
    while ((runs < 0 || done < runs) && (seconds < 0 || elapsed() < seconds)) {
        Run(mutator.Mutate(pool));
        ++done;
    }
    const double t = elapsed();
    std::printf("%s: %ld mutated inputs from %zu seeds in %.1f s (%.0f per second), seed %u, no property broken\n",
                target.c_str(), done, pool.size(), t, t > 0 ? done / t : 0.0, seed);
    return 0;
}
