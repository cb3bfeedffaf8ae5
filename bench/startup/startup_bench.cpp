// Start-up benchmark: starts two programs alternately on the current X display and times
// each from exec to the map of its top-level window, as the X server reports it (MapNotify
// on the root window, no polling of the program), with the peak resident memory of the
// process. Prints the medians of both and the medians of the ratios of the pairs.
//
//   startup_bench [--pairs N] PROGRAM BASELINE
//
// Meant for a display without a window manager (Xvfb): top-level windows are then mapped
// by their own program, and the map is the moment the window can be drawn.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;       // exec to window mapped
    double peakMiB = 0;  // peak resident set of the whole run
    double cpuMs = 0;    // user and system time of the whole run (less sensitive to load)
};

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

// The process that owns a window, from the _NET_WM_PID property GDK sets before mapping.
long WindowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

void Drain(Display* display) {
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// Starts the program, waits for its top-level window to be mapped, then ends it.
bool Measure(Display* display, const char* program, Run& run) {
    Drain(display);
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Window root = DefaultRootWindow(display);
    bool mapped = false;
    double end = 0;
    while (!mapped) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            if (poll(&fd, 1, 200) == 0) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    std::fprintf(stderr, "%s ended before mapping a window\n", program);
                    return false;
                }
                if (Now() - start > 20000) break;
                continue;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect) continue;
        end = Now();
        mapped = WindowPid(display, event.xmap.window) == pid;
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!mapped) {
        std::fprintf(stderr, "%s mapped no window within 20 s\n", program);
        return false;
    }
    run.ms = end - start;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const auto toMs = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    run.cpuMs = toMs(usage.ru_utime) + toMs(usage.ru_stime);
    return true;
}

std::string Name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

int main(int argc, char** argv) {
    int pairs = 30;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--pairs") == 0) {
        pairs = std::max(1, std::atoi(argv[arg + 1]));
        arg += 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: %s [--pairs N] PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const char* programs[2] = {argv[arg], argv[arg + 1]};
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One start of each first, not counted: it fills the file system and font caches.
    Run warm;
    for (const char* p : programs)
        if (!Measure(display, p, warm)) return 1;

    std::vector<double> ms[2], mib[2], cpu[2], timeRatio, memoryRatio, cpuRatio;
    for (int i = 0; i < pairs; ++i) {
        Run runs[2];
        // Alternate which program starts first, so that neither always follows the other.
        for (int k = 0; k < 2; ++k) {
            const int which = i % 2 ? 1 - k : k;
            if (!Measure(display, programs[which], runs[which])) return 1;
        }
        for (int p = 0; p < 2; ++p) {
            ms[p].push_back(runs[p].ms);
            mib[p].push_back(runs[p].peakMiB);
            cpu[p].push_back(runs[p].cpuMs);
        }
        timeRatio.push_back(runs[0].ms / runs[1].ms);
        memoryRatio.push_back(runs[0].peakMiB / runs[1].peakMiB);
        cpuRatio.push_back(runs[0].cpuMs / runs[1].cpuMs);
    }
    XCloseDisplay(display);

    std::printf("Start-up, exec to top-level window mapped, %d alternating pairs\n", pairs);
    std::printf("%-16s %10s %8s %8s %14s %13s %8s\n", "", "median ms", "q1 ms", "q3 ms", "peak RSS MiB", "(MB, 10^6 B)",
                "CPU ms");
    for (int p = 0; p < 2; ++p)
        std::printf("%-16s %10.1f %8.1f %8.1f %14.2f %13.2f %8.1f\n", Name(programs[p]).c_str(), Median(ms[p]),
                    Quantile(ms[p], 0.25), Quantile(ms[p], 0.75), Median(mib[p]), Median(mib[p]) * 1.048576,
                    Median(cpu[p]));
    std::printf("ratio %s / %s, median of the pairs: time %.2f (q1 %.2f, q3 %.2f), peak RSS %.2f, CPU %.2f\n",
                Name(programs[0]).c_str(), Name(programs[1]).c_str(), Median(timeRatio), Quantile(timeRatio, 0.25),
                Quantile(timeRatio, 0.75), Median(memoryRatio), Median(cpuRatio));
    return 0;
}
