// Stands in for the client and for the installer. Appends one line to "<argv[0]>.args": "ARGS" followed by
// each argument after a "|". With KIV_STUB_LIVE_MS set it records nothing and stays alive that long, so a
// test can make a process of a given name run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (const char* live = std::getenv("KIV_STUB_LIVE_MS")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(live)));
        return 0;
    }
    const std::string path = std::string(argv[0]) + ".args";
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f)
        return 2;
    std::string line = "ARGS";
    for (int i = 1; i < argc; ++i)
        line += std::string("|") + argv[i];
    line += "\n";
    std::fputs(line.c_str(), f);
    std::fclose(f);
    return 0;
}
