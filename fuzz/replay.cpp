// Replays a fuzz harness's seeds: every file of the folders (or the files)
// given runs once through LLVMFuzzerTestOneInput, as the fuzzer runs an input.
// A crash ends the run; a seed still running after kSeedSeconds fails it. Each
// seed's name is printed before it runs, so that the log names the one that
// crashed or hung.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

constexpr int kSeedSeconds = 60;

// Ends the process when a seed runs past its time: a hang is a finding too.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void start(const std::string &seed)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seed = seed;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeedSeconds);
        m_running = true;
        m_changed.notify_all();
    }
    void done()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_running) {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_running) {
                std::fprintf(stderr, "replay: %s still runs after %d s\n", m_seed.c_str(), kSeedSeconds);
                std::_Exit(1);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_seed;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

std::vector<std::filesystem::path> seeds(int argc, char **argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (!std::filesystem::is_directory(path)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::filesystem::path> inFolder;
        for (const auto &entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file())
                inFolder.push_back(entry.path());
        }
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::filesystem::path> files = seeds(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "replay: no seeds in the folders given\n");
        return 1;
    }
    Watchdog watchdog;
    for (const std::filesystem::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 1;
        }
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("replay: %s\n", file.filename().c_str());
        std::fflush(stdout);
        watchdog.start(file.string());
        LLVMFuzzerTestOneInput(data.data(), data.size());
        watchdog.done();
    }
    std::printf("replay: %zu seeds ran\n", files.size());
    return 0;
}
