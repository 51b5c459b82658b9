#pragma once

#include <time.h>

namespace altar {

// The calling thread's CPU time spent inside the GL calls that set up and issue draws, when
// switched on. On a software GL (llvmpipe) the driver shades vertices and sorts triangles
// into tiles inside those calls (a draw's vertex work may run in the next state change), on
// the calling thread; the benchmarks take this time out to tell the renderer's own work from
// the rasteriser's.
class DrawTiming {
  public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    double seconds() const { return seconds_; }
    void reset() { seconds_ = 0; }

    // Times what `draw` does when switched on.
    template <class F>
    void run(F&& draw) {
        if (!enabled_) {
            draw();
            return;
        }
        const double start = now();
        draw();
        seconds_ += now() - start;
    }

  private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    bool enabled_ = false;
    double seconds_ = 0;
};

}  // namespace altar
