// Runs each fighter behaviour from many slightly perturbed starts and prints, per
// behaviour, how often it passed and the mean and spread of what it measured. The physical
// tests check one fixed start each; this is how a change to the rig or the solver is judged.
//
//   bench_fighter_robustness [N] [seed] [--fast] [--jobs J] [--only NAME] [--raw]
//
// Every run is its own engine and scene, so runs are independent; they are shared out over
// J worker processes (fork), each start's offsets drawn from seed and the start's number.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/FighterTrials.hpp"

namespace {

using namespace rs;

struct Options {
    int n = 100;
    unsigned seed = 1;
    int jobs = 4;
    bool fast = false;
    bool raw = false;
    std::string only;
};

struct Row {
    int trial = 0;
    bool pass = false;
    float figures[kTrialFigures] = {};
};

// One perturbed start: a fresh engine and fixture, both fighters shifted and shaken.
Row runOne(const Options& o, int trial, int start) {
    Engine engine;
    auto& world = engine.addSystem<PhysicsWorld>();
    engine.time().fixedDeltaTime = 0.02f;
    const FighterTrial& t = fighterTrials()[trial];
    FighterFixture fx;
    engine.scenes().add("fixture", [&](Scene& s) { fx = buildFighterFixture(s, t.distance); });
    engine.scenes().loadNow("fixture");
    // After the ring's set-up, which picks the game's own settings.
    world.setSettings(o.fast ? PhysicsSettings::fast() : PhysicsSettings{});
    // Joints take their rest frames from the first physics step; perturb after it.
    engine.runFrames(3);
    std::mt19937 rng(o.seed * 1000003u + static_cast<unsigned>(start) * 7919u);
    perturbFighter(*fx.red, rng);
    perturbFighter(*fx.blue, rng);
    TrialResult r = t.run(engine, fx);
    Row row;
    row.trial = trial;
    row.pass = r.pass;
    for (int i = 0; i < kTrialFigures; ++i) row.figures[i] = r.figures[i];
    return row;
}

void printTable(const Options& o, const std::vector<Row>& rows) {
    const auto& trials = fighterTrials();
    std::printf("%d perturbed starts, seed %u, solver %s\n", o.n, o.seed,
                o.fast ? "fast" : "default");
    std::printf("%-18s %6s  %-22s %9s %8s %9s %9s\n", "behaviour", "pass", "figure", "mean", "sd",
                "min", "max");
    for (size_t t = 0; t < trials.size(); ++t) {
        int count = 0, passed = 0;
        for (const Row& r : rows)
            if (r.trial == int(t)) ++count, passed += r.pass;
        if (!count) continue;
        for (int f = 0; f < kTrialFigures && trials[t].figureNames[f]; ++f) {
            double sum = 0, sq = 0, lo = 1e30, hi = -1e30;
            for (const Row& r : rows) {
                if (r.trial != int(t)) continue;
                double v = r.figures[f];
                sum += v;
                sq += v * v;
                lo = std::fmin(lo, v);
                hi = std::fmax(hi, v);
            }
            double mean = sum / count, sd = std::sqrt(std::fmax(0.0, sq / count - mean * mean));
            if (f == 0)
                std::printf("%-18s %5.0f%%  ", trials[t].name, 100.0 * passed / count);
            else
                std::printf("%-18s %6s  ", "", "");
            std::printf("%-22s %9.3f %8.3f %9.3f %9.3f\n", trials[t].figureNames[f], mean, sd, lo,
                        hi);
        }
    }
}

Options parse(int argc, char** argv) {
    Options o;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fast") {
            o.fast = true;
        } else if (a == "--raw") {
            o.raw = true;
        } else if (a == "--jobs" && i + 1 < argc) {
            o.jobs = std::atoi(argv[++i]);
        } else if (a == "--only" && i + 1 < argc) {
            o.only = argv[++i];
        } else if (!a.empty() && a[0] != '-' && positional < 2) {
            if (positional++ == 0)
                o.n = std::atoi(a.c_str());
            else
                o.seed = static_cast<unsigned>(std::strtoul(a.c_str(), nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [N] [seed] [--fast] [--jobs J] [--only NAME] [--raw]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    if (o.n < 1 || o.jobs < 1) {
        std::fprintf(stderr, "N and J must be at least 1\n");
        std::exit(2);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    std::vector<int> wanted;
    for (size_t t = 0; t < fighterTrials().size(); ++t)
        if (o.only.empty() || o.only == fighterTrials()[t].key) wanted.push_back(int(t));
    if (wanted.empty()) {
        std::fprintf(stderr, "no behaviour named %s\n", o.only.c_str());
        return 2;
    }
    // Work item k is start k / wanted.size() of behaviour wanted[k % wanted.size()].
    const int items = o.n * int(wanted.size());
    std::vector<int> pipes;
    std::vector<pid_t> kids;
    for (int j = 0; j < o.jobs; ++j) {
        int fd[2];
        if (pipe(fd) != 0) return 1;
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(fd[0]);
            for (int k = j; k < items; k += o.jobs) {
                Row r = runOne(o, wanted[k % wanted.size()], k / int(wanted.size()));
                if (write(fd[1], &r, sizeof r) != ssize_t(sizeof r)) _exit(1);
            }
            close(fd[1]);
            _exit(0);
        }
        close(fd[1]);
        pipes.push_back(fd[0]);
        kids.push_back(pid);
    }
    std::vector<Row> rows;
    for (int fd : pipes) {
        Row r;
        while (read(fd, &r, sizeof r) == ssize_t(sizeof r)) rows.push_back(r);
        close(fd);
    }
    bool ok = true;
    for (pid_t p : kids) {
        int status = 0;
        waitpid(p, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!ok || int(rows.size()) != items) {
        std::fprintf(stderr, "a worker failed: %zu of %d runs reported\n", rows.size(), items);
        return 1;
    }
    if (o.raw)
        for (const Row& r : rows) {
            std::printf("%s %d", fighterTrials()[r.trial].key, r.pass);
            for (float f : r.figures) std::printf(" %.4f", f);
            std::printf("\n");
        }
    printTable(o, rows);
    return 0;
}
