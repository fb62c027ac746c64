#include "soak/reduce.h"

#include <algorithm>
#include <numeric>

namespace soak {

namespace {

class Reducer {
public:
    Reducer(size_t count, const Trial& trial, int maxTrials) : count_(count), trial_(trial), maxTrials_(maxTrials) {}

    bool exhausted() const { return trials_ >= maxTrials_; }
    int trials() const { return trials_; }

    // The inputs from `count - n` to the end.
    std::vector<size_t> tail(size_t n) const {
        std::vector<size_t> out(n);
        std::iota(out.begin(), out.end(), count_ - n);
        return out;
    }

    // Whether `candidate` fails; when it does, it is cut after the input the fault followed.
    bool fails(std::vector<size_t>& candidate) {
        ++trials_;
        const std::optional<size_t> took = trial_(candidate);
        if (!took) return false;
        candidate.resize(std::min(*took, candidate.size()));
        return true;
    }

    // The shortest failing tail: doubled from one input until it fails, then halved between
    // the longest that passed and the shortest that failed. Only tails of up to half the
    // inputs are tried: halving between longer ones costs nearly whole replays and cuts
    // little, where dropping chunks does better.
    std::vector<size_t> shortestFailingTail() {
        std::vector<size_t> best = tail(count_);
        size_t passed = 0, failed = count_;
        for (size_t n = 1; n <= count_ / 2 && !exhausted(); n *= 2) {
            if (tryTail(n, best)) {
                failed = n;
                break;
            }
            passed = n;
        }
        if (failed == count_) return best;
        while (failed - passed > 1 && !exhausted()) {
            const size_t mid = passed + (failed - passed) / 2;
            if (tryTail(mid, best)) failed = mid;
            else passed = mid;
        }
        return best;
    }

    struct Pass {
        bool dropped = false;  // some chunk went
        bool finished = true;  // every chunk was tried
    };

    // Drops chunks of `size` inputs, from the end towards the start, wherever the rest still
    // fails.
    Pass dropChunks(std::vector<size_t>& kept, size_t size) {
        Pass pass;
        size_t end = kept.size();
        while (end > 0) {
            if (exhausted()) {
                pass.finished = false;
                break;
            }
            const size_t begin = end > size ? end - size : 0;
            std::vector<size_t> candidate(kept.begin(), kept.begin() + long(begin));
            candidate.insert(candidate.end(), kept.begin() + long(end), kept.end());
            if (fails(candidate)) {
                kept = std::move(candidate);
                pass.dropped = true;
            }
            end = std::min(begin, kept.size());
        }
        return pass;
    }

private:
    // Whether the last n inputs fail; keeps them in `best` when they are shorter.
    bool tryTail(size_t n, std::vector<size_t>& best) {
        std::vector<size_t> candidate = tail(n);
        if (!fails(candidate)) return false;
        if (candidate.size() < best.size()) best = std::move(candidate);
        return true;
    }

    size_t count_;
    const Trial& trial_;
    int maxTrials_;
    int trials_ = 0;
};

}  // namespace

Reduction reduce(size_t count, const Trial& trial, int maxTrials) {
    Reducer reducer(count, trial, maxTrials);
    Reduction r;
    r.kept = reducer.shortestFailingTail();
    size_t size = std::max<size_t>(r.kept.size() / 2, 1);
    for (;;) {
        const auto pass = reducer.dropChunks(r.kept, size);
        if (!pass.finished) break;
        if (size == 1 && !pass.dropped) {
            r.minimal = true;
            break;
        }
        size = std::max<size_t>(std::min(size / 2, r.kept.size() / 2), 1);
    }
    r.trials = reducer.trials();
    return r;
}

}  // namespace soak
