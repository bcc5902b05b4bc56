#pragma once
// A fresh private folder for a benchmark's files, removed with everything in it when it goes.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace RacerBench {

// By default under TMPDIR (or /tmp): the folder the figures are measured on is chosen with
// TMPDIR, the working disk by default and memory with TMPDIR=/dev/shm.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix = "racer-bench", std::string base = {}) {
        if (base.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            base = tmp && *tmp ? tmp : "/tmp";
        }
        std::string pattern = base + "/" + prefix + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace RacerBench
