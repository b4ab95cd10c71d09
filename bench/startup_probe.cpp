// SPDX-License-Identifier: MIT
// Measures a window program's start-up: the time from launch until its first top-level window
// is mapped on the X server, its resident memory once shown and its peak resident memory until
// then. Runs each program in turn, several times, and prints the medians; for each program after
// the first, the median of its ratios to the first program's run of the same round too.
// Usage: startup_probe RUNS PROGRAM [PROGRAM...]   (with DISPLAY set, best with no window manager)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double milliseconds;
    long residentKilobytes;
    long peakKilobytes;
};

// A figure of /proc/PID/status in KiB, such as "VmRSS:" (now) or "VmHWM:" (the peak so far).
long StatusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return -1;
}

Sample Measure(xcb_connection_t* connection, xcb_window_t root, const char* program) {
    while (xcb_generic_event_t* stale = xcb_poll_for_event(connection)) std::free(stale);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::perror(program);
        std::exit(1);
    }
    double milliseconds = -1;
    while (milliseconds < 0) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (event == nullptr) std::exit(1);
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
            milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::free(event);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it settle once shown
    const long resident = StatusKilobytes(pid, "VmRSS:");
    const long peak = StatusKilobytes(pid, "VmHWM:");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    (void)root;
    return {milliseconds, resident, peak};
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [PROGRAM...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto programs = static_cast<std::size_t>(argc - 2);
    std::vector<std::vector<double>> times(programs);
    std::vector<std::vector<long>> memory(programs);
    std::vector<std::vector<long>> peaks(programs);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t index = 0; index < programs; ++index) {  // alternating, so drift hits all alike
            const Sample sample = Measure(connection, root, argv[2 + index]);
            times[index].push_back(sample.milliseconds);
            memory[index].push_back(sample.residentKilobytes);
            peaks[index].push_back(sample.peakKilobytes);
        }
    }
    for (std::size_t index = 0; index < programs; ++index)
        std::printf("%s\t%.1f ms\t%ld KiB\t%ld KiB peak\n", argv[2 + index], Median(times[index]),
                    Median(memory[index]), Median(peaks[index]));
    // Ratios round by round: the machine's drift during the call hits both runs of a round alike.
    for (std::size_t index = 1; index < programs; ++index) {
        std::vector<double> time, resident, peak;
        for (std::size_t run = 0; run < times[0].size(); ++run) {
            time.push_back(times[index][run] / times[0][run]);
            resident.push_back(static_cast<double>(memory[index][run]) / static_cast<double>(memory[0][run]));
            peak.push_back(static_cast<double>(peaks[index][run]) / static_cast<double>(peaks[0][run]));
        }
        std::printf("%s / %s, median of %d rounds: time %.3f, memory %.3f, peak memory %.3f\n", argv[2 + index],
                    argv[2], runs, Median(time), Median(resident), Median(peak));
    }
    xcb_disconnect(connection);
    return 0;
}
