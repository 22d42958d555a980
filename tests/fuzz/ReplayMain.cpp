// Without libFuzzer, a fuzz target is built with this driver: it feeds every file of the
// corpus folders named on the command line to the target once, so the seeds and every
// crash found earlier stay regression tests in the normal suite.
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        DIR* dir = opendir(argv[i]);
        if (!dir) {
            std::fprintf(stderr, "fuzz replay: no corpus folder %s\n", argv[i]);
            return 1;
        }
        std::vector<std::string> files;
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') files.push_back(std::string(argv[i]) + "/" + entry->d_name);
        closedir(dir);
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++ran;
        }
    }
    std::printf("fuzz replay: %zu inputs ran clean\n", ran);
    return ran > 0 ? 0 : 1;
}
