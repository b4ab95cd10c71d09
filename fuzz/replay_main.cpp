// SPDX-License-Identifier: MIT
// Runs a fuzz target over files and folders of inputs, for builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Each path on the command line leads to Replay, which reads a file whole and hands its bytes to
// the linked target; a failed Require aborts the process there, so the final count appears only
// when no input failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from parsing as a function
    // declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    for (int index = 1; index < argc; ++index) {
        const std::filesystem::path path(argv[index]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) Replay(entry.path()), ++count;
        } else {
            Replay(path), ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    // No arguments, or only empty folders, exits with 1, so a run that tested nothing does not
    // count as a pass.
    return count == 0 ? 1 : 0;
}
