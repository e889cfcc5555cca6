#pragma once
// A fresh temporary folder for one test, removed with everything in it when
// the test ends (even one a test made read-only). Any suite may use it: it
// needs nothing but the standard library.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gumbrawl-test-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
