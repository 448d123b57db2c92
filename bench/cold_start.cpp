// Cold start to the first frame: the game started as a player first starts it (a fresh data
// folder, no store yet), headless, quitting after its first frame. The whole process is timed
// from outside, its quit included; held to 1 s (ratio 1 or less meets it). `cpu_ms` is the
// process's own CPU time, the steady figure on a shared machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game built next to this program.
fs::path Game() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "marble"; }

double ChildrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool RunQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const fs::path game = Game();
    const fs::path data = fs::temp_directory_path() / ("marble-bench-cold-" + std::to_string(::getpid()));
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        const double cpuBefore = ChildrenCpuMs();
        const auto begin = std::chrono::steady_clock::now();
        if (!RunQuietly({game.string(), "--headless", "--frames", "1", "--data", data.string()})) {
            state.SkipWithError(("the game did not start: " + game.string()).c_str());
            break;
        }
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        cpu += ChildrenCpuMs() - cpuBefore;
    }
    fs::remove_all(data);
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
    state.counters["wall_ms"] = wall / n;
    state.counters["cpu_ms"] = cpu / n;
    state.counters["ratio_to_target"] = wall / n / 1000.0;
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
