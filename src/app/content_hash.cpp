/*
 * Walks a content folder, sorts the relative paths of its regular files, then feeds each path and
 * that file's bytes into one running 64-bit hash and prints it in hexadecimal. Startup compares or
 * stores the result, so a change to the byte order fed here makes earlier recordings look as if
 * made with other content.
 */
#include "app/content_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace altar {

namespace {

// 64-bit FNV-1a.
class Fnv1a {
  public:
    void add(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // Without the cast, a byte such as 0xff could sign-extend where char is signed and
            // flip the upper 56 bits too.
            hash_ ^= static_cast<unsigned char>(data[i]);
            hash_ *= 0x100000001b3ULL;
        }
    }
    // Names "a" and "bc" go in as a, NUL, b, c, NUL, so they differ from "ab" and "c".
    void add(const std::string& text) { add(text.data(), text.size() + 1); }  // with its NUL
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string contentFolderHash(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
        }
    }
    std::sort(files.begin(), files.end());  // the order of a folder listing is not fixed
    Fnv1a hash;
    std::array<char, 1 << 16> buf{};
    for (const auto& name : files) {
        hash.add(name);
        std::ifstream in(folder / name, std::ios::binary);
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            // The last read is usually short: 70000 bytes arrive as 65536, then 4464, and the
            // failed stream ends the loop.
            hash.add(buf.data(), static_cast<std::size_t>(in.gcount()));
        }
        hash.add(std::string());  // ends the file, so bytes cannot move between files
    }
    // Sixteen digits and the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
    return text;
}

}  // namespace altar
