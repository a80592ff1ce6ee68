/*
 * Gives a test its own directory on disk, with small helpers to write and read whole files in it
 * by name.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// A fresh directory for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "openworld-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path_ = made;
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the content can be read back
        // at once.
        std::ofstream(File(name)) << content;
    }
    [[nodiscard]] std::string Read(const std::string& name) const {
        std::ifstream in(File(name));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};
