#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace altar::testing {

// The whole file, or "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes `text` as the whole file, making its folder first.
inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(p.parent_path(), ignored);
    std::ofstream(p, std::ios::binary) << text;
}

// What a run of the program gave: its exit code and its standard output and error together.
struct Outcome {
    int exitCode;
    std::string output;
};

}  // namespace altar::testing
